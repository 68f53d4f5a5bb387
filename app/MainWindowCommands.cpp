// The commands of the main window: shuffle, font, print, exit and help.

#include "app/MainWindow.h"

#include "app/ui/UserMessages.h"
#include "app/widgets/FileList.h"
#include "app/widgets/FolderTree.h"
#include "app/widgets/PanelStatusBar.h"
#include "data/Shuffle.h"
#include "print/FontResolver.h"
#include "job/PrintJob.h"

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

PrintSettings MainWindow::printSettings() const {
  PrintSettings settings;
  settings.templateIndex = templates_->currentIndex();
  for (int i = 0; i < 4; ++i) {
    if (paperOptions_[i]->isChecked()) settings.paper = kPapers[i];
    if (answerOptions_[i]->isChecked()) settings.answers = kAnswers[i];
  }
  settings.practiceSquares = practiceSquares_->isChecked();
  settings.guideLines = guideLinesAction_->isChecked();
  settings.models = modelsAction_->isChecked();
  settings.dataFolder = folders_->path();
  settings.chosenFontName = chosenFontName_;
  return settings;
}

void MainWindow::shuffleCommand() {
  const QString fileName = files_->selectedFileName();
  const ShuffleResult result = shuffleDataFile(folders_->path(), fileName, shuffleGenerator());
  if (!result.ok) {
    // The reason (no file selected, too few lines, ...) goes under the message.
    services_.messages->tell(this, QStringLiteral("並べ替えるデータが読み込まれていません。"),
                             MessageIcon::None, QString(), result.error);
    statusBar_->setPanelText(1, QStringLiteral("*.DAT"));
    showFileName(QStringLiteral("*.DAT"));
    return;
  }
  showFileName(fileName);
  showDataText(result.displayText);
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

  // Printed sheets are set in a vertical font, whose name is the family's
  // with "@" in front; the print job keeps the font while the printer
  // reports this same name.
  const QString family = chosen->family();
  const QString verticalName =
      family.startsWith(QLatin1Char('@')) ? family : QStringLiteral("@") + family;
  surface_.FontName = verticalName;
  surface_.FontSize = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : chosen->pixelSize() * 0.75;
  surface_.FontBold = chosen->bold();
  surface_.FontItalic = chosen->italic();
  surface_.FontStrikethru = chosen->strikeOut();
  surface_.FontUnderline = chosen->underline();
  surface_.ForeColor = kBlack;  // the dialog offers no colour
  chosenFontName_ = verticalName;
}

void MainWindow::printCommand() { printWith(printSettings()); }

void MainWindow::printWith(const PrintSettings& settings) {
  if (!services_.printerDialog || !services_.printOutput) {
    services_.messages->tell(this, printJobFailedMessage(), MessageIcon::None);
    return;
  }
  const PrintJobResult result =
      RunPrintJob(settings, surface_, *services_.printerDialog, *services_.printOutput);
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
