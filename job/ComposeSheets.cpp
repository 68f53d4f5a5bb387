#include "job/ComposeSheets.h"

#include "data/ExerciseReader.h"
#include "job/SheetFindings.h"
#include "job/TemplateCatalogue.h"
#include "layouts/AnswerBoxes.h"
#include "layouts/AnswerRooms.h"
#include "layouts/ExerciseItems.h"
#include "layouts/ExtraSheetEntries.h"
#include "layouts/KanjiToPractise.h"
#include "layouts/Sheet.h"
#include "layouts/TextMarks.h"
#include "print/JapaneseFonts.h"

#include <stdexcept>

namespace quillet {
namespace {

// The exercise's title for the documents' metadata: its first line.
// A title is a short line; a longer one is cut where no title reaches.
QString exerciseTitle(const Exercise& exercise) {
  constexpr qsizetype kMaxTitleLength = 200;
  return exercise.line(1).left(kMaxTitleLength).trimmed();
}

}  // namespace

void setUpPrinter(PrintSurface& surface, const PrintRequest& request) {
  surface.FontName = request.printerFont.name;
  surface.FontSize = request.printerFont.size;
  surface.FontBold = request.printerFont.bold;
  surface.FontItalic = request.printerFont.italic;
  surface.FontStrikethru = request.printerFont.strikethru;
  surface.FontUnderline = request.printerFont.underline;
  surface.ForeColor = request.printerFont.colour;
  surface.Copies = static_cast<int16_t>(request.copies);
  surface.Orientation = static_cast<int16_t>(request.orientation);
}

namespace {

// Starts an extra page: a new page, millimetres, and the font rule again.
void beginExtraPage(PrintSurface& surface, const PrintRequest& request) {
  surface.NewPage();
  surface.ScaleMode = 6;
  SelectPrintFont(surface, request.chosenFontName);
}

// The answers of the reading-test and reading/writing pages, and of the
// answer page: each line followed by an empty text, so they stand 2h apart.
void printAnswerLines(Sheet& sheet, const TextRoom& room) {
  sheet.atY(46);
  for (int k = 0; k < 10; ++k) {
    sheet.atX(21);
    sheet.printDataLine(&room);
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
  for (int k = 0; k < 5; ++k) sheet.dataLine(15 + 30 * k, 220, answerStripRoom(k));
  for (int k = 0; k < 5; ++k) sheet.dataLine(15 + 30 * k, 225, answerStripRoom(k));
  sheet.color(noted);
}

void drawAnswerPage(Sheet& sheet) {
  sheet.text(QStringLiteral("▽答えあわせをしましょう。"), 21, 30, 20);
  printAnswerLines(sheet, answerPageRoom());
}

// The worksheet once more, its answers in red in their boxes: the answer
// page of templates 2 to 8 as a key to mark with.
void drawFilledAnswerPage(Sheet& sheet, const TemplateEntry& entry, const PrintRequest& request) {
  entry.questions(sheet);
  entry.frame(sheet);
  if (request.boxNumbers) drawBoxNumbers(sheet, entry.number);
  drawFilledAnswers(sheet, entry.number);
}

// Template 0's answer copy: the worksheet again, answers in red in their boxes.
void drawAnswerCopy(Sheet& sheet, const TemplateEntry& entry) {
  entry.questions(sheet);
  entry.frame(sheet);
  const Rgb noted = sheet.surface().ForeColor;
  sheet.color(QBColor(12));
  sheet.size(12);
  for (int k = 0; k < 10; ++k) sheet.dataLine(120, 48 + 19 * k, answerCopyRoom());
  sheet.color(noted);
}

void drawDocuments(const Exercise& exercise, const PrintRequest& request, PrintSurface& surface) {
  const TemplateEntry* entry = templateEntry(request.templateIndex);
  if (!entry) throw std::invalid_argument("テンプレートの番号が正しくありません。");
  setUpPrinter(surface, request);
  surface.paper = request.paper;
  surface.title = textWithoutMarks(exerciseTitle(exercise));

  ExerciseReader reader(exercise);
  Sheet sheet(surface, request.paper, &reader);
  surface.ScaleMode = 6;
  SelectPrintFont(surface, request.chosenFontName);
  // The models need the answers before the pages that read them come.
  PracticeAids aids;
  aids.guideLines = request.guideLines && (request.practiceSquares || entry->practiceGrid);
  aids.modelsAsked = request.models && request.practiceSquares;
  if (aids.modelsAsked) aids.models = kanjiToPractise(exercise.lines());
  sheet.setPracticeAids(&aids);
  // The extra sheets turn each item round by its kind.
  const ExerciseItems items = exerciseItems(exercise.lines());
  sheet.setItems(&items);

  const AnswerOption answers = request.answers;
  entry->questions(sheet);
  entry->frame(sheet);
  if (request.boxNumbers) drawBoxNumbers(sheet, entry->number);
  if (answers == AnswerOption::Print && entry->answerSheet == AnswerSheet::AnswerStrip) drawAnswerStrip(sheet);

  const ExtraSheetProcedures& extra = extraSheetProcedures(entry->band);
  if (request.practiceSquares) {
    beginExtraPage(surface, request);
    extra.practiceSquares(sheet);
    // Models that the columns could not take go on to another sheet of squares.
    while (aids.nextModel > aids.firstModel && aids.nextModel < aids.models.size()) {
      aids.firstModel = aids.nextModel;
      beginExtraPage(surface, request);
      extra.practiceSquares(sheet);
    }
  }
  if (answers == AnswerOption::ReadingTest) {
    beginExtraPage(surface, request);
    extra.readingTest(sheet);
    sheet.size(27);
    printAnswerLines(sheet, readingTestAnswerRoom());
  }
  if (answers == AnswerOption::ReadWrite) {
    beginExtraPage(surface, request);
    extra.readWriteSheet(sheet);
    sheet.size(27);
    printReadWriteEntries(sheet);
  }
  if (answers == AnswerOption::Print && entry->answerSheet == AnswerSheet::AnswerPage) {
    beginExtraPage(surface, request);
    if (request.filledAnswers) {
      // The worksheet's lines once more, from the first.
      ExerciseReader again(exercise);
      Sheet keySheet(surface, request.paper, &again);
      keySheet.setPracticeAids(&aids);
      drawFilledAnswerPage(keySheet, *entry, request);
    } else {
      drawAnswerPage(sheet);
    }
  }
  surface.EndDoc();

  if (answers == AnswerOption::Print && entry->answerSheet == AnswerSheet::AnswerCopy) {
    ExerciseReader again(exercise);
    Sheet copySheet(surface, request.paper, &again);
    drawAnswerCopy(copySheet, *entry);
  }
  surface.EndDoc();
}

}  // namespace

void SelectPrintFont(PrintSurface& surface, const QString& chosenFontName) {
  if (surface.FontName != chosenFontName)
    surface.FontName = QString::fromUtf8(kDefaultPrintFont);
  else
    surface.FontName = chosenFontName;
}

int linesNeeded(const PrintRequest& request) {
  return request.answers == AnswerOption::None ? kHeaderLines + kQuestionCount : kLinesPerSheet;
}

ComposedSheets composeSheets(const Exercise& exercise, const PrintRequest& request) {
  ComposedSheets result;
  if (!exercise.isLoaded()) {
    result.message = QStringLiteral("印刷する漢字データが読み込まれていません。");
    return result;
  }
  // Frames with no text are no use to anyone: without a Japanese font the
  // job stops and says what to install. Any font chosen falls back on the
  // Japanese fonts the default finds, so the default decides.
  if (!canSetJapanese(QString::fromUtf8(kDefaultPrintFont))) {
    result.message = noJapaneseFontMessage();
    return result;
  }
  PrintSurface surface;
  try {
    drawDocuments(exercise, request, surface);
    result.documents = surface.takeDocuments();
    result.findings = sheetFindings(exercise, request, result.documents, surface.takeFindings());
    result.ok = true;
  } catch (const MissingLineError& e) {
    result.missingLine = e.lineNumber();
    result.message = missingLinesMessage(exercise, linesNeeded(request));
  } catch (const std::exception& e) {
    result.message = QString::fromStdString(e.what());
  }
  return result;
}

PrintJobResult printSheets(const Exercise& exercise, const PrintRequest& request, PrintOutput& output) {
  ComposedSheets sheets = composeSheets(exercise, request);
  PrintJobResult result;
  if (!sheets.ok) {
    result.message = sheets.message;
    return result;
  }
  result.ok = output.deliver(sheets.documents, &result.message);
  if (result.ok) result.findings = std::move(sheets.findings);
  return result;
}

}  // namespace quillet
