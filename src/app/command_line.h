#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::app {

struct CommandLine {
  bool headless = false;
  std::string script;
  int screenWidth = 800, screenHeight = 600;
  std::string publisher;  // a real publisher server; empty = the build's, or scripted in tests
  std::string saveDir;
  enum class Ads { Fill, None, Fail } ads = Ads::Fill;
  int adLatencyMs = 400;  // how long the desktop advert network takes to answer
  std::optional<std::uint64_t> seed;
  // Development: a file the window rewrites with its frame counts, for tests and measurements.
  std::string frameCounter;
  // Development: a script run writes every pointer event it made, with its time, to this
  // file, so that the same play can be replayed by real input into a window.
  std::string inputTrace;
  // Development: the window's clock goes no further than the milliseconds written in this
  // file (a replay driver holds it at each recorded event), in steps of a scenario's frames.
  std::string clockGate;
  // The grown-up's gate in front of every address the game opens (store builds have it on).
  bool parentalGate = false;
  // Asked for the usage (--help, -h) or the version (--version): print it and start nothing.
  bool help = false, version = false;
};

// Parses `velmora [--headless] [--script FILE] [--screen WxH] [--publisher URL]
// [--save-dir DIR] [--ads fill|none|fail] [--ad-latency MS] [--seed N] [--frame-counter FILE]
// [--input-trace FILE] [--clock-gate FILE] [--parental-gate] [--help] [--version]`. On a bad
// argument returns nullopt and says why, on one line, in `error`.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);
// Every flag with what it does, for --help.
std::string usage();
// "velmora 1.0.0", for --version.
std::string versionText();

}  // namespace velmora::app
