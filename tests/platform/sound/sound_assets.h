#pragma once
// The sounds the game loads by name, and where the build puts them.
#include <array>
#include <string>

namespace velmora::test {

inline constexpr std::array<const char*, 12> kSoundNames = {
    "bg", "btn", "btns", "txtsud", "iconsud", "dreeupsud1",
    "spray", "clap", "heater", "shower2", "timer1", "effect2"};

inline std::string soundPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".ogg";
}

}  // namespace velmora::test
