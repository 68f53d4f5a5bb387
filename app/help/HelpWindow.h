#pragma once
// The help viewer: a window with the help file's table of contents beside
// its pages, opened at the default topic.

#include <QMainWindow>

#include <memory>

class QTreeWidget;

namespace quillet {

class ChmArchive;
class HelpBrowser;

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  HelpWindow(std::unique_ptr<ChmArchive> archive, QWidget* parent = nullptr);
  ~HelpWindow() override;

  HelpBrowser* browser() const { return browser_; }
  QTreeWidget* contents() const { return contents_; }
  // Shows a page of the help file ("/editor.html").
  void showPage(const QString& path);
  void showDefaultTopic();

 private:
  void buildContents();
  void markCurrentTopic(const QUrl& source);

  std::unique_ptr<ChmArchive> archive_;
  HelpBrowser* browser_;
  QTreeWidget* contents_;
};

}  // namespace quillet
