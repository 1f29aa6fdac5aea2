#include "app/clock_gate.h"

#include <cmath>
#include <cstdlib>

#include "stage/data_files.h"

namespace velmora::app {
namespace {

// A number of milliseconds and nothing else but white space, or what is wrong.
std::optional<std::string> readLimit(const std::string& path, double& ms) {
  std::string text;
  if (auto problem = stage::readBoundedFile(path, 64, text)) return problem;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  while (end && (*end == ' ' || *end == '\n' || *end == '\r' || *end == '\t')) ++end;
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0)
    return std::string("does not hold a number of milliseconds");
  ms = v;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ClockGate::problem() const {
  double ms = 0;
  return readLimit(path_, ms);
}

double ClockGate::limitMs() {
  double v = 0;
  unreadable_ = readLimit(path_, v).has_value();
  // Time only goes forwards.
  if (!unreadable_ && v > limit_) limit_ = v;
  return limit_;
}

}  // namespace velmora::app
