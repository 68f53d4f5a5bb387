/*
 * Makes a tool button look like a large push button: a 32-pixel icon over the caption, a permanent
 * frame and keyboard focus.
 */
#include "app/ui/PictureButton.h"

namespace quillet {

PictureButton::PictureButton(const QString& caption, const QIcon& picture, QWidget* parent)
    : QToolButton(parent) {
  setText(caption);  // "(&K)" becomes the access key Alt+K
  setIcon(picture);
  setIconSize(QSize(32, 32));
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setFocusPolicy(Qt::StrongFocus);
  setAutoRaise(false);
}

// An empty key sequence drops the shortcut that the caption's mnemonic set, while the caption text
// keeps its underline.
void PictureButton::yieldAccessKey() { setShortcut(QKeySequence()); }

}  // namespace quillet
