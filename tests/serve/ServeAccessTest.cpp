// Who may do what: the token on every change, the password and its rate
// limit, the size limits, and clients that hang or send garbage.

#include "serve/PasswordFile.h"
#include "serve/ServerFixture.h"
#include "support/TestSupport.h"

#include <QJsonArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillet::test {
namespace {

using ServeAccess = ServerFixture;

QStringList twentyThree(const QString& line = QStringLiteral("行")) { return QStringList(23, line); }

TEST_F(ServeAccess, EveryChangeWithoutTheSessionsTokenIsRefused) {
  const QByteArray before = readAll(setPath(QStringLiteral("grade3-kanji.dat")));
  const std::string etag = get("/api/sets/grade3-kanji.dat")->get_header_value("ETag");
  EXPECT_EQ(post("/api/sets", withLines({{QStringLiteral("name"), QStringLiteral("x.dat")}}, twentyThree()), false)->status, 403);
  EXPECT_EQ(del("/api/sets/grade3-kanji.dat", false)->status, 403);
  httplib::Headers otherToken{{"Cookie", cookie}, {"X-Quillet-Token", std::string(64, 'a')}, {"If-Match", etag}};
  EXPECT_EQ(client->Put("/api/sets/grade3-kanji.dat", otherToken, "{\"lines\":[]}", "application/json")->status, 403);
  // The token of another session does not do either.
  const std::string mine = token;
  openSession();
  httplib::Headers crossed{{"Cookie", cookie}, {"X-Quillet-Token", mine}};
  EXPECT_EQ(client->Delete("/api/sets/grade3-kanji.dat", crossed)->status, 403);
  EXPECT_EQ(readAll(setPath(QStringLiteral("grade3-kanji.dat"))), before);
  EXPECT_FALSE(QFile::exists(setPath(QStringLiteral("x.dat"))));
}

TEST_F(ServeAccess, APasswordGuardsEveryRouteButSessionAndLoginAndLimitsGuesses) {
  const QString file = dir.filePath(QStringLiteral("password"));
  QString error;
  ASSERT_TRUE(writePasswordFile(file, "sakura-2026", &error)) << error.toStdString();
  ServerSettings settings;
  settings.setsFolder = sets;
  ASSERT_TRUE(readPasswordFile(file, &settings.passwordHash, &error));
  EXPECT_FALSE(readAll(file).contains("sakura"));
  start(settings);

  EXPECT_TRUE(jsonOf(get("/api/session")).value(QStringLiteral("passwordRequired")).toBool());
  EXPECT_FALSE(jsonOf(get("/api/session")).value(QStringLiteral("loggedIn")).toBool());
  for (const char* route : {"/api/sets", "/api/catalogue", "/api/trash", "/api/sets/grade3-kanji.dat"})
    EXPECT_EQ(get(route)->status, 401) << route;
  EXPECT_EQ(post("/api/sheets", withLines({}, twentyThree()))->status, 401);

  EXPECT_EQ(post("/api/login", {{QStringLiteral("password"), QStringLiteral("wrong")}})->status, 401);
  const httplib::Result in = post("/api/login", {{QStringLiteral("password"), QStringLiteral("sakura-2026")}});
  EXPECT_EQ(in->status, 200);
  EXPECT_EQ(get("/api/sets")->status, 200);
  EXPECT_TRUE(jsonOf(get("/api/session")).value(QStringLiteral("loggedIn")).toBool());

  // Four more wrong guesses fill the minute's five; then even the right one waits.
  openSession();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(post("/api/login", {{QStringLiteral("password"), QStringLiteral("guess%1").arg(i)}})->status, 401);
  const httplib::Result limited = post("/api/login", {{QStringLiteral("password"), QStringLiteral("sakura-2026")}});
  EXPECT_EQ(limited->status, 429);
  EXPECT_FALSE(jsonOf(limited).value(QStringLiteral("error")).toString().isEmpty());
  EXPECT_EQ(get("/api/sets")->status, 401);
}

TEST_F(ServeAccess, BodiesAndLinesOverTheLimitsAreRefusedInJapanese) {
  const QByteArray before = readAll(setPath(QStringLiteral("grade3-kanji.dat")));
  const std::string huge = "{\"name\":\"big.dat\",\"lines\":[\"" + std::string(300 * 1024, 'x') + "\"]}";
  const httplib::Result tooLarge = client->Post("/api/sets", headers(), huge, "application/json");
  ASSERT_TRUE(tooLarge);
  EXPECT_EQ(tooLarge->status, 413);
  EXPECT_TRUE(jsonOf(tooLarge).value(QStringLiteral("error")).toString().contains(QStringLiteral("大きすぎます")));

  struct Case {
    const char* what;
    QStringList lines;
  };
  QStringList longLine = twentyThree();
  longLine[5] = QString(1001, QChar(u'漢'));
  QStringList withBreak = twentyThree();
  withBreak[2] = QStringLiteral("二行\r\nになる");
  for (const Case& c : {Case{"22 lines", QStringList(22, QStringLiteral("行"))}, Case{"a line of 1001", longLine},
                        Case{"a line break", withBreak}}) {
    SCOPED_TRACE(c.what);
    const httplib::Result created = post("/api/sets", withLines({{QStringLiteral("name"), QStringLiteral("n.dat")}}, c.lines));
    EXPECT_EQ(created->status, 400);
    EXPECT_FALSE(jsonOf(created).value(QStringLiteral("error")).toString().isEmpty());
  }
  const httplib::Result garbage = client->Post("/api/sheets", headers(), "{\"lines\": [", "application/json");
  EXPECT_EQ(garbage->status, 400);
  EXPECT_FALSE(QFile::exists(setPath(QStringLiteral("n.dat"))));
  EXPECT_FALSE(QFile::exists(setPath(QStringLiteral("big.dat"))));
  EXPECT_EQ(readAll(setPath(QStringLiteral("grade3-kanji.dat"))), before);
}

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST_F(ServeAccess, ClientsThatHangOrSendGarbageDoNotStopTheServer) {
  // Two threads only, and both taken by clients that never finish their
  // request: the read timeout frees them for the next client.
  ServerSettings settings;
  settings.setsFolder = sets;
  settings.threads = 2;
  settings.timeoutSeconds = 1;
  start(settings);
  std::vector<int> hung;
  for (int i = 0; i < 2; ++i) {
    const int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    const char partial[] = "POST /api/sheets HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n{\"li";
    ASSERT_GT(::write(fd, partial, sizeof partial - 1), 0);
    hung.push_back(fd);
  }
  const int garbage = connectTo(port);
  const char noise[] = "\x16\x03\x01\xff\xff GARBAGE \r\n\r\n\x00\x01";
  ASSERT_GT(::write(garbage, noise, sizeof noise - 1), 0);
  hung.push_back(garbage);

  const httplib::Result answered = get("/api/sets");
  ASSERT_TRUE(answered) << httplib::to_string(answered.error());
  EXPECT_EQ(answered->status, 200);
  for (int fd : hung) ::close(fd);
}

}  // namespace
}  // namespace quillet::test
