#include "app/ui/WindowPlacement.h"

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace quillet {

QWidget* band(QWidget* parent, const char* name, QRect rect, QColor colour) {
  auto* widget = place(new QWidget(parent), name, rect.x(), rect.y(), rect.width(), rect.height());
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  return widget;
}

void applyInterfaceFont(QWidget* window) {
  QFont uiFont = window->font();
  uiFont.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP"), uiFont.family()});
  uiFont.setPixelSize(12);
  window->setFont(uiFont);
}

void centreOnScreen(QWidget* window) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame is known only once the window system has decorated the
  // window; before that it equals the window's own geometry.
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace quillet
