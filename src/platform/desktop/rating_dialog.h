#pragma once
// The desktop rating prompt: a dialog drawn over the game's frame with five stars and two
// buttons. Only its buttons (or the back key) close it, so a child cannot wave it away by
// tapping around; "Rate" hands the store link to the desktop's opener.
//
// Geometry is in screen pixels: the size of the last draw() (800 x 600 before the first).
// Pointer positions must be given in the same pixels.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/services.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora::platform {

class RatingDialog final : public RatingPrompt {
 public:
  struct Options {
    std::string fontPath;   // a missing font draws everything but the words
    std::string storeLink;  // handed to `open` when the child taps "Rate"
    std::function<void(const std::string&)> open;
    std::ostream* log = nullptr;
  };

  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  };
  struct Point {
    int x = 0, y = 0;
  };
  // Where everything sits in a window of the given size; drawing and input both use it.
  struct Layout {
    Box panel, title, message, rate, later;
    std::array<Point, 5> starCentres{};
    int starRadius = 0;
    int titlePx = 0, messagePx = 0, labelPx = 0;  // font sizes
  };
  static Layout layout(int widthPx, int heightPx);
  static Box rateButton(int widthPx, int heightPx) { return layout(widthPx, heightPx).rate; }
  static Box laterButton(int widthPx, int heightPx) { return layout(widthPx, heightPx).later; }

  explicit RatingDialog(Options options);
  // Where "Rate" hands the store link from now on (the game's opener, with its gate).
  void setOpener(std::function<void(const std::string&)> open) { options_.open = std::move(open); }
  RatingDialog(const RatingDialog&) = delete;
  RatingDialog& operator=(const RatingDialog&) = delete;
  // Closes the fonts; textures are left to their renderer, which frees them with itself.
  ~RatingDialog() override;

  // Opens the dialog; when it is already open, only its words change.
  void create(const std::string& appId, const std::string& title, const std::string& message) override;
  void show(const std::string& title, const std::string& message) override;

  // --- the window's side ---
  // The dialog is drawn once into textures of its own (the dim, and the panel with its stars,
  // buttons and words) and copied on every frame after: its rounded shapes are hundreds of
  // triangles, and the game under it may change on every frame.
  void draw(SDL_Renderer* renderer, int widthPx, int heightPx);
  // How often the dialog's textures were drawn (once per size and words shown).
  int timesRendered() const { return timesRendered_; }
  // Frees the textures now; call while their renderer still lives.
  void releaseTextures();
  // Changes whenever what draw() shows changes (the dialog opens, closes or takes new words).
  // Nothing in it animates, so the same key at the same size is the same overlay.
  std::uint64_t lookKey() const;
  // While open every press is the dialog's, so the game must not get it.
  bool pointerDown(int xPx, int yPx);
  bool pointerUp(int xPx, int yPx);
  bool covers(int xPx, int yPx) const;
  // The back key answers "Later"; true when it was taken.
  bool backKey();

  bool isOpen() const { return open_; }
  int timesShown() const { return timesShown_; }
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }

 private:
  // A rendered piece of text, kept until its words, size or wrap width change.
  struct Label {
    std::string text;
    int px = 0, wrapPx = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  struct Fonts;
  enum class Press { None, Rate, Later, Elsewhere };

  void close(const char* answer);
  void logLine(const std::string& line) const;
  void forgetTexturesOf(SDL_Renderer* renderer);
  SDL_Texture* textureOf(SDL_Renderer* renderer, Label& label, const std::string& text, int px, int wrapPx,
                         unsigned rgb);
  // Draws the text centred in the box, shrunk (never grown) to fit it.
  void drawText(SDL_Renderer* renderer, Label& label, const std::string& text, int px, const Box& box,
                unsigned rgb, bool wrap);
  void drawButton(SDL_Renderer* renderer, const Box& box, Label& label, const char* text, int px, unsigned fill,
                  unsigned outline, unsigned textRgb, int outlinePx);
  // The panel and everything on it, laid out for the window, `origin` pixels up and left.
  void drawPanel(SDL_Renderer* renderer, Layout l, Point origin);
  // Draws the dim and the panel into the textures, for the window's size and the words shown.
  bool render(SDL_Renderer* renderer, int widthPx, int heightPx);
  void releaseRendered();

  Options options_;
  std::unique_ptr<Fonts> fonts_;
  bool open_ = false;
  int timesShown_ = 0;
  std::string title_, message_;
  Press press_ = Press::None;

  int screenWidth_ = 800, screenHeight_ = 600;
  SDL_Renderer* texturesRenderer_ = nullptr;
  Label titleLabel_, messageLabel_, rateLabel_, laterLabel_;
  // What draw() copies: the dim (one opaque colour, faded as it is copied) and the panel.
  SDL_Texture* dim_ = nullptr;
  SDL_Texture* panel_ = nullptr;
  std::uint64_t renderedKey_ = 0;
  int renderedW_ = 0, renderedH_ = 0;
  int timesRendered_ = 0;
};

}  // namespace velmora::platform
