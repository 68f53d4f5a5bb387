#include "data/readings/RubySuggestions.h"

#include <unicode/uchar.h>

namespace quillet {
namespace {

bool takesRuby(char32_t c) {
  return u_hasBinaryProperty(UChar32(c), UCHAR_IDEOGRAPHIC) || c == U'々' || c == U'ヶ';
}

// Numbers read differently with every counter and in dates (一本 いっぽん,
// 三本 さんぼん, 二十日 はつか): MeCab reads them one by one, and KANJIDIC2
// lists the plain readings, so the two agree on a wrong reading.
bool isNumberWord(const Morpheme& word) {
  if (word.subclass1 == u"数" || word.subclass2 == u"助数詞") return true;
  static const QString numerals = QStringLiteral("一二三四五六七八九十百千万億兆〇零");
  bool hasNumeral = false;
  int kanji = 0;
  for (const QChar c : word.surface) {
    if (numerals.contains(c)) hasNumeral = true;
    if (takesRuby(c.unicode())) ++kanji;
  }
  return hasNumeral && kanji > 1;
}

QList<uint> ucs4(const QString& text) { return text.toUcs4(); }

}  // namespace

std::unique_ptr<ReadingSources> ReadingSources::open(QString* error) {
  auto sources = std::unique_ptr<ReadingSources>(new ReadingSources);
  QString mecabError;
  QString kanjidicError;
  sources->tagger_ = MecabTagger::open(&mecabError);
  sources->kanjidic_.load(kanjidic2Path(), &kanjidicError);
  if (!sources->tagger_ || !kanjidicError.isEmpty()) {
    QStringList messages;
    if (!mecabError.isEmpty()) messages << mecabError;
    if (!kanjidicError.isEmpty()) messages << kanjidicError;
    *error = messages.join(u'\n');
    return nullptr;
  }
  return sources;
}

std::vector<WordSuggestion> readWords(const ReadingSources& sources, const QString& text) {
  std::vector<WordSuggestion> words;
  for (const Morpheme& word : sources.tagger().analyse(text))
    words.push_back({word.start, word.end, word.surface, word.reading, {}});
  return words;
}

std::vector<WordSuggestion> suggestReadings(const ReadingSources& sources, const QString& text,
                                            const std::function<bool(int)>& wanted) {
  std::vector<WordSuggestion> suggestions;
  bool afterNumber = false;
  for (const Morpheme& word : sources.tagger().analyse(text)) {
    // A suffix after a number goes with it: 一日中 is いちにちじゅう.
    const bool numberDecides = isNumberWord(word) || (afterNumber && word.subclass1 == u"接尾");
    afterNumber = numberDecides;
    bool holdsWanted = false;
    for (int i = word.start; i < word.end && !holdsWanted; ++i) holdsWanted = wanted(i);
    if (!holdsWanted) continue;
    WordSuggestion suggestion{word.start, word.end, word.surface, word.reading, {}};
    if (!word.reading.isEmpty() && !numberDecides) {
      if (const auto pieces = layReadingOverKanji(word.surface, word.reading, sources.kanjidic())) {
        for (RubyPiece piece : *pieces) {
          piece.start += word.start;
          piece.end += word.start;
          bool coversWanted = false;
          for (int i = piece.start; i < piece.end && !coversWanted; ++i) coversWanted = wanted(i);
          if (coversWanted) suggestion.ruby.push_back(std::move(piece));
        }
      }
    }
    suggestions.push_back(std::move(suggestion));
  }
  return suggestions;
}

QString withRubyMarks(const QString& text, const std::vector<RubyPiece>& pieces) {
  const QList<uint> in = ucs4(text);
  QString out;
  int at = 0;
  auto copyUpTo = [&](int end) {
    for (; at < end && at < in.size(); ++at) out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&in[at]), 1));
  };
  for (const RubyPiece& piece : pieces) {
    copyUpTo(piece.start);
    // The bar is needed when a kanji comes right before (the mark would take
    // it in) and is kept when the piece is only part of a run of kanji, so
    // that each piece reads as its own.
    const bool kanjiBefore = piece.start > 0 && takesRuby(char32_t(in[piece.start - 1]));
    const bool kanjiAfter = piece.end < in.size() && takesRuby(char32_t(in[piece.end]));
    if (kanjiBefore || kanjiAfter) out.append(u'｜');
    copyUpTo(piece.end);
    out.append(u'《').append(piece.reading).append(u'》');
  }
  copyUpTo(int(in.size()));
  return out;
}

}  // namespace quillet
