#include "platform/desktop/rating_dialog.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/desktop/log_text.h"
#include "platform/desktop/sdl_shapes.h"

namespace velmora::platform {
namespace {

constexpr unsigned kPlum = 0x5B2A4E, kWhite = 0xFFFFFF, kPink = 0xF4C6DA, kTeal = 0x2EC4B6;
constexpr unsigned kTealRim = 0x1F9E92, kSun = 0xFFB830, kSunRim = 0xE8961A;
constexpr Uint8 kDimAlpha = 115;     // about 45%: the game stays visible behind the question
constexpr Uint8 kShadowAlpha = 60;
constexpr float kStarInner = 0.48f;  // a little plumper than a geometric star: friendlier

int scaled(double value) { return int(std::lround(value)); }

// The dialog's boxes as SDL's, for the shared shapes.
SDL_Rect sdlRect(const RatingDialog::Box& b) { return {b.x, b.y, b.w, b.h}; }

RatingDialog::Box moved(RatingDialog::Box b, RatingDialog::Point by) {
  b.x -= by.x, b.y -= by.y;
  return b;
}

}  // namespace

// The font at each size in use. TTF is left initialised when the dialog goes: other text in
// the window may still be using it.
struct RatingDialog::Fonts {
  std::string path;
  bool failed = false, reported = false;
  std::map<int, TTF_Font*> bySize;

  ~Fonts() {
    for (auto& [px, font] : bySize) TTF_CloseFont(font);
  }
  // Opens a size on first use and returns the stored font after that. A size under 4 gives null
  // without setting failed, so a tiny window does not turn the words off for good; a failed open
  // does, for every size.
  TTF_Font* at(int px) {
    if (failed || px < 4) return nullptr;
    if (const auto found = bySize.find(px); found != bySize.end()) return found->second;
    TTF_Font* font = nullptr;
    // TTF_Init() counts its calls, so it is made only when nothing has initialised the library
    // yet.
    if (!path.empty() && (TTF_WasInit() || TTF_Init() == 0)) font = TTF_OpenFont(path.c_str(), px);
    if (!font) {
      failed = true;  // a missing file is looked for once, not every frame
      return nullptr;
    }
    return bySize[px] = font;
  }
  // A window being resized passes through many sizes; only the current ones are kept.
  void keepOnly(std::initializer_list<int> sizes) {
    for (auto it = bySize.begin(); it != bySize.end();) {
      if (std::find(sizes.begin(), sizes.end(), it->first) != sizes.end()) {
        ++it;
      } else {
        // The map holds bare pointers, so the font must be closed before its entry is erased.
        TTF_CloseFont(it->second);
        it = bySize.erase(it);
      }
    }
  }
};

RatingDialog::RatingDialog(Options options) : options_(std::move(options)), fonts_(std::make_unique<Fonts>()) {
  fonts_->path = options_.fontPath;
}

// Defaulted here, where Fonts is a complete type; unique_ptr could not delete it from the header.
RatingDialog::~RatingDialog() = default;

RatingDialog::Layout RatingDialog::layout(int widthPx, int heightPx) {
  const int w = std::max(1, widthPx), h = std::max(1, heightPx);
  Layout l;
  // Three quarters as tall as wide, but never taller than most of the window.
  const int panelW = std::max(1, scaled(w * 0.6));
  // The second limit matters in wide, low windows: 800 x 600 gives a 480 x 360 panel, but 1600 x
  // 500 gives 960 x 425 instead of 960 x 720.
  const int panelH = std::max(1, std::min(scaled(panelW * 0.75), scaled(h * 0.85)));
  l.panel = {(w - panelW) / 2, (h - panelH) / 2, panelW, panelH};

  // Everything inside is placed in hundredths of the panel's height. The middle of the
  // panel (50) stays empty between the message and the stars.
  const double u = panelH / 100.0;
  const int pad = scaled(6 * u);
  const int innerW = std::max(0, panelW - 2 * pad);
  const int top = l.panel.y;
  l.title = {l.panel.x + pad, top + scaled(6 * u), innerW, scaled(12 * u)};
  l.message = {l.panel.x + pad, top + scaled(20 * u), innerW, scaled(26 * u)};

  l.starRadius = std::max(1, scaled(6.5 * u));
  const int starStep = scaled(15 * u), starY = top + scaled(59 * u), middle = l.panel.x + panelW / 2;
  // Star 2 sits on the panel's middle line. At 800 x 600 the step is 54, so the centres fall at x
  // = 292, 346, 400, 454 and 508.
  for (int i = 0; i < int(l.starCentres.size()); ++i) l.starCentres[size_t(i)] = {middle + (i - 2) * starStep, starY};

  const int buttonY = top + scaled(72 * u), buttonH = scaled(20 * u);
  // One pad is left between the buttons: at 800 x 600, innerW 436 and pad 22 give two buttons 207
  // wide, starting at x = 182 and x = 411.
  const int buttonW = std::max(0, (innerW - pad) / 2);
  l.later = {l.panel.x + pad, buttonY, buttonW, buttonH};
  l.rate = {l.panel.x + panelW - pad - buttonW, buttonY, buttonW, buttonH};

  l.titlePx = scaled(7 * u);
  l.messagePx = scaled(5.5 * u);
  l.labelPx = scaled(buttonH * 0.45);
  return l;
}

void RatingDialog::create(const std::string& appId, const std::string& title, const std::string&) {
  // The desktop dialog needs nothing made ahead; the store page it opens is its own setting.
  logLine("rating prompt service: " + loggable(title) + (appId.empty() ? "" : " for " + loggable(appId)));
}

void RatingDialog::show(const std::string& title, const std::string& message) {
  title_ = title;
  message_ = message;
  open_ = true;
  press_ = Press::None;  // a press begun on other words is not an answer to these
  // Counts calls, so new words for a dialog already open count too.
  ++timesShown_;
  logLine("rating prompt: " + loggable(title));
}

void RatingDialog::close(const char* answer) {
  open_ = false;
  press_ = Press::None;
  logLine(std::string("rating prompt: ") + answer);
}

std::uint64_t RatingDialog::lookKey() const {
  if (!open_) return 0;
  const std::hash<std::string> h;
  // Multiplying one hash first makes the order of the two texts matter and keeps equal texts from
  // cancelling out in the XOR.
  return (h(title_) * 0x9E3779B97F4A7C15ull ^ h(message_)) | 1;  // never 0, the closed dialog's key
}

// The whole window counts as covered, not just the panel, in step with pointerDown() taking
// presses anywhere.
bool RatingDialog::covers(int /*xPx*/, int /*yPx*/) const { return open_; }

bool RatingDialog::pointerDown(int xPx, int yPx) {
  if (!open_) {
    press_ = Press::None;
    return false;
  }
  const Layout l = layout(screenWidth_, screenHeight_);
  // A press outside both buttons is still taken from the game, but no release can turn it into an
  // answer.
  press_ = l.rate.contains(xPx, yPx) ? Press::Rate : l.later.contains(xPx, yPx) ? Press::Later : Press::Elsewhere;
  return true;
}

bool RatingDialog::pointerUp(int xPx, int yPx) {
  // Reading and clearing the press in one step means it can give at most one answer, whichever
  // branch follows.
  const Press press = std::exchange(press_, Press::None);
  if (!open_) return false;
  // A button answers only when the finger goes down and comes up on it.
  const Layout l = layout(screenWidth_, screenHeight_);
  if (press == Press::Rate && l.rate.contains(xPx, yPx)) {
    // Closing comes before the opener runs, so an opener that calls show() again does not have its
    // new dialog closed behind it.
    close("rate");
    if (options_.open && !options_.storeLink.empty()) options_.open(options_.storeLink);
  } else if (press == Press::Later && l.later.contains(xPx, yPx)) {
    close("later");
  }
  return true;
}

bool RatingDialog::backKey() {
  if (!open_) return false;
  close("later");
  return true;
}

void RatingDialog::logLine(const std::string& line) const {
  if (options_.log) *options_.log << line << '\n';
}

// --- drawing ---

void RatingDialog::releaseTextures() {
  for (Label* label : {&titleLabel_, &messageLabel_, &rateLabel_, &laterLabel_}) {
    if (label->texture) SDL_DestroyTexture(label->texture);
    *label = Label{};
  }
  releaseRendered();
  texturesRenderer_ = nullptr;
}

void RatingDialog::releaseRendered() {
  for (SDL_Texture** t : {&dim_, &panel_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
}

void RatingDialog::forgetTexturesOf(SDL_Renderer* renderer) {
  if (renderer == texturesRenderer_) return;
  // Textures of another renderer are that renderer's to free.
  for (Label* label : {&titleLabel_, &messageLabel_, &rateLabel_, &laterLabel_}) *label = Label{};
  dim_ = panel_ = nullptr;
  texturesRenderer_ = renderer;
}

SDL_Texture* RatingDialog::textureOf(SDL_Renderer* renderer, Label& label, const std::string& text, int px,
                                     int wrapPx, unsigned rgb) {
  // The colour is not compared, which holds only because draw() gives each label one fixed colour.
  if (label.texture && label.text == text && label.px == px && label.wrapPx == wrapPx) return label.texture;
  if (label.texture) SDL_DestroyTexture(label.texture);
  // The new key is stored with a null texture, so an early return below leaves the label empty and
  // the next draw tries again.
  label = Label{text, px, wrapPx};
  if (text.empty()) return nullptr;
  TTF_Font* font = fonts_->at(px);
  if (!font) return nullptr;
  const SDL_Color colour = shapes::colour(rgb);
  SDL_Surface* surface = nullptr;
  // A width of 0 means one line: the title and button words are shrunk by drawText() rather than
  // broken, while the message wraps at its box's width.
  if (wrapPx > 0) {
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, Uint32(wrapPx));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  }
  if (!surface) return nullptr;
  label.texture = SDL_CreateTextureFromSurface(renderer, surface);
  // The size is read before the surface is freed; the texture has its own copy of the pixels.
  label.w = surface->w;
  label.h = surface->h;
  SDL_FreeSurface(surface);
  if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
  return label.texture;
}

void RatingDialog::drawText(SDL_Renderer* renderer, Label& label, const std::string& text, int px, const Box& box,
                            unsigned rgb, bool wrap) {
  SDL_Texture* texture = textureOf(renderer, label, text, px, wrap ? box.w : 0, rgb);
  if (!texture || label.w < 1 || label.h < 1) return;
  // The tighter side decides, and 1.0 stops small text from growing. A 600 x 30 label in a 436 x
  // 43 box gets about 0.73 and is drawn 436 x 22.
  const double scale = std::min({1.0, double(box.w) / label.w, double(box.h) / label.h});
  const int w = scaled(label.w * scale), h = scaled(label.h * scale);
  const SDL_Rect target{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
}

void RatingDialog::drawButton(SDL_Renderer* renderer, const Box& box, Label& label, const char* text, int px,
                              unsigned fill, unsigned outline, unsigned textRgb, int outlinePx) {
  // A radius of half the height makes the ends full half circles.
  const float pill = float(box.h) / 2;
  const int drop = std::max(1, scaled(box.h * 0.08));
  // The shadow goes first so the button covers all but its lower edge; a button 72 high drops it
  // by 6.
  shapes::fillRoundedBox(renderer, {box.x, box.y + drop, box.w, box.h}, pill, kPlum, kShadowAlpha);
  shapes::outlinedRoundedBox(renderer, sdlRect(box), pill, outlinePx, fill, outline);
  drawText(renderer, label, text, px, box, textRgb, false);
}

void RatingDialog::drawPanel(SDL_Renderer* renderer, Layout l, Point origin) {
  for (Box* b : {&l.panel, &l.title, &l.message, &l.rate, &l.later}) *b = moved(*b, origin);
  for (Point& c : l.starCentres) c.x -= origin.x, c.y -= origin.y;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const int outlinePx = std::max(2, scaled(l.panel.h / 120.0));
  shapes::outlinedRoundedBox(renderer, sdlRect(l.panel), float(std::max(6, scaled(l.panel.h * 0.06))), outlinePx, kWhite, kPink);
  drawText(renderer, titleLabel_, title_, l.titlePx, l.title, kPlum, false);
  drawText(renderer, messageLabel_, message_, l.messagePx, l.message, kPlum, true);

  const float rim = float(outlinePx);
  for (const Point& c : l.starCentres) {
    const SDL_FPoint centre{float(c.x), float(c.y)};
    shapes::fillStar(renderer, centre, float(l.starRadius) + rim, kStarInner, kSunRim);
    shapes::fillStar(renderer, centre, float(l.starRadius), kStarInner, kSun);
  }

  drawButton(renderer, l.rate, rateLabel_, "Rate", l.labelPx, kTeal, kTealRim, kWhite, outlinePx);
  drawButton(renderer, l.later, laterLabel_, "Later", l.labelPx, kWhite, kPlum, kPlum, outlinePx);
  fonts_->keepOnly({l.titlePx, l.messagePx, l.labelPx});
}

bool RatingDialog::render(SDL_Renderer* renderer, int widthPx, int heightPx) {
  releaseRendered();
  if (!SDL_RenderTargetSupported(renderer)) return false;
  const Layout l = layout(widthPx, heightPx);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  // In the target's own layout, so that each frame's copy converts nothing.
  const shapes::TargetFormats formats = shapes::targetFormats(renderer);
  dim_ = SDL_CreateTexture(renderer, formats.opaque, SDL_TEXTUREACCESS_TARGET, widthPx, heightPx);
  panel_ = SDL_CreateTexture(renderer, formats.withAlpha, SDL_TEXTUREACCESS_TARGET, l.panel.w, l.panel.h);
  if (!dim_ || !panel_ || SDL_SetRenderTarget(renderer, dim_) != 0) {
    releaseRendered();
    SDL_SetRenderTarget(renderer, previous);
    return false;
  }
  shapes::setColour(renderer, kPlum);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, panel_);
  // Clear plum: a shadow blended onto it keeps its colour, and the corners outside the rounded
  // panel let the dim show.
  shapes::setColour(renderer, kPlum, 0);
  SDL_RenderClear(renderer);
  drawPanel(renderer, l, {l.panel.x, l.panel.y});
  SDL_SetRenderTarget(renderer, previous);
  // The dim is one opaque colour faded as it is copied (quicker than blending a fill).
  SDL_SetTextureBlendMode(dim_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(dim_, kDimAlpha);
  SDL_SetTextureBlendMode(panel_, SDL_BLENDMODE_BLEND);
  renderedKey_ = lookKey(), renderedW_ = widthPx, renderedH_ = heightPx;
  ++timesRendered_;
  return true;
}

void RatingDialog::draw(SDL_Renderer* renderer, int widthPx, int heightPx) {
  if (!renderer || widthPx < 1 || heightPx < 1) return;
  screenWidth_ = widthPx;
  screenHeight_ = heightPx;
  forgetTexturesOf(renderer);
  if (!open_) {
    releaseRendered();
    return;
  }
  SDL_BlendMode previous = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &previous);
  const Layout l = layout(widthPx, heightPx);
  const bool current = dim_ && panel_ && renderedKey_ == lookKey() && renderedW_ == widthPx && renderedH_ == heightPx;
  if (current || render(renderer, widthPx, heightPx)) {
    SDL_RenderCopy(renderer, dim_, nullptr, nullptr);
    const SDL_Rect at = sdlRect(l.panel);
    SDL_RenderCopy(renderer, panel_, nullptr, &at);
  } else {
    // A renderer that cannot draw into textures gets the shapes themselves, every frame.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    shapes::setColour(renderer, kPlum, kDimAlpha);
    SDL_RenderFillRect(renderer, nullptr);
    drawPanel(renderer, l, {0, 0});
  }
  SDL_SetRenderDrawBlendMode(renderer, previous);

  if (fonts_->failed && !fonts_->reported) {
    fonts_->reported = true;
    logLine("rating prompt: no font " + loggable(options_.fontPath) + ", drawing without words");
  }
}

}  // namespace velmora::platform
