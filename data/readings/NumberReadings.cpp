#include "data/readings/NumberReadings.h"

#include <QString>

namespace quillet {
namespace {

const QString kNumerals = QStringLiteral("一二三四五六七八九十");

// Index i is the numeral kNumerals[i].
const char16_t* const kHourNumbers[] = {u"いち", u"に", u"さん", u"よ", u"ご", u"ろく", u"しち", u"はち", u"く", u"じゅう"};
// A count of days, over numeral and 日 together; 一日 has two readings.
const char16_t* const kDays[] = {nullptr, u"ふつか", u"みっか", u"よっか", u"いつか", u"むいか", u"なのか", u"ようか", u"ここのか", u"とおか"};

bool isKanjiAt(const QList<uint>& text, int i) {
  return i < text.size() && ((text[i] >= 0x4E00 && text[i] <= 0x9FFF) || text[i] == U'々');
}

}  // namespace

std::optional<NumberReading> numberWithCounter(const QList<uint>& text, int start) {
  if (start + 1 >= text.size()) return std::nullopt;
  const qsizetype numeral = kNumerals.indexOf(QChar(char16_t(text[start])));
  if (numeral < 0 || (start > 0 && kNumerals.contains(QChar(char16_t(text[start - 1]))))) return std::nullopt;
  const uint counter = text[start + 1];
  NumberReading number;
  if (counter == U'時' && !isKanjiAt(text, start + 2)) {
    number.end = start + 2;
    number.ruby = {{start, start + 1, QString::fromUtf16(kHourNumbers[numeral])}, {start + 1, start + 2, QStringLiteral("じ")}};
    return number;
  }
  if (counter == U'日' && kDays[numeral]) {
    const bool days = start + 2 < text.size() && text[start + 2] == U'間';
    if (!days && isKanjiAt(text, start + 2)) return std::nullopt;  // 三日月
    number.end = start + 2 + int(days);
    number.ruby = {{start, start + 2, QString::fromUtf16(kDays[numeral])}};
    if (days) number.ruby.push_back({start + 2, start + 3, QStringLiteral("かん")});
    return number;
  }
  return std::nullopt;
}

}  // namespace quillet
