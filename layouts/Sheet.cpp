#include "layouts/Sheet.h"

#include "layouts/TextMarks.h"
#include "print/ColumnFit.h"

namespace quillet {

QString Sheet::readLine() {
  // A frame or extra sheet that reads data would shift every later line.
  if (!reader_) throw MissingLineError(0);
  return reader_->nextLine();
}

void Sheet::printDataLine(const TextRoom* room) {
  MarkedText marked = parseTextMarks(readLine());
  surface_.DataLine = reader_->linesRead();
  if (room)
    printFitted(marked.text, std::move(marked.marks), *room);
  else
    surface_.Print(marked.text, std::move(marked.marks));
  surface_.DataLine = 0;
}

void Sheet::printInRoom(const QString& text, std::vector<TextMark> marks, const TextRoom& room, int line) {
  surface_.DataLine = line;
  printFitted(text, std::move(marks), room);
  surface_.DataLine = 0;
}

// A text that fits is printed exactly as any other. A condensed one keeps
// the middle of its band, and the line ends where it would have.
void Sheet::printFitted(const QString& text, std::vector<TextMark> marks, const TextRoom& room) {
  const double x = surface_.CurrentX, y = surface_.CurrentY;
  const double em = surface_.lineHeight();
  const double roomMm = room.endX * s_ - x;
  TextOp probe;
  probe.text = text;
  probe.font = surface_.currentFont();
  const double natural = columnLengthMm(probe, roomMm / kMostCondensed + em);
  const ColumnFit fit = fitAlongColumn(natural, roomMm);
  if (!fit.condensed()) {
    surface_.Print(text, std::move(marks));
    return;
  }
  const double size = surface_.FontSize;
  surface_.FontSize = size * fit.scale;
  const double condensedEm = surface_.lineHeight();
  surface_.CurrentY = y + (em - condensedEm) / 2;
  surface_.Print(text, std::move(marks), fit.pitch);
  if (!fit.fits) {
    Finding finding;
    finding.kind = Finding::TextDoesNotFit;
    finding.line = surface_.DataLine;
    finding.item = findingItem(finding.line, text);
    finding.message = findingSubject(finding.item) + room.clash;
    finding.area = QRectF(x, surface_.CurrentY - condensedEm, natural * fit.share(), condensedEm);
    surface_.report(finding);
  }
  surface_.FontSize = size;
  surface_.CurrentX = x;
  surface_.CurrentY = y + em;
}

QString circledNumber(int k) { return QString(QChar(char16_t(0x2460 + k))); }

}  // namespace quillet
