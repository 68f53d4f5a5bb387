#pragma once
// How the program's windows put their controls in place: fixed pixel
// geometry under the object names the windows are known by, filled bands,
// the interface font, and centring on the screen.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

namespace quillet {

// Names a control and puts it at (x, y) with size w x h in its parent.
template <typename W>
W* place(W* widget, const char* name, int x, int y, int w, int h) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, w, h);
  return widget;
}

// A filled rectangle without a border.
QWidget* band(QWidget* parent, const char* name, QRect rect, QColor colour);

// The 12-pixel Japanese font every caption is measured for. A window does
// not take its owner's font by itself, so each window sets it.
void applyInterfaceFont(QWidget* window);

// Centres a window, frame included, on the screen the cursor is on.
void centreOnScreen(QWidget* window);

}  // namespace quillet
