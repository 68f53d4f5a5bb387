/*
 * Emits clicked only when the left button is released inside the label, so dragging off first
 * cancels the click.
 */
#include "app/ui/ClickableLabel.h"

#include <QMouseEvent>

namespace quillet {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Q_EMIT clicked();
}

}  // namespace quillet
