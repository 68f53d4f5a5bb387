#pragma once
// Ruby suggested for the kanji of a line that a class has not learned, placed
// in the line as written (around the marks already there), so that the
// teacher can confirm, edit or drop each before it is written.

#include "data/readings/RubySuggestions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

struct RubyProposal {
  int start = 0;  // the base, in code points of the line as written
  int end = 0;
  QString base;     // the kanji the ruby goes on
  QString word;     // the word they belong to, to show where
  QString reading;  // the suggestion in hiragana; empty when nothing can be suggested
};

// One proposal per ruby to write, in order: one per kanji or one over a word
// where a reading is suggested, one over each run of unlearned kanji of a word
// where none is (with an empty reading). givenReading, when the set itself
// gives the reading of the whole line, is used where KANJIDIC2 bears it out.
std::vector<RubyProposal> proposeRuby(const QString& line, int grade, const ReadingSources& sources,
                                      const QString& givenReading = {});

// The reading a writing question asks for: its one blank in kana, as in
// "（あたら）しい　本。" → あたら. Empty when there is none, or more than one.
QString readingAskedFor(const QString& questionLine);

// proposeRuby for every line of a set. An answer to a writing question is
// the kanji of the reading the question asks for (新 for （あたら）しい), a
// reading no dictionary could know from the kanji alone.
std::vector<std::vector<RubyProposal>> proposeRubyForSet(const QStringList& lines, int grade,
                                                         const ReadingSources& sources);

// The line with the proposals that have a reading written in as ruby marks
// (｜電《でん》｜車《しゃ》, 駅《えき》); the others are left as they are.
QString withProposedRuby(const QString& line, const std::vector<RubyProposal>& proposals);

}  // namespace quillet
