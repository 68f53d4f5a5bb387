// Any working copy through the print job, with every template and option,
// rendered to PDF by cairo.

#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"

#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  PrintRequest request;
  request.templateIndex = choice % 9;
  request.answers = AnswerOption((choice / 9) % 4);
  request.practiceSquares = (choice / 36) % 2;
  request.paper = Paper((choice / 72) % 4);
  const Exercise exercise =
      Exercise::fromBytes(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  const ComposedSheets result = composeSheets(exercise, request);
  if (result.ok == result.documents.empty()) std::abort();  // all or nothing
  for (const Document& document : result.documents)
    if (renderPdf(document).isEmpty()) std::abort();
  return 0;
}
