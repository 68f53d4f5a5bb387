#pragma once
// A main window with recording stand-ins for the message boxes, the printer
// dialog, the printer and the font dialog, opened in a folder of its own.

#include "app/mainwindow/MainWindow.h"
#include "app/ui/UserMessages.h"
#include "print/PrintOutput.h"

#include <QFont>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace quillet::test {

// A QApplication for widget tests (created once, kept until the end).
void ensureWidgetApplication();

struct ShownMessage {
  QString text;
  MessageIcon icon;
  QString title;
  QString detail;
  bool question;
};

// Records every message and answers every question with `answer`.
class RecordingMessages : public UserMessages {
 public:
  void tell(QWidget*, const QString& text, MessageIcon icon, const QString& title,
            const QString& detail) override {
    shown.push_back({text, icon, title, detail, false});
  }
  bool ask(QWidget*, const QString& text, const QString& title, MessageIcon icon) override {
    shown.push_back({text, icon, title, QString(), true});
    return answer;
  }
  std::vector<ShownMessage> shown;
  bool answer = false;
};

// The window and everything it was given, in a fresh current folder.
struct WindowFixture {
  WindowFixture();
  ~WindowFixture();

  // Writes name in the current folder.
  QString writeDataFile(const QString& name, const QByteArray& bytes) const;
  QString folder() const { return dir.path(); }

  QTemporaryDir dir;
  QString previousFolder;
  RecordingMessages messages;
  FixedPrinterDialog printerDialog;
  RecordingOutput output;
  std::optional<QFont> fontToChoose;  // nothing: the font dialog is cancelled
  int fontDialogs = 0;
  QStringList helpFiles;
  QString pdfPathToChoose;  // empty: the PDF file dialog is cancelled
  QStringList pdfPathsOffered;
  int programEnds = 0;
  std::unique_ptr<MainWindow> window;
};

// The drawing operations of documents as text, for comparing whole jobs.
QString describeDocuments(const std::vector<Document>& documents);

}  // namespace quillet::test
