#pragma once
// A quillet-serve started inside the test on a free port of 127.0.0.1, on a
// folder holding copies of the example sets, and an HTTP client with its
// session cookie and token.

#include "serve/Server.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace quillet::test {

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the server on the sets folder (SetUp starts one with the defaults).
  void start(ServerSettings settings);
  void stopServer();
  // A new browser: a fresh session cookie and its token.
  void openSession();

  httplib::Headers headers(bool withToken = true) const;
  httplib::Result get(const std::string& path);
  httplib::Result post(const std::string& path, const QJsonObject& body, bool withToken = true);
  httplib::Result put(const std::string& path, const QJsonObject& body, const std::string& ifMatch = {});
  httplib::Result del(const std::string& path, bool withToken = true);

  // The lines of a set of the folder, as GET /api/sets/NAME gives them.
  QStringList setLines(const std::string& name);
  QString setPath(const QString& name) const { return sets + QLatin1Char('/') + name; }

  QTemporaryDir dir;
  QString sets;  // the served folder
  int port = -1;
  std::string cookie, token;
  std::unique_ptr<httplib::Client> client;

 private:
  std::unique_ptr<QuilletServer> server_;
  std::thread thread_;
};

QJsonObject jsonOf(const httplib::Result& result);
// The "lines" of an answer.
QStringList linesIn(const QJsonObject& object);
// object with "lines" set.
QJsonObject withLines(const QJsonObject& object, const QStringList& lines);

}  // namespace quillet::test
