#pragma once
// The data-editor command of the main window, with what happens around it.

#include "app/editor/EditorSession.h"

#include <functional>

class QWidget;

namespace quillet {

class UserMessages;

// Runs the editor over the main window and, when the user returns with the
// return button, closes the main window and shows the wait splash, whose
// tick calls reopenMainWindow. After the close box the main window is left
// as it was.
// The editor's preview command goes to preview.
void openDataEditor(QWidget* mainWindow, UserMessages& messages, std::function<void()> reopenMainWindow,
                    const EditorPreview& preview = {});

}  // namespace quillet
