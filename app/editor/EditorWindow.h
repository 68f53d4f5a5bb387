#pragma once
// The data editor "hensyuu": its own drive, folder and file lists, a name
// box and a free text box for the 23 lines of an exercise file, and the
// commands that load, shuffle, save and delete one.

#include "app/editor/MarkupCommands.h"
#include "data/TextEncoding.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillet {

class BrowsingLists;
class DriveList;
class FileList;
class FolderTree;
class PictureButton;
class UserMessages;

class EditorWindow : public QDialog {
  Q_OBJECT

 public:
  // How the window ended, as exec() returns it. A save or a delete closes
  // it to be opened again at once in its starting state.
  enum Outcome {
    ClosedByCloseBox = QDialog::Rejected,
    Reopen = 2,
    ReturnToMain = 3,
  };

  explicit EditorWindow(UserMessages& messages, QWidget* parent = nullptr);
  ~EditorWindow() override;

  // The commands, as the file list and the buttons start them.
  void loadFile(const QString& fileName);
  void shuffleCommand();
  void saveCommand();
  void deleteCommand();
  void returnCommand();

  // The editor's data folder: the path its folder list shows now.
  QString dataFolder() const;

  // How the ruby command asks for a reading (a dialog unless a test says otherwise).
  void setReadingPrompt(ReadingPrompt prompt) { readingPrompt_ = std::move(prompt); }

 Q_SIGNALS:
  // The preview command (F5, or the text box's context menu): the text as
  // it stands, unsaved, and the file it would be saved as.
  void previewRequested(const QString& text, const QString& dataFilePath);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildLoadArea();
  void buildEditArea();
  void buildTextBox();
  void buildPreviewCommand();
  void showText(const QString& displayText);
  // The name box holds a loaded file's name as the user knows it...
  void showFileName(const QString& fileName);
  // ...and the commands get back the file's real name while it is unchanged.
  QString typedFileName() const;

  UserMessages& messages_;
  DriveList* drives_ = nullptr;      // Drive1
  FolderTree* folders_ = nullptr;    // Dir1
  FileList* files_ = nullptr;        // File1
  BrowsingLists* browsing_ = nullptr;
  QLineEdit* nameBox_ = nullptr;     // Text1
  QPlainTextEdit* editBox_ = nullptr;  // Text2
  PictureButton* shuffleButton_ = nullptr;  // Command1
  PictureButton* saveButton_ = nullptr;     // Command3
  PictureButton* deleteButton_ = nullptr;   // sakujyo
  QPushButton* returnButton_ = nullptr;     // Command2
  // The encoding of the file whose text the box holds, so a save writes it
  // back the way it was read; text typed from scratch is saved as code page 932.
  TextEncoding textEncoding_ = TextEncoding::Cp932;
  QString shownFileName_;  // the loaded file's name, its bytes kept (see data/FileNameBytes.h)
  QString loadedPath_;     // the loaded file's full path: saving over it asks nothing more
  ReadingPrompt readingPrompt_ = askReadingInDialog;
};

}  // namespace quillet
