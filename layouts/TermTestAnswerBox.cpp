#include "layouts/TermTestAnswerBox.h"

#include "layouts/ExerciseItems.h"
#include "layouts/TextMarks.h"

#include <algorithm>

namespace quillet {
namespace {

// A square is this much narrower than its column, so that neighbouring
// columns' squares never touch.
constexpr double kColumnMargin = 3;
// A reading box is this much longer than the reading, a little air at each end.
constexpr double kReadingAir = 2;
// A reading box holds at least this many kana: a short reading is not
// given away by a short box.
constexpr int kFewestReadingKana = 3;
// The kanji of the key fill this share of their square.
constexpr double kKeyKanjiShare = 0.75;

QString characterText(char32_t c) { return QString::fromUcs4(&c, 1); }

AnswerBoxLayout readingBox(const QString& reading, double pitch, double em) {
  AnswerBoxLayout layout;
  layout.reading = true;
  const int kana = int(reading.toUcs4().size());
  layout.length = std::max(kana, kFewestReadingKana) * em + kReadingAir;
  layout.width = std::min(pitch - kColumnMargin, em + kReadingAir + 1);
  layout.parts.push_back({false, reading, 0, layout.length});
  return layout;
}

}  // namespace

AnswerBoxLayout answerBoxLayout(const QString& answer, double pitch, double textSize, double squareSide) {
  const QString text = parseTextMarks(answer).text.trimmed();
  const double em = pointsToMm(textSize);
  const QList<uint> characters = text.toUcs4();
  const bool anyKanji = std::any_of(characters.begin(), characters.end(),
                                    [](uint c) { return isRubyBaseCharacter(char32_t(c)); });
  if (itemKind(answer) == ItemKind::Reading || (!text.isEmpty() && !anyKanji)) return readingBox(text, pitch, em);

  AnswerBoxLayout layout;
  layout.width = std::min(squareSide, pitch - kColumnMargin);
  double at = 0;
  for (const uint c : characters) {
    if (isRubyBaseCharacter(char32_t(c))) {
      layout.parts.push_back({true, characterText(char32_t(c)), at, layout.width});
      at += layout.width;
    } else if (!layout.parts.empty() && !layout.parts.back().square) {
      layout.parts.back().text += characterText(char32_t(c));
      layout.parts.back().length += em;
      at += em;
    } else {
      layout.parts.push_back({false, characterText(char32_t(c)), at, em});
      at += em;
    }
  }
  // An empty answer still gets a square to write in.
  if (layout.parts.empty()) {
    layout.parts.push_back({true, QString(), 0, layout.width});
    at = layout.width;
  }
  layout.length = at;
  return layout;
}

void drawAnswerBox(Sheet& sheet, const AnswerBoxLayout& layout, double x, double y, double textSize, bool key,
                   int line) {
  const double em = pointsToMm(textSize);
  const double half = layout.width / 2;
  sheet.penWidth(1);
  sheet.penStyle(kSolid);
  const Rgb noted = sheet.surface().ForeColor;
  for (const AnswerBoxPart& part : layout.parts) {
    const double start = x + part.start;
    if (layout.reading) {
      sheet.box(start, y - half, start + part.length, y + half);
      if (!key) continue;
      sheet.color(QBColor(12));
      sheet.size(textSize);
      sheet.at(start + kReadingAir / 2, y - em / 2);
      sheet.printInRoom(part.text, {}, roomBefore(start + part.length, "解答欄からはみ出しています"), line);
      sheet.color(noted);
    } else if (part.square) {
      sheet.box(start, y - half, start + part.length, y + half);
      if (!key || part.text.isEmpty()) continue;
      const double kanjiEm = part.length * kKeyKanjiShare;
      sheet.color(QBColor(12));
      sheet.size(kanjiEm / kPointToMm);
      sheet.at(start + (part.length - kanjiEm) / 2, y - kanjiEm / 2);
      sheet.printInRoom(part.text, {}, TextRoom{start + part.length, QStringLiteral("解答欄からはみ出しています")}, line);
      sheet.color(noted);
    } else {
      sheet.text(part.text, start, y - em / 2, textSize);
    }
  }
}

}  // namespace quillet
