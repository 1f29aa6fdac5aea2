/*
 * Simulates an advert network and paints its adverts over the game. Requests only note a start
 * time; poll moves the clock, settles a request once the latency has passed, refreshes the banner,
 * and passes on dismissals queued by the pointer methods. An interstitial goes from loading to
 * ready to showing, and a press and release on its close button ends it. draw stores the window
 * size that the hit tests and the close button geometry share, so what is seen and what can be
 * pressed agree.
 */
#include "platform/desktop/house_adverts.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/desktop/log_text.h"
#include "platform/desktop/sdl_shapes.h"

namespace velmora::platform {
namespace {

// Listener functions are copied before the call: a listener may replace itself meanwhile.
template <typename F, typename... Args>
void deliver(const F& handler, Args... args) {
  const F copy = handler;
  if (copy) copy(args...);
}

// "Ad" in an 8 x 5 grid of cells: an A, a gap of two, a d.
constexpr std::array<const char*, 5> kAdGlyph{
    ".#.  ..#",
    "#.#  ..#",
    "###  ###",
    "#.#  #.#",
    "#.#  ###",
};

constexpr unsigned kWhite = 0xFFFFFF, kStripLine = 0xC8C8C8, kBadge = 0xF2B600, kInk = 0x303030;
constexpr unsigned kBannerBox = 0xB9A6E8, kInterstitialBox = 0x8C6FD6;

}  // namespace

HouseAdverts::HouseAdverts(Options options)
    : options_(std::move(options)),
      screenWidth_(std::max(1, options_.deviceWidth)),
      screenHeight_(std::max(1, options_.deviceHeight)) {
  banner_.path = options_.bannerPng;
  interstitial_.path = options_.interstitialPng;
}

std::pair<int, int> HouseAdverts::smartBannerSize(int deviceWidth, int deviceHeight) {
  // Whole-number density from the short side, at least 1. 800 x 600 gives density 1 and 600 dp of
  // height, so a 50 pixel strip; 2048 x 1536 gives density 4 and 384 dp, so 32 * 4 = 128 pixels.
  const int density = std::max(1, std::min(deviceWidth, deviceHeight) / 320);
  const int heightDp = deviceHeight / density;
  const int bannerDp = heightDp <= 400 ? 32 : heightDp <= 720 ? 50 : 90;
  return {deviceWidth, bannerDp * density};
}

void HouseAdverts::init(const std::string& bannerUnitId, bool childDirected) {
  bannerUnitId_ = bannerUnitId;
  childDirected_ = childDirected;
  logLine("adverts: init " + loggable(bannerUnitId) + (childDirected ? " child-directed" : " not child-directed"));
}

void HouseAdverts::setListener(AdvertListener listener) { listener_ = std::move(listener); }

void HouseAdverts::requestInterstitial(const std::string& /*unitId*/) {
  if (interstitialLoading_ || interstitialReady_) return;  // one in hand is enough
  interstitialLoading_ = true;
  interstitialRequestedAtMs_ = nowMs_;
}

void HouseAdverts::showInterstitial() {
  if (!interstitialReady_ || interstitialShowing_) return;
  interstitialReady_ = false;
  interstitialShowing_ = true;
  // A press begun before the interstitial opened is forgotten, so only one made on the open screen
  // can close it.
  press_ = Press::None;
  logLine("adverts: interstitial shows");
}

void HouseAdverts::showSmartBanner() {
  bannerVisible_ = true;
  // Visibility is set before this check, so a repeated call brings back a hidden banner without a
  // new request. After an unfilled or failed request both are clear, and a call asks again.
  if (bannerRequested_ || bannerArrivedAtMs_) return;  // one banner at most
  bannerRequested_ = true;
  bannerRequestedAtMs_ = nowMs_;
}

bool HouseAdverts::setBannerVisible(bool visible) {
  // Hiding stops neither a pending load nor the refresh timer; the listener still hears of both.
  bannerVisible_ = visible;
  return true;
}

void HouseAdverts::poll(double nowMs) {
  nowMs_ = nowMs;
  // Requests made before the first poll carry no time. Stamping them here also guarantees that the
  // dereferences below have a value.
  if (interstitialLoading_ && !interstitialRequestedAtMs_) interstitialRequestedAtMs_ = nowMs;
  if (bannerRequested_ && !bannerRequestedAtMs_) bannerRequestedAtMs_ = nowMs;
  const double latency = std::max(0, options_.latencyMs);
  using Fill = Options::Fill;

  // With a latency of 400, a request made at 1000 settles on the first poll at 1400 or later.
  // Unless it is filled, nothing becomes ready and a new request is accepted.
  if (interstitialLoading_ && nowMs >= *interstitialRequestedAtMs_ + latency) {
    interstitialLoading_ = false;
    interstitialRequestedAtMs_.reset();
    interstitialReady_ = options_.fill == Fill::Fill;
    if (options_.fill == Fill::Fail) logLine("adverts: interstitial failed to load");
  }

  const auto [bannerW, bannerH] = smartBannerSize(options_.deviceWidth, options_.deviceHeight);
  if (bannerRequested_ && nowMs >= *bannerRequestedAtMs_ + latency) {
    // The request is closed before the listener runs, so a showSmartBanner made inside a failure
    // callback starts a new one, which this poll does not settle.
    bannerRequested_ = false;
    bannerRequestedAtMs_.reset();
    if (options_.fill == Fill::Fill) {
      bannerArrivedAtMs_ = nowMs;
      nextRefreshAtMs_ = nowMs + kBannerRefreshMs;
      deliver(listener_.onReceiveAd, bannerW, bannerH);
    } else if (options_.fill == Fill::Fail) {
      deliver(listener_.onFailedReceiveAd);
    }
  } else if (bannerArrivedAtMs_ && nowMs >= nextRefreshAtMs_) {
    // A long stall gives one refresh, not a burst of them.
    while (nextRefreshAtMs_ <= nowMs) nextRefreshAtMs_ += kBannerRefreshMs;
    // With a refresh due at 60400 and a poll at 200000, the loop moves the due time to 240400 and
    // this runs once, keeping the 60 second rhythm.
    deliver(listener_.onReceiveAd, bannerW, bannerH);
  }

  // Interstitial dismissals go out before banner ones, whatever order they were queued in.
  for (; pendingInterstitialDismissals_ > 0; --pendingInterstitialDismissals_)
    deliver(listener_.onScreenDismissed, true);
  for (; pendingBannerDismissals_ > 0; --pendingBannerDismissals_) deliver(listener_.onScreenDismissed, false);
}

int HouseAdverts::bannerHeightPx() const {
  if (!bannerOnScreen()) return 0;
  const int deviceHeight = std::max(1, options_.deviceHeight);
  const int height = smartBannerSize(options_.deviceWidth, options_.deviceHeight).second;
  // Scales from device to window pixels: a 50 pixel strip on a 600 high device becomes 100 in a
  // window 1200 high.
  return int(std::lround(double(height) * screenHeight_ / deviceHeight));
}

HouseAdverts::Circle HouseAdverts::closeButton() const {
  // 12% of the short side: well over the 8% a child's finger needs, and clearly visible.
  const int diameter = std::max(24, std::min(screenWidth_, screenHeight_) * 12 / 100);
  // At 800 x 600 the diameter is 72, so radius 36 and margin 24 put the centre at (740, 60).
  const int radius = diameter / 2, margin = diameter / 3;
  return {screenWidth_ - margin - radius, margin + radius, radius};
}

bool HouseAdverts::insideCloseButton(int xPx, int yPx) const {
  // A little more than the drawn circle counts, for fingers that land on its edge.
  const Circle c = closeButton();
  // A drawn radius of 36 reaches 45 pixels. Comparing squares saves the square root.
  const double dx = xPx - c.centreX, dy = yPx - c.centreY, reach = c.radius * 1.25;
  return dx * dx + dy * dy <= reach * reach;
}

std::uint64_t HouseAdverts::lookKey() const {
  // Banner changes behind an open interstitial leave the key at 2, because draw paints only the
  // interstitial then.
  if (interstitialShowing_) return 2;
  return bannerOnScreen() ? 1 : 0;
}

bool HouseAdverts::covers(int xPx, int yPx) const {
  if (interstitialShowing_) return true;
  return bannerOnScreen() && yPx >= 0 && yPx < bannerHeightPx() && xPx >= 0 && xPx < screenWidth_;
}

bool HouseAdverts::pointerDown(int xPx, int yPx) {
  if (interstitialShowing_) {
    press_ = insideCloseButton(xPx, yPx) ? Press::Close : Press::Interstitial;
    return true;
  }
  if (!covers(xPx, yPx)) {
    press_ = Press::None;
    return false;
  }
  // No page is opened on the desktop; the player "comes back" from it at once.
  press_ = Press::Banner;
  // The tap counts on the press, so where the finger lifts makes no difference.
  ++bannerTaps_;
  ++pendingBannerDismissals_;
  logLine("adverts: banner tap");
  return true;
}

bool HouseAdverts::pointerUp(int xPx, int yPx) {
  // Taken and cleared in one step, so one press cannot serve two releases.
  const Press press = std::exchange(press_, Press::None);
  if (interstitialShowing_) {
    // The press must both start and end on the button; sliding off before lifting cancels the
    // close.
    if (press == Press::Close && insideCloseButton(xPx, yPx)) {
      interstitialShowing_ = false;  // the screen is gone before the game hears of it
      ++pendingInterstitialDismissals_;
      logLine("adverts: interstitial closed");
    }
    // The release that closes the interstitial is claimed too, so it does not fall through to the
    // game.
    return true;
  }
  // A release after a banner press is claimed wherever it lands, as the game was not given its
  // start.
  return press != Press::None;
}

void HouseAdverts::logLine(const std::string& line) const {
  if (options_.log) *options_.log << line << '\n';
}

// --- drawing ---

void HouseAdverts::releaseTextures() {
  // Clearing tried as well lets a later draw load the files again.
  for (Creative* creative : {&banner_, &interstitial_}) {
    if (creative->texture) SDL_DestroyTexture(creative->texture);
    creative->texture = nullptr;
    creative->tried = false;
  }
  texturesRenderer_ = nullptr;
}

// Loads a creative on first use and caches the outcome, including failure; null tells drawCreative
// to paint the plain box.
SDL_Texture* HouseAdverts::textureOf(SDL_Renderer* renderer, Creative& creative) {
  if (renderer != texturesRenderer_) {
    // Textures of another renderer are that renderer's to free.
    for (Creative* c : {&banner_, &interstitial_}) {
      c->texture = nullptr;
      c->tried = false;
    }
    texturesRenderer_ = renderer;
  }
  if (creative.tried || creative.path.empty()) return creative.texture;
  creative.tried = true;
  SDL_Surface* surface = IMG_Load(creative.path.c_str());
  if (surface) {
    creative.texture = SDL_CreateTextureFromSurface(renderer, surface);
    creative.width = surface->w;
    creative.height = surface->h;
    SDL_FreeSurface(surface);
  }
  // Covers both an unreadable file and a failed texture creation, and tried keeps it from being
  // logged every frame.
  if (!creative.texture) logLine("adverts: no creative " + loggable(creative.path) + ", drawing a plain box");
  return creative.texture;
}

void HouseAdverts::draw(SDL_Renderer* renderer, int widthPx, int heightPx) {
  if (!renderer || widthPx < 1 || heightPx < 1) return;
  // Stored even when no advert shows, so the next hit test uses the current window size.
  screenWidth_ = widthPx;
  screenHeight_ = heightPx;
  SDL_BlendMode previous = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &previous);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  if (interstitialShowing_) drawInterstitial(renderer);
  else if (bannerOnScreen()) drawBanner(renderer);
  // The blend mode is renderer state shared with the game's drawing, so it is put back.
  SDL_SetRenderDrawBlendMode(renderer, previous);
}

void HouseAdverts::drawCreative(SDL_Renderer* renderer, Creative& creative, Rect area, int fallbackW,
                                int fallbackH, unsigned fallbackRgb) {
  SDL_Texture* texture = textureOf(renderer, creative);
  const int w = texture ? creative.width : fallbackW, h = texture ? creative.height : fallbackH;
  if (w < 1 || h < 1 || area.w < 1 || area.h < 1) return;
  // Fit inside the area, keeping the creative's shape, centred.
  const double scale = std::min(double(area.w) / w, double(area.h) / h);
  // A 640 x 100 creative in an 800 x 48 area gets scale min(1.25, 0.48), so it is drawn 307 x 48
  // at x = 246.
  const int fitW = int(std::lround(w * scale)), fitH = int(std::lround(h * scale));
  const SDL_Rect target{area.x + (area.w - fitW) / 2, area.y + (area.h - fitH) / 2, fitW, fitH};
  if (texture) {
    SDL_RenderCopy(renderer, texture, nullptr, &target);
  } else {
    shapes::fillRect(renderer, target, fallbackRgb);
  }
}

void HouseAdverts::drawBanner(SDL_Renderer* renderer) {
  const int strip = bannerHeightPx();
  const int line = std::max(1, strip / 25);
  shapes::fillRect(renderer, {0, 0, screenWidth_, strip}, kWhite);
  // The line lies inside the strip, so the visible height still equals bannerHeightPx, which
  // covers relies on.
  shapes::fillRect(renderer, {0, strip - line, screenWidth_, line}, kStripLine);
  // The creative is drawn for a 320 x 50 unit (at twice the pixels).
  drawCreative(renderer, banner_, {0, 0, screenWidth_, strip - line}, 640, 100, kBannerBox);
  drawAdBadge(renderer, strip);
}

void HouseAdverts::drawAdBadge(SDL_Renderer* renderer, int stripHeight) const {
  // The glyph grid plus a cell of padding round it.
  const int rows = int(kAdGlyph.size()) + 2, cols = int(std::char_traits<char>::length(kAdGlyph[0])) + 2;
  // Multiplying before dividing keeps precision: a strip of 50 gives 22 / 7 = 3 pixels a cell, so
  // the 10 x 7 cell badge is 30 x 21.
  const int cell = std::max(1, stripHeight * 45 / 100 / rows);
  const int x0 = std::max(1, stripHeight / 8), y0 = std::max(1, stripHeight / 8);
  shapes::fillRect(renderer, {x0, y0, cols * cell, rows * cell}, kBadge);
  for (int row = 0; row < int(kAdGlyph.size()); ++row)
    for (int col = 0; kAdGlyph[size_t(row)][col] != '\0'; ++col)
      if (kAdGlyph[size_t(row)][col] == '#')
        shapes::fillRect(renderer, {x0 + (col + 1) * cell, y0 + (row + 1) * cell, cell, cell}, kInk);
}

void HouseAdverts::drawInterstitial(SDL_Renderer* renderer) {
  // Black fills whatever the fitted creative leaves bare; the button is drawn last to stay on top.
  shapes::fillRect(renderer, {0, 0, screenWidth_, screenHeight_}, 0x000000);
  drawCreative(renderer, interstitial_, {0, 0, screenWidth_, screenHeight_}, 1600, 1200, kInterstitialBox);
  drawCloseButton(renderer);
}

void HouseAdverts::drawCloseButton(SDL_Renderer* renderer) const {
  const Circle c = closeButton();
  const float cx = float(c.centreX), cy = float(c.centreY), r = float(c.radius);
  // A dark rim keeps the white disc clear on a light creative.
  shapes::fillCircle(renderer, {cx, cy}, r, kInk);
  shapes::fillCircle(renderer, {cx, cy}, r * 0.88f, kWhite);
  // The arms end about 0.57 r from the centre, well within the white disc of 0.88 r.
  const float arm = r * 0.4f, thickness = std::max(2.0f, r * 0.16f);
  shapes::thickLine(renderer, {cx - arm, cy - arm}, {cx + arm, cy + arm}, thickness, kInk);
  shapes::thickLine(renderer, {cx - arm, cy + arm}, {cx + arm, cy - arm}, thickness, kInk);
}

}  // namespace velmora::platform
