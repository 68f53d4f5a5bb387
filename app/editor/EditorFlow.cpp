#include "app/editor/EditorFlow.h"

#include "app/editor/EditorSession.h"
#include "app/splash/SplashFlow.h"

#include <QWidget>

namespace quillet {

void openDataEditor(QWidget* mainWindow, UserMessages& messages, std::function<void()> reopenMainWindow,
                    const EditorPreview& preview) {
  if (runDataEditor(mainWindow, messages, preview) != EditorExit::ReturnToMain) return;
  // The wait splash comes up before the main window goes, so that the
  // program never has no window at all (which would end it).
  showWaitSplash(std::move(reopenMainWindow));
  mainWindow->close();
}

}  // namespace quillet
