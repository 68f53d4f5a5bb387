#include "support/JobSupport.h"

namespace quillet::test {

PrintSettings jobSettings(int templateIndex, Paper paper, AnswerOption answers, bool practiceSquares,
                          const QByteArray& workingCopy) {
  PrintSettings settings;
  settings.templateIndex = templateIndex;
  settings.paper = paper;
  settings.answers = answers;
  settings.practiceSquares = practiceSquares;
  settings.workingCopy = workingCopy;
  return settings;
}

PrintJobResult recordJob(const PrintSettings& settings, std::vector<Document>* documents) {
  PrintSurface surface;
  FixedPrinterDialog dialog;
  RecordingOutput output;
  const PrintJobResult result = RunPrintJob(settings, surface, dialog, output);
  *documents = std::move(output.received);
  return result;
}

}  // namespace quillet::test
