#pragma once
// The words a made set drills: common EDICT words whose kanji a class has
// learned, suitable for children, and whose reading two sources agree on
// (EDICT, and MeCab with KANJIDIC2 as the ruby suggestions read it), so that
// no answer is a guess.

#include "data/readings/Edict.h"
#include "data/readings/RubySuggestions.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quillet {

// A word as a drill writes it: お［＃傍線］茶［＃傍線終わり］ to read, 〔みじか〕い to
// write. Kana may stand before and after the run of kanji, never inside it.
struct DrillWord {
  QString word;          // 短い
  QString prefix;        // kana before the kanji (お of お茶), usually empty
  QString kanji;         // 短
  QString suffix;        // い
  QString kanjiReading;  // みじか: what a reading item answers, what a writing item asks
  bool operator==(const DrillWord&) const = default;
};

// Why an entry is not drilled, or nothing when it may be. Exposed so that the
// tests can name the reason an entry is left out.
enum class Unsuitable {
  Tagged,        // vulgar, derogatory, slang, sensitive, archaic, usually in kana, …
  StopListed,    // our own list of words unsuited to children
  Shape,         // not kana around one run of kanji, or a part of speech no drill asks for
  AboveGrade,    // a kanji the class has not learned
};
std::optional<Unsuitable> whyUnsuitable(const EdictEntry& entry, int grade);

// The word split into its parts when its reading in kana matches its kana
// around the kanji; nothing otherwise.
std::optional<DrillWord> drillWordOf(const QString& word, const QString& reading);

// Finds drill words in a loaded dictionary, reading each with the ruby
// suggestions' sources. Every list it gives is sorted, so that a seed draws
// the same words on every machine.
class DrillWordSource {
 public:
  // denied: the word bank's deny list (isDeniedEntry); its words are never drilled.
  DrillWordSource(const Edict& edict, const ReadingSources& readings, const QStringList& denied = {});

  // The suitable words at grade that hold kanji.
  std::vector<DrillWord> wordsWith(char32_t kanji, int grade) const;
  // The suitable words at grade that hold at least one kanji of that grade
  // itself, for a set whose chosen kanji have too few words.
  std::vector<DrillWord> wordsOfGrade(int grade) const;

 private:
  std::vector<DrillWord> suitable(int grade, const std::function<bool(const QString&)>& wanted) const;
  bool readingConfirmed(const DrillWord& word, const QString& reading) const;

  const Edict& edict_;
  const ReadingSources& readings_;
  QStringList denied_;
  // How many common readings each headword has: a word read two ways (今日:
  // きょう, こんにち) makes a reading item with two right answers.
  QHash<QString, int> commonReadings_;
};

}  // namespace quillet
