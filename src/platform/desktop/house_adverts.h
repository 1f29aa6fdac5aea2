#pragma once
// The desktop advert network: our own house adverts, drawn over the game's frame, so the
// banner and the interstitials can be seen and tried without any real network. Nothing
// leaves the machine and nothing identifying the child is kept or sent.
//
// Geometry is in screen pixels: the size of the last draw() (the device size before the
// first draw). Pointer positions must be given in the same pixels. Listener events are only
// ever delivered from poll(), never from inside a call.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/adverts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora::platform {

class HouseAdverts final : public AdvertService {
 public:
  struct Options {
    enum class Fill { Fill, None, Fail } fill = Fill::Fill;
    int latencyMs = 400;
    int deviceWidth = 800, deviceHeight = 600;
    std::string bannerPng, interstitialPng;  // demo creatives; missing ones draw a plain box
    std::ostream* log = nullptr;
  };

  static constexpr double kBannerRefreshMs = 60000.0;

  explicit HouseAdverts(Options options);
  HouseAdverts(const HouseAdverts&) = delete;
  HouseAdverts& operator=(const HouseAdverts&) = delete;
  // Textures are left to their renderer, which frees them with itself (it may be gone by now).
  ~HouseAdverts() override = default;

  // The banner size the network delivers, in device pixels: the full width, and a height of
  // 32, 50 or 90 density-independent pixels after the device's height in those pixels.
  static std::pair<int, int> smartBannerSize(int deviceWidth, int deviceHeight);

  // --- AdvertService ---
  void init(const std::string& bannerUnitId, bool childDirected) override;
  void setListener(AdvertListener listener) override;
  void requestInterstitial(const std::string& unitId) override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  void showInterstitial() override;  // each filled request gives one showing
  void showSmartBanner() override;
  bool setBannerVisible(bool visible) override;
  bool bannerVisible() const override { return bannerVisible_; }
  void poll(double nowMs) override;

  // --- the window's side ---
  // Drawn after the game's frame: the banner strip (when visible and arrived) and the
  // interstitial with its close button (when showing).
  void draw(SDL_Renderer* renderer, int widthPx, int heightPx);
  // Frees the textures now; call while their renderer still lives (e.g. before destroying it).
  void releaseTextures();
  // Changes whenever what draw() shows changes (a banner arrives, shows or hides, an
  // interstitial opens or closes). Nothing here animates, so a window that sees the same key
  // and the same size need not draw the overlay again.
  std::uint64_t lookKey() const;
  // True when the press belongs to the network, so the game must not get it.
  bool pointerDown(int xPx, int yPx);
  bool pointerUp(int xPx, int yPx);
  bool covers(int xPx, int yPx) const;

  bool interstitialShowing() const { return interstitialShowing_; }
  int bannerHeightPx() const;  // the strip on screen; 0 while no banner shows
  struct Circle {
    int centreX = 0, centreY = 0, radius = 0;
  };
  Circle closeButton() const;  // where the interstitial's close button is drawn

  const std::string& bannerUnitId() const { return bannerUnitId_; }
  bool childDirected() const { return childDirected_; }
  int bannerTaps() const { return bannerTaps_; }

 private:
  struct Creative {
    std::string path;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool tried = false;  // a missing file is looked for once, not every frame
  };
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };

  bool bannerOnScreen() const { return bannerVisible_ && bannerArrivedAtMs_.has_value(); }
  bool insideCloseButton(int xPx, int yPx) const;
  void logLine(const std::string& line) const;
  SDL_Texture* textureOf(SDL_Renderer* renderer, Creative& creative);
  void drawBanner(SDL_Renderer* renderer);
  void drawInterstitial(SDL_Renderer* renderer);
  void drawCreative(SDL_Renderer* renderer, Creative& creative, Rect area, int fallbackW, int fallbackH,
                    unsigned fallbackRgb);
  void drawAdBadge(SDL_Renderer* renderer, int stripHeight) const;
  void drawCloseButton(SDL_Renderer* renderer) const;

  Options options_;
  AdvertListener listener_;
  std::string bannerUnitId_;
  bool childDirected_ = false;

  // Timers run on the clock handed to poll(); a call made before the first poll starts its
  // timer at that first poll.
  std::optional<double> nowMs_;
  bool interstitialLoading_ = false;
  std::optional<double> interstitialRequestedAtMs_;
  bool interstitialReady_ = false;
  bool interstitialShowing_ = false;

  bool bannerVisible_ = false;
  bool bannerRequested_ = false;
  std::optional<double> bannerRequestedAtMs_;
  std::optional<double> bannerArrivedAtMs_;
  double nextRefreshAtMs_ = 0.0;

  // Dismissals wait for the next poll.
  int pendingInterstitialDismissals_ = 0;
  int pendingBannerDismissals_ = 0;
  int bannerTaps_ = 0;

  // The press that went down on the close button, the banner or the interstitial.
  enum class Press { None, Close, Banner, Interstitial } press_ = Press::None;

  int screenWidth_, screenHeight_;
  SDL_Renderer* texturesRenderer_ = nullptr;
  Creative banner_, interstitial_;
};

}  // namespace velmora::platform
