#include "data/DataSave.h"

#include "data/Cp932.h"
#include "data/DataLoad.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class DataSaveTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

}  // namespace

TEST(EditorTextBytes, EveryLineEndsWithCrLfAndNoEmptyLineIsAdded) {
  struct Case {
    const char* what;
    const char16_t* text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"text box lines", u"a\nb\n", "a\r\nb\r\n"},
      {"display text", u"a\r\nb\r\n", "a\r\nb\r\n"},
      {"no last line end", u"a\nb", "a\r\nb\r\n"},
      {"empty line kept", u"a\n\nb\n", "a\r\n\r\nb\r\n"},
      {"empty last line kept", u"a\n\n", "a\r\n\r\n"},
      {"lone CR", u"a\rb", "a\r\nb\r\n"},
      {"typed line separator", u"a\u2028b\u2029c", "a\r\nb\r\nc\r\n"},
      {"empty text", u"", ""},
  };
  for (const Case& c : cases) {
    const std::optional<QByteArray> bytes = editorTextBytes(QString::fromUtf16(c.text));
    ASSERT_TRUE(bytes) << c.what;
    EXPECT_EQ(*bytes, c.bytes) << c.what;
  }
  EXPECT_EQ(*editorTextBytes(u"漢字\n"), *cp932::encode(u"漢字") + "\r\n");
}

TEST(EditorTextBytes, NamesTheFirstCharacterWithoutCodePage932Form) {
  struct Case {
    const char16_t* text;
    char32_t codePoint;
    int line, column;
  };
  const Case cases[] = {
      {u"漢字\n花が咲く\n𠮷野家と鰈\n", 0x20BB7, 3, 1},  // outside the BMP: one character
      {u"一\r\n二\r\nab😀c", 0x1F600, 3, 3},
      {u"𠮷a\u00E9", 0x20BB7, 1, 1},
      {u"𠮷\nx\u00E9", 0x20BB7, 1, 1},
      {u"ok\n\u00E9t\u00E9", 0x00E9, 2, 1},
      {u"x\u3000y\u00A0z", 0x00A0, 1, 4},  // the ideographic space is fine, the no-break space is not
  };
  for (const Case& c : cases) {
    UnencodableCharacter problem;
    EXPECT_FALSE(editorTextBytes(QString::fromUtf16(c.text), &problem));
    EXPECT_EQ(problem.codePoint, c.codePoint) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(problem.line, c.line) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(problem.column, c.column) << QString::fromUtf16(c.text).toStdString();
  }
  UnencodableCharacter problem;
  editorTextBytes(u"一\n二\nab😀c", &problem);
  const QString message = unencodableCharacterMessage(problem);
  EXPECT_TRUE(message.contains(QStringLiteral("「😀」"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("U+1F600"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("3 行目"))) << message.toStdString();
  // An invisible character is named by its code alone.
  editorTextBytes(u"a\u00A0b", &problem);
  EXPECT_TRUE(unencodableCharacterMessage(problem).contains(QStringLiteral("U+00A0")));
}

TEST_F(DataSaveTest, LoadedFileSavedUnchangedKeepsItsBytes) {
  const QByteArray original = sampleExerciseBytes();
  writeAll(path("k.dat"), original);
  for (int cycle = 0; cycle < 3; ++cycle) {
    const LoadResult loaded = loadDataFile(dir.path(), QStringLiteral("k.dat"));
    ASSERT_TRUE(loaded.ok);
    const SaveResult saved = saveDataFile(dir.path(), QStringLiteral("k.dat"), loaded.displayText);
    ASSERT_EQ(saved.status, SaveStatus::Saved) << saved.error.toStdString();
    EXPECT_EQ(readAll(path("k.dat")), original) << "cycle " << cycle;
  }
}

TEST_F(DataSaveTest, NameIsUsedAsTyped) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  EXPECT_EQ(saveDataFile(dir.path(), QStringLiteral("memo"), u"x").status, SaveStatus::Saved);
  EXPECT_EQ(saveDataFile(dir.path(), QStringLiteral("sub/k.txt"), u"y").status, SaveStatus::Saved);
  EXPECT_EQ(readAll(path("memo")), QByteArray("x\r\n"));
  EXPECT_EQ(readAll(path("sub/k.txt")), QByteArray("y\r\n"));
}

TEST_F(DataSaveTest, FailuresWriteNothingAndKeepTheOldFile) {
  writeAll(path("k.dat"), "old\r\n");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));
  const QStringList before = entries();
  struct Case {
    const char* what;
    QString name;
    QString text;
    SaveStatus status;
  };
  const Case cases[] = {
      {"empty name", QString(), QStringLiteral("new"), SaveStatus::WriteFailed},
      {"missing folder", QStringLiteral("no/such.dat"), QStringLiteral("new"), SaveStatus::WriteFailed},
      {"a folder's name", QStringLiteral("folder.dat"), QStringLiteral("new"), SaveStatus::WriteFailed},
      {"unencodable text", QStringLiteral("k.dat"), QStringLiteral("new 😀"), SaveStatus::Unencodable},
  };
  for (const Case& c : cases) {
    const SaveResult r = saveDataFile(dir.path(), c.name, c.text);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_FALSE(r.error.isEmpty()) << c.what;
    EXPECT_EQ(entries(), before) << c.what;
    EXPECT_EQ(readAll(path("k.dat")), QByteArray("old\r\n")) << c.what;
  }
}

TEST_F(DataSaveTest, WriteThatFailsHalfwayKeepsTheOldFile) {
  // A file size limit makes the write itself fail, even for root.
  const QByteArray old = sampleExerciseBytes();
  writeAll(path("k.dat"), old);
  const QStringList before = entries();
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveResult r = saveDataFile(dir.path(), QStringLiteral("k.dat"), QString(200, u'a'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(r.status, SaveStatus::WriteFailed);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(readAll(path("k.dat")), old);
  EXPECT_EQ(entries(), before);
}
