// The window load, and the load of a data file selected in the file list.

#include "app/mainwindow/MainWindow.h"

#include "app/SingleInstance.h"
#include "app/ui/UserMessages.h"
#include "app/browsing/BrowsingLists.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PanelStatusBar.h"
#include "data/DataLoad.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/TermTestPlan.h"
#include "job/TemplateCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace quillet {
bool MainWindow::load() {
  if (services_.closeSplash) services_.closeSplash();

  if (services_.instance && !services_.instance->acquire()) {
    services_.messages->tell(isVisible() ? this : nullptr, QStringLiteral("すでに実行されています。"),
                             MessageIcon::None);
    return false;
  }

  statusBar_->setPanelText(2, defaultPrinterText());
  templates_->clear();
  templates_->addItems(templateNames());
  templates_->setCurrentIndex(0);
  helpFileName_ = QStringLiteral("quillet.chm");
  resetControls();
  return true;
}

void MainWindow::resetControls() {
  paperOptions_[0]->setChecked(true);
  answerOptions_[0]->setChecked(true);
  practiceSquares_->setChecked(false);
  showFileName(QStringLiteral("*.DAT"));
  dataText_->clear();
  statusBar_->setPanelText(1, QString());
  exercise_ = Exercise();
  browsing_->onUnusableDrive = [this](const QString& rootPath) {
    services_.messages->tell(this, QStringLiteral("「%1」を開けません。").arg(rootPath),
                             MessageIcon::Warning);
  };
  browsing_->start(QDir::currentPath());
}

QString MainWindow::defaultPrinterText() const {
  const QString name = services_.defaultPrinterName ? services_.defaultPrinterName() : QString();
  return QStringLiteral("通常使うプリンタ ： ") +
         (name.isEmpty() ? QStringLiteral("設定されていません") : name);
}

void MainWindow::loadSelectedFile(const QString& fileName) {
  // A term test's plan is no set: it opens the term-test dialog.
  if (isTermTestPlanFile(fileName)) {
    openTermTestPlan(fullPath(folders_->path(), fileName), this, *services_.messages, setMakingHooks());
    return;
  }
  const LoadResult result = loadDataFile(folders_->path(), fileName);
  if (!result.ok) {
    // Nothing on the display claims the failed file: the status bar, the
    // name box and the text box stay as they were, and the file list lets
    // go of it, so that it can be selected again once it is mended.
    files_->clearSelectedFile();
    services_.messages->tell(this, QStringLiteral("漢字データ「%1」を読み込めませんでした。").arg(displayFileName(fileName)),
                             MessageIcon::Warning, QString(), result.error);
    return;
  }
  showExercise(result.exercise);
  // The load stands; the message only points at what will print as "〓".
  if (!result.warning.isEmpty())
    services_.messages->tell(this, result.warning, MessageIcon::Warning);
}

}  // namespace quillet

namespace quillet {

void MainWindow::showFileName(const QString& name) {
  nameBox_->setText(name);
  // A name longer than the box shows its beginning.
  nameBox_->setCursorPosition(0);
}

void MainWindow::showExercise(const Exercise& exercise) {
  exercise_ = exercise;
  statusBar_->setPanelText(1, displayFileName(exercise.path()));
  showFileName(exercise.displayName());
  showDataText(exercise.displayText());
}

void MainWindow::showDataText(const QString& displayText) {
  // The text box holds lines; the data's CR LF ends become its line breaks.
  QString text = displayText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  dataText_->setPlainText(text);
}

}  // namespace quillet
