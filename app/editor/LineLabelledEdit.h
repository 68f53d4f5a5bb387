#pragma once
// The editor's text box with a narrow margin on its left that names each
// line of the set (タイトル, 日付, 指示, 問1 … 答10), marks the lines past the
// 23rd and lists, below the text, the lines that are missing. The box keeps
// its place and size; the margin takes its width from the text's.

#include <QPlainTextEdit>

#include <vector>

namespace quillet {

class LineLabelledEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LineLabelledEdit(QWidget* parent = nullptr);

  struct Label {
    int lineNumber = 0;
    QString text;
    bool marked = false;   // past the set, or missing
    bool missing = false;  // the text has no such line
  };
  // The labels as the margin draws them, whether scrolled into view or not.
  std::vector<Label> labels() const;
  int marginWidth() const;
  QWidget* margin() const { return margin_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class LineLabelMarginWidget;
  void paintMargin(QPaintEvent* event);
  void placeMargin();

  QWidget* margin_ = nullptr;
};

}  // namespace quillet
