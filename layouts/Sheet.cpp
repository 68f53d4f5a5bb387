#include "layouts/Sheet.h"

#include "layouts/TextMarks.h"

namespace quillet {

QString Sheet::readLine() {
  // A frame or extra sheet that reads data would shift every later line.
  if (!reader_) throw MissingLineError(0);
  return reader_->nextLine();
}

void Sheet::printDataLine() {
  MarkedText marked = parseTextMarks(readLine());
  surface_.Print(marked.text, std::move(marked.marks));
}

QString circledNumber(int k) { return QString(QChar(char16_t(0x2460 + k))); }

}  // namespace quillet
