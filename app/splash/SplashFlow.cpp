/*
 * Shows a splash of either kind and sets the caller's callback to run when its timer runs out; the
 * splash deletes itself once closed.
 */
#include "app/splash/SplashFlow.h"

#include "app/splash/OpeningSplash.h"
#include "app/splash/WaitSplash.h"

namespace quillet {
namespace {

template <typename Splash>
Splash* showSplash(std::function<void()> openMainWindow) {
  auto* splash = new Splash;
  splash->setAttribute(Qt::WA_DeleteOnClose);
  // With the splash as the context object, the connection is dropped when the splash is deleted,
  // after expired has been sent.
  QObject::connect(splash, &TimedSplash::expired, splash, std::move(openMainWindow));
  splash->show();
  return splash;
}

}  // namespace

OpeningSplash* showStartSplash(std::function<void()> openMainWindow) {
  return showSplash<OpeningSplash>(std::move(openMainWindow));
}

WaitSplash* showWaitSplash(std::function<void()> openMainWindow) {
  return showSplash<WaitSplash>(std::move(openMainWindow));
}

}  // namespace quillet
