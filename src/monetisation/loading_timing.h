#pragma once
// The loading screen's timing as the start settings text gave it: kept as text, read as
// numbers when used, so that a text that says nonsense falls back to the defaults.
#include <string>

namespace velmora::monetisation {

struct LoadingTiming {
  std::string loading_time = "5", show_interstitial_at_second = "3", showCases = "2";

  // The mode, 1..3; anything else counts as the default mode.
  int mode() const;
  // The loading time in seconds, held to a sensible range when positive.
  double loadingSeconds() const;
  double interstitialSecond() const;
};

}  // namespace velmora::monetisation
