#include "sets/ItemClashes.h"

#include "data/GradeTable.h"
#include "layouts/TextMarks.h"

#include <algorithm>

namespace quillet {
namespace {

const QString kSideLineOpen = QStringLiteral("［＃傍線］");
const QString kSideLineClose = QStringLiteral("［＃傍線終わり］");

// Two words are one when they are the same, or when they share a run of two
// kanji (健康 in 不健康 and 健康的, 茨城 in 茨城県 and 茨城空港). A word of one
// kanji inside a longer one (角 in 三角) is another word with its own reading.
bool sameWord(const QString& a, const QString& b) {
  if (a == b) return true;
  for (qsizetype i = 0; i + 1 < a.size(); ++i)
    if (isKanji(a[i].unicode()) && isKanji(a[i + 1].unicode()) && b.contains(QStringView(a).mid(i, 2))) return true;
  return false;
}

// Whether the question of printer, as a child sees it, shows a kanji that
// writer's answer asks for.
bool printsAskedKanji(const ItemTraits& printer, const ItemTraits& writer) {
  return std::any_of(writer.asked.begin(), writer.asked.end(), [&](QChar k) { return printer.printed.contains(k); });
}

// Whether writer's 〔〕 gives the reading that reader asks for.
bool givesReading(const ItemTraits& writer, const ItemTraits& reader) {
  return !writer.reading && reader.reading && writer.kana == reader.kana;
}

}  // namespace

QString SetItem::testedWord() const {
  if (!reading) return answer;
  const qsizetype open = question.indexOf(kSideLineOpen);
  if (open < 0) return parseTextMarks(question).text;
  const qsizetype from = open + kSideLineOpen.size();
  return question.mid(from, question.indexOf(kSideLineClose, from) - from);
}

QString SetItem::askedKana() const {
  if (reading) return {};
  const qsizetype open = question.indexOf(u'〔');
  const qsizetype close = question.indexOf(u'〕', open + 1);
  return open < 0 || close < 0 ? QString() : question.mid(open + 1, close - open - 1);
}

ItemTraits::ItemTraits(const SetItem& item)
    : reading(item.reading), word(item.testedWord()), kana(item.reading ? item.answer : item.askedKana()),
      printed(parseTextMarks(item.question).text) {
  // Kanji outside the basic plane have no form in code page 932, so a set
  // never holds them: one UTF-16 unit is one kanji here.
  if (!reading)
    for (const QChar c : item.answer)
      if (isKanji(c.unicode())) asked << c;
}

bool itemsClash(const SetItem& a, const SetItem& b) { return itemsClash(ItemTraits(a), ItemTraits(b)); }

bool itemsClash(const ItemTraits& a, const ItemTraits& b) {
  if (sameWord(a.word, b.word)) return true;
  if (printsAskedKanji(a, b) || printsAskedKanji(b, a)) return true;
  if (givesReading(a, b) || givesReading(b, a)) return true;
  // One reading in 〔〕, two answers: which does the key accept?
  return !a.reading && !b.reading && !a.kana.isEmpty() && a.kana == b.kana;
}

}  // namespace quillet
