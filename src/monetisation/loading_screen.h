#pragma once
// The level loading screen before screens 3, 6, 15 and 16: a percentage bar that times the
// interstitial in one of three modes. The timing comes from the start settings text.
#include <string>

#include "monetisation/adverts.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class LoadingScreen {
 public:
  // As the settings text gave them (text); read as numbers when used.
  struct Timing {
    std::string loading_time = "5", show_interstitial_at_second = "3", showCases = "2";
  };
  struct Run {
    bool wasInterShowed = false;
    int howMuchAlreadyShowed = 0;
    bool showOnce = false;
    stage::Animator::TimerId intervalVar = 0;
  };

  LoadingScreen(const shell::ShellContext& ctx, Adverts& adverts) : ctx_(ctx), adverts_(adverts) {}
  void registerNames(stage::Registry& r);

  void resetTimingForFirstStart() { timing_ = {}; }
  Timing& timing() { return timing_; }
  // Each title entry: no run, and the screen at its first picture with an empty bar.
  void resetForEntry();

  // resetAndStartAtLevel: a loading run starts.
  void startRun(int level);
  // An advert screen closed (after the advert service's own handling).
  void onScreenDismissed(bool interstitial);

  // The mode, 1..3; anything else counts as the default mode.
  int mode() const;
  // The loading time in seconds, held to a sensible range when positive.
  double loadingSeconds() const;
  double interstitialSecond() const;

 private:
  void tick(int mode);
  void advanceBar(int mode);
  void finish();
  void stopTicking();
  void endAtOnce();
  void interstitialAtOnce();

  const shell::ShellContext& ctx_;
  Adverts& adverts_;
  Timing timing_;
  Run run_;
};

}  // namespace velmora::monetisation
