// With the practice-square aids off (as they are unless asked for), every job
// records exactly the operations it recorded before the aids existed. The
// digests were taken from the program as it was before them; when a sheet
// changes on purpose, the failure messages give the new ones. (The sample
// set mixes reading and writing items, so its reading-test and
// reading/writing pages were taken again when those began to turn each item
// round by its kind, and the sample's title, too long for the title box, is
// condensed into it.)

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
    {0, Paper::A4, AnswerOption::None, true, "8044a623be21a5f6"},
    {1, Paper::A5, AnswerOption::Print, true, "94669044870c40df"},
    {2, Paper::B5, AnswerOption::ReadingTest, true, "9c48b08d115b9d3e"},
    {3, Paper::B6, AnswerOption::ReadWrite, true, "3af95864d58d1d2f"},
    {4, Paper::A4, AnswerOption::Print, true, "6597adbe231a2064"},
    {5, Paper::A5, AnswerOption::None, true, "3c07445df7b10c28"},
    {6, Paper::B5, AnswerOption::ReadWrite, true, "653062044906c009"},
    {7, Paper::B6, AnswerOption::ReadingTest, true, "bd847c18c3bee8d1"},
    {8, Paper::A4, AnswerOption::Print, true, "9e0fb646d2b07b4c"},
    {3, Paper::B5, AnswerOption::None, false, "dc7139d09f0d8072"},
    {5, Paper::A4, AnswerOption::ReadingTest, false, "d1d5c5f57ef4a9d9"},
    {0, Paper::B6, AnswerOption::Print, false, "0e7982f92dd44aea"},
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
