#include "data/readings/ReadingSplit.h"

#include "data/readings/Kana.h"

#include <unicode/uchar.h>

#include <string>

namespace quillet {
namespace {

using Text = std::u32string;

Text codePoints(const QString& text) {
  const QList<uint> ucs4 = text.toUcs4();
  return Text(ucs4.begin(), ucs4.end());
}

QString fromCodePoints(const Text& text) { return QString::fromUcs4(text.data(), qsizetype(text.size())); }

// The characters ruby may sit on: kanji and the marks that stand for them.
bool takesRuby(char32_t c) {
  return u_hasBinaryProperty(UChar32(c), UCHAR_IDEOGRAPHIC) || c == U'々' || c == U'ヶ';
}

// The voiced forms a kanji's reading takes after another kanji (連濁: 本 ほん
// in 絵本 えほん, 散歩 さんぽ).
Text voicedForms(char32_t c) {
  static const std::u32string_view unvoiced = U"かきくけこさしすせそたちつてと";
  static const std::u32string_view voiced = U"がぎぐげござじずぜぞだぢづでど";
  if (const size_t i = unvoiced.find(c); i != unvoiced.npos) {
    Text forms(1, voiced[i]);
    if (c == U'ち') forms += U'じ';
    if (c == U'つ') forms += U'ず';
    return forms;
  }
  static const std::u32string_view h = U"はひふへほ";
  static const std::u32string_view b = U"ばびぶべぼ";
  static const std::u32string_view p = U"ぱぴぷぺぽ";
  if (const size_t i = h.find(c); i != h.npos) return Text{b[i], p[i]};
  return {};
}

// The forms of one reading of the kanji at `index` of a run of `count`:
// voiced after another kanji, its last kana turned into っ before another
// (学 がく in 学校 がっこう).
std::vector<Text> readingForms(const Text& reading, size_t index, size_t count) {
  std::vector<Text> forms{reading};
  if (index > 0)
    for (const char32_t v : voicedForms(reading.front())) forms.push_back(v + reading.substr(1));
  if (index + 1 < count && reading.size() > 1 && Text(U"つちくき").find(reading.back()) != Text::npos) {
    const size_t plain = forms.size();
    for (size_t i = 0; i < plain; ++i) forms.push_back(forms[i].substr(0, forms[i].size() - 1) + U'っ');
  }
  return forms;
}

std::vector<std::vector<Text>> formsOfRun(const Text& run, const Kanjidic2& kanjidic) {
  std::vector<std::vector<Text>> forms(run.size());
  for (size_t i = 0; i < run.size(); ++i) {
    const KanjiReadings* known = kanjidic.find(run[i]);
    if (!known) continue;
    for (const QString& reading : known->readings)
      for (Text& form : readingForms(codePoints(reading), i, run.size())) forms[i].push_back(std::move(form));
  }
  return forms;
}

// Every way to read the run kanji by kanji, up to two (one is all a caller
// needs to know: exactly one, or not).
void splitRun(const std::vector<std::vector<Text>>& forms, const Text& reading, size_t kanji, size_t at,
              std::vector<Text>& current, std::vector<std::vector<Text>>& found) {
  if (found.size() >= 2) return;
  if (kanji == forms.size()) {
    if (at == reading.size() && (found.empty() || found.front() != current)) found.push_back(current);
    return;
  }
  for (const Text& form : forms[kanji]) {
    if (reading.compare(at, form.size(), form) != 0) continue;
    current.push_back(form);
    splitRun(forms, reading, kanji + 1, at + form.size(), current, found);
    current.pop_back();
  }
}

// Ruby for one run of kanji read as `reading`, in code points of the run.
std::optional<std::vector<RubyPiece>> rubyForRun(const Text& run, const Text& reading, const Kanjidic2& kanjidic) {
  const auto forms = formsOfRun(run, kanjidic);
  if (run.size() == 1) {
    // One kanji: the reading must be one of its own, or the sources disagree.
    for (const Text& form : forms.front())
      if (form == reading) return std::vector<RubyPiece>{{0, 1, fromCodePoints(reading)}};
    return std::nullopt;
  }
  const bool repeats = run.find(U'々') != Text::npos || run.find(U'ヶ') != Text::npos;
  std::vector<std::vector<Text>> found;
  std::vector<Text> current;
  if (!repeats) splitRun(forms, reading, 0, 0, current, found);
  if (found.size() != 1) return std::vector<RubyPiece>{{0, int(run.size()), fromCodePoints(reading)}};
  std::vector<RubyPiece> pieces;
  for (size_t i = 0; i < run.size(); ++i) pieces.push_back({int(i), int(i) + 1, fromCodePoints(found.front()[i])});
  return pieces;
}

struct Run {
  size_t start = 0;
  Text text;
  bool kanji = false;
};

// Matches the word's kana with its reading; every run of kanji gets the kana
// between. Counts the ways, up to two.
void alignRuns(const std::vector<Run>& runs, const Text& reading, size_t run, size_t at, std::vector<Text>& current,
               std::vector<std::vector<Text>>& found) {
  if (found.size() >= 2) return;
  if (run == runs.size()) {
    if (at == reading.size()) found.push_back(current);
    return;
  }
  if (!runs[run].kanji) {
    if (reading.compare(at, runs[run].text.size(), runs[run].text) == 0)
      alignRuns(runs, reading, run + 1, at + runs[run].text.size(), current, found);
    return;
  }
  for (size_t length = 1; at + length <= reading.size(); ++length) {
    current.push_back(reading.substr(at, length));
    alignRuns(runs, reading, run + 1, at + length, current, found);
    current.pop_back();
  }
}

}  // namespace

std::optional<std::vector<RubyPiece>> layReadingOverKanji(const QString& surface, const QString& reading,
                                                          const Kanjidic2& kanjidic) {
  const Text word = codePoints(toHiragana(surface));
  const Text kana = codePoints(reading);
  if (word.empty() || kana.empty()) return std::nullopt;
  std::vector<Run> runs;
  for (size_t i = 0; i < word.size(); ++i) {
    const bool kanji = takesRuby(word[i]);
    if (!kanji && !isKana(word[i])) return std::nullopt;  // digits, Latin letters: not ours to read
    if (runs.empty() || runs.back().kanji != kanji) runs.push_back({i, {}, kanji});
    runs.back().text += word[i];
  }
  std::vector<std::vector<Text>> alignments;
  std::vector<Text> current;
  alignRuns(runs, kana, 0, 0, current, alignments);
  if (alignments.size() != 1) return std::nullopt;
  std::vector<RubyPiece> pieces;
  size_t kanjiRun = 0;
  for (const Run& run : runs) {
    if (!run.kanji) continue;
    const auto ruby = rubyForRun(run.text, alignments.front()[kanjiRun++], kanjidic);
    if (!ruby) return std::nullopt;
    for (RubyPiece piece : *ruby) {
      piece.start += int(run.start);
      piece.end += int(run.start);
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace quillet
