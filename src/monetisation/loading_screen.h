#pragma once
// The level loading screen before screens 3, 6, 15 and 16: a percentage bar that times the
// interstitial in one of three modes. The timing comes from the start settings text.
#include <string>

#include "monetisation/adverts.h"
#include "monetisation/loading_timing.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class LoadingScreen {
 public:
  using Timing = LoadingTiming;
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

  int mode() const { return timing_.mode(); }
  double loadingSeconds() const { return timing_.loadingSeconds(); }
  double interstitialSecond() const { return timing_.interstitialSecond(); }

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
