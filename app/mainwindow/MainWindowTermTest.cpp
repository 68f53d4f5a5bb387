// The term test of the main window: the sets selected in the file list go
// to the term-test dialog, a plan in the list opens it, and its sheets print
// through the window's printer dialog and printer.

#include "app/mainwindow/MainWindow.h"

#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/grade/GradeChoice.h"
#include "app/ui/UserMessages.h"
#include "data/FilePaths.h"

namespace quillet {

SetMakingHooks MainWindow::setMakingHooks() {
  SetMakingHooks hooks;
  hooks.folder = [this] { return folders_->path(); };
  hooks.loadedSet = [this] { return exercise_.isLoaded() ? exercise_.path() : QString(); };
  hooks.grade = [this] { return GradeChoice::of(this)->grade(); };
  hooks.showNewFile = [this](const QString& fileName) {
    files_->refresh();
    files_->selectFile(fileName);  // loads it, as a click would
    previewCommand();
  };
  hooks.selectedSets = [this] {
    QStringList paths;
    for (const QString& name : files_->selectedFileNames()) paths << fullPath(folders_->path(), name);
    return paths;
  };
  hooks.termTest.printRequest = [this] { return printRequest(); };
  hooks.termTest.print = [this](QWidget* parent, const ComposedSheets& sheets) { printTermTest(parent, sheets); };
  hooks.termTest.choosePdfPath = services_.choosePdfPath;
  hooks.termTest.choosePlanPath = services_.choosePlanPath;
  return hooks;
}

void MainWindow::printTermTest(QWidget* parent, const ComposedSheets& sheets) {
  if (!services_.printerDialog || !services_.printOutput) {
    services_.messages->tell(parent, QStringLiteral("印刷できるプリンターがありません。"), MessageIcon::None);
    return;
  }
  if (!confirmFindings(parent, sheets.findings)) return;
  int copies = 1, orientation = 1;
  if (!services_.printerDialog->exec(&copies, &orientation)) return;
  std::vector<Document> documents = sheets.documents;
  for (Document& document : documents) {
    document.copies = copies;
    document.orientation = orientation;
  }
  QString error;
  if (!services_.printOutput->deliver(documents, &error)) services_.messages->tell(parent, error, MessageIcon::None);
}

}  // namespace quillet
