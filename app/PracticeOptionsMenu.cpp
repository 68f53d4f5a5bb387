#include "app/PracticeOptionsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quillet {
namespace {

QAction* checkableItem(QMenu* menu, const char* name, const QString& caption, const QString& key) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  action->setChecked(practiceOptionsStore().value(key, false).toBool());
  QObject::connect(action, &QAction::toggled, action, [key](bool on) {
    QSettings store = practiceOptionsStore();
    store.setValue(key, on);
    store.sync();
  });
  return action;
}

}  // namespace

QSettings practiceOptionsStore() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillet"),
                   QStringLiteral("quillet"));
}

PracticeOptionsMenu addPracticeOptionsMenu(QMenuBar* bar) {
  QMenu* menu = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  menu->setObjectName(QStringLiteral("optionme"));
  PracticeOptionsMenu items;
  items.guideLines = checkableItem(menu, "hojosenme", QStringLiteral("練習マスに補助線(&G)"),
                                   QStringLiteral("practiceSquares/guideLines"));
  items.models = checkableItem(menu, "otehonme", QStringLiteral("練習マスにお手本(&T)"),
                               QStringLiteral("practiceSquares/models"));
  menu->addSeparator()->setObjectName(QStringLiteral("shikiri4"));
  items.filledAnswers = checkableItem(menu, "kaitoume", QStringLiteral("解答を問題用紙に書き込む(&A)"),
                                      QStringLiteral("answers/filledAnswers"));
  items.boxNumbers = checkableItem(menu, "bangoume", QStringLiteral("解答欄に番号(&N)"),
                                   QStringLiteral("answers/boxNumbers"));
  return items;
}

}  // namespace quillet
