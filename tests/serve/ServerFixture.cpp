#include "serve/ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quillet::test {

void ServerFixture::SetUp() {
  ASSERT_TRUE(dir.isValid());
  sets = dir.filePath(QStringLiteral("sets"));
  ASSERT_TRUE(QDir().mkpath(sets));
  const QDir examples(QStringLiteral(QUILLET_SOURCE_DIR "/examples"));
  for (const QString& name : examples.entryList({QStringLiteral("*.dat")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(examples.filePath(name), setPath(name)));
  ServerSettings settings;
  settings.setsFolder = sets;
  start(settings);
}

void ServerFixture::TearDown() { stopServer(); }

void ServerFixture::start(ServerSettings settings) {
  stopServer();
  server_ = std::make_unique<QuilletServer>(settings);
  port = server_->bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  thread_ = std::thread([this] { server_->serve(); });
  client = std::make_unique<httplib::Client>("127.0.0.1", port);
  // Only against a hang: nothing here is timed.
  client->set_read_timeout(60);
  client->set_connection_timeout(10);
  openSession();
}

void ServerFixture::stopServer() {
  if (!server_) return;
  client.reset();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

void ServerFixture::openSession() {
  const httplib::Result session = client->Get("/api/session");
  ASSERT_TRUE(session);
  ASSERT_EQ(session->status, 200);
  const std::string setCookie = session->get_header_value("Set-Cookie");
  ASSERT_NE(setCookie.find("HttpOnly"), std::string::npos);
  ASSERT_NE(setCookie.find("SameSite=Strict"), std::string::npos);
  cookie = setCookie.substr(0, setCookie.find(';'));
  token = jsonOf(session).value(QStringLiteral("token")).toString().toStdString();
  ASSERT_FALSE(token.empty());
}

httplib::Headers ServerFixture::headers(bool withToken) const {
  httplib::Headers h{{"Cookie", cookie}};
  if (withToken) h.emplace("X-Quillet-Token", token);
  return h;
}

httplib::Result ServerFixture::get(const std::string& path) { return client->Get(path, headers(false)); }

httplib::Result ServerFixture::post(const std::string& path, const QJsonObject& body, bool withToken) {
  return client->Post(path, headers(withToken), QJsonDocument(body).toJson().toStdString(), "application/json");
}

httplib::Result ServerFixture::put(const std::string& path, const QJsonObject& body, const std::string& ifMatch) {
  httplib::Headers h = headers();
  if (!ifMatch.empty()) h.emplace("If-Match", ifMatch);
  return client->Put(path, h, QJsonDocument(body).toJson().toStdString(), "application/json");
}

httplib::Result ServerFixture::del(const std::string& path, bool withToken) {
  return client->Delete(path, headers(withToken));
}

QStringList ServerFixture::setLines(const std::string& name) { return linesIn(jsonOf(get("/api/sets/" + name))); }

QStringList linesIn(const QJsonObject& object) {
  QStringList lines;
  for (const QJsonValue& v : object.value(QStringLiteral("lines")).toArray()) lines << v.toString();
  return lines;
}

QJsonObject jsonOf(const httplib::Result& result) {
  if (!result) return {};
  return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

QJsonObject withLines(const QJsonObject& object, const QStringList& lines) {
  QJsonObject out = object;
  out.insert(QStringLiteral("lines"), QJsonArray::fromStringList(lines));
  return out;
}

}  // namespace quillet::test
