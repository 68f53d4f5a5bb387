// quillet-set make and retest from the outside: the same bytes for the same
// seed, the seed told when drawn, the notes on kanji with too few words, the
// output rules, and made sets that print on every template.

#include "support/CommandLine.h"
#include "support/Dictionaries.h"
#include "support/TestSupport.h"

#include "data/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class QuilletSetMake : public testing::Test {
 protected:
  QTemporaryDir folder;
  QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
  ProgramRun make(const QStringList& arguments) {
    return runQuilletSet(QStringList{QStringLiteral("make")} + arguments);
  }
  // Skipped only when a dictionary package is not installed; one that is
  // there must load, or the run fails with its message.
  const std::string missing = missingDictionaryPackages(NeedsEdict::Yes);
};

QStringList cp932Lines(const QByteArray& bytes) {
  QStringList lines = cp932::decode(bytes).split(QStringLiteral("\r\n"));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

TEST_F(QuilletSetMake, TheSameSeedGivesTheSameBytesAndADrawnSeedIsTold) {
  const QStringList request = {QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"),
                               QStringLiteral("駅橋湖旅荷"), QStringLiteral("--reading"), QStringLiteral("4")};
  if (!missing.empty()) GTEST_SKIP() << missing;
  const ProgramRun drawn = make(request + QStringList{QStringLiteral("-o"), path("drawn.dat")});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
  const QRegularExpressionMatch seed = QRegularExpression(QStringLiteral("--seed (\\d+)")).match(drawn.out);
  ASSERT_TRUE(seed.hasMatch()) << drawn.out.toStdString();

  const ProgramRun again = make(request + QStringList{QStringLiteral("--seed"), seed.captured(1), QStringLiteral("-o"), path("again.dat")});
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_TRUE(again.out.isEmpty()) << again.out.toStdString();  // a given seed is not told back
  const QByteArray bytes = readAll(path("drawn.dat"));
  EXPECT_EQ(readAll(path("again.dat")), bytes);
  const QStringList lines = cp932Lines(bytes);  // a new set is code page 932, CR LF
  ASSERT_EQ(lines.size(), 23);
  EXPECT_EQ(lines[0], QStringLiteral("漢字テスト"));
  EXPECT_EQ(lines.filter(QStringLiteral("［＃傍線］")).size(), 4);
  EXPECT_EQ(lines.filter(QStringLiteral("〔")).size(), 1 + 6);  // the instruction and six writing items
}

TEST_F(QuilletSetMake, TellsOfKanjiWithoutWordsAndRefusesWhatItCannotMake) {
  // The dictionary's words (茨 stands in its common words only in place names).
  if (!missing.empty()) GTEST_SKIP() << missing;
  const ProgramRun run = make({QStringLiteral("--from-dictionary"), QStringLiteral("--grade"), QStringLiteral("4"),
                               QStringLiteral("--kanji"), QStringLiteral("茨湖"), QStringLiteral("--seed"), QStringLiteral("5"),
                               QStringLiteral("-o"), path("a.dat")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("「茨」を使う、問題にできる言葉が辞書にありません"))) << run.err.toStdString();
  EXPECT_EQ(cp932Lines(readAll(path("a.dat"))).size(), 23);

  QDir().mkpath(path("folder.dat"));
  struct Case {
    QStringList arguments;
    int exitCode;
    QString message;
  };
  const Case cases[] = {
      {{QStringLiteral("--grade"), QStringLiteral("2"), QStringLiteral("--kanji"), QStringLiteral("駅"), QStringLiteral("-o"), path("b.dat")},
       1, QStringLiteral("「駅」は 3 年の漢字です")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"), QStringLiteral("駅"), QStringLiteral("-o"), path("folder.dat")},
       1, QStringLiteral("フォルダです")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"), QStringLiteral("駅"), QStringLiteral("--reading"),
        QStringLiteral("3"), QStringLiteral("--writing"), QStringLiteral("3"), QStringLiteral("-o"), path("b.dat")},
       2, QStringLiteral("10 問")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"), QStringLiteral("駅"), QStringLiteral("--reading"),
        QStringLiteral("11"), QStringLiteral("-o"), path("b.dat")},
       2, QStringLiteral("0〜10")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("-o"), path("b.dat")}, 2, QStringLiteral("--kanji")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"), QStringLiteral("駅"), QStringLiteral("--reading"),
        QStringLiteral("8"), QStringLiteral("--okurigana"), QStringLiteral("3"), QStringLiteral("-o"), path("b.dat")},
       2, QStringLiteral("書き取りの問題の数 2 より多く")},
      {{QStringLiteral("--from-dictionary"), QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"),
        QStringLiteral("駅"), QStringLiteral("--okurigana"), QStringLiteral("1"), QStringLiteral("-o"), path("b.dat")},
       2, QStringLiteral("--from-dictionary とは使えません")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"), QStringLiteral("駅"), QStringLiteral("--fresh"),
        QStringLiteral("-o"), path("b.dat")},
       2, QStringLiteral("--fresh は retest のオプションです")},
      {{QStringLiteral("--grade"), QStringLiteral("3"), QStringLiteral("--kanji"), QStringLiteral("駅")}, 2, QStringLiteral("-o")},
  };
  for (const Case& c : cases) {
    const ProgramRun refused = make(c.arguments);
    EXPECT_EQ(refused.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
    EXPECT_TRUE(refused.err.contains(c.message)) << refused.err.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(path("b.dat")));
}

TEST_F(QuilletSetMake, MadeSetsPrintOnEveryTemplate) {
  if (!missing.empty()) GTEST_SKIP() << missing;
  for (const int grade : {1, 3, 6}) {
    const QString kanji = grade == 1 ? QStringLiteral("山森") : grade == 3 ? QStringLiteral("駅橋湖旅荷") : QStringLiteral("宇宙");
    const QString set = folder.filePath(QStringLiteral("g%1.dat").arg(grade));
    const ProgramRun made = make({QStringLiteral("--grade"), QString::number(grade), QStringLiteral("--kanji"), kanji,
                                  QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("-o"), set});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    for (int t = 0; t <= 8; ++t) {
      const QString pdf = folder.filePath(QStringLiteral("g%1-t%2.pdf").arg(grade).arg(t));
      const ProgramRun printed = runQuilletPrint({QStringLiteral("--template"), QString::number(t), QStringLiteral("--answers"),
                                                  QStringLiteral("read-write"), QStringLiteral("-o"), pdf, set});
      EXPECT_EQ(printed.exitCode, 0) << grade << " " << t << printed.err.toStdString();
      EXPECT_TRUE(printed.err.isEmpty()) << grade << " " << t << printed.err.toStdString();  // nothing runs off the paper
      EXPECT_GE(pdfPageCount(pdf), 2) << grade << " " << t;
    }
    EXPECT_TRUE(pdfPageText(folder.filePath(QStringLiteral("g%1-t0.pdf").arg(grade)), 1).contains(QStringLiteral("ましょう。")));  // the instruction line
  }
}

TEST_F(QuilletSetMake, RetestWritesTheNamedItemsInTheFirstFilesEncodingAndNeverOverAnInput) {
  QStringList lines = {QStringLiteral("漢字テスト（５）"), QStringLiteral("三年　　月　　日"), QStringLiteral("読みを書きましょう。")};
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("問%1").arg(i);
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("答%1").arg(i);
  const QString a = path("a.dat");
  const QString b = path("b.dat");
  writeAll(a, cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).value());
  writeAll(b, (lines.join(QStringLiteral("\n")) + u'\n').toUtf8());
  const QByteArray before = readAll(a);

  const ProgramRun run = runQuilletSet({QStringLiteral("retest"), a + QStringLiteral(":3,7"), b + QStringLiteral(":2"),
                                        QStringLiteral("-o"), path("re.dat")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList written = cp932Lines(readAll(path("re.dat")));
  ASSERT_EQ(written.size(), 23);
  EXPECT_EQ(written[0], QStringLiteral("漢字テスト（５）（再テスト）"));
  EXPECT_EQ(written.mid(3, 3), (QStringList{QStringLiteral("問3"), QStringLiteral("問7"), QStringLiteral("問2")}));
  EXPECT_EQ(written.mid(13, 3), (QStringList{QStringLiteral("答3"), QStringLiteral("答7"), QStringLiteral("答2")}));

  for (const QStringList& wrong : {QStringList{QStringLiteral("retest"), a + QStringLiteral(":12"), QStringLiteral("-o"), path("x.dat")},
                                   QStringList{QStringLiteral("retest"), a + QStringLiteral(":1"), QStringLiteral("-o"), a},
                                   QStringList{QStringLiteral("retest"), a + QStringLiteral(":1"), b, QStringLiteral("-o"), b}}) {
    const ProgramRun refused = runQuilletSet(wrong);
    EXPECT_EQ(refused.exitCode, 1) << wrong.join(u' ').toStdString();
    EXPECT_TRUE(refused.err.contains(u"a.dat") || refused.err.contains(u"b.dat")) << refused.err.toStdString();
  }
  EXPECT_TRUE(runQuilletSet({QStringLiteral("retest"), a + QStringLiteral(":12"), QStringLiteral("-o"), path("x.dat")})
                  .err.contains(QStringLiteral("問 12 はありません")));
  EXPECT_EQ(readAll(a), before);
  EXPECT_FALSE(QFileInfo::exists(path("x.dat")));
}
