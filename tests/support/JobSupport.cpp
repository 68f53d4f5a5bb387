#include "support/JobSupport.h"

namespace quillet::test {

PrintJobInput jobInput(int templateIndex, Paper paper, AnswerOption answers, bool practiceSquares,
                       const QByteArray& exerciseBytes) {
  PrintJobInput job;
  job.request.templateIndex = templateIndex;
  job.request.paper = paper;
  job.request.answers = answers;
  job.request.practiceSquares = practiceSquares;
  job.exercise = Exercise::fromBytes(exerciseBytes);
  return job;
}

ComposedSheets recordJob(const PrintJobInput& job, std::vector<Document>* documents) {
  ComposedSheets result = composeSheets(job.exercise, job.request);
  *documents = result.documents;
  return result;
}

}  // namespace quillet::test
