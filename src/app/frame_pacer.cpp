#include "app/frame_pacer.h"

#include <algorithm>

namespace velmora::app {

FramePacer::FramePacer(double refreshHz, bool vsyncAsked)
    : periodMs_(1000.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)), vsync_(vsyncAsked) {}

void FramePacer::frameDone(double nowMs, bool presented) {
  if (vsync_ && presented && lastPresented_) {
    intervals_[timed_++] = nowMs - lastPresentMs_;
    if (timed_ == intervals_.size()) {
      timed_ = 0;
      auto mid = intervals_.begin() + std::ptrdiff_t(intervals_.size() / 2);
      std::nth_element(intervals_.begin(), mid, intervals_.end());
      // Once found not to hold it is not trusted again: our own pacing would hide it.
      if (*mid < kVsyncShare * periodMs_) vsync_ = false;
    }
  }
  if (presented) lastPresentMs_ = nowMs;
  lastPresented_ = presented;

  if (!started_) {
    started_ = true;
    next_ = nowMs;
  }
  if (vsync_ && presented) {
    next_ = nowMs;  // the present waited for the display: go on at once
  } else {
    // One period after the last deadline; a late frame is not made up by a burst.
    next_ = std::max(next_ + periodMs_, nowMs);
  }
}

}  // namespace velmora::app
