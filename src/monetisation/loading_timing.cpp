#include "monetisation/loading_timing.h"

#include <algorithm>
#include <cmath>

#include "monetisation/settings_texts.h"
#include "monetisation/tuning.h"

namespace velmora::monetisation {

int LoadingTiming::mode() const {
  const auto v = readNumber(showCases);
  const double whole = v ? std::trunc(*v) : 0;
  return whole >= 1 && whole <= 3 ? int(whole) : tuning::kDefaultLoadingMode;
}

double LoadingTiming::loadingSeconds() const {
  const double v = readNumber(loading_time).value_or(tuning::kDefaultLoadingSeconds);
  // No time (or less) has its own meaning; a positive one is held where the bar can show it.
  return v <= 0 ? v : std::clamp(v, tuning::kMinLoadingSeconds, tuning::kMaxLoadingSeconds);
}

double LoadingTiming::interstitialSecond() const {
  return readNumber(show_interstitial_at_second).value_or(tuning::kDefaultInterstitialSecond);
}

}  // namespace velmora::monetisation
