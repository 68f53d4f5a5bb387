#pragma once
// Running the data editor modal over the main window.

#include <QString>

#include <functional>

class QWidget;

namespace quillet {

class UserMessages;

enum class EditorExit {
  ClosedByCloseBox,  // back to the main window as it was
  ReturnToMain,      // the main window is to be opened afresh
};

// What the editor's preview command does with the unsaved text: the main
// window previews it with its own settings (none: the command does nothing).
using EditorPreview = std::function<void(QWidget* editor, const QString& text, const QString& dataFilePath)>;

// Shows the editor modal over owner until the user leaves it. After a save
// or a delete the editor is closed and opened again at once in its starting
// state, the owner staying blocked in between.
EditorExit runDataEditor(QWidget* owner, UserMessages& messages, const EditorPreview& preview = {});

// The data-editor command of the main window: runs the editor over it and,
// when the user returns with the return button, closes the main window and
// shows the wait splash, whose tick calls reopenMainWindow. After the close
// box the main window is left as it was.
void openDataEditor(QWidget* mainWindow, UserMessages& messages, std::function<void()> reopenMainWindow,
                    const EditorPreview& preview = {});

}  // namespace quillet
