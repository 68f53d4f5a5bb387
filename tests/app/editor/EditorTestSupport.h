#pragma once
// The data editor opened in a folder of its own, with recording message
// boxes, and helpers to read its controls.

#include "app/MainWindowTestSupport.h"

#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/editor/EditorWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace quillet::test {

struct EditorFixture {
  EditorFixture() : previousFolder(QDir::currentPath()) {
    ensureWidgetApplication();
    QDir::setCurrent(dir.path());
    editor = std::make_unique<EditorWindow>(messages);
  }
  ~EditorFixture() {
    editor.reset();
    QDir::setCurrent(previousFolder);
  }
  EditorFixture(const EditorFixture&) = delete;
  EditorFixture& operator=(const EditorFixture&) = delete;

  template <typename W = QWidget>
  W* control(const char* name) const {
    return editor->findChild<W*>(QString::fromLatin1(name));
  }
  QPlainTextEdit* editBox() const { return control<QPlainTextEdit>("Text2"); }
  QLineEdit* nameBox() const { return control<QLineEdit>("Text1"); }
  FileList* files() const { return control<FileList>("File1"); }
  QString path(const QString& name) const { return dir.filePath(name); }
  // Selects a file as the user would, after listing the folder again (the
  // list would notice a new file only a moment later).
  bool selectFile(const QString& name) const {
    files()->refresh();
    return files()->selectFile(name);
  }

  QTemporaryDir dir;
  QString previousFolder;
  RecordingMessages messages;
  std::unique_ptr<EditorWindow> editor;
};

// Runs each step on the next editor window that opens, one step per window.
class EditorDriver {
 public:
  explicit EditorDriver(std::vector<std::function<void(EditorWindow&)>> steps) : steps_(std::move(steps)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
    poll_.start(10);
  }
  int windowsSeen() const { return seen_; }

 private:
  void check() {
    auto* editor = qobject_cast<EditorWindow*>(QApplication::activeModalWidget());
    if (!editor || editor == last_) return;
    last_ = editor;
    if (seen_ < int(steps_.size())) steps_[size_t(seen_)](*editor);
    else editor->close();  // more windows than steps: end the test's session
    ++seen_;
  }

  std::vector<std::function<void(EditorWindow&)>> steps_;
  QTimer poll_;
  QPointer<EditorWindow> last_;
  int seen_ = 0;
};

}  // namespace quillet::test
