#pragma once
// A status bar of fixed-width text panels; panels may show today's date or
// the time of day, which the bar keeps current itself.

#include <QLabel>
#include <QList>
#include <QStatusBar>

class QTimer;

namespace quillet {

class PanelStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  enum class PanelKind { Text, Date, Time };

  explicit PanelStatusBar(QWidget* parent = nullptr);

  // Adds a panel of the given width; panels are numbered from 1 in order.
  QLabel* addPanel(int width, PanelKind kind = PanelKind::Text);
  QLabel* panel(int number) const;
  void setPanelText(int number, const QString& text);
  QString panelText(int number) const;

  // The date and time texts as the panels show them (the system's short forms).
  static QString dateText();
  static QString timeText();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  static constexpr int kPanelGap = 1;
  void placePanels();
  void updateClockPanels();

  QList<QLabel*> panels_;
  QList<PanelKind> kinds_;
  QTimer* clock_;
};

}  // namespace quillet
