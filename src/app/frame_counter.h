#pragma once
// The window's frame counts, and a file that shows them to whoever watches the game from
// outside (tests, measurements): rewritten whole, by a rename, each time they change, so a
// reader never sees half of it.
#include <cstdint>
#include <string>

namespace velmora::app {

struct FrameCounts {
  std::uint64_t presented = 0;  // frames handed to the display
  std::uint64_t drawn = 0;      // frames drawn (each one is presented)
  double refreshHz = 0;         // the pace the window keeps
  bool vsync = false;           // kept by the display's vsync, or by the window's own clock
  std::string renderer;         // the SDL renderer's name
  // Shown only while the clock is held from outside, for a replay driver to wait on: the
  // game's time, where the pointer was last seen (window pixels), button and key events taken.
  bool held = false;
  double clockMs = 0;
  int pointerX = -1, pointerY = -1;
  std::uint64_t buttons = 0, keys = 0;
};

// "presented N\ndrawn N\nrefresh HZ\npacing vsync|clock\nrenderer NAME\n", and when held
// "clock MS\npointer X Y\nbuttons N\nkeys N\n"
std::string frameCountsText(const FrameCounts& counts);

class FrameCounterFile {
 public:
  explicit FrameCounterFile(std::string path) : path_(std::move(path)) {}
  // Where the counts are written before they are renamed over the file.
  static std::string tempPathOf(const std::string& path) { return path + ".new"; }
  // Writes the counts when they differ from the last written; false when writing failed.
  bool update(const FrameCounts& counts);

 private:
  std::string path_;
  std::string written_;
};

}  // namespace velmora::app
