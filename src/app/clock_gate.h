#pragma once
// A virtual clock held from outside, for replaying recorded input into a real window: the
// game's time may go no further than the milliseconds last written in a file, so a driver
// can stop the game at the exact moment an event was recorded, deliver the event and only
// then let time go on. The game keeps handling input and drawing while it is held.
#include <optional>
#include <string>

namespace velmora::app {

class ClockGate {
 public:
  explicit ClockGate(std::string path) : path_(std::move(path)) {}
  // What is wrong with the file now (missing, not a number of milliseconds), or nullopt. The
  // driver writes the file before the game starts: a gate that cannot be read would hold the
  // clock at 0 for ever.
  std::optional<std::string> problem() const;
  // The time the game may reach, read again on each call. The driver writes it whole, by a
  // rename, so a half-written number is never read; while the file cannot be read, the
  // last limit holds and `unreadable()` says so.
  double limitMs();
  bool unreadable() const { return unreadable_; }

 private:
  std::string path_;
  double limit_ = 0;
  bool unreadable_ = false;
};

}  // namespace velmora::app
