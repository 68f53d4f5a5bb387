#pragma once
// A file list: the files of one folder whose names match a pattern such as
// "*.dat;*.txt" (letter case ignored), sorted by name. Selecting a file with
// the mouse or the arrow keys reports it at once. Ctrl and Shift with a
// click select several (for a term test); the one clicked is reported as ever.

#include <QListView>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QStringListModel;
class QTimer;

namespace quillet {

// The names of the plain files in folder that match one of the
// semicolon-separated patterns, letter case ignored, sorted by name (letter
// case ignored first, then exact). Hidden files are left out.
QStringList matchingFileNames(const QString& folder, const QString& patterns);

class FileList : public QListView {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  void setPattern(const QString& patterns);
  QString pattern() const { return pattern_; }

  // Lists folder; the selection is cleared.
  void setPath(const QString& folder);
  QString path() const { return path_; }

  QStringList fileNames() const;
  // The selected name (the current one when several are selected), or empty
  // when nothing is selected.
  QString selectedFileName() const;
  // Every selected name, in the list's order.
  QStringList selectedFileNames() const;
  // Selects name as the user would; false when the list has no such file.
  bool selectFile(const QString& name);
  // Clears the selection without reporting it, so that the same file can be
  // selected again (after a failed load, for instance).
  void clearSelectedFile();

  // Lists the folder again. The selected file stays selected when it still
  // exists; this is not reported as a new selection.
  void refresh();

 Q_SIGNALS:
  void fileSelected(const QString& name);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void relist(bool keepSelection);
  void watch(const QString& folder);

  QStringListModel* model_;
  QFileSystemWatcher* watcher_;
  QTimer* refreshTimer_;
  QString pattern_;
  QString path_;
  bool quiet_ = false;  // set while the list changes the selection itself
};

}  // namespace quillet
