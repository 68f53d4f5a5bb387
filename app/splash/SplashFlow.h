#pragma once
// Opening the main window through a splash: the start splash at program
// start, the wait splash after the data editor's return.

#include <functional>

namespace quillet {

class OpeningSplash;
class WaitSplash;

// Shows the start splash. When its timer ticks it closes itself, then
// openMainWindow runs. The splash deletes itself once closed.
OpeningSplash* showStartSplash(std::function<void()> openMainWindow);

// Shows the wait splash, likewise, for the main window opened afresh.
WaitSplash* showWaitSplash(std::function<void()> openMainWindow);

}  // namespace quillet
