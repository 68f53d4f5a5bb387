#pragma once
// The menu items that make new sets: ﾌｧｲﾙ → 新しい漢字データ(&N)…,
// 再テストを作る(&R)… and まとめテストを作る(&T)…, with what they need of the
// window that holds them.

#include "app/sets/TermTestDialog.h"

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace quillet {

class UserMessages;

struct SetMakingHooks {
  std::function<QString()> folder;     // where the new file goes
  std::function<QString()> loadedSet;  // the loaded set's full path, or empty
  std::function<int()> grade;          // the grade chosen in the window, 0 for none
  // A new file was written in folder: list it, load it, preview it.
  std::function<void(const QString& fileName)> showNewFile;
  // The sets selected in the file list, full paths, for a term test.
  std::function<QStringList()> selectedSets;
  TermTestHooks termTest;
};

void addSetMakingCommands(QMenu* menu, QWidget* window, UserMessages& messages, SetMakingHooks hooks);

// A term test's plan (*.qtest) opened from the file list: the term-test dialog, filled from it.
void openTermTestPlan(const QString& planPath, QWidget* window, UserMessages& messages, const SetMakingHooks& hooks);

}  // namespace quillet
