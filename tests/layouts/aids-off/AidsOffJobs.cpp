#include "layouts/aids-off/AidsOffJobs.h"

#include "print/Paper.h"
#include "support/JobSupport.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>

namespace quillet::test {

std::vector<AidsOffJob> aidsOffJobs() {
  const struct {
    const char* name;
    QByteArray bytes;
  } sets[] = {
      {"sample", sampleExerciseBytes()},
      {"grade2-writing", readAll(QStringLiteral(QUILLET_SOURCE_DIR "/examples/grade2-writing.dat"))},
  };
  const char* answerNames[] = {"none", "print", "reading-test", "read-write"};
  std::vector<AidsOffJob> jobs;
  for (const auto& set : sets)
    for (int t = 0; t < 9; ++t)
      for (const Paper paper : {Paper::A4, Paper::A5, Paper::B5, Paper::B6})
        for (const AnswerOption answers :
             {AnswerOption::None, AnswerOption::Print, AnswerOption::ReadingTest, AnswerOption::ReadWrite})
          for (const bool squares : {false, true})
            for (const bool key : {false, true}) {
              AidsOffJob job;
              job.name = QStringLiteral("t%1-%2-%3%4%5-%6")
                             .arg(t)
                             .arg(paperName(paper).toLower(), QString::fromLatin1(answerNames[int(answers)]),
                                  squares ? QStringLiteral("-squares") : QString(),
                                  key ? QStringLiteral("-key") : QString(), QString::fromLatin1(set.name));
              job.input = jobInput(t, paper, answers, squares, set.bytes);
              job.input.request.filledAnswers = key;
              job.input.request.boxNumbers = key;
              jobs.push_back(std::move(job));
            }
  return jobs;
}

QString composedOps(const PrintJobInput& input) {
  const ComposedSheets sheets = composeSheets(input.exercise, input.request);
  if (!sheets.ok) return QStringLiteral("failed: ") + sheets.message;
  return recordedOps(sheets.documents);
}

QByteArray opsDigest(const QString& ops) {
  return QCryptographicHash::hash(ops.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
}

}  // namespace quillet::test
