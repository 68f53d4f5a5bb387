#include "sets/SetMaker.h"

#include "data/GradeTable.h"
#include "data/KanjiDataFile.h"
#include "data/TextEncoding.h"
#include "data/UniformDraw.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

namespace quillet {
namespace {

const QString kSideLineOpen = QStringLiteral("［＃傍線］");
const QString kSideLineClose = QStringLiteral("［＃傍線終わり］");

QString kanjiText(char32_t c) { return QString::fromUcs4(&c, 1); }

// Draws from a list without taking any word twice.
class WordDraw {
 public:
  explicit WordDraw(std::mt19937_64& rng) : rng_(rng) {}
  bool isUsed(const DrillWord& word) const { return used_.count(word.word) > 0; }
  std::vector<DrillWord> unused(const std::vector<DrillWord>& words) const {
    std::vector<DrillWord> left;
    for (const DrillWord& word : words)
      if (!isUsed(word)) left.push_back(word);
    return left;
  }
  // One of words at random, or nothing when none is left.
  std::optional<DrillWord> take(const std::vector<DrillWord>& words) {
    const std::vector<DrillWord> left = unused(words);
    if (left.empty()) return std::nullopt;
    const DrillWord word = left[size_t(uniformBelow(rng_, left.size()))];
    used_.insert(word.word);
    return word;
  }

 private:
  std::mt19937_64& rng_;
  std::set<QString> used_;
};

int countOf(const QString& word, const std::set<char32_t>& kanji) {
  int count = 0;
  for (const uint c : word.toUcs4()) count += int(kanji.count(char32_t(c)));
  return count;
}

}  // namespace

std::optional<QString> chosenKanji(const QString& text, int grade, QString* error) {
  QString chosen;
  for (const uint c : text.toUcs4()) {
    const char32_t k = char32_t(c);
    if (k == U' ' || k == U'　' || k == U'、' || k == U',' || k == U'，' || k == U'・') continue;
    if (!isKanji(k)) {
      *error = QStringLiteral("「%1」は漢字ではありません。").arg(kanjiText(k));
      return std::nullopt;
    }
    const std::optional<int> kanjiGrade = gradeOf(k);
    if (!kanjiGrade) {
      *error = QStringLiteral("「%1」は小学校では習わない漢字です。").arg(kanjiText(k));
      return std::nullopt;
    }
    if (*kanjiGrade > grade) {
      *error = QStringLiteral("「%1」は %2 年の漢字です（%3 年のセットには使えません）。")
                   .arg(kanjiText(k)).arg(*kanjiGrade).arg(grade);
      return std::nullopt;
    }
    if (!chosen.contains(kanjiText(k))) chosen += kanjiText(k);
  }
  if (chosen.isEmpty()) {
    *error = QStringLiteral("漢字が選ばれていません。");
    return std::nullopt;
  }
  return chosen;
}

QStringList madeSetHeader(int grade, int readingItems, int okuriganaItems) {
  static const QString numerals = QStringLiteral("一二三四五六");
  const QString kanjiWord = grade >= 3 ? QStringLiteral("漢字") : QStringLiteral("かん字");  // 漢 is grade 3
  const QString readingWord = grade >= 2 ? QStringLiteral("読み") : QStringLiteral("よみ");  // 読, 書: grade 2
  const QString write = grade >= 2 ? QStringLiteral("書きましょう。") : QStringLiteral("かきましょう。");
  const QString okurigana = grade >= 3 ? QStringLiteral("送りがな") : QStringLiteral("おくりがな");  // 送: grade 3
  const QString writtenWord = okuriganaItems > 0 ? QStringLiteral("%1（と%2）").arg(kanjiWord, okurigana) : kanjiWord;
  QString instruction;
  if (readingItems == kQuestionCount)
    instruction = QStringLiteral("──の%1の%2を%3").arg(kanjiWord, readingWord, write);
  else if (readingItems == 0)
    instruction = QStringLiteral("〔　〕に%1を%2").arg(writtenWord, write);
  else
    instruction = QStringLiteral("──は%1を、〔　〕は%2を%3").arg(readingWord, writtenWord, write);
  return {kanjiWord + QStringLiteral("テスト"), numerals.mid(grade - 1, 1) + QStringLiteral("年　　月　　日"),
          instruction};
}

std::uint64_t drawSeed() {
  std::random_device device;
  const auto now = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return ((std::uint64_t(device()) << 32) | device()) ^ now;
}

MadeSet makeSet(const SetRequest& request, const DrillWordSource& source) {
  MadeSet made;
  const std::optional<QString> chosenText = chosenKanji(request.kanji, request.grade, &made.error);
  if (!chosenText) return made;
  std::vector<char32_t> chosen;
  for (const uint c : chosenText->toUcs4()) chosen.push_back(char32_t(c));

  // The words of each chosen kanji that a new file (code page 932) can hold.
  std::vector<std::vector<DrillWord>> pools;
  for (const char32_t k : chosen) {
    std::vector<DrillWord> pool;
    for (const DrillWord& word : source.wordsWith(k, request.grade))
      if (encodeText(word.word, TextEncoding::Cp932) && encodeText(word.kanjiReading, TextEncoding::Cp932))
        pool.push_back(word);
    pools.push_back(std::move(pool));
  }

  std::mt19937_64 rng(request.seed);
  WordDraw draw(rng);
  std::vector<DrillWord> picked;
  auto poolOf = [&](char32_t k) -> const std::vector<DrillWord>& {
    return pools[size_t(std::find(chosen.begin(), chosen.end(), k) - chosen.begin())];
  };

  // First every chosen kanji once, each from its own words while there are
  // slots enough; with more kanji than slots, words that hold several.
  std::set<char32_t> uncovered;
  for (size_t i = 0; i < chosen.size(); ++i)
    if (!pools[i].empty()) uncovered.insert(chosen[i]);
  while (!uncovered.empty() && int(picked.size()) < kQuestionCount) {
    std::optional<DrillWord> word;
    if (int(uncovered.size()) <= kQuestionCount - int(picked.size())) {
      const char32_t next = *std::find_if(chosen.begin(), chosen.end(), [&](char32_t k) { return uncovered.count(k); });
      word = draw.take(poolOf(next));
    } else {
      std::vector<DrillWord> best;
      int bestCount = 0;
      for (const auto& pool : pools)
        for (const DrillWord& candidate : draw.unused(pool)) {
          const int count = countOf(candidate.word, uncovered);
          if (count > bestCount) {
            best.clear();
            bestCount = count;
          }
          if (count == bestCount && std::find(best.begin(), best.end(), candidate) == best.end())
            best.push_back(candidate);
        }
      word = draw.take(best);
    }
    if (!word) break;
    for (const uint c : word->word.toUcs4()) uncovered.erase(char32_t(c));
    picked.push_back(*word);
  }
  if (!uncovered.empty()) {
    QString left;
    for (const char32_t k : chosen)
      if (uncovered.count(k)) left += kanjiText(k);
    made.error = QStringLiteral("選んだ漢字が多すぎて 10 問に入りません（「%1」が入りません）。").arg(left);
    return made;
  }

  // Then the chosen kanji in turn, as long as they have words.
  const int share = (kQuestionCount + int(chosen.size()) - 1) / int(chosen.size());
  for (bool tookOne = true; tookOne && int(picked.size()) < kQuestionCount;) {
    tookOne = false;
    for (size_t i = 0; i < chosen.size() && int(picked.size()) < kQuestionCount; ++i)
      if (const auto word = draw.take(pools[i])) {
        picked.push_back(*word);
        tookOne = true;
      }
  }
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (int(pools[i].size()) >= share) continue;
    made.notes << (pools[i].empty()
                       ? QStringLiteral("「%1」を使う、問題にできる言葉が辞書にありません。").arg(kanjiText(chosen[i]))
                       : QStringLiteral("「%1」を使う、問題にできる言葉は辞書に %2 語しかありません。")
                             .arg(kanjiText(chosen[i])).arg(pools[i].size()));
  }

  // Slots still open take words of the grade's other kanji.
  const int fromChosen = int(picked.size());
  if (fromChosen < kQuestionCount) {
    std::vector<DrillWord> others;
    for (const DrillWord& word : source.wordsOfGrade(request.grade))
      if (encodeText(word.word, TextEncoding::Cp932) && encodeText(word.kanjiReading, TextEncoding::Cp932))
        others.push_back(word);
    while (int(picked.size()) < kQuestionCount) {
      const auto word = draw.take(others);
      if (!word) break;
      picked.push_back(*word);
    }
    if (int(picked.size()) < kQuestionCount) {
      made.error = QStringLiteral("%1 年の漢字の言葉が足りず、10 問を作れません。").arg(request.grade);
      return made;
    }
    made.notes << QStringLiteral("%1 問は、選んだ漢字のほかの %2 年の漢字の言葉です。")
                      .arg(kQuestionCount - fromChosen).arg(request.grade);
  }

  // The order of the items, and which are read: the reading items first, so
  // that the instruction reads top to bottom as the sheet does.
  for (int i = kQuestionCount - 1; i > 0; --i)
    std::swap(picked[size_t(i)], picked[size_t(uniformBelow(rng, std::uint64_t(i) + 1))]);
  const int readingItems = std::clamp(request.readingItems, 0, kQuestionCount);
  QStringList questions;
  QStringList answers;
  for (int i = 0; i < kQuestionCount; ++i) {
    const DrillWord& word = picked[size_t(i)];
    if (i < readingItems) {
      questions << word.prefix + kSideLineOpen + word.kanji + kSideLineClose + word.suffix;
      answers << word.kanjiReading;
    } else {
      questions << word.prefix + QStringLiteral("〔") + word.kanjiReading + QStringLiteral("〕") + word.suffix;
      answers << word.kanji;
    }
  }
  made.lines = madeSetHeader(request.grade, readingItems) + questions + answers;
  return made;
}

}  // namespace quillet
