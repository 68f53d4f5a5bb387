#include "job/PrintJob.h"

#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// A working copy as a load writes it: "L1".."Ln", each with CR LF, and one more CR LF.
QByteArray workingCopyOf(int lines) { return numberedLines(lines) + "\r\n"; }

struct JobRun {
  PrintJobResult result;
  std::vector<Document> documents;
  int dialogShown = 0;
};

JobRun runJob(PrintSettings settings, PrintSurface& surface, int copies = 1, bool confirm = true) {
  FixedPrinterDialog dialog(copies, 1, confirm);
  RecordingOutput output;
  JobRun run;
  run.result = RunPrintJob(settings, surface, dialog, output);
  run.documents = output.received;
  run.dialogShown = dialog.shown;
  return run;
}

JobRun runJob(int templateIndex, AnswerOption answers, bool practice, int lines = 23,
              Paper paper = Paper::B5) {
  PrintSettings settings;
  settings.templateIndex = templateIndex;
  settings.answers = answers;
  settings.practiceSquares = practice;
  settings.paper = paper;
  settings.workingCopy = workingCopyOf(lines);
  PrintSurface surface;
  return runJob(settings, surface);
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
    ASSERT_TRUE(run.result.ok) << run.result.detail.toStdString();
    ASSERT_EQ(run.documents.size(), c.documents.size());
    for (size_t d = 0; d < c.documents.size(); ++d) {
      ASSERT_EQ(run.documents[d].pages.size(), c.documents[d].size());
      for (size_t p = 0; p < c.documents[d].size(); ++p)
        EXPECT_EQ(dataLinesOn(run.documents[d].pages[p]), c.documents[d][p]) << "document " << d << " page " << p;
    }
  }
}

TEST(PrintJob, ShortAndLongWorkingCopies) {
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
      PrintSettings settings;
      settings.templateIndex = templateIndex;
      settings.answers = c.answers;
      settings.workingCopy = numberedLines(c.lines);  // exactly c.lines lines
      PrintSurface surface;
      const JobRun run = runJob(settings, surface);
      EXPECT_EQ(run.result.ok, c.ok) << c.lines << " lines, template " << templateIndex;
      if (!c.ok) {
        EXPECT_EQ(run.result.message, printJobFailedMessage());
        EXPECT_TRUE(run.documents.empty());
      }
      for (const Document& d : run.documents)
        for (const Page& p : d.pages)
          for (const QString& l : dataLinesOn(p)) EXPECT_LE(l.mid(1).toInt(), 23);
    }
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
  PrintSettings settings;
  settings.answers = AnswerOption::Print;
  settings.paper = Paper::B5;
  settings.workingCopy = workingCopyOf(23);
  PrintSurface surface;
  const QRgb chosen = qRgb(0, 0, 128);  // as if the font dialog had set navy
  surface.ForeColor = chosen;
  const JobRun first = runJob(settings, surface);
  ASSERT_TRUE(first.result.ok);
  const Page& copy = first.documents[1].pages[0];
  EXPECT_EQ(findText(copy, QStringLiteral("L1"))->color, chosen);
  for (int k = 0; k < 10; ++k) {
    const TextOp* answer = findText(copy, QStringLiteral("L%1").arg(14 + k));
    EXPECT_EQ(answer->color, kRed);
    EXPECT_NEAR(answer->x, 120, 1e-9);
    EXPECT_NEAR(answer->y, 48 + 19 * k, 1e-9);
  }
  EXPECT_EQ(surface.ForeColor, chosen);
  settings.answers = AnswerOption::None;
  const JobRun second = runJob(settings, surface);
  for (const TextOp& t : textsOf(second.documents[0].pages[0])) EXPECT_EQ(t.color, chosen);
}

TEST(PrintJob, FontRule) {
  PrintSettings settings;
  settings.workingCopy = workingCopyOf(23);
  settings.answers = AnswerOption::Print;
  PrintSurface surface;
  // Never chosen: the default vertical font.
  JobRun run = runJob(settings, surface);
  for (const Document& d : run.documents)
    for (const TextOp& t : textsOf(d.pages[0])) EXPECT_EQ(t.font.name, QStringLiteral("@ＭＳゴシック"));

  // Chosen with the font command: the surface and the dialog hold the same name.
  surface.FontName = QStringLiteral("@IPA明朝");
  settings.chosenFontName = QStringLiteral("@IPA明朝");
  settings.practiceSquares = true;
  run = runJob(settings, surface);
  for (const Document& d : run.documents)
    for (const Page& p : d.pages)
      for (const TextOp& t : textsOf(p)) EXPECT_EQ(t.font.name, QStringLiteral("@IPA明朝"));

  // The surface reports another name than the one chosen: back to the default.
  surface.FontName = QStringLiteral("@IPAゴシック");
  run = runJob(settings, surface);
  EXPECT_EQ(textsOf(run.documents[0].pages[0]).front().font.name, QStringLiteral("@ＭＳゴシック"));
}

TEST(PrintJob, CopiesHoldForBothDocuments) {
  PrintSettings settings;
  settings.answers = AnswerOption::Print;
  settings.workingCopy = workingCopyOf(23);
  PrintSurface surface;
  const JobRun run = runJob(settings, surface, 2);
  ASSERT_EQ(run.documents.size(), 2u);
  EXPECT_EQ(run.documents[0].copies, 2);
  EXPECT_EQ(run.documents[1].copies, 2);
}

TEST(PrintJob, FailuresPrintNothing) {
  PrintSurface surface;
  PrintSettings settings;
  settings.workingCopy = workingCopyOf(23);

  // Cancelled dialog.
  JobRun run = runJob(settings, surface, 1, false);
  EXPECT_FALSE(run.result.ok);
  EXPECT_EQ(run.result.message, printJobFailedMessage());
  EXPECT_TRUE(run.documents.empty());

  // No working copy in the folder: the dialog comes first, then the message.
  QTemporaryDir dir;
  settings.workingCopy.reset();
  settings.dataFolder = dir.path();
  run = runJob(settings, surface);
  EXPECT_EQ(run.dialogShown, 1);
  EXPECT_FALSE(run.result.ok);

  // A failure in the second document withholds the first too.
  writeAll(dir.filePath(QString::fromLatin1(kWorkingCopyName)), workingCopyOf(23));
  settings.answers = AnswerOption::Print;
  ASSERT_TRUE(runJob(settings, surface).result.ok);
  class FailingOutput : public PrintOutput {
   public:
    bool deliver(const std::vector<Document>&, QString* error) override {
      *error = QStringLiteral("printer offline");
      return false;
    }
  } failing;
  FixedPrinterDialog dialog;
  surface.ForeColor = kBlack;
  const PrintJobResult failed = RunPrintJob(settings, surface, dialog, failing);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(surface.ForeColor, kBlack);
  EXPECT_FALSE(surface.hasOpenDocument());
  EXPECT_TRUE(surface.takeDocuments().empty());
}
