#pragma once
// Running the data editor modal over the main window.

class QWidget;

namespace quillet {

class UserMessages;

enum class EditorExit {
  ClosedByCloseBox,  // back to the main window as it was
  ReturnToMain,      // the main window is to be opened afresh
};

// Shows the editor modal over owner until the user leaves it. After a save
// or a delete the editor is closed and opened again at once in its starting
// state, the owner staying blocked in between.
EditorExit runDataEditor(QWidget* owner, UserMessages& messages);

}  // namespace quillet
