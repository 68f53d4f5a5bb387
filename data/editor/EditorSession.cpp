#include "data/editor/EditorSession.h"

#include "app/splash/SplashFlow.h"
#include "data/editor/EditorWindow.h"

#include <QWidget>

namespace quillet {

EditorExit runDataEditor(QWidget* owner, UserMessages& messages) {
  for (;;) {
    EditorWindow editor(messages, owner);
    switch (editor.exec()) {
      case EditorWindow::Reopen:
        continue;
      case EditorWindow::ReturnToMain:
        return EditorExit::ReturnToMain;
      default:
        return EditorExit::ClosedByCloseBox;
    }
  }
}

void openDataEditor(QWidget* mainWindow, UserMessages& messages, std::function<void()> reopenMainWindow) {
  if (runDataEditor(mainWindow, messages) != EditorExit::ReturnToMain) return;
  // The wait splash comes up before the main window goes, so that the
  // program never has no window at all (which would end it).
  showWaitSplash(std::move(reopenMainWindow));
  mainWindow->close();
}

}  // namespace quillet
