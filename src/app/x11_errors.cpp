#include "app/x11_errors.h"

#if defined(VELMORA_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace velmora::app {

#if defined(VELMORA_X11)
namespace {

XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  // An event sent to a window that is gone: nobody was waiting for it any more.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void keepLateWakeUpsFromEndingTheGame() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // SDL keeps the handler it finds here and hands every error on to it.
  previousHandler = XSetErrorHandler(onXError);
}
#else
void keepLateWakeUpsFromEndingTheGame() {}
#endif

}  // namespace velmora::app
