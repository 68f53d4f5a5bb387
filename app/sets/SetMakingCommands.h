#pragma once
// The menu items that make new sets: ﾌｧｲﾙ → 新しい漢字データ(&N)… and
// 再テストを作る(&R)…, with what they need of the window that holds them.

#include <QString>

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
};

void addSetMakingCommands(QMenu* menu, QWidget* window, UserMessages& messages, SetMakingHooks hooks);

}  // namespace quillet
