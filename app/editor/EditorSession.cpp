#include "app/editor/EditorSession.h"

#include "app/editor/EditorWindow.h"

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

}  // namespace quillet
