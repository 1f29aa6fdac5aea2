#pragma once
// A virtual clock held from outside, for replaying recorded input into a real window: the
// game's time may go no further than the milliseconds last written in a file, so a driver
// can stop the game at the exact moment an event was recorded, deliver the event and only
// then let time go on. The game keeps handling input and drawing while it is held.
#include <string>

namespace velmora::app {

class ClockGate {
 public:
  explicit ClockGate(std::string path) : path_(std::move(path)) {}
  // The time the game may reach, read again on each call; 0 until the file holds a number.
  // The driver writes it whole, by a rename, so a half-written number is never read.
  double limitMs();

 private:
  std::string path_;
  double limit_ = 0;
};

}  // namespace velmora::app
