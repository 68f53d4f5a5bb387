#pragma once
// The items of a term test (まとめテスト): questions taken with their answers
// from several sets, whole sets or the items a teacher names, numbered
// 1…N in the order they print, with the points each is worth.

#include "data/Exercise.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillet {

inline constexpr int kTermTestFewestSets = 2;
inline constexpr int kTermTestMostSets = 5;
inline constexpr int kTermTestFewestItems = 20;
inline constexpr int kTermTestMostItems = 50;
inline constexpr int kTermTestTotalPoints = 100;

// One item as it came from its set: the question and answer lines as
// written (ruby and side-line marks and all), and where it came from.
struct TermTestItem {
  QString question;
  QString answer;
  QString source;  // the set's file name as the user knows it
  int number = 0;  // its item number in that set, from 1
  bool operator==(const TermTestItem&) const = default;
};

// A set in hand and the items chosen from it (1-based, in the order named);
// none chosen means the whole set in its own order.
struct ChosenSet {
  Exercise exercise;
  QList<int> items;
};

// The items of the sets in the order given. Nothing, with a message that
// names the set at fault, when a set is too short for its items, an item
// number is outside the set or named twice, or when the sets or items are
// too few or too many for a term test (2–5 sets, 20–50 items).
std::optional<std::vector<TermTestItem>> gatherTermTestItems(const std::vector<ChosenSet>& sets, QString* error);

// The points of items 1…count: 100 shared as evenly as they go, the larger
// shares first (30 items: ten of 4, then twenty of 3).
std::vector<int> termTestPoints(int count);

// The order of count items for one variant: order[k] is the item that prints
// as number k + 1. The order given when there is no seed; a shuffle that
// the same seed repeats on every machine otherwise.
std::vector<int> termTestOrder(int count, std::optional<std::uint64_t> seed);

}  // namespace quillet
