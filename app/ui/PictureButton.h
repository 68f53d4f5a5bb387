#pragma once
// A large push button with a picture above its caption.

#include <QToolButton>

namespace quillet {

class PictureButton : public QToolButton {
  Q_OBJECT

 public:
  PictureButton(const QString& caption, const QIcon& picture, QWidget* parent = nullptr);

  // Keeps the underlined access letter of the caption but gives its key to
  // a menu that uses the same letter: the menu opens, the button does not.
  void yieldAccessKey();
};

}  // namespace quillet
