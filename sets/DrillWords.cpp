#include "sets/DrillWords.h"

#include "data/GradeTable.h"
#include "data/readings/Kana.h"
#include "sets/UnsuitableWords.h"

#include <algorithm>

namespace quillet {
namespace {

// Tags that make a whole entry unfit: what EDICT marks vulgar (X, vulg),
// derogatory, slang, sensitive; words out of use or usually written in kana
// (a drill would teach a spelling nobody uses); irregular spellings.
const QStringList& unfitTags() {
  static const QStringList tags = {
      QStringLiteral("X"),   QStringLiteral("vulg"), QStringLiteral("derog"), QStringLiteral("sl"),
      QStringLiteral("m-sl"), QStringLiteral("sens"), QStringLiteral("arch"), QStringLiteral("obs"),
      QStringLiteral("obsc"), QStringLiteral("rare"), QStringLiteral("uk"),   QStringLiteral("iK"),
      QStringLiteral("ik"),  QStringLiteral("io"),   QStringLiteral("oK"),   QStringLiteral("ok")};
  return tags;
}

// Parts of speech that are no word to drill alone: expressions, affixes,
// counters, particles, conjunctions, interjections, numbers.
const QStringList& notAWordTags() {
  static const QStringList tags = {QStringLiteral("exp"),  QStringLiteral("pref"), QStringLiteral("suf"),
                                   QStringLiteral("n-suf"), QStringLiteral("ctr"), QStringLiteral("prt"),
                                   QStringLiteral("conj"), QStringLiteral("int"),  QStringLiteral("num")};
  return tags;
}

bool isHiragana(char32_t c) { return c >= U'ぁ' && c <= U'ゖ'; }
bool isKanjiRunCharacter(char32_t c) { return isKanji(c) || c == U'々'; }

// A drill word is short: a long compound is a phrase, not a word to write.
constexpr int kMaxKanji = 3;
constexpr int kMaxLength = 7;

}  // namespace

std::optional<DrillWord> drillWordOf(const QString& word, const QString& reading) {
  const QList<uint> cps = word.toUcs4();
  if (cps.isEmpty() || cps.size() > kMaxLength) return std::nullopt;
  qsizetype i = 0;
  while (i < cps.size() && isHiragana(cps[i])) ++i;
  const qsizetype kanjiStart = i;
  if (i >= cps.size() || !isKanji(cps[i])) return std::nullopt;  // 々 cannot open the run
  while (i < cps.size() && isKanjiRunCharacter(cps[i])) ++i;
  const qsizetype kanjiEnd = i;
  while (i < cps.size() && isHiragana(cps[i])) ++i;
  if (i != cps.size() || kanjiEnd - kanjiStart > kMaxKanji) return std::nullopt;
  auto part = [&](qsizetype from, qsizetype to) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()) + from, to - from);
  };
  DrillWord drill{word, part(0, kanjiStart), part(kanjiStart, kanjiEnd), part(kanjiEnd, cps.size()), {}};
  const QString kana = toHiragana(reading);
  if (!kana.startsWith(drill.prefix) || !kana.endsWith(drill.suffix) ||
      kana.size() <= drill.prefix.size() + drill.suffix.size())
    return std::nullopt;
  drill.kanjiReading = kana.mid(drill.prefix.size(), kana.size() - drill.prefix.size() - drill.suffix.size());
  for (const QChar c : drill.kanjiReading)
    if (!isHiragana(c.unicode()) && c != u'ー') return std::nullopt;
  return drill;
}

std::optional<Unsuitable> whyUnsuitable(const EdictEntry& entry, int grade) {
  for (const QString& tag : entry.tags)
    if (unfitTags().contains(tag)) return Unsuitable::Tagged;
  for (const QString& tag : entry.tags)
    if (notAWordTags().contains(tag)) return Unsuitable::Shape;
  if (isStopListed(entry.word)) return Unsuitable::StopListed;
  if (!drillWordOf(entry.word, entry.reading)) return Unsuitable::Shape;
  for (const uint c : entry.word.toUcs4())
    if (isUnlearned(char32_t(c), grade)) return Unsuitable::AboveGrade;
  return std::nullopt;
}

DrillWordSource::DrillWordSource(const Edict& edict, const ReadingSources& readings, const QStringList& denied)
    : edict_(edict), readings_(readings), denied_(denied) {
  for (const EdictEntry& entry : edict.commonEntries()) ++commonReadings_[entry.word];
}

bool DrillWordSource::readingConfirmed(const DrillWord& word, const QString& reading) const {
  // MeCab reads the word alone as EDICT does…
  QString read;
  for (const Morpheme& morpheme : readings_.tagger().analyse(word.word)) {
    if (morpheme.reading.isEmpty()) return false;
    read += morpheme.reading;
  }
  if (read != toHiragana(reading)) return false;
  // …and the ruby suggestions can lay it over every kanji: KANJIDIC2 bears it
  // out, and no number with a counter decides it.
  const QList<uint> cps = word.word.toUcs4();
  std::vector<bool> covered(size_t(cps.size()), false);
  for (const WordSuggestion& suggestion : suggestReadings(readings_, word.word, [](int) { return true; }))
    for (const RubyPiece& piece : suggestion.ruby)
      for (int i = piece.start; i < piece.end; ++i) covered[size_t(i)] = true;
  for (qsizetype i = 0; i < cps.size(); ++i)
    if (isKanjiRunCharacter(cps[i]) && !covered[size_t(i)]) return false;
  return true;
}

std::vector<DrillWord> DrillWordSource::suitable(int grade,
                                                 const std::function<bool(const QString&)>& wanted) const {
  std::vector<DrillWord> words;
  for (const EdictEntry& entry : edict_.commonEntries()) {
    if (!wanted(entry.word) || commonReadings_.value(entry.word) != 1 || whyUnsuitable(entry, grade) ||
        isDeniedEntry(entry, denied_))
      continue;
    const std::optional<DrillWord> word = drillWordOf(entry.word, entry.reading);
    if (word && readingConfirmed(*word, entry.reading)) words.push_back(*word);
  }
  std::sort(words.begin(), words.end(), [](const DrillWord& a, const DrillWord& b) {
    return a.word != b.word ? a.word < b.word : a.kanjiReading < b.kanjiReading;
  });
  return words;
}

std::vector<DrillWord> DrillWordSource::wordsWith(char32_t kanji, int grade) const {
  const QString text = QString::fromUcs4(&kanji, 1);
  return suitable(grade, [&](const QString& word) { return word.contains(text); });
}

std::vector<DrillWord> DrillWordSource::wordsOfGrade(int grade) const {
  return suitable(grade, [&](const QString& word) {
    for (const uint c : word.toUcs4())
      if (gradeOf(char32_t(c)) == grade) return true;
    return false;
  });
}

}  // namespace quillet
