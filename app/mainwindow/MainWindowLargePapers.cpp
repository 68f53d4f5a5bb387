// B4 and A3, the papers added after the window's four paper buttons: there
// is no room for them beside those buttons, so they are entries of the
// ｵﾌﾟｼｮﾝ menu, one choice with the buttons: an entry chosen takes the
// buttons' selection away, a button chosen takes the entry's.

#include "app/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QButtonGroup>
#include <QMenu>
#include <QRadioButton>

namespace quillet {

void MainWindow::buildLargePaperMenu(QMenu* options) {
  QMenu* menu = options->addMenu(QStringLiteral("大きい用紙(&L)"));
  menu->setObjectName(QStringLiteral("ookiiyoushime"));
  auto* entries = new QActionGroup(menu);
  entries->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const struct {
    Paper paper;
    const char* name;
    const char16_t* caption;
  } papers[] = {{Paper::B4, "OptionB4", u"B4(&8)"}, {Paper::A3, "OptionA3", u"A3(&9)"}};
  for (const auto& paper : papers) {
    QAction* action = menu->addAction(QString::fromUtf16(paper.caption));
    action->setObjectName(QString::fromLatin1(paper.name));
    action->setCheckable(true);
    action->setData(int(paper.paper));
    entries->addAction(action);
    largePaperActions_.append(action);
  }
}

void MainWindow::connectLargePapers() {
  for (QAction* action : largePaperActions_) {
    connect(action, &QAction::toggled, this, [this](bool on) {
      if (!on) return;
      QButtonGroup* buttons = paperOptions_[0]->group();
      buttons->setExclusive(false);
      for (QRadioButton* button : paperOptions_) button->setChecked(false);
      buttons->setExclusive(true);
    });
    connect(action, &QAction::toggled, this, [this] { Q_EMIT printSettingsChanged(); });
  }
  for (QRadioButton* button : paperOptions_)
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      for (QAction* action : largePaperActions_) action->setChecked(false);
    });
}

std::optional<Paper> MainWindow::largePaper() const {
  for (const QAction* action : largePaperActions_)
    if (action->isChecked()) return Paper(action->data().toInt());
  return std::nullopt;
}

}  // namespace quillet
