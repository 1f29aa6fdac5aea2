// A window of SDL's closes while an event sent to it over the display's second connection is
// still on its way: the wake-up SDL sends itself when input arrives during its wait, as the
// back key that leaves the game does. The display answers with BadWindow.
//   velmora_late_wake_up send   the event is sent: the game lives on and exits 0
//   velmora_late_wake_up map    the gone window is mapped instead: any other error still
//                               ends the process, as Xlib's own handler does (exit 1)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "app/x11_errors.h"

int main(int argc, char** argv) {
  const bool send = argc > 1 && std::strcmp(argv[1], "send") == 0;
  velmora::app::keepLateWakeUpsFromEndingTheGame();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
    std::printf("no X11 display\n");
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("wake-up", 0, 0, 64, 64, 0);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return 2;
  const Window gone = info.info.x11.window;
  SDL_DestroyWindow(window);
  SDL_PumpEvents();  // the close reaches the display
  Display* other = XOpenDisplay(nullptr);
  if (!other) return 2;
  XSync(info.info.x11.display, False);
  if (send) {
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.format = 8;
    XSendEvent(other, gone, False, NoEventMask, &wake);
  } else {
    XMapWindow(other, gone);
  }
  XSync(other, False);  // the display's answer comes back here
  XCloseDisplay(other);
  SDL_Quit();
  std::printf("lived on\n");
  return 0;
}
