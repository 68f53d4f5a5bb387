// A term test's items and plan: items gathered from several sets in the
// order named, points that add up to 100 with the larger shares first, a
// seeded order that every machine repeats, and the plan file read back as
// it was written, its sets relative to the plan.

#include "data/TermTestItems.h"
#include "data/TermTestPlan.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <numeric>
#include <set>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// A ten-item set whose lines say which set and item they are: "S問3", "S答3".
Exercise namedSet(const QString& name, const QString& path) {
  QStringList lines{name + QStringLiteral("テスト"), QStringLiteral("三年　月　日"), QStringLiteral("書きましょう。")};
  for (int k = 1; k <= 10; ++k) lines << QStringLiteral("%1問%2").arg(name).arg(k);
  for (int k = 1; k <= 10; ++k) lines << QStringLiteral("%1答%2").arg(name).arg(k);
  return Exercise::fromBytes(lines.join(QStringLiteral("\r\n")).toUtf8(), path);
}

TEST(TermTestPoints, ShareOneHundredLargerFirst) {
  struct Case {
    int count;
    int larger, largerCount, smaller;
  };
  const Case cases[] = {{50, 2, 50, 2}, {25, 4, 25, 4}, {20, 5, 20, 5}, {30, 4, 10, 3}, {40, 3, 20, 2}, {45, 3, 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const std::vector<int> points = termTestPoints(c.count);
    ASSERT_EQ(int(points.size()), c.count);
    EXPECT_EQ(std::accumulate(points.begin(), points.end(), 0), 100);
    for (int k = 0; k < c.count; ++k) EXPECT_EQ(points[size_t(k)], k < c.largerCount ? c.larger : c.smaller) << k;
  }
}

TEST(TermTestItems, WholeSetsAndChosenItemsInTheOrderNamed) {
  std::vector<ChosenSet> sets{{namedSet(QStringLiteral("A"), QStringLiteral("/x/a.dat")), {}},
                              {namedSet(QStringLiteral("B"), QStringLiteral("/x/b.dat")), {7, 3}},
                              {namedSet(QStringLiteral("C"), QStringLiteral("/x/c.dat")), {1, 2, 3, 4, 5, 6, 7, 8}}};
  QString error;
  const std::optional<std::vector<TermTestItem>> items = gatherTermTestItems(sets, &error);
  ASSERT_TRUE(items) << error.toStdString();
  ASSERT_EQ(items->size(), 20u);
  EXPECT_EQ((*items)[0], (TermTestItem{QStringLiteral("A問1"), QStringLiteral("A答1"), QStringLiteral("a.dat"), 1}));
  EXPECT_EQ((*items)[10], (TermTestItem{QStringLiteral("B問7"), QStringLiteral("B答7"), QStringLiteral("b.dat"), 7}));
  EXPECT_EQ((*items)[11].number, 3);
  EXPECT_EQ((*items)[19].question, QStringLiteral("C問8"));
}

TEST(TermTestItems, RefusedWithTheSetNamed) {
  const Exercise a = namedSet(QStringLiteral("A"), QStringLiteral("/x/a.dat"));
  const Exercise b = namedSet(QStringLiteral("B"), QStringLiteral("/x/b.dat"));
  const Exercise shortSet = Exercise::fromBytes(numberedLines(21), QStringLiteral("/x/k.dat"));
  struct Case {
    std::vector<ChosenSet> sets;
    const char* message;
  };
  const Case cases[] = {
      {{{a, {}}}, "まとめテストは 2〜5 個のデータから作ります（1 個が選ばれています）。"},
      {{{a, {}}, {b, {}}, {a, {1}}, {b, {1}}, {a, {2}}, {b, {2}}}, "まとめテストは 2〜5 個のデータから作ります（6 個が選ばれています）。"},
      {{{a, {}}, {b, {1, 2}}}, "まとめテストの問題は 20〜50 問です（選ばれた問題は 12 問）。"},
      {{{a, {}}, {b, {11}}}, "「b.dat」に問題 11 はありません（1〜10）。"},
      {{{a, {}}, {b, {3, 4, 3}}}, "「b.dat」の問題 3 が二度選ばれています。"},
      {{{a, {}}, {shortSet, {}}}, "「k.dat」は 21 行です。答え 9 と答え 10 の行がありません。"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(gatherTermTestItems(c.sets, &error));
    EXPECT_EQ(error.toStdString(), c.message);
  }
}

TEST(TermTestOrder, GivenOrderWithoutSeedAndTheSameShuffleForASeed) {
  const std::vector<int> given = termTestOrder(30, std::nullopt);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(given[size_t(k)], k);
  const std::vector<int> shuffled = termTestOrder(30, 7);
  EXPECT_EQ(shuffled, termTestOrder(30, 7));
  EXPECT_NE(shuffled, given);
  EXPECT_NE(shuffled, termTestOrder(30, 8));
  EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()).size(), 30u);
  // Fixed for every machine and compiler: the first places of seed 7.
  EXPECT_EQ(std::vector<int>(shuffled.begin(), shuffled.begin() + 5), (std::vector<int>{27, 26, 2, 21, 14}));
}

TEST(TermTestSource, ItemsAsRetestNamesThemAndRanges) {
  struct Case {
    const char* argument;
    const char* path;
    QList<int> items;
    const char* text;
  };
  const Case cases[] = {
      {"a.dat", "a.dat", {}, "a.dat"},
      {"a.dat:1-5", "a.dat", {1, 2, 3, 4, 5}, "a.dat:1-5"},
      {"a.dat:3,7", "a.dat", {3, 7}, "a.dat:3,7"},
      {"a.dat:1-3、8,9", "a.dat", {1, 2, 3, 8, 9}, "a.dat:1-3,8-9"},
      {"c:/x/a.dat:2", "c:/x/a.dat", {2}, "c:/x/a.dat:2"},
      {"名前:あ.dat", "名前:あ.dat", {}, "名前:あ.dat"},
  };
  for (const Case& c : cases) {
    QString error;
    const std::optional<TermTestSource> source = parseTermTestSource(QString::fromUtf8(c.argument), &error);
    ASSERT_TRUE(source) << c.argument << error.toStdString();
    EXPECT_EQ(source->path, QString::fromUtf8(c.path));
    EXPECT_EQ(source->items, c.items);
    EXPECT_EQ(termTestSourceText(*source).toStdString(), c.text);
  }
  for (const char* bad : {"a.dat:", "a.dat:5-3", "a.dat:1-2-3", "a.dat:1,,2"}) {
    QString error;
    EXPECT_FALSE(parseTermTestSource(QString::fromUtf8(bad), &error)) << bad;
    EXPECT_TRUE(error.contains(QStringLiteral("「a.dat」"))) << error.toStdString();
  }
}

TEST(TermTestPlanFile, ReadsBackWhatWasSavedWithSetsRelativeToThePlan) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sets/三年")));
  const TermTestPlan plan{QStringLiteral("一学期　まとめテスト"),
                          {{dir.filePath(QStringLiteral("sets/三年/a.dat")), {}},
                           {dir.filePath(QStringLiteral("sets/三年/b.dat")), {1, 2, 3, 4, 5, 9}},
                           {QStringLiteral("/elsewhere/c.dat"), {2}}},
                          {QStringLiteral("--paper B4"), QStringLiteral("--variants 2"), QStringLiteral("--pass 80")}};
  const QString path = dir.filePath(QStringLiteral("まとめ.qtest"));
  QString error;
  ASSERT_TRUE(saveTermTestPlan(path, plan, &error)) << error.toStdString();
  EXPECT_EQ(readAll(path).toStdString(),
            "一学期　まとめテスト\nsets/三年/a.dat\nsets/三年/b.dat:1-5,9\n/elsewhere/c.dat:2\n"
            "--paper B4\n--variants 2\n--pass 80\n");
  TermTestPlan read;
  ASSERT_TRUE(readTermTestPlan(path, &read, &error)) << error.toStdString();
  EXPECT_EQ(read, plan);
  EXPECT_TRUE(isTermTestPlanFile(path));
  EXPECT_FALSE(isTermTestPlanFile(dir.filePath(QStringLiteral("a.dat"))));
}

TEST(TermTestPlanFile, RefusedWithThePlanNamed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.qtest"));
  struct Case {
    QByteArray bytes;
    const char* message;
  };
  const Case cases[] = {
      {"Title\n", "「%1」にはデータのファイルが書かれていません。"},
      {"Title\na.dat:1-x\n", "「%1」の 2 行目: 「a.dat」の問題の番号「1-x」が読めません（例: テスト.dat:1-5 や テスト.dat:3,7）。"},
      {"\xff\xfe\x41\n", "「%1」はまとめテストの計画（UTF-8 のテキスト）ではありません。"},
  };
  for (const Case& c : cases) {
    writeAll(path, c.bytes);
    TermTestPlan plan;
    QString error;
    EXPECT_FALSE(readTermTestPlan(path, &plan, &error));
    EXPECT_EQ(error, QString::fromUtf8(c.message).arg(path));
  }
}

}  // namespace
