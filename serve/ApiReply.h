#pragma once
// What an API route answers, apart from HTTP: a status, the body and its
// type, and headers. The routes build these; Server.cpp hands them to the
// HTTP library.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace quillet {

struct ApiReply {
  int status = 200;
  QByteArray body;
  std::string contentType = "application/json; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
};

ApiReply jsonReply(int status, const QJsonObject& object);
// {"error": message}
ApiReply errorReply(int status, const QString& message);

// The longest line a set may have, and the most lines a request may carry.
inline constexpr int kMaxLineLength = 1000;
inline constexpr int kMaxRequestLines = 100;

// The "lines" of a request: an array of strings, each at most kMaxLineLength
// characters and without a line break, between minimum and maximum of them.
// False with a message for the user otherwise.
bool linesOf(const QJsonObject& request, int minimum, int maximum, QStringList* lines, QString* error);

QJsonArray jsonLines(const QStringList& lines);

// A whole number in [low, high] from a JSON number or a string of digits.
bool wholeNumberOf(const QJsonValue& value, long long low, long long high, long long* number);

}  // namespace quillet
