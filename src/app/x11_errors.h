#pragma once
// Under X11, SDL wakes its own wait for events by sending an event to the game's window over
// a second connection to the display. When the last input closed the window (the back key
// that leaves the game), the display may take the close first and answer that wake-up with
// BadWindow, and Xlib's default handler ends the process for it. The window loop keeps that
// one harmless error from ending the game; every other X error still ends it as before.
namespace velmora::app {

// Call before SDL opens the display; once is enough (later calls do nothing). A no-op where
// the game is built without X11.
void keepLateWakeUpsFromEndingTheGame();

}  // namespace velmora::app
