// The shuffle: questions in a random order, answers moving with them, the
// header in place, the data file untouched, and no file changed on failure.

#include "data/FilePaths.h"
#include "data/Shuffle.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quillet;
using namespace quillet::test;

namespace {

QList<QByteArray> numbered(int count) {
  QList<QByteArray> lines;
  for (int i = 1; i <= count; ++i) lines.append("L" + QByteArray::number(i));
  return lines;
}

TEST(ShuffleOrder, AnswersFollowTheirQuestionsAndTheHeaderStays) {
  const QuestionOrder orders[] = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {3, 0, 9, 1, 8, 2, 7, 4, 6, 5}};
  for (const QuestionOrder& order : orders) {
    const QList<QByteArray> out = reorderedLines(numbered(30), order);
    ASSERT_EQ(out.size(), 23);  // lines after 23 are never printed
    EXPECT_EQ(out.mid(0, 3), numbered(3));
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(out[3 + k], "L" + QByteArray::number(4 + order[size_t(k)]));
      EXPECT_EQ(out[13 + k], "L" + QByteArray::number(14 + order[size_t(k)]));
    }
  }
}

TEST(ShuffleOrder, EveryQuestionIsEquallyLikelyAtEveryPosition) {
  // Position counts over many draws with a fixed seed. For an unbiased
  // shuffle the chi-square over the 10 x 10 table (81 degrees of freedom)
  // lies near 81; 140 is beyond its 0.01 % point (about 137). A biased
  // shuffle (the naive "swap with any position", or one that never leaves
  // a question in place) lands in the tens of thousands.
  std::mt19937_64 rng(20240611);
  constexpr int kDraws = 200000;
  int counts[10][10] = {};
  std::set<QuestionOrder> distinct;
  for (int n = 0; n < kDraws; ++n) {
    const QuestionOrder order = randomQuestionOrder(rng);
    QuestionOrder sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (QuestionOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int k = 0; k < 10; ++k) ++counts[k][order[size_t(k)]];
    if (n < 20000) distinct.insert(order);
  }
  const double expected = kDraws / 10.0;
  double chiSquare = 0;
  for (const auto& row : counts)
    for (int count : row) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 140.0);
  // 20 000 draws from 10! orders repeat almost never.
  EXPECT_GT(distinct.size(), 19900u);
}

class ShuffleFileTest : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QMap<QString, QByteArray> contents() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
      const QString p = it.next();
      files[QFileInfo(p).fileName()] = readAll(p);
    }
    return files;
  }
  QTemporaryDir dir;
};

TEST_F(ShuffleFileTest, NewWorkingCopyHoldsTheReorderedFile) {
  writeAll(path("a.dat"), numberedLines(30));
  writeAll(path(kWorkingCopyName), "loaded earlier\r\n\r\n");
  writeAll(path(kShuffleScratchName), "left over from an interrupted shuffle\r\n");
  std::mt19937_64 rng(7), same(7);
  const ShuffleResult result = shuffleDataFile(dir.path(), QStringLiteral("a.dat"), rng);
  ASSERT_TRUE(result.ok) << result.error.toStdString();

  const QList<QByteArray> expected = reorderedLines(numbered(30), randomQuestionOrder(same));
  QByteArray bytes;
  for (const QByteArray& line : expected) bytes += line + "\r\n";
  EXPECT_EQ(readAll(path(kWorkingCopyName)), bytes + "\r\n");
  EXPECT_EQ(result.displayText, QString::fromLatin1(bytes));
  EXPECT_EQ(readAll(path("a.dat")), numberedLines(30));  // the data file is never changed
  EXPECT_FALSE(QFileInfo::exists(path(kShuffleScratchName)));
}

TEST_F(ShuffleFileTest, EachShuffleStartsFromTheDataFilesOwnOrder) {
  writeAll(path("a.dat"), numberedLines(23));
  writeAll(path(kWorkingCopyName), numberedLines(23) + "\r\n");
  std::mt19937_64 rng(11), replay(11);
  ASSERT_TRUE(shuffleDataFile(dir.path(), QStringLiteral("a.dat"), rng).ok);
  ASSERT_TRUE(shuffleDataFile(dir.path(), QStringLiteral("a.dat"), rng).ok);
  randomQuestionOrder(replay);
  const QList<QByteArray> second = reorderedLines(numbered(23), randomQuestionOrder(replay));
  QByteArray bytes;
  for (const QByteArray& line : second) bytes += line + "\r\n";
  EXPECT_EQ(readAll(path(kWorkingCopyName)), bytes + "\r\n");
}

TEST_F(ShuffleFileTest, FailureChangesNoFile) {
  struct Case {
    const char* what;
    bool loaded;            // a working copy from an earlier load exists
    const char* selection;  // the file list's selection
    QByteArray data;        // the data file's bytes
  };
  const Case cases[] = {
      {"nothing loaded in this folder", false, "a.dat", numberedLines(23)},
      {"no file selected", true, "", numberedLines(23)},
      {"selected file gone", true, "gone.dat", numberedLines(23)},
      {"too few lines", true, "a.dat", numberedLines(22)},
      {"not a text file", true, "a.dat", QByteArray("L1\0L2", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    writeAll(path("a.dat"), c.data);
    if (c.loaded) writeAll(path(kWorkingCopyName), "working copy\r\n\r\n");
    writeAll(path(kShuffleScratchName), "scratch\r\n");
    const QMap<QString, QByteArray> before = contents();
    std::mt19937_64 rng(1);
    const ShuffleResult result = shuffleDataFile(dir.path(), QString::fromLatin1(c.selection), rng);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(contents(), before);
  }
}

}  // namespace

TEST(ShuffleOrder, ASeedGivesTheSameOrdersOnEveryMachine) {
  // Orders written down once from these seeds. The generator's output is
  // fixed by the C++ standard and the bounded draw is our own, so any
  // compiler or standard library must give exactly these.
  struct Case {
    std::uint64_t seed;
    QuestionOrder first, second;
  };
  const Case cases[] = {
      {0, {7, 2, 0, 8, 3, 9, 6, 1, 5, 4}, {5, 9, 6, 1, 7, 8, 4, 0, 2, 3}},
      {42, {1, 7, 9, 0, 3, 8, 4, 2, 5, 6}, {1, 2, 8, 0, 5, 4, 3, 6, 9, 7}},
      {20261213, {2, 0, 5, 8, 4, 7, 3, 6, 1, 9}, {9, 1, 8, 7, 5, 2, 3, 4, 6, 0}},
  };
  for (const Case& c : cases) {
    // The shared generator, restarted from the seed, as the command line does it.
    seedShuffleGenerator(c.seed);
    EXPECT_EQ(randomQuestionOrder(shuffleGenerator()), c.first) << c.seed;
    EXPECT_EQ(randomQuestionOrder(shuffleGenerator()), c.second) << c.seed;
  }
}
