// The print preview and Save as PDF of the main window, and the changes of
// settings that the open preview follows.

#include "app/mainwindow/MainWindow.h"

#include "app/grade/GradeChoice.h"
#include "app/grade/GradeMarks.h"
#include "app/ui/UserMessages.h"
#include "app/preview/PdfSave.h"
#include "print/PngOutput.h"
#include "app/preview/PreviewWindow.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PanelStatusBar.h"
#include "app/ui/PictureButton.h"
#include "data/DataSave.h"
#include "data/FileNameBytes.h"
#include "job/ComposeSheets.h"
#include "print/PdfOutput.h"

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
  // (a cancelled dialog only reruns a job that comes out the same); the
  // options of the ｵﾌﾟｼｮﾝ menu as their items.
  const auto changed = [this] { Q_EMIT printSettingsChanged(); };
  connect(templates_, &QComboBox::currentIndexChanged, this, changed);
  connect(practiceSquares_, &QCheckBox::toggled, this, changed);
  for (QRadioButton* button : paperOptions_) connect(button, &QRadioButton::toggled, this, changed);
  for (QRadioButton* button : answerOptions_) connect(button, &QRadioButton::toggled, this, changed);
  connect(dataText_, &QPlainTextEdit::textChanged, this, changed);
  connect(fontButton_, &QAbstractButton::clicked, this, changed);
  connect(fontAction_, &QAction::triggered, this, changed);
  connect(toolbarButtons_[1], &QAction::triggered, this, changed);
  connect(guideLinesAction_, &QAction::toggled, this, changed);
  connect(modelsAction_, &QAction::toggled, this, changed);
  connect(GradeChoice::of(this), &GradeChoice::gradeChanged, this, changed);
  connect(filledAnswersAction_, &QAction::toggled, this, changed);
  connect(boxNumbersAction_, &QAction::toggled, this, changed);
}

void MainWindow::previewCommand() {
  if (!preview_) {
    PreviewSource source;
    source.job = [this](QString* problem) -> std::optional<PrintJobInput> {
      if (!exercise_.isLoaded()) {
        *problem = QStringLiteral("印刷する漢字データが読み込まれていません。");
        return std::nullopt;
      }
      return PrintJobInput{exercise_, printRequest()};
    };
    source.note = [this] { return unlearnedKanjiNote(dataText_->toPlainText(), GradeChoice::of(this)->grade()); };
    preview_ = new PreviewWindow(std::move(source), this);
    connect(this, &MainWindow::printSettingsChanged, preview_, &PreviewWindow::scheduleRefresh);
    connect(preview_, &PreviewWindow::printRequested, this, &MainWindow::printWith);
    connect(preview_, &PreviewWindow::savePdfRequested, this,
            [this](const PrintJobInput& job) { savePdf(job, suggestedPdfPathForData()); });
  }
  preview_->refresh();
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

PreviewWindow* MainWindow::previewWindow() const { return preview_; }
PreviewWindow* MainWindow::editorPreviewWindow() const { return editorPreview_; }

void MainWindow::savePdfCommand() { savePdf({exercise_, printRequest()}, suggestedPdfPathForData()); }

QString MainWindow::suggestedPdfPathForData() const {
  // Beside the loaded file, whose path keeps its bytes (a folder named in
  // Shift_JIS included); the folder on show when nothing is loaded.
  return suggestedPdfPath(exercise_.path(), folders_->path());
}

void MainWindow::savePdf(const PrintJobInput& job, const QString& suggestedPath) {
  if (!checkSomethingToPrint(job.exercise)) return;
  if (!services_.choosePdfPath) return;
  const QString path = services_.choosePdfPath(this, suggestedPath);
  if (path.isEmpty()) return;  // cancelled
  // The sheets of the print button without its dialog: a saved PDF is what
  // the preview shows.
  const ComposedSheets sheets = composeSheets(job.exercise, job.request);
  if (!sheets.ok) {
    services_.messages->tell(this, sheets.message, MessageIcon::None);
    return;
  }
  QString error;
  if (savesPngPages(path)) {
    // Each page an image turned as it is read, beside the name chosen.
    PngFileOutput pages(path, kDefaultPngDpi, false);
    if (!pages.deliver(sheets.documents, &error))
      services_.messages->tell(this, QStringLiteral("画像「%1」を保存できませんでした。").arg(displayFileName(QFileInfo(path).fileName())),
                               MessageIcon::Warning, QString(), error);
    return;
  }
  SinglePdfFileOutput output(path);
  if (!output.deliver(sheets.documents, &error))
    services_.messages->tell(this, QStringLiteral("PDF「%1」を保存できませんでした。").arg(displayFileName(QFileInfo(path).fileName())),
                             MessageIcon::Warning, QString(), error);
}

void MainWindow::previewEditorText(QWidget* editor, const QString& text, const QString& dataFilePath) {
  // The text goes to the job as a set in memory: nothing is written,
  // neither the data file nor "quil.da1".
  PreviewSource source;
  source.job = [this, text, dataFilePath](QString* problem) -> std::optional<PrintJobInput> {
    UnencodableCharacter unencodable;
    const std::optional<QByteArray> bytes = editorTextBytes(text, &unencodable);
    if (!bytes) {
      if (problem) *problem = unencodableCharacterMessage(unencodable);
      return std::nullopt;
    }
    return PrintJobInput{Exercise::fromBytes(*bytes, dataFilePath), printRequest()};
  };
  source.note = [this, text] { return unlearnedKanjiNote(text, GradeChoice::of(this)->grade()); };
  if (editorPreview_ && editorPreview_->parentWidget() == editor) {
    editorPreview_->setSource(std::move(source));
  } else {
    // Owned by the editor, which is modal: a window of its own stays usable
    // beside it, and goes when the editor goes.
    editorPreview_ = new PreviewWindow(std::move(source), editor);
    connect(editorPreview_, &PreviewWindow::printRequested, this, &MainWindow::printWith);
    connect(editorPreview_, &PreviewWindow::savePdfRequested, this,
            [this, dataFilePath](const PrintJobInput& job) {
              savePdf(job, suggestedPdfPath(dataFilePath, folders_->path()));
            });
    editorPreview_->refresh();
  }
  editorPreview_->show();
  editorPreview_->raise();
  editorPreview_->activateWindow();
}

}  // namespace quillet
