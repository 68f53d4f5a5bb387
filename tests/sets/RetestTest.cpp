// Retests on a table of item lists: the named items first in the order
// given, made up to ten from the same files, the first file's title and
// encoding, and bad item numbers refused with the file's name.

#include "support/TestSupport.h"

#include "data/Cp932.h"
#include "data/KanjiDataFile.h"
#include "sets/Retest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// A set whose items say where they come from: question "a3?" answers "a3".
QStringList setLines(const QString& name, const QString& title) {
  QStringList lines = {title, QStringLiteral("三年　　月　　日"), QStringLiteral("読みを書きましょう。")};
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("%1%2？").arg(name).arg(i);
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("%1%2").arg(name).arg(i);
  return lines;
}

class Retest : public testing::Test {
 protected:
  void SetUp() override {
    writeAll(path("a.dat"), cp932::encode(setLines(QStringLiteral("あ"), QStringLiteral("漢字テスト（５）")).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).value());
    writeAll(path("b.dat"), "\xEF\xBB\xBF" + (setLines(QStringLiteral("い"), QStringLiteral("Ｂ")).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  }
  QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
  MadeRetest retest(const QStringList& arguments) {
    std::vector<RetestSource> sources;
    QString error;
    for (const QString& argument : arguments) {
      const auto source = parseRetestSource(folder.filePath(argument), &error);
      if (!source) return {{}, TextEncoding::Cp932, error, {}};
      sources.push_back(*source);
    }
    return makeRetest(sources);
  }
  QTemporaryDir folder;
};

// The items of a retest as "あ3" for question and answer あ3.
QStringList itemsOf(const MadeRetest& made) {
  QStringList items;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(made.lines[3 + i], made.lines[13 + i] + QStringLiteral("？")) << "item " << i + 1 << " lost its answer";
    items << made.lines[13 + i];
  }
  return items;
}

}  // namespace

TEST_F(Retest, NamedItemsComeFirstInTheirOrderThenTheSameFilesFillToTen) {
  struct Case {
    QStringList arguments;
    QString items;  // space-separated
    TextEncoding encoding;
    QString title;
  };
  const Case cases[] = {
      {{QStringLiteral("a.dat:3,7")}, QStringLiteral("あ3 あ7 あ1 あ2 あ4 あ5 あ6 あ8 あ9 あ10"), TextEncoding::Cp932,
       QStringLiteral("漢字テスト（５）（再テスト）")},
      {{QStringLiteral("a.dat:7,3"), QStringLiteral("b.dat:2")}, QStringLiteral("あ7 あ3 い2 あ1 あ2 あ4 あ5 あ6 あ8 あ9"),
       TextEncoding::Cp932, QStringLiteral("漢字テスト（５）（再テスト）")},
      // Mixed encodings: the first file's is written.
      {{QStringLiteral("b.dat:10"), QStringLiteral("a.dat:1")}, QStringLiteral("い10 あ1 い1 い2 い3 い4 い5 い6 い7 い8"),
       TextEncoding::Utf8WithBom, QStringLiteral("Ｂ（再テスト）")},
      // The same file named twice counts once; a file without numbers only fills.
      {{QStringLiteral("a.dat:2"), QStringLiteral("b.dat"), QStringLiteral("a.dat:9")},
       QStringLiteral("あ2 あ9 あ1 あ3 あ4 あ5 あ6 あ7 あ8 あ10"), TextEncoding::Cp932, QStringLiteral("漢字テスト（５）（再テスト）")},
      {{QStringLiteral("a.dat:1,2,3,4,5"), QStringLiteral("b.dat:5、4,3,2,1")},
       QStringLiteral("あ1 あ2 あ3 あ4 あ5 い5 い4 い3 い2 い1"), TextEncoding::Cp932, QStringLiteral("漢字テスト（５）（再テスト）")},
  };
  for (const Case& c : cases) {
    const MadeRetest made = retest(c.arguments);
    const std::string what = c.arguments.join(u' ').toStdString();
    ASSERT_EQ(made.lines.size(), 23) << what << ": " << made.error.toStdString();
    EXPECT_EQ(itemsOf(made).join(u' '), c.items) << what;
    EXPECT_EQ(made.lines[0], c.title) << what;
    EXPECT_EQ(made.lines[1], QStringLiteral("三年　　月　　日")) << what;
    EXPECT_EQ(made.encoding, c.encoding) << what;
  }
}

TEST_F(Retest, BadItemNumbersAreRefusedWithTheFilesName) {
  writeAll(path("short.dat"), cp932::encode(QStringLiteral("題\r\n二\r\n三\r\n問\r\n")).value());
  writeAll(path("emoji.dat"), (setLines(QStringLiteral("😀"), QStringLiteral("E")).join(u'\n')).toUtf8());
  QStringList blank = setLines(QStringLiteral("う"), QStringLiteral("空"));
  blank[3 + 2] = QStringLiteral("　");  // question 3: only a full-width space
  writeAll(path("blank.dat"), (blank.join(u'\n') + u'\n').toUtf8());
  struct Case {
    QStringList arguments;
    QString message;
  };
  const Case cases[] = {
      {{QStringLiteral("a.dat:11")}, QStringLiteral("「%1」に問 11 はありません").arg(path("a.dat"))},
      {{QStringLiteral("a.dat:0")}, QStringLiteral("問 0 はありません")},
      {{QStringLiteral("b.dat:3,x")}, QStringLiteral("「%1」の問題の番号").arg(path("b.dat"))},
      {{QStringLiteral("b.dat:")}, QStringLiteral("「%1」の問題の番号").arg(path("b.dat"))},
      // An existing file and a list that is no list: the list is wrong, the file is there.
      {{QStringLiteral("a.dat:abc")}, QStringLiteral("「%1」の問題の番号「abc」が読めません").arg(path("a.dat"))},
      {{QStringLiteral("blank.dat:3")}, QStringLiteral("「%1」の問 3 は問題が空です").arg(path("blank.dat"))},
      {{QStringLiteral("a.dat:3,3")}, QStringLiteral("問 3 が二度")},
      {{QStringLiteral("a.dat:1,2,3,4,5,6"), QStringLiteral("b.dat:1,2,3,4,5")}, QStringLiteral("11 問")},
      {{QStringLiteral("none.dat:1")}, QStringLiteral("none.dat")},
      {{QStringLiteral("short.dat:1")}, QStringLiteral("「%1」は 4 行しかなく").arg(path("short.dat"))},
      // A character code page 932 cannot hold, from a UTF-8 file into a CP932 retest.
      {{QStringLiteral("a.dat:1"), QStringLiteral("emoji.dat:4")},
       QStringLiteral("「%1」の問 4 には、「%2」の文字コードで書けない文字").arg(path("emoji.dat"), path("a.dat"))},
  };
  for (const Case& c : cases) {
    const MadeRetest made = retest(c.arguments);
    EXPECT_TRUE(made.lines.isEmpty()) << c.arguments.join(u' ').toStdString();
    EXPECT_TRUE(made.error.contains(c.message)) << c.arguments.join(u' ').toStdString() << ": " << made.error.toStdString();
  }
}

// Blank questions fill a retest only when the files have too few others, and
// each is said.
TEST_F(Retest, BlankQuestionsTakenToMakeUpTenAreSaid) {
  QStringList lines = setLines(QStringLiteral("う"), QStringLiteral("空"));
  for (const int item : {4, 9}) lines[3 + item - 1].clear();
  writeAll(path("gaps.dat"), (lines.join(u'\n') + u'\n').toUtf8());
  const MadeRetest made = retest({QStringLiteral("gaps.dat:1")});
  ASSERT_EQ(made.lines.size(), 23) << made.error.toStdString();
  ASSERT_EQ(made.notes.size(), 2);
  EXPECT_TRUE(made.notes[0].contains(QStringLiteral("再テストの問 9（「%1」の問 4）は問題が空です").arg(path("gaps.dat"))))
      << made.notes[0].toStdString();
  EXPECT_TRUE(retest({QStringLiteral("a.dat:1")}).notes.isEmpty());
}
