#include "serve/ApiReply.h"

#include <QJsonDocument>

#include <cmath>

namespace quillet {

ApiReply jsonReply(int status, const QJsonObject& object) {
  ApiReply reply;
  reply.status = status;
  reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
  return reply;
}

ApiReply errorReply(int status, const QString& message) {
  return jsonReply(status, QJsonObject{{QStringLiteral("error"), message}});
}

bool linesOf(const QJsonObject& request, int minimum, int maximum, QStringList* lines, QString* error) {
  const QJsonValue value = request.value(QStringLiteral("lines"));
  if (!value.isArray()) {
    *error = QStringLiteral("「lines」（問題集の行の配列）がありません。");
    return false;
  }
  const QJsonArray array = value.toArray();
  if (array.size() < minimum || array.size() > maximum) {
    *error = minimum == maximum
                 ? QStringLiteral("「lines」は %1 行にして下さい（%2 行あります）。").arg(minimum).arg(array.size())
                 : QStringLiteral("「lines」は %1〜%2 行にして下さい（%3 行あります）。")
                       .arg(minimum)
                       .arg(maximum)
                       .arg(array.size());
    return false;
  }
  lines->clear();
  for (int i = 0; i < array.size(); ++i) {
    if (!array[i].isString()) {
      *error = QStringLiteral("「lines」の %1 行目が文字列ではありません。").arg(i + 1);
      return false;
    }
    const QString line = array[i].toString();
    if (line.size() > kMaxLineLength) {
      *error = QStringLiteral("%1 行目が長すぎます（%2 文字まで）。").arg(i + 1).arg(kMaxLineLength);
      return false;
    }
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
      *error = QStringLiteral("%1 行目に改行があります。一つの行に改行は入れられません。").arg(i + 1);
      return false;
    }
    *lines << line;
  }
  return true;
}

QJsonArray jsonLines(const QStringList& lines) { return QJsonArray::fromStringList(lines); }

bool wholeNumberOf(const QJsonValue& value, long long low, long long high, long long* number) {
  long long n = 0;
  if (value.isDouble()) {
    const double d = value.toDouble();
    if (d != std::floor(d) || d < double(low) || d > double(high)) return false;
    n = static_cast<long long>(d);
  } else if (value.isString()) {
    bool ok = false;
    n = value.toString().toLongLong(&ok);
    if (!ok) return false;
  } else {
    return false;
  }
  if (n < low || n > high) return false;
  *number = n;
  return true;
}

}  // namespace quillet
