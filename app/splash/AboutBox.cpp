#include "app/splash/AboutBox.h"

#include "app/splash/ProgramPicture.h"
#include "app/ui/WindowLook.h"
#include "app/ui/WindowPlacement.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace quillet {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("copy"));
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  setModal(true);
  setFixedSize(358, 210);

  placeLabel(this, QStringLiteral("Label1"), QStringLiteral("クイレット"),
             lookFont(LookFont::ProportionalGothic, 18), QColor(0, 128, 0), 16, 16, 324, Qt::AlignHCenter);
  auto* picture = new ProgramPicture(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(16, 72, 57, 55);
  placeLabel(this, QStringLiteral("Label2"), QStringLiteral("Quillet"),
             lookFont(LookFont::TimesRoman, 20.25, false, /*italic=*/true), QColor(0, 0, 255), 104, 64, 233,
             Qt::AlignHCenter);
  placeLabel(this, QStringLiteral("Label3"), versionText(),
             lookFont(LookFont::TimesRoman, 13.5), Qt::black, 104, 96, 233, Qt::AlignHCenter);

  command1_ = new QPushButton(QStringLiteral("OK"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setFont(lookFont(LookFont::ProportionalGothic, 9));
  command1_->setGeometry(136, 176, 81, 25);
  command1_->setDefault(true);
  connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
  // Esc rejects the dialog, which closes it just as OK does.
}

void AboutBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawSunkenBox(painter, palette(), 96, 48, 344, 152);
  // Etched rule: a 2-pixel shadow line with a 1-pixel highlight line in the same place.
  painter.setPen(QPen(shadow3d(palette()), 2, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(8, 168, 352, 168);
  painter.setPen(QPen(highlight3d(palette()), 1, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(8, 168, 352, 168);
}

void AboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred again once shown: only then are the box's final size and its
  // frame known, so the centre is that of the box as it stands.
  if (const QWidget* owner = parentWidget()) {
    const QWidget* window = owner->window();
    move(centredPosition(window->frameGeometry(), window->geometry(), size()));
    QTimer::singleShot(0, this, [this, window] {
      QRect frame = frameGeometry();
      frame.moveCenter(window->frameGeometry().center());
      move(frame.topLeft());
    });
  }
}

void showAboutBox(QWidget* owner) {
  AboutBox box(owner);
  // Placed here rather than by QDialog: without a window manager QDialog
  // assumes a 10 x 40 pixel frame and opens the box that far up and left.
  if (owner) {
    const QWidget* window = owner->window();
    box.move(centredPosition(window->frameGeometry(), window->geometry(), box.size()));
  }
  box.exec();
}

}  // namespace quillet
