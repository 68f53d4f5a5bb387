#include "layouts/KanjiToPractise.h"

#include "layouts/TextMarks.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace quillet {
namespace {

// Questions on lines 4 to 13, each answered ten lines further on.
constexpr int kFirstQuestionLine = 4;
constexpr int kQuestionCount = 10;
constexpr int kAnswerOffset = 10;

void addKanji(QStringView text, QStringList& kanji) {
  for (char32_t c : text.toUcs4()) {
    if (!isKanjiToPractise(c)) continue;
    const QString one = QString::fromUcs4(&c, 1);
    if (!kanji.contains(one)) kanji << one;
  }
}

// The kanji along the side lines of a line.
void addSideLinedKanji(const QString& line, QStringList& kanji) {
  const MarkedText marked = parseTextMarks(line);
  const QList<uint> codePoints = marked.text.toUcs4();
  for (const TextMark& mark : marked.marks) {
    if (mark.kind != TextMark::SideLine) continue;
    for (int i = std::max(0, mark.start); i < std::min<int>(mark.end, int(codePoints.size())); ++i) {
      const char32_t c = codePoints[i];
      addKanji(QString::fromUcs4(&c, 1), kanji);
    }
  }
}

}  // namespace

bool isKanjiToPractise(char32_t c) {
  const auto cp = UChar32(c);
  if (u_hasBinaryProperty(cp, UCHAR_UNIFIED_IDEOGRAPH)) return true;
  // The compatibility block: the IBM and NEC extensions of code page 932.
  return cp >= 0xF900 && cp <= 0xFAFF && u_hasBinaryProperty(cp, UCHAR_IDEOGRAPHIC);
}

QStringList kanjiToPractise(const QStringList& exerciseLines) {
  QStringList kanji;
  const auto line = [&](int n) { return n <= exerciseLines.size() ? exerciseLines[n - 1] : QString(); };
  for (int k = 0; k < kQuestionCount; ++k) {
    const int question = kFirstQuestionLine + k;
    addSideLinedKanji(line(question), kanji);
    addKanji(parseTextMarks(line(question + kAnswerOffset)).text, kanji);  // without its ruby
  }
  return kanji;
}

}  // namespace quillet
