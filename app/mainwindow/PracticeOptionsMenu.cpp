#include "app/mainwindow/PracticeOptionsMenu.h"

#include "app/mainwindow/OptionsStore.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace quillet {
namespace {

QAction* checkableItem(QMenu* menu, const char* name, const QString& caption, const QString& key,
                       const std::shared_ptr<OptionsStore>& store,
                       const std::function<void(const QString&)>& tell) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  action->setChecked(store->value(key));
  QObject::connect(action, &QAction::toggled, action, [key, store, tell](bool on) {
    if (const QString problem = store->store(key, on); !problem.isEmpty() && tell) tell(problem);
  });
  return action;
}

}  // namespace

QSettings practiceOptionsStore() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillet"),
                   QStringLiteral("quillet"));
}

PracticeOptionsMenu addPracticeOptionsMenu(QMenuBar* bar, std::function<void(const QString&)> tell) {
  // One store for every item, so the window says once that none is kept.
  const auto store = std::make_shared<OptionsStore>();
  QMenu* menu = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  menu->setObjectName(QStringLiteral("optionme"));
  PracticeOptionsMenu items;
  items.menu = menu;
  items.guideLines = checkableItem(menu, "hojosenme", QStringLiteral("練習マスに補助線(&G)"),
                                   QStringLiteral("practiceSquares/guideLines"), store, tell);
  items.models = checkableItem(menu, "otehonme", QStringLiteral("練習マスにお手本(&T)"),
                               QStringLiteral("practiceSquares/models"), store, tell);
  menu->addSeparator()->setObjectName(QStringLiteral("shikiri4"));
  items.filledAnswers = checkableItem(menu, "kaitoume", QStringLiteral("解答を問題用紙に書き込む(&A)"),
                                      QStringLiteral("answers/filledAnswers"), store, tell);
  items.boxNumbers = checkableItem(menu, "bangoume", QStringLiteral("解答欄に番号(&N)"),
                                   QStringLiteral("answers/boxNumbers"), store, tell);
  return items;
}

}  // namespace quillet
