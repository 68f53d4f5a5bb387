#pragma once
// Readings suggested as ruby for the kanji of a text that a class has not
// learned: MeCab reads each word in its sentence, KANJIDIC2 tells how the
// reading falls on the word's kanji. Where the two disagree, or where the
// reading of a word depends on what a dictionary cannot see (a number with its
// counter: 一本 いっぽん, 二十日 はつか, 一日 ついたち or いちにち), nothing is
// suggested rather than something wrong.

#include "data/readings/Kanjidic2.h"
#include "data/readings/MecabTagger.h"
#include "data/readings/ReadingSplit.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillet {

class ReadingSources {
 public:
  // Opens the MeCab dictionary and reads KANJIDIC2 (about a second). nullptr
  // with a message naming the Debian packages to install when either is
  // missing.
  static std::unique_ptr<ReadingSources> open(QString* error);

  const MecabTagger& tagger() const { return *tagger_; }
  const Kanjidic2& kanjidic() const { return kanjidic_; }

  // A word the word bank reads in one of its sentences: its reading items'
  // side-lined words, checked by hand where MeCab reads them otherwise.
  struct BankWord {
    int start = 0;  // in code points of the sentence
    int end = 0;
    QString reading;
    bool wholeWord = false;  // a reading of the word, not of its kanji one by one (一人: ひとり)
  };
  // The bank's words of a sentence as printed (marks taken out); none for a
  // sentence not in the bank. The bank is read on the first call.
  std::vector<BankWord> bankWordsOf(const QString& sentence) const;

 private:
  std::unique_ptr<MecabTagger> tagger_;
  Kanjidic2 kanjidic_;
  mutable std::optional<QHash<QString, std::vector<BankWord>>> bankWords_;
};

struct WordSuggestion {
  int start = 0;  // the word, in code points of the text
  int end = 0;
  QString surface;
  QString reading;              // the whole word in hiragana; empty when MeCab does not know it
  std::vector<RubyPiece> ruby;  // in code points of the text; empty when nothing can be suggested
};

// The words of text that hold a character at an index for which wanted() is
// true, each with the ruby suggested for those characters (the pieces that
// cover a wanted one; a piece over a whole word may cover learned kanji too).
std::vector<WordSuggestion> suggestReadings(const ReadingSources& sources, const QString& text,
                                            const std::function<bool(int codePoint)>& wanted);

// Every word of text with its reading, for callers that want the reading of a
// whole word or sentence in kana.
std::vector<WordSuggestion> readWords(const ReadingSources& sources, const QString& text);

// text with pieces (in code points of text, in order, not overlapping) written
// in as ruby marks: a whole run of kanji as 駅《えき》, a piece that is part of
// a run of kanji as ｜電《でん》｜車《しゃ》. Marks already in text stay; the
// pieces must not reach into them.
QString withRubyMarks(const QString& text, const std::vector<RubyPiece>& pieces);

}  // namespace quillet
