// With the practice-square aids off (as they are unless asked for), every job
// records exactly the operations it recorded before the aids existed. The
// digests were taken from the program as it was before them; when a sheet
// changes on purpose, the failure messages give the new ones. (The sample
// set mixes reading and writing items, so its reading-test and
// reading/writing pages were taken again when those began to turn each item
// round by its kind.)

#include "layouts/ExtraSheetTest.h"

#include <QCryptographicHash>
#include <QTextStream>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

// Every recorded value of every operation, at full precision.
QByteArray describe(const std::vector<Document>& documents) {
  QString out;
  QTextStream s(&out);
  s.setRealNumberPrecision(17);
  for (const Document& d : documents) {
    s << "document " << d.copies << ' ' << d.orientation << ' ' << int(d.paper) << '\n';
    for (const Page& page : d.pages) {
      s << "page\n";
      for (const DrawOp& op : page.ops) {
        if (const auto* t = std::get_if<TextOp>(&op))
          s << "text " << t->x << ' ' << t->y << ' ' << t->text << ' ' << t->font.name << ' ' << t->font.sizePt
            << ' ' << t->font.bold << t->font.italic << t->font.strikethru << t->font.underline << ' ' << t->color
            << '\n';
        else if (const auto* l = std::get_if<LineOp>(&op))
          s << "line " << l->x1 << ' ' << l->y1 << ' ' << l->x2 << ' ' << l->y2 << ' ' << l->color << ' '
            << l->width << ' ' << l->style << ' ' << l->box << '\n';
      }
    }
  }
  s.flush();
  return QCryptographicHash::hash(out.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
}

struct Job {
  int templateIndex;
  Paper paper;
  AnswerOption answers;
  bool practiceSquares;
  const char* digest;
};

const Job kJobs[] = {
    {0, Paper::A4, AnswerOption::None, true, "c667a3131e6584cf"},
    {1, Paper::A5, AnswerOption::Print, true, "be528a7e4af9f936"},
    {2, Paper::B5, AnswerOption::ReadingTest, true, "9888db7289fb6156"},
    {3, Paper::B6, AnswerOption::ReadWrite, true, "9844c9d19cb99a39"},
    {4, Paper::A4, AnswerOption::Print, true, "6f1f8ddfcb56c357"},
    {5, Paper::A5, AnswerOption::None, true, "94a25527dbfd7e1a"},
    {6, Paper::B5, AnswerOption::ReadWrite, true, "7df8f35a921d7440"},
    {7, Paper::B6, AnswerOption::ReadingTest, true, "1243e59a71ffee20"},
    {8, Paper::A4, AnswerOption::Print, true, "a4ed731b82a1f5c2"},
    {3, Paper::B5, AnswerOption::None, false, "052ae55485990cd3"},
    {5, Paper::A4, AnswerOption::ReadingTest, false, "5c76074972f99193"},
    {0, Paper::B6, AnswerOption::Print, false, "c7e50b7f5eaee654"},
};

TEST(PracticeAidsOffTest, EveryJobRecordsWhatItDidBeforeTheAids) {
  for (const Job& job : kJobs) {
    SCOPED_TRACE("template " + std::to_string(job.templateIndex) + " paper " + std::to_string(int(job.paper)));
    const QByteArray digest =
        describe(runJob(job.templateIndex, job.paper, job.answers, job.practiceSquares, test::sampleExerciseBytes()));
    EXPECT_EQ(digest.toStdString(), job.digest);
  }
}

}  // namespace
}  // namespace quillet
