// The print preview and Save as PDF of the main window, and the changes of
// settings that the open preview follows.

#include "app/MainWindow.h"

#include "app/grade/GradeChoice.h"
#include "app/grade/GradeMarks.h"
#include "app/ui/UserMessages.h"
#include "app/preview/PdfSave.h"
#include "app/preview/PreviewWindow.h"
#include "app/widgets/FolderTree.h"
#include "app/widgets/PanelStatusBar.h"
#include "app/widgets/PictureButton.h"
#include "data/DataSave.h"
#include "job/PrintJob.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>

namespace quillet {

void MainWindow::connectPreviewCommands() {
  connect(previewAction_, &QAction::triggered, this, [this] { previewCommand(); });
  connect(savePdfAction_, &QAction::triggered, this, [this] { savePdfCommand(); });

  // Everything the print job reads. A load and a shuffle show up as a new
  // data text; the font command as the font controls having been used
  // (a cancelled dialog only reruns a job that comes out the same).
  const auto changed = [this] { Q_EMIT printSettingsChanged(); };
  connect(templates_, &QComboBox::currentIndexChanged, this, changed);
  connect(practiceSquares_, &QCheckBox::toggled, this, changed);
  for (QRadioButton* button : paperOptions_) connect(button, &QRadioButton::toggled, this, changed);
  for (QRadioButton* button : answerOptions_) connect(button, &QRadioButton::toggled, this, changed);
  connect(folders_, &FolderTree::pathChanged, this, changed);
  connect(dataText_, &QPlainTextEdit::textChanged, this, changed);
  connect(fontButton_, &QAbstractButton::clicked, this, changed);
  connect(fontAction_, &QAction::triggered, this, changed);
  connect(toolbarButtons_[1], &QAction::triggered, this, changed);
  connect(GradeChoice::of(this), &GradeChoice::gradeChanged, this, changed);
}

void MainWindow::previewCommand() {
  if (!preview_) {
    PreviewSource source;
    source.settings = [this](QString*) -> std::optional<PrintSettings> { return printSettings(); };
    source.printer = [this] { return surface_; };
    source.note = [this] { return unlearnedKanjiNote(dataText_->toPlainText(), GradeChoice::of(this)->grade()); };
    preview_ = new PreviewWindow(std::move(source), this);
    connect(this, &MainWindow::printSettingsChanged, preview_, &PreviewWindow::scheduleRefresh);
    connect(preview_, &PreviewWindow::printRequested, this, &MainWindow::printWith);
    connect(preview_, &PreviewWindow::savePdfRequested, this,
            [this](const PrintSettings& settings) { savePdf(settings, suggestedPdfPathForData()); });
  }
  preview_->refresh();
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

PreviewWindow* MainWindow::previewWindow() const { return preview_; }
PreviewWindow* MainWindow::editorPreviewWindow() const { return editorPreview_; }

void MainWindow::savePdfCommand() { savePdf(printSettings(), suggestedPdfPathForData()); }

QString MainWindow::suggestedPdfPathForData() const {
  // Panel 1 holds the loaded file's full path (or "*.DAT" after a failed shuffle).
  return suggestedPdfPath(statusBar_->panelText(1), folders_->path());
}

void MainWindow::savePdf(const PrintSettings& settings, const QString& suggestedPath) {
  if (!services_.choosePdfPath) return;
  const QString path = services_.choosePdfPath(this, suggestedPath);
  if (path.isEmpty()) return;  // cancelled
  // The job of the print button without its dialog, on a copy of the
  // printer: a saved PDF is what the preview shows.
  PrintSurface printer = surface_;
  FixedPrinterDialog dialog;
  SinglePdfFileOutput output(path);
  const PrintJobResult result = RunPrintJob(settings, printer, dialog, output);
  if (result.ok) return;
  if (output.reachedOutput())
    services_.messages->tell(this, QStringLiteral("PDF「%1」を保存できませんでした。").arg(QFileInfo(path).fileName()),
                             MessageIcon::Warning, QString(), result.detail);
  else
    services_.messages->tell(this, result.message, MessageIcon::None, QString(), result.detail);
}

void MainWindow::previewEditorText(QWidget* editor, const QString& text, const QString& dataFilePath) {
  // The text goes to the job as an in-memory working copy: nothing is
  // written, neither the data file nor "quil.da1".
  PreviewSource source;
  source.settings = [this, text](QString* problem) -> std::optional<PrintSettings> {
    UnencodableCharacter unencodable;
    const std::optional<QByteArray> bytes = editorTextBytes(text, &unencodable);
    if (!bytes) {
      if (problem) *problem = unencodableCharacterMessage(unencodable);
      return std::nullopt;
    }
    PrintSettings settings = printSettings();
    settings.workingCopy = *bytes;
    return settings;
  };
  source.printer = [this] { return surface_; };
  source.note = [this, text] { return unlearnedKanjiNote(text, GradeChoice::of(this)->grade()); };
  if (editorPreview_ && editorPreview_->parentWidget() == editor) {
    editorPreview_->setSource(std::move(source));
  } else {
    // Owned by the editor, which is modal: a window of its own stays usable
    // beside it, and goes when the editor goes.
    editorPreview_ = new PreviewWindow(std::move(source), editor);
    connect(editorPreview_, &PreviewWindow::printRequested, this, &MainWindow::printWith);
    connect(editorPreview_, &PreviewWindow::savePdfRequested, this,
            [this, dataFilePath](const PrintSettings& settings) {
              savePdf(settings, suggestedPdfPath(dataFilePath, printSettings().dataFolder));
            });
    editorPreview_->refresh();
  }
  editorPreview_->show();
  editorPreview_->raise();
  editorPreview_->activateWindow();
}

}  // namespace quillet
