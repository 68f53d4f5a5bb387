#include "app/editor/EditorSession.h"

#include "app/editor/EditorWindow.h"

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

}  // namespace quillet
