#include "app/window_frame.h"

#include <algorithm>

#include "app/scenario/frame_step.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/rating_dialog.h"
#include "stage/snapshot.h"

namespace velmora::app {
namespace {

// Each axis is scaled on its own, so the middle of the window is the middle of the stage whatever
// the window's shape. A size of 0 counts as 1 to avoid dividing by zero.
stage::Point toStage(int x, int y, int w, int h) {
  return {float(x) * stage::Stage::kWidth / float(std::max(1, w)), float(y) * stage::Stage::kHeight / float(std::max(1, h))};
}

}  // namespace

void WindowFrame::measure() {
  SDL_GetRendererOutputSize(p_.sdl, &w_, &h_);
  SDL_GetWindowSize(p_.window, &ww_, &wh_);
  // Pictures from outside are kept at the size they are shown in this window.
  p_.game.stage().setDisplayScale(std::max(w_ / stage::Stage::kWidth, h_ / stage::Stage::kHeight));
}

void WindowFrame::setBackground(bool b) {
  if (b == background_) return;
  background_ = b;
  if (b) p_.game.onBackground();
  else p_.game.onForeground(), mustDraw_ = true;
}

WindowFrame::Input WindowFrame::handle(const SDL_Event& e) {
  stage::Stage& st = p_.game.stage();
  platform::RatingDialog* rating = p_.ratingDialog;
  platform::HouseAdverts* ads = p_.houseAdverts;
  if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) measure();
  // The overlays work in the renderer's pixels, the stage in the window's points.
  auto pixel = [&](int x, int y) { return std::pair{x * w_ / std::max(1, ww_), y * h_ / std::max(1, wh_)}; };
  switch (e.type) {
    case SDL_QUIT: return Input::Quit;
    case SDL_MOUSEMOTION: {
      pointerX_ = e.motion.x, pointerY_ = e.motion.y, ++moves_;
      // Under the rating dialog or an interstitial the game sees no move, as it sees no press:
      // a held tool stays where it was. (The banner is no dialog: moves over it go on.)
      const auto [px, py] = pixel(e.motion.x, e.motion.y);
      if ((rating && rating->covers(px, py)) || (ads && ads->interstitialShowing())) break;
      st.pointerMove(toStage(e.motion.x, e.motion.y, ww_, wh_));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      pointerX_ = e.button.x, pointerY_ = e.button.y, ++buttons_;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const auto [px, py] = pixel(e.button.x, e.button.y);
      if (rating && (down ? rating->pointerDown(px, py) : rating->pointerUp(px, py))) break;
      if (ads && (down ? ads->pointerDown(px, py) : ads->pointerUp(px, py))) break;
      const stage::Point at = toStage(e.button.x, e.button.y, ww_, wh_);
      if (down) st.pointerDown(at);
      else st.pointerUp(at);
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      ++keys_;
      const bool back = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
      if (back && rating && rating->backKey()) break;  // the dialog on top takes it
      const bool taken = st.keyDown(back ? stage::KeyCode::Back : stage::KeyCode::Other, int(e.key.keysym.sym));
      if (back && !taken) return Input::BackNotTaken;
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: mustDraw_ = true; break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // What the rating dialog drew into its textures went with them: it draws them again.
      if (rating) rating->releaseTextures();
      mustDraw_ = true;
      break;
    default: break;
  }
  return Input::Taken;
}

void WindowFrame::poll() {
  // A picture of the scene made since: handed over even while the clock is held.
  p_.game.stage().snapshots().deliver();
  p_.http.poll();
  p_.adverts.poll(p_.game.stage().nowMs());
  p_.save.poll();
  p_.print.poll();
  p_.album.poll();
}

void WindowFrame::advance(double elapsedMs) {
  // The virtual clock keeps real time whether or not the frame is drawn: timers, tweens and
  // sound stay in step on a still screen.
  p_.game.stage().advance(std::clamp(elapsedMs, 0.0, kLongestStepMs));
  poll();
}

void WindowFrame::advanceHeld(double limitMs, int steps) {
  stage::Stage& st = p_.game.stage();
  for (int i = 0; i < steps && st.nowMs() < limitMs; ++i) {
    // The last step is cut short so that the clock stops exactly at limitMs.
    st.advanceTo(std::min(limitMs, st.nowMs() + kScenarioStepMs));
    poll();
  }
  // Polls even when no step was allowed, so the network keeps moving while the clock is held
  // still.
  poll();
}

bool WindowFrame::draw(bool whole) {
  stage::Stage& st = p_.game.stage();
  const int pointer = st.systemPointerVisible() ? SDL_ENABLE : SDL_DISABLE;
  if (pointer != systemPointer_) SDL_ShowCursor(systemPointer_ = pointer);
  if (background_) return false;
  measure();
  const stage::Transform base{w_ / stage::Stage::kWidth, h_ / stage::Stage::kHeight, 0, 0};
  p_.renderer.prepareAhead(st.drawings(), base);
  platform::HouseAdverts* ads = p_.houseAdverts;
  platform::RatingDialog* rating = p_.ratingDialog;
  const std::uint64_t overlays = (ads ? ads->lookKey() : 0) * 0x9E3779B97F4A7C15ull ^ (rating ? rating->lookKey() : 0);
  // A picture stretched from another look until its own was made is drawn again too.
  if (whole || mustDraw_ || w_ != drawnW_ || h_ != drawnH_ || overlays != drawnOverlays_ || p_.renderer.drewStandIns())
    stageCheck_.forget();
  // A frame in which nothing moved, changed or was pressed is already on the screen.
  if (!stageCheck_.changed(st.root())) return false;
  // A screen whose drawings are still being decoded is not shown half made: the frame on the
  // display stays until they are in, for a few frames at most. Nothing holds the first frame,
  // nor one the display lost or that has a new size.
  const bool complete = p_.renderer.prepare(st.root(), base);
  const bool mayHold = drawnW_ == w_ && drawnH_ == h_ && !mustDraw_ && !whole;
  if (!complete && mayHold && heldFrames_ < kMostHeldFrames) {
    ++heldFrames_;
    return false;
  }
  heldFrames_ = 0;
  p_.renderer.clear(stage::Rgba::hex(0x000000));
  p_.renderer.render();
  if (ads) ads->draw(p_.sdl, w_, h_);
  if (rating) rating->draw(p_.sdl, w_, h_);
  p_.renderer.present();
  p_.renderer.endFrame();
  stageCheck_.markDrawn();
  drawnOverlays_ = overlays, drawnW_ = w_, drawnH_ = h_, mustDraw_ = false;
  return true;
}

}  // namespace velmora::app
