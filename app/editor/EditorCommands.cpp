// The data editor's commands: load, shuffle, save, delete and return.

#include "app/editor/EditorWindow.h"

#include "app/editor/SetLineNames.h"
#include "app/ui/UserMessages.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "data/DataDelete.h"
#include "data/DataLoad.h"
#include "data/DataSave.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/Shuffle.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quillet {

void EditorWindow::loadFile(const QString& fileName) {
  const LoadResult result = loadDataFile(dataFolder(), fileName);
  if (!result.ok) {
    // The boxes keep what they held, so a later save cannot write the old
    // text under the new name.
    messages_.tell(this, QStringLiteral("漢字データ「%1」を読み込めませんでした。").arg(displayFileName(fileName)),
                   MessageIcon::Warning, QString(), result.error);
    return;
  }
  showFileName(result.fileName);
  showText(result.displayText);
  textEncoding_ = result.encoding;
  loadedPath_ = result.fullPath;
  if (!result.warning.isEmpty()) messages_.tell(this, result.warning, MessageIcon::Warning);
}

void EditorWindow::shuffleCommand() {
  const QString fileName = files_->selectedFileName();
  const ShuffleResult result = shuffleDataFile(dataFolder(), fileName, shuffleGenerator());
  if (!result.ok) {
    // The editor's message has no final "。"; nothing in the window changes.
    messages_.tell(this, QStringLiteral("並べ替えるデータが読み込まれていません"), MessageIcon::None,
                   QString(), result.error);
    return;
  }
  showFileName(fileName);
  showText(result.displayText);
  textEncoding_ = result.encoding;
  loadedPath_ = fullPath(dataFolder(), fileName);
}

void EditorWindow::saveCommand() {
  const QString folder = dataFolder();
  const QString fileName = typedFileName();
  // A set that is not 23 lines prints wrong: the teacher hears which lines
  // before the usual question.
  if (const QString problem = setShapeProblem(editBox_->toPlainText()); !problem.isEmpty())
    if (!messages_.ask(this, problem + QStringLiteral("このまま保存しますか？"), QString(), MessageIcon::Warning)) return;
  if (!messages_.ask(this, QStringLiteral("データを保存しますか？"), QString(), MessageIcon::None)) return;
  // Another set under the typed name is replaced only when the teacher says so.
  const QString target = fullPath(folder, fileName);
  // (A text that cannot be saved at all is said so first, without it.)
  const bool otherSet = editorTextBytes(editBox_->toPlainText(), nullptr, textEncoding_) &&
                        dataSaveTarget(folder, fileName).verdict == SetOutputVerdict::Taken &&
                        !(QFileInfo(target).absoluteFilePath() == QFileInfo(loadedPath_).absoluteFilePath() &&
                          !QFileInfo(target).isSymLink());
  if (otherSet && !messages_.ask(this,
                                 QStringLiteral("「%1」はもうあります。置き換えますか？").arg(displayFileName(fileName)),
                                 QString(), MessageIcon::Warning))
    return;
  const SaveResult result = saveDataFile(folder, fileName, editBox_->toPlainText(), textEncoding_);
  switch (result.status) {
    case SaveStatus::Saved:
      done(Reopen);
      return;
    case SaveStatus::Unencodable:
      messages_.tell(this, result.error, MessageIcon::None);
      return;
    case SaveStatus::WriteFailed:
      messages_.tell(this, QStringLiteral("パスが見つからないか、保存するファイル名が正しくありません"),
                     MessageIcon::None, QString(), result.error);
      return;
  }
}

void EditorWindow::deleteCommand() {
  const QString folder = dataFolder();
  const QString fileName = typedFileName();
  if (!messages_.ask(this, QStringLiteral("データを削除していいですか？"), QString(), MessageIcon::None)) return;
  QString error;
  if (!deleteDataFile(folder, fileName, &error)) {
    messages_.tell(this, QStringLiteral("パスが見つからないか、削除するファイル名が正しくありません"),
                   MessageIcon::None, QString(), error);
    return;
  }
  done(Reopen);
}

void EditorWindow::returnCommand() { done(ReturnToMain); }

void EditorWindow::showFileName(const QString& fileName) {
  shownFileName_ = fileName;
  nameBox_->setText(displayFileName(fileName));
}

QString EditorWindow::typedFileName() const {
  // The name box shows a Shift_JIS name decoded; while it still shows that
  // name, the commands act on the file itself, by its own bytes.
  const QString typed = nameBox_->text();
  return typed == displayFileName(shownFileName_) ? shownFileName_ : typed;
}

}  // namespace quillet
