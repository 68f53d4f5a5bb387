#pragma once
// The command line of quillet-serve.

#include <QString>
#include <QStringList>

#include <optional>

namespace quillet {

inline constexpr int kDefaultServePort = 8470;

struct ServeOptions {
  QString host = QStringLiteral("127.0.0.1");
  int port = kDefaultServePort;
  QString setsFolder = QStringLiteral(".");
  QString passwordFile;
  QString certFile, keyFile;
  QString addPasswordFile;  // --add-password FILE: write one and end
  bool help = false;
  bool version = false;
};

QString serveUsage();
QString serveVersion();

// Parses the arguments (without the program name); nothing with *error set
// on a mistake, including listening beyond this machine without a password.
std::optional<ServeOptions> parseServeOptions(const QStringList& arguments, QString* error);

// Whether host is this machine only (127.0.0.0/8, ::1, localhost).
bool isLoopbackHost(const QString& host);

}  // namespace quillet
