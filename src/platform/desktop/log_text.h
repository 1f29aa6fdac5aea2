#pragma once
// Text from the game or from links can hold anything; log lines must stay one line each.
#include <string>
#include <string_view>

namespace velmora::platform {

// Control characters become '?'.
inline std::string loggable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return out;
}

}  // namespace velmora::platform
