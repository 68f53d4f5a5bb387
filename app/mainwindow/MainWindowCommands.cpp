// The commands of the main window: shuffle, font, print, exit and help.

#include "app/mainwindow/MainWindow.h"

#include "app/ui/UserMessages.h"
#include "app/browsing/FileList.h"
#include "app/ui/PanelStatusBar.h"
#include "data/Shuffle.h"
#include "print/FontResolver.h"
#include "job/ComposeSheets.h"
#include "job/FindingsToTell.h"
#include "job/PrinterFontChoice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace quillet {
namespace {

constexpr Paper kPapers[] = {Paper::A4, Paper::A5, Paper::B5, Paper::B6};
constexpr AnswerOption kAnswers[] = {AnswerOption::None, AnswerOption::Print,
                                     AnswerOption::ReadingTest, AnswerOption::ReadWrite};

}  // namespace

PrintRequest MainWindow::printRequest() const {
  PrintRequest request;
  request.templateIndex = templates_->currentIndex();
  for (int i = 0; i < 4; ++i) {
    if (paperOptions_[i]->isChecked()) request.paper = kPapers[i];
    if (answerOptions_[i]->isChecked()) request.answers = kAnswers[i];
  }
  if (const std::optional<Paper> large = largePaper()) request.paper = *large;
  request.practiceSquares = practiceSquares_->isChecked();
  request.guideLines = guideLinesAction_->isChecked();
  request.models = modelsAction_->isChecked();
  request.filledAnswers = filledAnswersAction_->isChecked();
  request.boxNumbers = boxNumbersAction_->isChecked();
  request.chosenFontName = chosenFontName_;
  request.printerFont = {surface_.FontName,  surface_.FontSize,      surface_.FontBold,
                         surface_.FontItalic, surface_.FontStrikethru, surface_.FontUnderline,
                         surface_.ForeColor};
  return request;
}

void MainWindow::shuffleCommand() {
  // The set on show is shuffled, not the file read again: what the window
  // shows is what prints. As ever, the shuffle is of the file selected in
  // the list; with none selected (another folder opened) there is nothing to shuffle.
  ShuffleResult result;
  if (files_->selectedFileName().isEmpty())
    result.error = QStringLiteral("データのファイルが選ばれていません。");
  else
    result = shuffleExercise(exercise_, shuffleGenerator());
  if (!result.ok) {
    // The reason (no file selected, too few lines, ...) goes under the message.
    services_.messages->tell(this, QStringLiteral("並べ替えるデータが読み込まれていません。"),
                             MessageIcon::None, QString(), result.error);
    statusBar_->setPanelText(1, QStringLiteral("*.DAT"));
    showFileName(QStringLiteral("*.DAT"));
    return;
  }
  showExercise(result.exercise);
}

void MainWindow::fontCommand() {
  if (!services_.chooseFont) return;
  // The dialog opens at the font that prints now: the last choice, or the
  // installed font that stands in for the default vertical font.
  const QString printedName =
      surface_.FontName.isEmpty() ? QString::fromUtf8(kDefaultPrintFont) : surface_.FontName;
  QFont initial(fallbackFamilies(printedName).value(0, QString::fromLatin1(kDefaultJapaneseFamily)));
  // The dialog lists families under the names the font database gives them
  // (localized ones, such as "IPAゴシック" on a Japanese desktop).
  initial.setFamily(QFontInfo(initial).family());
  if (surface_.FontSize > 0) initial.setPointSizeF(surface_.FontSize);
  initial.setBold(surface_.FontBold);
  initial.setItalic(surface_.FontItalic);
  initial.setStrikeOut(surface_.FontStrikethru);
  initial.setUnderline(surface_.FontUnderline);

  const std::optional<QFont> chosen = services_.chooseFont(this, initial);
  if (!chosen) return;  // cancelled: the printer keeps its font

  // The vertical font of the family, as every job chooses it.
  const QString verticalName = printerFontNameFor(chosen->family());
  surface_.FontName = verticalName;
  surface_.FontSize = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : chosen->pixelSize() * 0.75;
  surface_.FontBold = chosen->bold();
  surface_.FontItalic = chosen->italic();
  surface_.FontStrikethru = chosen->strikeOut();
  surface_.FontUnderline = chosen->underline();
  surface_.ForeColor = kBlack;  // the dialog offers no colour
  chosenFontName_ = verticalName;
}

void MainWindow::printCommand() { printWith({exercise_, printRequest()}); }

bool MainWindow::checkSomethingToPrint(const Exercise& exercise) {
  if (exercise.isLoaded()) return true;
  services_.messages->tell(this, QStringLiteral("印刷する漢字データが読み込まれていません。ファイルの一覧から選んで下さい。"),
                           MessageIcon::None);
  return false;
}

bool MainWindow::confirmFindings(QWidget* parent, const Findings& findings) {
  if (findings.empty()) return true;
  // A finding a repeated document shares is told once.
  const Findings told = findingsToTell(findings);
  const QString question = QStringLiteral("この用紙には %1 件の問題があります。\n%2\n\nこのまま印刷しますか？")
                               .arg(told.size())
                               .arg(findingsSummary(told));
  return services_.messages->ask(parent, question, QStringLiteral("印刷"), MessageIcon::Question);
}

void MainWindow::printWith(const PrintJobInput& job) {
  if (!checkSomethingToPrint(job.exercise)) return;
  if (!services_.printerDialog || !services_.printOutput) {
    services_.messages->tell(this, QStringLiteral("印刷できるプリンターがありません。"), MessageIcon::None);
    return;
  }
  // The dialog comes first and its answer becomes part of the request; a
  // cancel is the user's choice, not a failure.
  // A sheet with findings prints only when the user says so, once, before the dialog.
  if (const ComposedSheets sheets = composeSheets(job.exercise, job.request); sheets.ok && !confirmFindings(this, sheets.findings))
    return;
  PrintRequest request = job.request;
  if (!services_.printerDialog->exec(&request.copies, &request.orientation)) return;
  const PrintJobResult result = printSheets(job.exercise, request, *services_.printOutput);
  if (!result.ok) services_.messages->tell(this, result.message, MessageIcon::None);
}

void MainWindow::exitCommand() {
  if (services_.messages->ask(this, QStringLiteral("終了しますか？"), QStringLiteral("終了"),
                              MessageIcon::Question))
    services_.endProgram();
}

void MainWindow::helpCommand() {
  if (services_.showHelp) services_.showHelp(this, helpFileName_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // The close box ends the program without asking. A close from the
  // program itself (the data editor's return) only closes the window.
  if (event->spontaneous()) services_.endProgram();
}

}  // namespace quillet
