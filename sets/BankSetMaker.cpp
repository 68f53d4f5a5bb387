// makeSetFromBank: a set drawn from the word bank's sentences.

#include "sets/SetMaker.h"

#include "data/GradeTable.h"
#include "data/KanjiDataFile.h"
#include "data/UniformDraw.h"
#include "sets/ItemClashes.h"

#include <algorithm>
#include <array>
#include <deque>
#include <tuple>
#include <random>
#include <set>

namespace quillet {
namespace {

// Draws that end with a kanji left out, a slot open or an item of another
// kanji are tried again in another order, up to this many.
constexpr int kAttempts = 24;

QString kanjiText(char32_t c) { return QString::fromUcs4(&c, 1); }

// A bank item with what the clash rules look at, worked out once.
struct Candidate {
  explicit Candidate(const BankItem& bankItem)
      : item(&bankItem), kind(bankItem.kind), traits(SetItem{bankItem.question, bankItem.answer, kind == BankItemKind::Read}) {}
  const BankItem* item;
  BankItemKind kind;
  ItemTraits traits;
  QString testedWord() const { return traits.word; }
};

using Pool = std::vector<const Candidate*>;

Pool shuffled(Pool pool, std::mt19937_64& rng) {
  for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[size_t(uniformBelow(rng, i))]);
  return pool;
}

// One draw: the items taken so far and the slots of each kind still open.
class Draft {
 public:
  Draft(int reading, int writing, int okurigana) : open_{reading, writing, okurigana} {}

  int openSlots() const { return open_[0] + open_[1] + open_[2]; }
  int openOf(BankItemKind kind) const { return open_[size_t(kind)]; }
  const std::vector<const Candidate*>& items() const { return items_; }
  int fromOthers = 0;

  bool fits(const Candidate& item) const {
    if (openOf(item.kind) == 0) return false;
    return std::none_of(items_.begin(), items_.end(),
                        [&](const Candidate* taken) { return itemsClash(taken->traits, item.traits); });
  }
  void take(const Candidate* item) {
    items_.push_back(item);
    --open_[size_t(item->kind)];
  }
  // The fitting item of pool whose kind has the most slots open, so that
  // the reading and writing slots fill evenly; okurigana items before all,
  // as few kanji have them. The pool's order breaks ties.
  const Candidate* bestFit(const Pool& pool, const std::set<char32_t>& uncovered = {}) const {
    const Candidate* best = nullptr;
    std::pair<int, int> bestScore{-1, -1};
    for (const Candidate* item : pool) {
      const std::pair<int, int> score{coverage(*item, uncovered),
                                      openOf(item->kind) + (item->kind == BankItemKind::Okurigana ? kQuestionCount : 0)};
      if (score <= bestScore || !fits(*item)) continue;
      if (score > bestScore) {
        best = item;
        bestScore = score;
      }
    }
    return best;
  }
  static int coverage(const Candidate& item, const std::set<char32_t>& kanji) {
    int count = 0;
    for (const uint c : item.testedWord().toUcs4()) count += int(kanji.count(char32_t(c)));
    return count;
  }

 private:
  std::array<int, 3> open_;  // by BankItemKind: read, write, okurigana
  std::vector<const Candidate*> items_;
};

std::set<char32_t> uncoveredOf(const Draft& draft, const std::vector<char32_t>& chosen, const std::vector<Pool>& pools) {
  std::set<char32_t> uncovered;
  for (size_t i = 0; i < chosen.size(); ++i)
    if (!pools[i].empty()) uncovered.insert(chosen[i]);
  for (const Candidate* item : draft.items())
    for (const uint c : item->testedWord().toUcs4()) uncovered.erase(char32_t(c));
  return uncovered;
}

Draft drawOnce(const SetRequest& request, int okurigana, const std::vector<char32_t>& chosen,
               const std::vector<Pool>& allPools, const Pool& allOthers, std::mt19937_64& rng) {
  const int reading = std::clamp(request.readingItems, 0, kQuestionCount);
  Draft draft(reading, kQuestionCount - reading - okurigana, okurigana);
  std::vector<Pool> pools;
  Pool everyChosen;
  for (const Pool& pool : allPools) {
    pools.push_back(shuffled(pool, rng));
    everyChosen.insert(everyChosen.end(), pools.back().begin(), pools.back().end());
  }

  // First every chosen kanji once, in the teacher's order; with more kanji
  // than slots, the items whose words hold the most of them.
  for (std::set<char32_t> uncovered = uncoveredOf(draft, chosen, pools); !uncovered.empty();
       uncovered = uncoveredOf(draft, chosen, pools)) {
    const bool crowded = int(uncovered.size()) > draft.openSlots();
    const size_t next = size_t(std::find_if(chosen.begin(), chosen.end(), [&](char32_t k) { return uncovered.count(k); }) -
                               chosen.begin());
    const Candidate* item = crowded ? draft.bestFit(everyChosen, uncovered) : draft.bestFit(pools[next]);
    if (!item || (crowded && Draft::coverage(*item, uncovered) == 0)) return draft;
    draft.take(item);
  }
  // Then the chosen kanji in turn, as long as their items fit.
  for (bool tookOne = true; tookOne && draft.openSlots() > 0;) {
    tookOne = false;
    for (size_t i = 0; i < pools.size() && draft.openSlots() > 0; ++i)
      if (const Candidate* item = draft.bestFit(pools[i])) {
        draft.take(item);
        tookOne = true;
      }
  }
  // Slots still open take items of the grade's other kanji.
  const Pool others = shuffled(allOthers, rng);
  while (draft.openSlots() > 0) {
    const Candidate* item = draft.bestFit(others);
    if (!item) break;
    draft.take(item);
    ++draft.fromOthers;
  }
  return draft;
}

}  // namespace

MadeSet makeSetFromBank(const SetRequest& request, SchoolWordBank& bank) {
  MadeSet made;
  const std::optional<QString> chosenText = chosenKanji(request.kanji, request.grade, &made.error);
  if (!chosenText) return made;
  const int reading = std::clamp(request.readingItems, 0, kQuestionCount);
  const int okurigana = std::clamp(request.okuriganaItems, 0, kQuestionCount - reading);
  std::vector<char32_t> chosen;
  std::vector<Pool> pools;
  std::deque<Candidate> candidates;  // stays in place as it grows
  for (const uint c : chosenText->toUcs4()) {
    chosen.push_back(char32_t(c));
    Pool pool;
    for (const BankItem& item : bank.itemsOf(char32_t(c), &made.error)) pool.push_back(&candidates.emplace_back(item));
    if (!made.error.isEmpty()) return made;
    if (pool.empty()) made.notes << QStringLiteral("「%1」の問題が単語帳にありません。").arg(kanjiText(char32_t(c)));
    pools.push_back(std::move(pool));
  }
  // The others: the grade's kanji that were not chosen.
  const std::vector<BankItem> gradeItems = bank.itemsOfGrade(request.grade, &made.error);
  if (!made.error.isEmpty()) return made;
  Pool others;
  for (const BankItem& item : gradeItems)
    if (!chosenText->contains(kanjiText(item.kanji))) others.push_back(&candidates.emplace_back(item));

  std::mt19937_64 rng(request.seed);
  std::optional<Draft> best;
  // Every chosen kanji, then every slot, then as few items of other kanji as can be.
  auto score = [&](const Draft& draft) {
    return std::tuple<int, int, int>{-int(uncoveredOf(draft, chosen, pools).size()), int(draft.items().size()),
                                     -draft.fromOthers};
  };
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Draft draft = drawOnce(request, okurigana, chosen, pools, others, rng);
    if (!best || score(draft) > score(*best)) best = draft;
    if (score(*best) == std::tuple<int, int, int>{0, kQuestionCount, 0}) break;
  }
  if (const std::set<char32_t> left = uncoveredOf(*best, chosen, pools); !left.empty()) {
    QString names;
    for (const char32_t k : chosen)
      if (left.count(k)) names += kanjiText(k);
    made.error = int(chosen.size()) > kQuestionCount
                     ? QStringLiteral("選んだ漢字が多すぎて 10 問に入りません（「%1」が入りません）。").arg(names)
                     : QStringLiteral("「%1」の問題を、ほかの問題と重ならないように選べませんでした。").arg(names);
    return made;
  }
  if (int(best->items().size()) < kQuestionCount) {
    made.error = QStringLiteral("%1 年の単語帳の問題が足りず、この組み合わせで 10 問を作れません。").arg(request.grade);
    return made;
  }
  if (best->fromOthers > 0)
    made.notes << QStringLiteral("%1 問は、選んだ漢字のほかの %2 年の漢字の問題です。").arg(best->fromOthers).arg(request.grade);
  if (!bank.rowErrors().isEmpty())
    made.notes << QStringLiteral("単語帳の %1 行は形が違うので使いませんでした（%2）。")
                      .arg(bank.rowErrors().size()).arg(bank.rowErrors().front());

  // The reading items first, so that the instruction reads top to bottom as
  // the sheet does; each kind in an order of its own.
  Pool readItems, writeItems;
  for (const Candidate* item : best->items()) (item->kind == BankItemKind::Read ? readItems : writeItems).push_back(item);
  Pool ordered = shuffled(readItems, rng);
  for (const Candidate* item : shuffled(writeItems, rng)) ordered.push_back(item);
  QStringList questions, answers;
  for (const Candidate* item : ordered) {
    questions << item->item->question;
    answers << item->item->answer;
  }
  made.lines = madeSetHeader(request.grade, reading, okurigana) + questions + answers;
  return made;
}

}  // namespace quillet
