#pragma once
// The print preview: the documents the print button would produce now, run
// through the same print job and shown page by page, with the page count,
// the paper and texts that run off the paper in its status line, and
// buttons to print, to save as PDF and to close. Not modal: it stays open
// beside the main window and follows its settings.

#include "app/preview/PreviewJob.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace quillet {

class PageView;

struct PreviewSource {
  // The set and the request a job started now would run on; nothing, with
  // the reason, when there is nothing to run the job on.
  std::function<std::optional<PrintJobInput>(QString* problem)> job;
  // A note after the page count (the unlearned kanji of the set); may be unset.
  std::function<QString()> note;
};

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewWindow(PreviewSource source, QWidget* parent = nullptr);

  void setSource(PreviewSource source);
  // Runs the job again now and shows its pages.
  void refresh();
  // Runs it once the events of the moment have been handled, so that a
  // change that moves several controls runs it once.
  void scheduleRefresh();

  PageView* pageView() const { return view_; }
  QString statusText() const;
  QString pageText() const;

 Q_SIGNALS:
  // The buttons, with the set and request of the pages on show.
  void printRequested(const PrintJobInput& job);
  void savePdfRequested(const PrintJobInput& job);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void showPageText();
  void showZoom();

  PreviewSource source_;
  std::optional<PrintJobInput> shown_;
  bool refreshPending_ = false;
  PageView* view_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QToolButton* twoUp_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* savePdf_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace quillet
