#include "data/TermTestItems.h"

#include "data/KanjiDataFile.h"
#include "data/UniformDraw.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace quillet {
namespace {

// The sets hold ten items each, a question line and an answer line apiece.
int itemCount(const Exercise&) { return kQuestionCount; }

TermTestItem itemOf(const Exercise& exercise, int number) {
  TermTestItem item;
  item.question = exercise.line(kHeaderLines + number);
  item.answer = exercise.line(kHeaderLines + kQuestionCount + number);
  item.source = exercise.displayName();
  item.number = number;
  return item;
}

bool gatherSet(const ChosenSet& set, std::vector<TermTestItem>* items, QString* error) {
  const Exercise& exercise = set.exercise;
  if (exercise.lineCount() < kLinesPerSheet) {
    *error = missingLinesMessage(exercise, kLinesPerSheet);
    return false;
  }
  QList<int> chosen = set.items;
  if (chosen.isEmpty()) {
    chosen.resize(itemCount(exercise));
    std::iota(chosen.begin(), chosen.end(), 1);
  }
  for (qsizetype i = 0; i < chosen.size(); ++i) {
    const int number = chosen[i];
    if (number < 1 || number > itemCount(exercise)) {
      *error = QStringLiteral("「%1」に問題 %2 はありません（1〜%3）。")
                   .arg(exercise.displayName()).arg(number).arg(itemCount(exercise));
      return false;
    }
    if (chosen.indexOf(number) < i) {
      *error = QStringLiteral("「%1」の問題 %2 が二度選ばれています。").arg(exercise.displayName()).arg(number);
      return false;
    }
    items->push_back(itemOf(exercise, number));
  }
  return true;
}

}  // namespace

std::optional<std::vector<TermTestItem>> gatherTermTestItems(const std::vector<ChosenSet>& sets, QString* error) {
  const int setCount = int(sets.size());
  if (setCount < kTermTestFewestSets || setCount > kTermTestMostSets) {
    *error = QStringLiteral("まとめテストは %1〜%2 個のデータから作ります（%3 個が選ばれています）。")
                 .arg(kTermTestFewestSets).arg(kTermTestMostSets).arg(setCount);
    return std::nullopt;
  }
  std::vector<TermTestItem> items;
  for (const ChosenSet& set : sets)
    if (!gatherSet(set, &items, error)) return std::nullopt;
  const int count = int(items.size());
  if (count < kTermTestFewestItems || count > kTermTestMostItems) {
    *error = QStringLiteral("まとめテストの問題は %1〜%2 問です（選ばれた問題は %3 問）。")
                 .arg(kTermTestFewestItems).arg(kTermTestMostItems).arg(count);
    return std::nullopt;
  }
  return items;
}

std::vector<int> termTestPoints(int count) {
  if (count <= 0) return {};
  const int share = kTermTestTotalPoints / count;
  const int larger = kTermTestTotalPoints % count;
  std::vector<int> points(size_t(count), share);
  for (int k = 0; k < larger; ++k) ++points[size_t(k)];
  return points;
}

std::vector<int> termTestOrder(int count, std::optional<std::uint64_t> seed) {
  std::vector<int> order(size_t(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 0);
  if (!seed) return order;
  std::mt19937_64 rng(*seed);
  // Fisher-Yates with our own uniform draw: every order equally likely, the
  // same for a seed everywhere.
  for (int i = count - 1; i > 0; --i) std::swap(order[size_t(i)], order[uniformBelow(rng, std::uint64_t(i) + 1)]);
  return order;
}

}  // namespace quillet
