#pragma once
// The banner and the interstitials: when the banner may show, the squeeze of the whole game
// below a tall banner, and the black cover before an interstitial that opens at once.
#include <functional>

#include "monetisation/config.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class Adverts {
 public:
  struct State {
    bool addNotShow = true;  // the banner is held hidden
    int initAdd = 0;         // 0 unset, 1 banner requested, 2 a banner received
    bool banerRec = false, applyScale = false, adIsVisible = false;
    double dimensionSofAdd = 0;
    int gameHeight = 600, gameWidth = 800;
  };

  Adverts(const shell::ShellContext& ctx, const PublisherConfig& config) : ctx_(ctx), config_(config) {}
  void registerNames(stage::Registry& r);

  // First start of the run: the advert state back to its defaults.
  void resetForFirstStart() { state_ = {}; }
  // Once per run: the service starts, and 1 s later listens for dismissed advert screens,
  // asks for an interstitial and shows the banner.
  bool started() const { return state_.initAdd != 0 || starting_; }
  void startService(std::function<void(bool interstitial)> onDismissed);

  void preloadInterstitialAd();
  void onReceiveAd(int widthPx, int heightPx);
  void onFailedReceiveAd();
  void toggleAdVisibility();
  void showAddFunc();
  // Held hidden from now on (a loading run, the final screen).
  void holdHidden() { state_.addNotShow = true; }
  // Hidden for a dialog: the back key's sheet or question.
  void hideForDialog() {
    state_.adIsVisible = true;
    toggleAdVisibility();
  }

  // An interstitial is ready and the app is in the foreground.
  bool interstitialCanShow() const;
  void showInterstitial();
  void showBlackCover();

  void setMinimized(bool m) { minimized_ = m; }

 private:
  void squeeze();
  void unsqueeze(float y);

  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  State state_;
  bool starting_ = false;
  bool minimized_ = false;  // wasAppMinimized
};

}  // namespace velmora::monetisation
