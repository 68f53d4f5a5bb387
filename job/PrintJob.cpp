#include "job/PrintJob.h"

#include "data/WorkingCopyReader.h"
#include "layouts/KanjiToPractise.h"
#include "layouts/Sheet.h"
#include "layouts/TextMarks.h"
#include "job/LayoutTables.h"

#include <stdexcept>

namespace quillet {
namespace {

// Ends the job with the one failure message.
struct JobFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

WorkingCopyReader openWorkingCopy(const PrintSettings& settings) {
  if (settings.workingCopy) return WorkingCopyReader(*settings.workingCopy);
  WorkingCopyReader reader(QByteArray{});
  QString error;
  if (settings.dataFolder.isEmpty() || !WorkingCopyReader::open(settings.dataFolder, &reader, &error))
    throw JobFailure(error.isEmpty() ? "漢字データが読み込まれていません。" : error.toStdString());
  return reader;
}

// The exercise's title: the working copy's first line, read on its own so
// the sheets still read every line from the start.
// A title is a short line; a longer one is cut where no title reaches.
QString exerciseTitle(const PrintSettings& settings) {
  constexpr qsizetype kMaxTitleLength = 200;
  WorkingCopyReader reader = openWorkingCopy(settings);
  return reader.lineCount() > 0 ? reader.nextLine().left(kMaxTitleLength).trimmed() : QString();
}

// Starts an extra page: a new page, millimetres, and the font rule again.
void beginExtraPage(PrintSurface& surface, const PrintSettings& settings) {
  surface.NewPage();
  surface.ScaleMode = 6;
  SelectPrintFont(surface, settings.chosenFontName);
}

// The answers of the reading-test and reading/writing pages, and of the
// answer page: each line followed by an empty text, so they stand 2h apart.
void printAnswerLines(Sheet& sheet) {
  sheet.atY(46);
  for (int k = 0; k < 10; ++k) {
    sheet.atX(21);
    sheet.printDataLine();
    sheet.print(QString());
  }
}

// Template 1's answers, in red beyond a dotted red rule at the sheet's end.
void drawAnswerStrip(Sheet& sheet) {
  sheet.penWidth(1);
  sheet.penStyle(kDot);
  sheet.line(15, 215, 160, 215, QBColor(12));
  const Rgb noted = sheet.surface().ForeColor;
  sheet.color(QBColor(12));
  sheet.size(9);
  for (int k = 0; k < 5; ++k) sheet.dataLine(15 + 30 * k, 220);
  for (int k = 0; k < 5; ++k) sheet.dataLine(15 + 30 * k, 225);
  sheet.color(noted);
}

void drawAnswerPage(Sheet& sheet) {
  sheet.text(QStringLiteral("▽答えあわせをしましょう。"), 21, 30, 20);
  printAnswerLines(sheet);
}

// Template 0's answer copy: the worksheet again, answers in red in their boxes.
void drawAnswerCopy(Sheet& sheet, const TemplateProcedures& procedures) {
  procedures.questions(sheet);
  procedures.frame(sheet);
  const Rgb noted = sheet.surface().ForeColor;
  sheet.color(QBColor(12));
  sheet.size(12);
  for (int k = 0; k < 10; ++k) sheet.dataLine(120, 48 + 19 * k);
  sheet.color(noted);
}

void runSteps(const PrintSettings& settings, PrintSurface& surface, PrinterDialog& dialog) {
  int copies = 1, orientation = 1;
  if (!dialog.exec(&copies, &orientation)) throw JobFailure("印刷がキャンセルされました。");
  surface.Copies = static_cast<int16_t>(copies);
  surface.Orientation = static_cast<int16_t>(orientation);

  WorkingCopyReader reader = openWorkingCopy(settings);
  surface.paper = settings.paper;
  surface.title = textWithoutMarks(exerciseTitle(settings));
  Sheet sheet(surface, settings.paper, &reader);
  surface.ScaleMode = 6;
  SelectPrintFont(surface, settings.chosenFontName);
  // The models need the answers before the pages that read them come.
  PracticeAids aids;
  aids.guideLines = settings.guideLines;
  if (settings.models && settings.practiceSquares) aids.models = kanjiToPractise(openWorkingCopy(settings));
  sheet.setPracticeAids(&aids);

  const TemplateProcedures* procedures = templateProcedures(settings.templateIndex);
  const int index = settings.templateIndex;
  const AnswerOption answers = settings.answers;
  if (procedures) {
    procedures->questions(sheet);
    procedures->frame(sheet);
  }
  if (answers == AnswerOption::Print && index == 1) drawAnswerStrip(sheet);

  const ExtraSheetProcedures& extra =
      extraSheetProcedures(procedures ? procedures->band : GradeBand::Std);
  if (settings.practiceSquares) {
    beginExtraPage(surface, settings);
    extra.practiceSquares(sheet);
  }
  if (answers == AnswerOption::ReadingTest) {
    beginExtraPage(surface, settings);
    extra.readingTest(sheet);
    sheet.size(27);
    printAnswerLines(sheet);
  }
  if (answers == AnswerOption::ReadWrite) {
    beginExtraPage(surface, settings);
    extra.readWriteSheet(sheet);
    sheet.size(27);
    printAnswerLines(sheet);
  }
  if (answers == AnswerOption::Print && index >= 2 && index <= 8) {
    beginExtraPage(surface, settings);
    drawAnswerPage(sheet);
  }
  surface.EndDoc();

  if (answers == AnswerOption::Print && index == 0) {
    WorkingCopyReader again = openWorkingCopy(settings);
    Sheet copySheet(surface, settings.paper, &again);
    drawAnswerCopy(copySheet, *procedures);
  }
  surface.EndDoc();
}

}  // namespace

QString printJobFailedMessage() {
  return QStringLiteral(
      "印刷するデータが読み込まれていないか、キャンセルボタンが押されたため、印刷を中止しました。");
}

void SelectPrintFont(PrintSurface& surface, const QString& chosenFontName) {
  if (surface.FontName != chosenFontName)
    surface.FontName = QString::fromUtf8(kDefaultPrintFont);
  else
    surface.FontName = chosenFontName;
}

PrintJobResult RunPrintJob(const PrintSettings& settings, PrintSurface& surface,
                           PrinterDialog& dialog, PrintOutput& output) {
  const Rgb colourBefore = surface.ForeColor;
  PrintJobResult result;
  try {
    runSteps(settings, surface, dialog);
    std::vector<Document> documents = surface.takeDocuments();
    QString error;
    if (!output.deliver(documents, &error)) throw JobFailure(error.toStdString());
    result.ok = true;
    return result;
  } catch (const MissingLineError& e) {
    // The command line names the user's file and how many lines it lacks.
    result.detail = QString::fromStdString(e.what());
    result.missingLine = e.lineNumber();
  } catch (const std::exception& e) {
    // A missing line, a cancel, an output that refused the documents: each
    // ends the job the same way, with what went wrong kept as the detail.
    result.detail = QString::fromStdString(e.what());
  }
  surface.discard();
  surface.ForeColor = colourBefore;
  result.message = printJobFailedMessage();
  return result;
}

}  // namespace quillet
