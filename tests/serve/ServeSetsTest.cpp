// The sets routes against a server in the test: list, read, create, save
// over the version read, delete to the trash and restore, and every name that
// must not reach the file system.

#include "serve/ServerFixture.h"
#include "data/Cp932.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <unistd.h>

namespace quillet::test {
namespace {

using ServeSets = ServerFixture;

TEST_F(ServeSets, ListsOnlySetsOfTheFolderWithTitleGradeAndItems) {
  writeAll(setPath(QStringLiteral(".hidden.dat")), sampleExerciseBytes());
  writeAll(setPath(QStringLiteral("notes.txt")), "x");
  QDir().mkpath(dir.filePath(QStringLiteral("outside")));
  writeAll(dir.filePath(QStringLiteral("outside/secret.dat")), sampleExerciseBytes());
  ASSERT_EQ(::symlink(qPrintable(dir.filePath(QStringLiteral("outside/secret.dat"))),
                      qPrintable(setPath(QStringLiteral("link-out.dat")))), 0);
  ASSERT_EQ(::symlink("grade3-kanji.dat", qPrintable(setPath(QStringLiteral("link-in.dat")))), 0);

  const QJsonArray listed = jsonOf(get("/api/sets")).value(QStringLiteral("sets")).toArray();
  QStringList names;
  for (const QJsonValue& set : listed) names << set.toObject().value(QStringLiteral("name")).toString();
  EXPECT_EQ(names, (QStringList{"grade1-kanji.dat", "grade2-writing.dat", "grade3-kanji.dat", "grade5-kanji.dat",
                                "link-in.dat"}));
  const QJsonObject grade3 = listed[2].toObject();
  EXPECT_EQ(grade3.value(QStringLiteral("title")).toString(), QStringLiteral("漢字テスト（５）"));
  EXPECT_EQ(grade3.value(QStringLiteral("grade")).toInt(), 3);
  EXPECT_EQ(grade3.value(QStringLiteral("items")).toInt(), 10);
  EXPECT_EQ(get("/api/sets/link-out.dat")->status, 404);
  EXPECT_EQ(get("/api/sets/.hidden.dat")->status, 404);
}

TEST_F(ServeSets, ReadGivesTheLinesTheEncodingAndTheEtagOfTheFile) {
  const httplib::Result read = get("/api/sets/grade3-kanji.dat");
  ASSERT_EQ(read->status, 200);
  const QJsonObject set = jsonOf(read);
  EXPECT_EQ(set.value(QStringLiteral("encoding")).toString(), QStringLiteral("cp932"));
  EXPECT_EQ(linesIn(set).size(), 23);
  EXPECT_EQ(linesIn(set).first(), QStringLiteral("漢字テスト（５）"));
  EXPECT_EQ(set.value(QStringLiteral("etag")).toString().toStdString(), read->get_header_value("ETag"));
}

TEST_F(ServeSets, NamesOutsideTheListingAreNotFound) {
  writeAll(dir.filePath(QStringLiteral("top.dat")), sampleExerciseBytes());
  for (const char* path : {"/api/sets/..%2Ftop.dat", "/api/sets/../top.dat", "/api/sets/%2Fetc%2Fpasswd",
                           "/api/sets/missing.dat", "/api/sets/.quillet-trash"}) {
    SCOPED_TRACE(path);
    const httplib::Result read = get(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->status == 404 || read->status == 400) << read->status;
  }
}

TEST_F(ServeSets, CreatesANewSetAndNeverOverAnExistingFile) {
  const QStringList lines = setLines("grade3-kanji.dat");
  const httplib::Result created =
      post("/api/sets", withLines({{QStringLiteral("name"), QStringLiteral("新しい.dat")}}, lines));
  ASSERT_EQ(created->status, 201);
  EXPECT_FALSE(created->get_header_value("ETag").empty());
  EXPECT_EQ(readAll(setPath(QStringLiteral("新しい.dat"))), readAll(setPath(QStringLiteral("grade3-kanji.dat"))));

  const QByteArray before = readAll(setPath(QStringLiteral("grade1-kanji.dat")));
  const httplib::Result again =
      post("/api/sets", withLines({{QStringLiteral("name"), QStringLiteral("grade1-kanji.dat")}}, lines));
  EXPECT_EQ(again->status, 409);
  EXPECT_EQ(readAll(setPath(QStringLiteral("grade1-kanji.dat"))), before);

  // A link under the name is taken too: nothing is written through it.
  const QString outside = dir.filePath(QStringLiteral("outside.dat"));
  ASSERT_TRUE(QFile::link(outside, setPath(QStringLiteral("link.dat"))));
  const httplib::Result overLink =
      post("/api/sets", withLines({{QStringLiteral("name"), QStringLiteral("link.dat")}}, lines));
  EXPECT_EQ(overLink->status, 409);
  EXPECT_FALSE(QFile::exists(outside));
  EXPECT_TRUE(QFileInfo(setPath(QStringLiteral("link.dat"))).isSymLink());
}

TEST_F(ServeSets, RefusesNamesThatAreNotPlainBaseNames) {
  const QStringList lines = setLines("grade3-kanji.dat");
  const QMap<QString, QByteArray> before = [&] {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      files[name] = {};
    return files;
  }();
  for (const QString& name : {QStringLiteral("../escape.dat"), QStringLiteral(".hidden.dat"), QStringLiteral("a/b.dat"),
                              QStringLiteral("no-extension"), QStringLiteral("set.txt"), QStringLiteral(".dat"),
                              QString(97, QLatin1Char('x')) + QStringLiteral(".dat"), QStringLiteral("tab\t.dat")}) {
    SCOPED_TRACE(name.toStdString());
    const httplib::Result created = post("/api/sets", withLines({{QStringLiteral("name"), name}}, lines));
    EXPECT_EQ(created->status, 400);
    EXPECT_FALSE(jsonOf(created).value(QStringLiteral("error")).toString().isEmpty());
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("escape.dat"))));
  EXPECT_EQ(QDir(sets).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(ServeSets, SavesOverTheVersionReadAndRefusesAnOlderOneLosingNothing) {
  const QString path = setPath(QStringLiteral("grade3-kanji.dat"));
  const QJsonObject read = jsonOf(get("/api/sets/grade3-kanji.dat"));
  const std::string etag = read.value(QStringLiteral("etag")).toString().toStdString();
  QStringList mine = linesIn(read);
  mine[3] = QStringLiteral("［＃傍線］駅［＃傍線終わり］まで歩く。");
  QStringList theirs = linesIn(read);
  theirs[4] = QStringLiteral("ほかの人の問。");

  EXPECT_EQ(put("/api/sets/grade3-kanji.dat", withLines({}, theirs))->status, 428);
  const httplib::Result first = put("/api/sets/grade3-kanji.dat", withLines({}, theirs), etag);
  ASSERT_EQ(first->status, 200);
  const QByteArray saved = readAll(path);
  EXPECT_TRUE(saved.contains(*cp932::encode(QStringLiteral("ほかの人の問。"))));  // still code page 932
  EXPECT_NE(first->get_header_value("ETag"), etag);

  const httplib::Result second = put("/api/sets/grade3-kanji.dat", withLines({}, mine), etag);
  ASSERT_EQ(second->status, 412);
  const QJsonObject refusal = jsonOf(second);
  EXPECT_TRUE(refusal.value(QStringLiteral("error")).toString().contains(QStringLiteral("ほかの人が先に保存しました")));
  const QJsonObject current = refusal.value(QStringLiteral("current")).toObject();
  EXPECT_EQ(linesIn(current), theirs);
  EXPECT_EQ(current.value(QStringLiteral("etag")).toString().toStdString(), first->get_header_value("ETag"));
  EXPECT_EQ(readAll(path), saved);

  const httplib::Result retry = put("/api/sets/grade3-kanji.dat", withLines({}, mine), first->get_header_value("ETag"));
  EXPECT_EQ(retry->status, 200);
}

TEST_F(ServeSets, DeletesToTheTrashAndRestores) {
  const QByteArray bytes = readAll(setPath(QStringLiteral("grade5-kanji.dat")));
  const httplib::Result removed = del("/api/sets/grade5-kanji.dat");
  ASSERT_EQ(removed->status, 200);
  const QString trashId = jsonOf(removed).value(QStringLiteral("trashId")).toString();
  EXPECT_FALSE(QFile::exists(setPath(QStringLiteral("grade5-kanji.dat"))));
  EXPECT_EQ(get("/api/sets/grade5-kanji.dat")->status, 404);

  const QJsonArray trash = jsonOf(get("/api/trash")).value(QStringLiteral("items")).toArray();
  ASSERT_EQ(trash.size(), 1);
  EXPECT_EQ(trash[0].toObject().value(QStringLiteral("trashId")).toString(), trashId);
  EXPECT_EQ(trash[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("grade5-kanji.dat"));
  EXPECT_EQ(trash[0].toObject().value(QStringLiteral("title")).toString(), QStringLiteral("漢字テスト（２）"));

  // A set of that name made meanwhile is not replaced by the restore.
  writeAll(setPath(QStringLiteral("grade5-kanji.dat")), "newer");
  EXPECT_EQ(post("/api/trash/" + trashId.toStdString() + "/restore", {})->status, 409);
  EXPECT_EQ(readAll(setPath(QStringLiteral("grade5-kanji.dat"))), QByteArray("newer"));
  QFile::remove(setPath(QStringLiteral("grade5-kanji.dat")));

  const httplib::Result restored = post("/api/trash/" + trashId.toStdString() + "/restore", {});
  ASSERT_EQ(restored->status, 200);
  EXPECT_EQ(jsonOf(restored).value(QStringLiteral("name")).toString(), QStringLiteral("grade5-kanji.dat"));
  EXPECT_EQ(readAll(setPath(QStringLiteral("grade5-kanji.dat"))), bytes);
  EXPECT_TRUE(jsonOf(get("/api/trash")).value(QStringLiteral("items")).toArray().isEmpty());
  EXPECT_EQ(post("/api/trash/" + trashId.toStdString() + "/restore", {})->status, 404);
  EXPECT_EQ(post("/api/trash/..%2F..%2Fetc/restore", {})->status, 404);
}

}  // namespace
}  // namespace quillet::test
