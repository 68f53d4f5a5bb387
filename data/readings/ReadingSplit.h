#pragma once
// Laying a word's reading over its kanji, for ruby: per kanji where the
// kanji's own readings allow exactly one way (電車 → でん・しゃ), over the whole
// run of kanji where they do not (今日 → きょう, a reading of the word, not of
// its kanji).

#include "data/readings/Kanjidic2.h"

#include <QString>

#include <optional>
#include <vector>

namespace quillet {

// A reading set as ruby over [start, end) of a text, in code points.
struct RubyPiece {
  int start = 0;
  int end = 0;
  QString reading;
  bool operator==(const RubyPiece&) const = default;
};

// The ruby for the kanji of one word, given its reading in hiragana, in code
// points of surface; kana in the word (送り仮名) carry none. Nothing when the
// reading cannot be laid with confidence: the kana of the word do not match
// its reading, there is more than one way to match them, or a single kanji is
// given a reading that KANJIDIC2 does not list for it.
std::optional<std::vector<RubyPiece>> layReadingOverKanji(const QString& surface, const QString& reading,
                                                          const Kanjidic2& kanjidic);

}  // namespace quillet
