#pragma once
// When the window's next frame is due, and whether the display's vsync paces the presents.
// Vsync is not taken on trust: a renderer may say it waits for the display and then return
// from every present at once (a virtual display, a driver setting). So the pacer times runs
// of back-to-back presents; when they come much faster than the display refreshes, it keeps
// the pace by its own clock from then on. Times are in milliseconds on any steady clock.
#include <array>
#include <cstddef>

namespace velmora::app {

class FramePacer {
 public:
  static constexpr double kDefaultRefreshHz = 60;
  // Presents this many in a row are timed together; their median interval decides.
  static constexpr std::size_t kTimedPresents = 8;
  // A median interval under this share of the refresh period means vsync does not hold.
  static constexpr double kVsyncShare = 0.9;

  // refreshHz <= 0 (unknown) counts as 60 Hz. vsyncAsked: the renderer was made with vsync.
  FramePacer(double refreshHz, bool vsyncAsked);

  double refreshHz() const { return 1000.0 / periodMs_; }
  double periodMs() const { return periodMs_; }
  // Whether presents are still believed to wait for the display.
  bool vsync() const { return vsync_; }

  // An iteration of the loop ended at nowMs, after presenting a frame or not.
  void frameDone(double nowMs, bool presented);
  // When the next iteration should run, and how long to wait for it from nowMs (never negative).
  double nextFrameMs() const { return next_; }
  double waitMs(double nowMs) const { return next_ > nowMs ? next_ - nowMs : 0.0; }

 private:
  double periodMs_;
  bool vsync_;
  double next_ = 0;
  bool started_ = false;
  bool lastPresented_ = false;
  double lastPresentMs_ = 0;
  std::array<double, kTimedPresents> intervals_{};
  std::size_t timed_ = 0;
};

}  // namespace velmora::app
