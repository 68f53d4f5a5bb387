#pragma once
// ﾌｧｲﾙ → まとめテストを作る: a term test (まとめテスト) from the sets selected
// in the file list, or from a plan (*.qtest) opened from it. The teacher
// sets the title, the order, the variants and the pass mark, sees the
// sheets, and saves them as a PDF, prints them or keeps the plan.

#include "data/TermTestPlan.h"
#include "job/ComposeTermTest.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace quillet {

class PageView;
class UserMessages;

struct TermTestHooks {
  // The window's font and printer as a request; the dialog chooses the paper.
  std::function<PrintRequest()> printRequest;
  // The printer dialog and the printer, for the composed sheets.
  std::function<void(QWidget* parent, const ComposedSheets& sheets)> print;
  // A file dialog: the chosen path, or empty when cancelled.
  std::function<QString(QWidget* parent, const QString& suggestedPath)> choosePdfPath;
  std::function<QString(QWidget* parent, const QString& suggestedPath)> choosePlanPath;
};

class TermTestDialog : public QDialog {
  Q_OBJECT

 public:
  // setPaths: the sets chosen in the file list, full paths, in order.
  TermTestDialog(const QString& folder, const QStringList& setPaths, UserMessages& messages, TermTestHooks hooks,
                 QWidget* parent = nullptr);

  // Fills the dialog from a plan file; false after telling the user why.
  bool openPlan(const QString& path);
  // The plan the dialog shows now.
  TermTestPlan plan() const;
  // The test the dialog shows now, composed.
  ComposedSheets compose() const;
  // Composes again and shows the pages (or what is wrong) in the preview.
  void refreshPreview();
  PageView* preview() const { return preview_; }

  bool savePdf(const QString& path);
  bool savePlan(const QString& path);

 private:
  void setPlan(const TermTestPlan& plan);
  TermTestRequest request() const;
  QString suggestedPath(const char* suffix) const;

  QString folder_;
  UserMessages& messages_;
  TermTestHooks hooks_;
  QString planPath_;
  QLineEdit* title_ = nullptr;
  QPlainTextEdit* sets_ = nullptr;
  QComboBox* order_ = nullptr;
  QSpinBox* seed_ = nullptr;
  QSpinBox* variants_ = nullptr;
  QCheckBox* passOn_ = nullptr;
  QSpinBox* pass_ = nullptr;
  QComboBox* paper_ = nullptr;
  PageView* preview_ = nullptr;
};

}  // namespace quillet
