#include "print/RasterJobs.h"

#include "data/Cp932.h"
#include "support/TestSupport.h"

namespace quillet::test {
namespace {

const char* const kAnswerNames[] = {"none", "print", "reading-test", "read-write"};

}  // namespace

QString RasterJob::name() const {
  return QStringLiteral("t%1-%2-%3%4")
      .arg(templateIndex)
      .arg(paperName(paper).toLower(), QString::fromLatin1(kAnswerNames[int(answers)]),
           practiceSquares ? QStringLiteral("-squares") : QString());
}

QStringList RasterJob::arguments() const {
  QStringList args = {QStringLiteral("--template"), QString::number(templateIndex), QStringLiteral("--paper"),
                      paperName(paper), QStringLiteral("--answers"), QString::fromLatin1(kAnswerNames[int(answers)])};
  if (practiceSquares) args << QStringLiteral("--practice-squares");
  return args;
}

QString RasterJob::referencePath(int document, int page) const {
  return QStringLiteral("%1/%2-d%3-p%4.png").arg(referenceFolder(), name()).arg(document + 1).arg(page);
}

std::vector<RasterJob> rasterJobs() {
  constexpr Paper kPapers[] = {Paper::A4, Paper::A5, Paper::B5, Paper::B6};
  std::vector<RasterJob> jobs;
  // Every worksheet with its answers: the answer copy, strip or page.
  for (int t = 0; t <= 8; ++t)
    for (const Paper paper : kPapers) jobs.push_back({t, paper, AnswerOption::Print, false});
  // The extra sheets of each grade band: low (2), middle (4), the rest (6).
  for (const int t : {2, 4, 6})
    for (const Paper paper : kPapers) {
      jobs.push_back({t, paper, AnswerOption::ReadingTest, true});
      jobs.push_back({t, paper, AnswerOption::ReadWrite, false});
    }
  return jobs;
}

QByteArray soundSample() {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *cp932::encode(QStringLiteral("漢字テスト（１）")) + "\r";
  return lines.join('\n');
}

QString referenceFolder() { return QStringLiteral(QUILLET_SOURCE_DIR "/tests/print/fixtures/rasters"); }

QImage inkImage(const GrayImage& gray) {
  QImage image(gray.width, gray.height, QImage::Format_Mono);
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < gray.height; ++y)
    for (int x = 0; x < gray.width; ++x) image.setPixel(x, y, gray.isInk(x, y) ? 1 : 0);
  return image;
}

}  // namespace quillet::test
