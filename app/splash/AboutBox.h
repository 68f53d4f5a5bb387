#pragma once
// The about box "copy": the program's name, picture and version, closed
// with OK, Esc or the close box.

#include <QDialog>

class QPushButton;

namespace quillet {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  QPushButton* okButton() const { return command1_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* command1_;
};

// Shows the about box modal over owner's window, centred on it, until it is
// closed.
void showAboutBox(QWidget* owner);

}  // namespace quillet
