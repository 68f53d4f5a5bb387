#include "data/editor/EditorSession.h"

#include "app/splash/SplashFlow.h"
#include "data/editor/EditorWindow.h"

#include <QWidget>

namespace quillet {

EditorExit runDataEditor(QWidget* owner, UserMessages& messages, const EditorPreview& preview) {
  for (;;) {
    EditorWindow editor(messages, owner);
    if (preview)
      QObject::connect(&editor, &EditorWindow::previewRequested, &editor,
                       [&editor, &preview](const QString& text, const QString& path) { preview(&editor, text, path); });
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

void openDataEditor(QWidget* mainWindow, UserMessages& messages, std::function<void()> reopenMainWindow,
                    const EditorPreview& preview) {
  if (runDataEditor(mainWindow, messages, preview) != EditorExit::ReturnToMain) return;
  // The wait splash comes up before the main window goes, so that the
  // program never has no window at all (which would end it).
  showWaitSplash(std::move(reopenMainWindow));
  mainWindow->close();
}

}  // namespace quillet
