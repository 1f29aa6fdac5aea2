/*
 * Reopens the file on every call and keeps the largest number read so far, so a missing or
 * unreadable file leaves the limit alone.
 */
#include "app/clock_gate.h"

#include <cstdio>
#include <cstdlib>

namespace velmora::app {

double ClockGate::limitMs() {
  if (std::FILE* f = std::fopen(path_.c_str(), "rb")) {
    char text[64] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Time only goes forwards.
    if (end != text && v > limit_) limit_ = v;
  }
  return limit_;
}

}  // namespace velmora::app
