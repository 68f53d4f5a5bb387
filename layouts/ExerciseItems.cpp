/*
 * Sorts a set's ten items into reading and writing ones and, for a reading item, finds the kanji
 * word its question asks about. Both checks first strip the line's ruby and side-line marks and
 * then work on code-point positions, which the marks' start and end refer to.
 */
#include "layouts/ExerciseItems.h"

#include "layouts/TextMarks.h"

#include <QChar>
#include <QList>

#include <algorithm>

namespace quillet {
namespace {

constexpr int kFirstQuestionLine = 4;
constexpr int kAnswerOffset = 10;

bool isKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x3096) ||  // hiragana
         (c >= 0x309D && c <= 0x309F) ||  // ゝ ゞ ゟ
         (c >= 0x30A1 && c <= 0x30FA) ||  // katakana
         (c >= 0x30FC && c <= 0x30FF) ||  // ー ヽ ヾ ヿ
         (c >= 0xFF66 && c <= 0xFF9F);    // half-width katakana, ｰ, ﾞ and ﾟ
}

bool isWordCharacter(char32_t c) { return isRubyBaseCharacter(c) && c != U'ヶ'; }

// A mark covers the half-open range from start to end, so a mark from 2 to 4 covers positions 2
// and 3 only.
bool covered(int position, const std::vector<TextMark>& marks, TextMark::Kind kind) {
  for (const TextMark& mark : marks)
    if (mark.kind == kind && position >= mark.start && position < mark.end) return true;
  return false;
}

// Bounds are clamped to the text, so a mark running past its end gives only the part that exists,
// and from >= to gives an empty string.
QString codePointsText(const QList<uint>& codePoints, int from, int to) {
  QString text;
  for (int i = std::max(0, from); i < to && i < int(codePoints.size()); ++i) {
    const char32_t c = codePoints[i];
    text += QString::fromUcs4(&c, 1);
  }
  return text;
}

}  // namespace

ItemKind itemKind(const QString& answerLine) {
  bool anyKana = false;
  for (char32_t c : parseTextMarks(answerLine).text.toUcs4()) {
    if (isKana(c))
      anyKana = true;
    else if (!QChar::isSpace(c))
      return ItemKind::Writing;
  }
  return anyKana ? ItemKind::Reading : ItemKind::Writing;
}

QString askedWord(const QString& questionLine) {
  const MarkedText marked = parseTextMarks(questionLine);
  const QList<uint> codePoints = marked.text.toUcs4();
  // The words the question side-lines, in order.
  QStringList sideLined;
  for (const TextMark& mark : marked.marks)
    if (mark.kind == TextMark::SideLine && mark.end > mark.start)
      sideLined << codePointsText(codePoints, mark.start, mark.end);
  if (!sideLined.isEmpty()) return sideLined.join(QStringLiteral("　"));

  // No side line: a question with a single run of kanji whose reading it
  // does not give asks about that run; with several it cannot be told.
  QStringList runs;
  int runStart = -1;
  // The loop runs one step past the end so that a run reaching the last code point still gets
  // closed. For example, word characters at 0, 1 and 3 give the runs [0,2) and [3,4); two runs
  // mean an empty result.
  for (int i = 0; i <= int(codePoints.size()); ++i) {
    const bool inWord = i < int(codePoints.size()) && isWordCharacter(codePoints[i]) &&
                        !covered(i, marked.marks, TextMark::Ruby);
    if (inWord && runStart < 0) runStart = i;
    if (!inWord && runStart >= 0) {
      runs << codePointsText(codePoints, runStart, i);
      runStart = -1;
    }
  }
  return runs.size() == 1 ? runs.front() : QString();
}

SetKind ExerciseItems::setKind() const {
  int reading = 0;
  for (const ExerciseItem& item : items) reading += item.kind == ItemKind::Reading;
  if (reading == 0) return SetKind::Writing;
  // With the fixed ten items, 3 reading items give Mixed and 10 give Reading.
  return reading == int(items.size()) ? SetKind::Reading : SetKind::Mixed;
}

ExerciseItems exerciseItems(const QStringList& exerciseLines) {
  const auto line = [&](int n) { return n <= exerciseLines.size() ? exerciseLines[n - 1] : QString(); };
  ExerciseItems result;
  for (int k = 0; k < int(result.items.size()); ++k) {
    ExerciseItem& item = result.items[size_t(k)];
    const QString question = line(kFirstQuestionLine + k);
    item.kind = itemKind(line(kFirstQuestionLine + k + kAnswerOffset));
    if (item.kind == ItemKind::Reading) {
      item.word = askedWord(question);
      item.question = question;
    }
  }
  return result;
}

}  // namespace quillet
