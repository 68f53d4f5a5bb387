#include "job/ComposeSheets.h"

#include "data/KanjiDataFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// A set as a load reads it: "L1".."Ln", each with CR LF, and one more CR LF
// (a file of 22 lines thus has an empty 23rd).
Exercise setOf(int lines) { return Exercise::fromBytes(numberedLines(lines) + "\r\n"); }

struct JobRun {
  ComposedSheets result;
  std::vector<Document> documents;
  explicit JobRun(ComposedSheets composed) : result(composed), documents(std::move(composed.documents)) {}
};

JobRun runJob(const PrintRequest& request, const Exercise& exercise = setOf(23)) {
  return JobRun(composeSheets(exercise, request));
}

JobRun runJob(int templateIndex, AnswerOption answers, bool practice, int lines = 23,
              Paper paper = Paper::B5) {
  PrintRequest request;
  request.templateIndex = templateIndex;
  request.answers = answers;
  request.practiceSquares = practice;
  request.paper = paper;
  return runJob(request, setOf(lines));
}

// Which data lines ("Ln") a page printed, in order.
QStringList dataLinesOn(const Page& page) {
  QStringList out;
  for (const TextOp& t : textsOf(page))
    if (t.text.startsWith(QLatin1Char('L'))) out << t.text;
  return out;
}

QStringList lineRange(int first, int last) {
  QStringList out;
  for (int i = first; i <= last; ++i) out << QStringLiteral("L%1").arg(i);
  return out;
}

}  // namespace

TEST(PrintJob, PageSequence) {
  const QStringList worksheet = lineRange(1, 13);
  const QStringList answers = lineRange(14, 23);
  struct Case {
    int templateIndex;
    AnswerOption answers;
    bool practice;
    // Data lines of each page of each document.
    std::vector<std::vector<QStringList>> documents;
  };
  const Case cases[] = {
      {0, AnswerOption::None, false, {{worksheet}}},
      {0, AnswerOption::None, true, {{worksheet, {}}}},
      {0, AnswerOption::Print, false, {{worksheet}, {worksheet + answers}}},
      {0, AnswerOption::Print, true, {{worksheet, {}}, {worksheet + answers}}},
      {0, AnswerOption::ReadingTest, false, {{worksheet, answers}}},
      {1, AnswerOption::Print, false, {{worksheet + answers}}},
      {1, AnswerOption::Print, true, {{worksheet + answers, {}}}},
      {1, AnswerOption::ReadWrite, false, {{worksheet, answers}}},
      {3, AnswerOption::ReadingTest, true, {{worksheet, {}, answers}}},
      {3, AnswerOption::Print, false, {{worksheet, answers}}},
      {5, AnswerOption::Print, false, {{worksheet, answers}}},
      {5, AnswerOption::ReadWrite, true, {{worksheet, {}, answers}}},
      {8, AnswerOption::None, true, {{worksheet, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "template " << c.templateIndex << " answers "
                                      << int(c.answers) << " practice " << c.practice);
    const JobRun run = runJob(c.templateIndex, c.answers, c.practice);
    ASSERT_TRUE(run.result.ok) << run.result.message.toStdString();
    ASSERT_EQ(run.documents.size(), c.documents.size());
    for (size_t d = 0; d < c.documents.size(); ++d) {
      ASSERT_EQ(run.documents[d].pages.size(), c.documents[d].size());
      for (size_t p = 0; p < c.documents[d].size(); ++p)
        EXPECT_EQ(dataLinesOn(run.documents[d].pages[p]), c.documents[d][p]) << "document " << d << " page " << p;
    }
  }
}

TEST(PrintJob, ShortAndLongSets) {
  struct Case {
    int lines;
    AnswerOption answers;
    bool ok;
  };
  const Case cases[] = {
      {13, AnswerOption::None, true},         {13, AnswerOption::Print, false},
      {13, AnswerOption::ReadingTest, false}, {13, AnswerOption::ReadWrite, false},
      {12, AnswerOption::None, false},        {30, AnswerOption::Print, true},
  };
  for (const Case& c : cases) {
    for (int templateIndex : {0, 1, 4}) {
      PrintRequest request;
      request.templateIndex = templateIndex;
      request.answers = c.answers;
      const JobRun run = runJob(request, Exercise::fromBytes(numberedLines(c.lines)));  // exactly c.lines lines
      EXPECT_EQ(run.result.ok, c.ok) << c.lines << " lines, template " << templateIndex;
      if (!c.ok) {
        EXPECT_TRUE(run.documents.empty());
      }
      for (const Document& d : run.documents)
        for (const Page& p : d.pages)
          for (const QString& l : dataLinesOn(p)) EXPECT_LE(l.mid(1).toInt(), 23);
    }
  }
}

TEST(PrintJob, AShortSetSaysWhichLinesAreMissingAndWhatTheyAre) {
  struct Case {
    int lines;
    AnswerOption answers;
    const char16_t* says;
  };
  const Case cases[] = {
      {21, AnswerOption::Print, u"「k.dat」は 21 行です。答え 9 と答え 10 の行がありません。"},
      {22, AnswerOption::ReadingTest, u"「k.dat」は 22 行です。答え 10 の行がありません。"},
      {13, AnswerOption::ReadWrite, u"「k.dat」は 13 行です。答え 1 から答え 10 までの行がありません。"},
      {5, AnswerOption::None, u"「k.dat」は 5 行です。問 3 から問 10 までの行がありません。"},
      {2, AnswerOption::Print, u"「k.dat」は 2 行です。指示から答え 10 までの行がありません。"},
  };
  for (const Case& c : cases) {
    PrintRequest request;
    request.answers = c.answers;
    const JobRun run = runJob(request, Exercise::fromBytes(numberedLines(c.lines), QStringLiteral("/sets/k.dat")));
    EXPECT_FALSE(run.result.ok);
    EXPECT_EQ(run.result.message, QString::fromUtf16(c.says));
    // Nobody pressed a cancel button.
    EXPECT_FALSE(run.result.message.contains(QStringLiteral("キャンセル")));
  }
}

TEST(PrintJob, TwentyTwoLineFileLeavesTheTenthAnswerEmpty) {
  // The working copy's extra line end serves as line 23.
  const JobRun run = runJob(5, AnswerOption::Print, false, 22);
  ASSERT_TRUE(run.result.ok);
  EXPECT_EQ(dataLinesOn(run.documents[0].pages[1]), lineRange(14, 22));
}

TEST(PrintJob, AnswerPageAndStripPositionsScale) {
  const JobRun a4 = runJob(5, AnswerOption::Print, false, 23, Paper::A4);
  ASSERT_TRUE(a4.result.ok);
  const Page& page = a4.documents[0].pages[1];
  const TextOp* heading = findText(page, QStringLiteral("▽答えあわせをしましょう。"));
  ASSERT_NE(heading, nullptr);
  EXPECT_NEAR(heading->font.sizePt, 23.4, 1e-9);
  EXPECT_NEAR(heading->x, 21 * 1.17, 1e-9);
  EXPECT_NEAR(heading->y, 30 * 1.17, 1e-9);
  const TextOp* first = findText(page, QStringLiteral("L14"));
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->x, 24.57, 1e-9);
  EXPECT_NEAR(first->y, 53.82, 1e-9);
  const TextOp* tenth = findText(page, QStringLiteral("L23"));
  EXPECT_NEAR(tenth->y, 53.82 + 9 * 2 * 23.4 * 25.4 / 72, 1e-9);

  const JobRun strip = runJob(1, AnswerOption::Print, false);
  const Page& sheet = strip.documents[0].pages[0];
  for (int k = 0; k < 5; ++k) {
    const TextOp* right = findText(sheet, QStringLiteral("L%1").arg(14 + k));
    const TextOp* left = findText(sheet, QStringLiteral("L%1").arg(19 + k));
    EXPECT_NEAR(right->x, 15 + 30 * k, 1e-9);
    EXPECT_NEAR(right->y, 220, 1e-9);
    EXPECT_NEAR(left->y, 225, 1e-9);
    EXPECT_NEAR(left->font.sizePt, 9, 1e-9);
    EXPECT_EQ(left->color, kRed);
  }
  bool dottedRedRule = false;
  for (const LineOp& l : linesOf(sheet))
    dottedRedRule |= l.y1 == 215 && l.y2 == 215 && l.x1 == 15 && l.x2 == 160 && l.color == kRed &&
                     l.style == kDot && l.width == 1;
  EXPECT_TRUE(dottedRedRule);
}

TEST(PrintJob, AnswerLinesOfExtraSheetsAreNineteenMillimetresApart) {
  const JobRun run = runJob(3, AnswerOption::ReadingTest, false);
  const Page& page = run.documents[0].pages[1];
  for (int k = 0; k < 10; ++k) {
    const TextOp* t = findText(page, QStringLiteral("L%1").arg(14 + k));
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, 21, 1e-9);
    EXPECT_NEAR(t->y, 46 + 19.05 * k, 1e-9);
    EXPECT_NEAR(t->font.sizePt, 27, 1e-9);
    EXPECT_EQ(t->color, kBlack);
  }
}

TEST(PrintJob, RedAnswersThenTheColourInForceAgain) {
  PrintRequest request;
  request.answers = AnswerOption::Print;
  request.paper = Paper::B5;
  const Rgb chosen = rgb(0, 0, 128);  // as if the font dialog had set navy
  request.printerFont.colour = chosen;
  const JobRun first = runJob(request);
  ASSERT_TRUE(first.result.ok);
  const Page& copy = first.documents[1].pages[0];
  EXPECT_EQ(findText(copy, QStringLiteral("L1"))->color, chosen);
  for (int k = 0; k < 10; ++k) {
    const TextOp* answer = findText(copy, QStringLiteral("L%1").arg(14 + k));
    EXPECT_EQ(answer->color, kRed);
    EXPECT_NEAR(answer->x, 120, 1e-9);
    EXPECT_NEAR(answer->y, 48 + 19 * k, 1e-9);
  }
  // The answer copy's own texts after the answers, and the next job, are in the colour in force.
  const std::vector<TextOp> texts = textsOf(copy);
  for (const TextOp& t : texts)
    if (!t.text.startsWith(QLatin1Char('L')) || t.text.mid(1).toInt() < 14) {
      EXPECT_EQ(t.color, chosen) << t.text.toStdString();
    }
  request.answers = AnswerOption::None;
  const JobRun second = runJob(request);
  ASSERT_TRUE(second.result.ok) << second.result.message.toStdString();
  const std::vector<TextOp> secondTexts = textsOf(second.documents[0].pages[0]);
  ASSERT_FALSE(secondTexts.empty());
  for (const TextOp& t : secondTexts) EXPECT_EQ(t.color, chosen);
}

TEST(PrintJob, FontRule) {
  PrintRequest request;
  request.answers = AnswerOption::Print;
  // Never chosen: the default vertical font, on both documents.
  JobRun run = runJob(request);
  ASSERT_TRUE(run.result.ok) << run.result.message.toStdString();
  ASSERT_EQ(run.documents.size(), 2u);
  for (const Document& d : run.documents) ASSERT_FALSE(textsOf(d.pages[0]).empty());
  for (const Document& d : run.documents)
    for (const TextOp& t : textsOf(d.pages[0])) EXPECT_EQ(t.font.name, QStringLiteral("@ＭＳゴシック"));

  // Chosen with the font command: the printer and the dialog hold the same name.
  request.printerFont.name = QStringLiteral("@IPA明朝");
  request.chosenFontName = QStringLiteral("@IPA明朝");
  request.practiceSquares = true;
  run = runJob(request);
  ASSERT_TRUE(run.result.ok) << run.result.message.toStdString();
  ASSERT_EQ(run.documents.size(), 2u);
  ASSERT_EQ(run.documents[0].pages.size(), 2u);  // the worksheet and its squares
  for (const Document& d : run.documents)
    for (const Page& p : d.pages)
      for (const TextOp& t : textsOf(p)) EXPECT_EQ(t.font.name, QStringLiteral("@IPA明朝"));

  // The printer reports another name than the one chosen: back to the default.
  request.printerFont.name = QStringLiteral("@IPAゴシック");
  run = runJob(request);
  ASSERT_TRUE(run.result.ok) << run.result.message.toStdString();
  ASSERT_FALSE(textsOf(run.documents[0].pages[0]).empty());
  EXPECT_EQ(textsOf(run.documents[0].pages[0]).front().font.name, QStringLiteral("@ＭＳゴシック"));
}

TEST(PrintJob, CopiesAndOrientationHoldForBothDocuments) {
  PrintRequest request;
  request.answers = AnswerOption::Print;
  request.copies = 2;
  request.orientation = 2;
  const JobRun run = runJob(request);
  ASSERT_EQ(run.documents.size(), 2u);
  for (const Document& d : run.documents) {
    EXPECT_EQ(d.copies, 2);
    EXPECT_EQ(d.orientation, 2);
  }
}

TEST(PrintJob, FailuresPrintNothing) {
  // Nothing loaded.
  PrintRequest request;
  JobRun run = runJob(request, Exercise());
  EXPECT_FALSE(run.result.ok);
  EXPECT_TRUE(run.documents.empty());
  EXPECT_FALSE(run.result.message.isEmpty());

  // An output that refuses the documents: its reason is the job's message.
  class FailingOutput : public PrintOutput {
   public:
    bool deliver(const std::vector<Document>&, QString* error) override {
      *error = QStringLiteral("printer offline");
      return false;
    }
  } failing;
  request.answers = AnswerOption::Print;
  const PrintJobResult failed = printSheets(setOf(23), request, failing);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.message, QStringLiteral("printer offline"));

  // A short set reaches no output at all.
  RecordingOutput recording;
  EXPECT_FALSE(printSheets(setOf(15), request, recording).ok);
  EXPECT_EQ(recording.jobs, 0);
}

// The filled answer key of templates 2 to 8 is the worksheet again: lines 1
// to 13 as on the worksheet, then each answer in red in its boxes, in the
// colour in force again after them; a set short of answers fails as the bare
// answer page does, and the key changes nothing before it.
TEST(PrintJob, FilledAnswerKeyIsTheWorksheetAgainWithRedAnswers) {
  for (int templateIndex = 2; templateIndex <= 8; ++templateIndex) {
    SCOPED_TRACE("template " + std::to_string(templateIndex));
    PrintRequest request;
    request.templateIndex = templateIndex;
    request.answers = AnswerOption::Print;
    request.filledAnswers = true;
    request.practiceSquares = true;
    const Rgb chosen = rgb(0, 0, 128);
    request.printerFont.colour = chosen;
    const JobRun run = runJob(request);
    ASSERT_TRUE(run.result.ok);
    ASSERT_EQ(run.documents.size(), 1u);
    ASSERT_EQ(run.documents[0].pages.size(), 3u);  // worksheet, practice squares, key
    const Page& sheet = run.documents[0].pages[0];
    const Page& key = run.documents[0].pages[2];
    EXPECT_EQ(dataLinesOn(sheet), lineRange(1, 13));
    QStringList expected = lineRange(1, 23);
    if (templateIndex == 8) expected += lineRange(14, 23);  // both tests' boxes
    EXPECT_EQ(dataLinesOn(key), expected);
    for (const TextOp& t : textsOf(key))
      EXPECT_EQ(t.color, t.text.startsWith(QLatin1Char('L')) && t.text.mid(1).toInt() >= 14 ? kRed : chosen)
          << t.text.toStdString();
    EXPECT_EQ(run.documents[0].pages[1].ops.size(),
              runJob(templateIndex, AnswerOption::Print, true).documents[0].pages[1].ops.size());

    const JobRun shortSet = runJob(request, Exercise::fromBytes(numberedLines(21), QStringLiteral("/sets/k.dat")));
    EXPECT_FALSE(shortSet.result.ok);
    EXPECT_TRUE(shortSet.documents.empty());
    EXPECT_EQ(shortSet.result.message, QStringLiteral("「k.dat」は 21 行です。答え 9 と答え 10 の行がありません。"));
  }
}
