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

}  // namespace quillet
