#include "app/widgets/PanelStatusBar.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>

namespace quillet {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent), clock_(new QTimer(this)) {
  setSizeGripEnabled(false);
  // A check every second keeps the minute exact without drifting.
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &PanelStatusBar::updateClockPanels);
}

QLabel* PanelStatusBar::addPanel(int width, PanelKind kind) {
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
  label->setFixedWidth(width);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setIndent(3);
  label->setTextFormat(Qt::PlainText);
  if (kind != PanelKind::Text) label->setAlignment(Qt::AlignCenter);
  // Placed by the bar itself, not its layout: the layout's margins and
  // spacing would push the last panel out of a bar as wide as the window.
  panels_.append(label);
  placePanels();
  kinds_.append(kind);
  if (kind != PanelKind::Text) {
    updateClockPanels();
    clock_->start();
  }
  return label;
}

void PanelStatusBar::placePanels() {
  int x = kPanelGap;
  for (QLabel* label : panels_) {
    label->setGeometry(x, 2, label->width(), height() - 3);
    x += label->width() + kPanelGap;
  }
}

void PanelStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  placePanels();
}

QLabel* PanelStatusBar::panel(int number) const {
  return number >= 1 && number <= panels_.size() ? panels_[number - 1] : nullptr;
}

void PanelStatusBar::setPanelText(int number, const QString& text) {
  if (QLabel* label = panel(number)) {
    label->setText(text);
    // A long path is cut off in the panel; the tooltip shows all of it.
    label->setToolTip(text);
  }
}

QString PanelStatusBar::panelText(int number) const {
  const QLabel* label = panel(number);
  return label ? label->text() : QString();
}

QString PanelStatusBar::dateText() {
  // The Japanese form, whatever the system's locale: 2026/12/13.
  return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

QString PanelStatusBar::timeText() {
  return QLocale::system().toString(QTime::currentTime(), QStringLiteral("H:mm"));
}

void PanelStatusBar::updateClockPanels() {
  for (int i = 0; i < panels_.size(); ++i) {
    if (kinds_[i] == PanelKind::Date)
      panels_[i]->setText(dateText());
    else if (kinds_[i] == PanelKind::Time)
      panels_[i]->setText(timeText());
  }
}

}  // namespace quillet
