#include "layouts/KanjiToPractise.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace quillet {
namespace {

// Lines 14 to 23 of an exercise file.
constexpr int kFirstAnswerLine = 14;
constexpr int kLastAnswerLine = 23;

}  // namespace

bool isKanjiToPractise(char32_t c) {
  const auto cp = UChar32(c);
  if (u_hasBinaryProperty(cp, UCHAR_UNIFIED_IDEOGRAPH)) return true;
  // The compatibility block: the IBM and NEC extensions of code page 932.
  return cp >= 0xF900 && cp <= 0xFAFF && u_hasBinaryProperty(cp, UCHAR_IDEOGRAPHIC);
}

QStringList kanjiToPractise(const QStringList& exerciseLines) {
  QStringList kanji;
  const int last = std::min<int>(kLastAnswerLine, int(exerciseLines.size()));
  for (int n = kFirstAnswerLine; n <= last; ++n) {
    for (char32_t c : exerciseLines[n - 1].toUcs4()) {
      if (!isKanjiToPractise(c)) continue;
      const QString one = QString::fromUcs4(&c, 1);
      if (!kanji.contains(one)) kanji << one;
    }
  }
  return kanji;
}

QStringList kanjiToPractise(WorkingCopyReader workingCopy) {
  workingCopy.rewind();
  QStringList lines;
  while (workingCopy.linesRead() < workingCopy.lineCount()) lines << workingCopy.nextLine();
  return kanjiToPractise(lines);
}

}  // namespace quillet
