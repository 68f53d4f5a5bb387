#pragma once
// quillet-serve's HTTP side: the page, and the API of the README's table on
// one folder of sets. Built on cpp-httplib: its thread pool serves each
// connection, its timeouts end a client that hangs, its limits refuse a body
// too large; this file only maps routes to the services and adds the
// session, the token and the password.

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace quillet {

struct ServerSettings {
  QString setsFolder;
  QByteArray passwordHash;  // empty: no password asked
  QString certFile, keyFile;  // both set: HTTPS
  int threads = 64;           // connections served at once
  int timeoutSeconds = 10;    // to read a request or write an answer
};

class QuilletServer {
 public:
  explicit QuilletServer(const ServerSettings& settings);
  ~QuilletServer();

  // False when the certificate or key cannot be used; *error says which.
  bool isValid(QString* error) const;
  // Binds host:port (0 for any free port); the port, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(); false when it could not.
  bool serve();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillet
