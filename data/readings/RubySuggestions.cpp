#include "data/readings/RubySuggestions.h"

#include "data/WordBank.h"
#include "data/GradeTable.h"
#include "data/readings/NumberReadings.h"

#include <QRegularExpression>

#include <unicode/uchar.h>

#include <algorithm>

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

// A word MeCab knows as one noun of its own, with a number in it, whose
// reading no kanji carries by itself (八百屋 やおや, 七夕 たなばた): a reading of
// the whole word, which no counter changes.
bool isWholeWordReading(const Morpheme& word, const std::vector<RubyPiece>& pieces) {
  return word.partOfSpeech == u"名詞" && word.subclass1 == u"一般" && pieces.size() == 1 &&
         pieces.front().end - pieces.front().start == int(ucs4(word.surface).size());
}

// Words whose reading the words after them decide: 角 at a street corner
// (角を右に曲がる) is かど, not かく or つの.
QString readingInContext(const Morpheme& word, const QString& text) {
  struct Rule {
    const char16_t* word;
    const char16_t* reading;
    const char16_t* after;  // what follows the word
  };
  static const Rule rules[] = {{u"角", u"かど", u"^を[^。、]{0,4}曲が"}};
  const QList<uint> cps = ucs4(text);
  const QString rest = QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()) + word.end, cps.size() - word.end);
  for (const Rule& rule : rules)
    if (word.surface == QStringView(rule.word) && QRegularExpression(QString::fromUtf16(rule.after)).match(rest).hasMatch())
      return QString::fromUtf16(rule.reading);
  return {};
}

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

std::vector<ReadingSources::BankWord> ReadingSources::bankWordsOf(const QString& sentence) const {
  if (!bankWords_) {
    // A bank that cannot be read leaves MeCab's readings, as before there was one.
    bankWords_.emplace();
    for (int grade = kFirstGrade; grade <= kLastGrade; ++grade)
      for (const BankItem& item : readWordBankFile(wordBankPath(grade)).items)
        if (item.kind == BankItemKind::Read) {
          const int start = item.testedWordStart();
          (*bankWords_)[item.answeredSentence()].push_back(
              {start, start + int(item.testedWord().toUcs4().size()), item.answer, item.reading.startsWith(u'=')});
        }
  }
  return bankWords_->value(sentence);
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
  const QList<uint> cps = ucs4(text);
  const std::vector<Morpheme> words = sources.tagger().analyse(text);
  auto coversWanted = [&](int start, int end) {
    for (int i = start; i < end; ++i)
      if (wanted(i)) return true;
    return false;
  };
  bool afterNumber = false;
  int numberEnd = -1;  // the end of a number read with its counter, whose words are done
  const std::vector<ReadingSources::BankWord> bankWords = sources.bankWordsOf(text);
  for (size_t n = 0; n < words.size(); ++n) {
    const Morpheme& word = words[n];
    if (word.start < numberEnd) continue;
    // The bank's reading of its own sentence's word comes before MeCab's.
    const auto bankWord = std::find_if(bankWords.begin(), bankWords.end(), [&](const ReadingSources::BankWord& w) {
      return word.start < w.end && w.start < word.end;
    });
    if (bankWord != bankWords.end()) {
      numberEnd = bankWord->end;
      afterNumber = false;
      if (!coversWanted(bankWord->start, bankWord->end)) continue;
      const QString surface = QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()) + bankWord->start,
                                                bankWord->end - bankWord->start);
      WordSuggestion suggestion{bankWord->start, bankWord->end, surface, bankWord->reading, {}};
      const bool allKanji = std::all_of(surface.begin(), surface.end(), [](QChar c) { return takesRuby(c.unicode()); });
      if (bankWord->wholeWord && allKanji)
        suggestion.ruby.push_back({bankWord->start, bankWord->end, bankWord->reading});
      else if (const auto pieces = layReadingOverKanji(surface, bankWord->reading, sources.kanjidic()))
        for (RubyPiece piece : *pieces) {
          piece.start += bankWord->start;
          piece.end += bankWord->start;
          if (coversWanted(piece.start, piece.end)) suggestion.ruby.push_back(std::move(piece));
        }
      suggestions.push_back(std::move(suggestion));
      continue;
    }
    // A number with a counter whose reading is known, ending where a word ends.
    if (word.subclass1 == u"数") {
      const std::optional<NumberReading> number = numberWithCounter(cps, word.start);
      const bool endsAWord = number && std::any_of(words.begin() + long(n), words.end(),
                                                   [&](const Morpheme& m) { return m.end == number->end; });
      if (endsAWord) {
        numberEnd = number->end;
        afterNumber = false;
        if (!coversWanted(word.start, number->end)) continue;
        WordSuggestion suggestion{word.start, number->end,
                                  QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()) + word.start,
                                                    number->end - word.start),
                                  {}, {}};
        for (const RubyPiece& piece : number->ruby) {
          suggestion.reading += piece.reading;
          if (coversWanted(piece.start, piece.end)) suggestion.ruby.push_back(piece);
        }
        suggestions.push_back(std::move(suggestion));
        continue;
      }
    }
    // A suffix after a number goes with it: 一日中 is いちにちじゅう.
    bool numberDecides = isNumberWord(word) || (afterNumber && word.subclass1 == u"接尾");
    afterNumber = numberDecides;
    if (!coversWanted(word.start, word.end)) continue;
    const QString contextReading = readingInContext(word, text);
    const QString reading = contextReading.isEmpty() ? word.reading : contextReading;
    WordSuggestion suggestion{word.start, word.end, word.surface, reading, {}};
    if (!reading.isEmpty()) {
      if (const auto pieces = layReadingOverKanji(word.surface, reading, sources.kanjidic())) {
        if (numberDecides && isWholeWordReading(word, *pieces)) numberDecides = false;
        if (!numberDecides)
          for (RubyPiece piece : *pieces) {
            piece.start += word.start;
            piece.end += word.start;
            if (coversWanted(piece.start, piece.end)) suggestion.ruby.push_back(std::move(piece));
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
