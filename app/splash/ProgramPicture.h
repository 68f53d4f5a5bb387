#pragma once
// The program's picture, as the start splash and the about box show it.

#include <QWidget>

class QSvgRenderer;

namespace quillet {

// The resource path of the picture (an SVG drawing).
QString programPicturePath();

// Paints the program's picture stretched over the whole widget.
class ProgramPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ProgramPicture(QWidget* parent = nullptr);
  // True when the picture could be read (the resource is linked in).
  bool isValid() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer* renderer_;
};

}  // namespace quillet
