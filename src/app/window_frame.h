#pragma once
// One frame of the game in a window, the same on the desktop and in a browser: the input
// (the advert network's and the rating dialog's overlays on top take their presses first),
// the virtual clock, the polls of the network, the adverts, the save dialog and the print
// job, and a draw only when something changed.
// Whoever owns the loop (the desktop's waiting loop, the browser's animation frames) decides
// when frames run and what the window's own events mean.
#include <SDL.h>

#include <cstdint>

#include "app/game_api.h"
#include "platform/adverts.h"
#include "platform/album_store.h"
#include "platform/http.h"
#include "platform/services.h"
#include "stage/draw_signature.h"
#include "stage/renderer.h"

namespace velmora::platform {
class HouseAdverts;
class RatingDialog;
}  // namespace velmora::platform

namespace velmora::app {

class WindowFrame {
 public:
  // A long stall (a dragged window, a hidden tab) is not replayed as a burst of frames.
  static constexpr double kLongestStepMs = 100;
  // Frames a screen whose drawings are still being decoded may wait before it is shown as
  // far as it is (about a quarter of a second at 60 Hz).
  static constexpr int kMostHeldFrames = 15;

  struct Parts {
    GameApi& game;
    SDL_Window* window;
    SDL_Renderer* sdl;
    stage::Renderer& renderer;
    platform::HttpClient& http;
    platform::AdvertService& adverts;
    platform::SaveDialog& save;
    platform::PrintJob& print;
    platform::AlbumStore& album;
    platform::HouseAdverts* houseAdverts = nullptr;  // drawn over the game, when there
    platform::RatingDialog* ratingDialog = nullptr;
  };
  // The stage is told at once that it is drawn in a window, and at what scale, so that the
  // first screen's drawings are rasterised for it.
  explicit WindowFrame(Parts parts) : p_(parts) {
    p_.game.stage().setWindowed(true);
    measure();
  }

  enum class Input { Taken, Quit, BackNotTaken };
  // Pointer, key, size and device events; the window's own visibility events are the owner's.
  Input handle(const SDL_Event& e);
  void setBackground(bool background);
  bool background() const { return background_; }
  // The window's pixels were lost: what was presented is gone.
  void mustDraw() { mustDraw_ = true; }

  // The clock goes on by what passed (capped), or, held from outside, in a scenario's frames
  // (up to `steps` of them) no further than `limitMs`; the services are polled.
  void advance(double elapsedMs);
  void advanceHeld(double limitMs, int steps);
  // Draws and presents the frame when anything on it changed (or `whole`); true when it did.
  bool draw(bool whole = false);

  // Where the pointer was last seen (window pixels), and the button, move and key events taken.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  std::uint64_t buttons() const { return buttons_; }
  std::uint64_t moves() const { return moves_; }
  std::uint64_t keys() const { return keys_; }

 private:
  void measure();
  void poll();

  Parts p_;
  stage::RedrawCheck stageCheck_;
  std::uint64_t drawnOverlays_ = 0;
  int drawnW_ = -1, drawnH_ = -1;
  int w_ = 0, h_ = 0, ww_ = 0, wh_ = 0;
  int systemPointer_ = -1;
  int heldFrames_ = 0;
  bool mustDraw_ = true, background_ = false;
  int pointerX_ = -1, pointerY_ = -1;
  std::uint64_t buttons_ = 0, moves_ = 0, keys_ = 0;
};

}  // namespace velmora::app
