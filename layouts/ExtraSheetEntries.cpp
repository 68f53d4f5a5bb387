#include "layouts/ExtraSheetEntries.h"

#include "data/KanjiDataFile.h"
#include "layouts/AnswerRooms.h"
#include "layouts/TextMarks.h"

#include <algorithm>

namespace quillet {
namespace {

constexpr double kEntrySize = 27;
// From x 21 to the closing bracket at x 60.
constexpr double kBracketSpan = 38;
constexpr double kSmallestQuestionSize = 9;

// A question in the column of answer line k, centred on where that line's
// band lies; the position after it is where the next entry starts. At its
// smallest size a long question may still need condensing into the brackets.
void printFittedQuestion(Sheet& sheet, const QString& question, int line) {
  PrintSurface& surface = sheet.surface();
  const double lineStart = surface.CurrentY;
  MarkedText marked = parseTextMarks(question);
  const int characters = std::max<int>(1, int(marked.text.toUcs4().size()));
  const double size =
      std::clamp(kBracketSpan / characters / kPointToMm, kSmallestQuestionSize, kEntrySize);
  sheet.size(size);
  surface.CurrentY = lineStart + (kEntrySize - size) * kPointToMm / 2 * sheet.s();
  sheet.printInRoom(marked.text, std::move(marked.marks), readingBracketRoom(), line);
  sheet.size(kEntrySize);
  surface.CurrentY = lineStart + 2 * kEntrySize * kPointToMm * sheet.s();
}

}  // namespace

void printReadWriteEntries(Sheet& sheet) {
  const ExerciseItems& items = sheet.items();
  sheet.atY(46);
  for (int k = 0; k < kQuestionCount; ++k) {
    const ExerciseItem& item = items.items.at(size_t(k));
    // A reading item's entry comes from its question: findings name that line.
    const int questionLine = kHeaderLines + 1 + k;
    sheet.atX(21);
    if (item.kind == ItemKind::Writing) {
      sheet.printDataLine(&readingBracketRoom());
      sheet.print(QString());
      continue;
    }
    sheet.readLine();  // the reading: the pupil writes it
    if (item.word.isEmpty()) {
      printFittedQuestion(sheet, item.question, questionLine);
    } else {
      sheet.printInRoom(item.word, {}, readingBracketRoom(), questionLine);
      sheet.print(QString());
    }
  }
}

}  // namespace quillet
