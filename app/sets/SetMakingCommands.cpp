#include "app/sets/SetMakingCommands.h"

#include "app/sets/NewSetDialog.h"
#include "app/sets/RetestDialog.h"

#include <QAction>
#include <QMenu>

namespace quillet {

void addSetMakingCommands(QMenu* menu, QWidget* window, UserMessages& messages, SetMakingHooks hooks) {
  QAction* newSet = menu->addAction(QStringLiteral("新しい漢字データ(&N)…"));
  newSet->setObjectName(QStringLiteral("shinkime"));
  QAction* retest = menu->addAction(QStringLiteral("再テストを作る(&R)…"));
  retest->setObjectName(QStringLiteral("saitesutome"));
  QAction* termTest = menu->addAction(QStringLiteral("まとめテストを作る(&T)…"));
  termTest->setObjectName(QStringLiteral("matometesutome"));
  QObject::connect(newSet, &QAction::triggered, window, [window, &messages, hooks] {
    NewSetDialog dialog(hooks.folder(), hooks.grade() > 0 ? hooks.grade() : 1, messages, window);
    if (dialog.exec() == QDialog::Accepted) hooks.showNewFile(dialog.writtenFileName());
  });
  QObject::connect(retest, &QAction::triggered, window, [window, &messages, hooks] {
    RetestDialog dialog(hooks.folder(), hooks.loadedSet(), messages, window);
    if (dialog.exec() == QDialog::Accepted) hooks.showNewFile(dialog.writtenFileName());
  });
  QObject::connect(termTest, &QAction::triggered, window, [window, &messages, hooks] {
    TermTestDialog dialog(hooks.folder(), hooks.selectedSets(), messages, hooks.termTest, window);
    dialog.exec();
  });
}

void openTermTestPlan(const QString& planPath, QWidget* window, UserMessages& messages, const SetMakingHooks& hooks) {
  TermTestDialog dialog(hooks.folder(), {}, messages, hooks.termTest, window);
  if (dialog.openPlan(planPath)) dialog.exec();
}

}  // namespace quillet
