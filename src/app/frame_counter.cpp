/*
 * Formats frame counts as text and keeps a file in step with them, remembering the last text that
 * landed so that unchanged counts cost no write.
 */
#include "app/frame_counter.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace velmora::app {

namespace {
std::string heldText(const FrameCounts& c) {
  char clock[40];
  // Three decimals, as the scenario's input trace writes its times.
  std::snprintf(clock, sizeof clock, "%.3f", c.clockMs);
  return std::string("clock ") + clock + "\npointer " + std::to_string(c.pointerX) + ' ' + std::to_string(c.pointerY) +
         "\nbuttons " + std::to_string(c.buttons) + "\nkeys " + std::to_string(c.keys) + "\n";
}
}  // namespace

std::string frameCountsText(const FrameCounts& c) {
  // The rate is rounded to a whole number: 59.94 reads as 60.
  return "presented " + std::to_string(c.presented) + "\ndrawn " + std::to_string(c.drawn) + "\nrefresh " +
         std::to_string(std::lround(c.refreshHz)) + "\npacing " + (c.vsync ? "vsync" : "clock") + "\nrenderer " +
         c.renderer + "\n" + (c.held ? heldText(c) : std::string());
}

bool FrameCounterFile::update(const FrameCounts& counts) {
  std::string text = frameCountsText(counts);
  if (text == written_) return true;
  const std::string temp = tempPathOf(path_);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text)) return false;
  }
  if (std::rename(temp.c_str(), path_.c_str()) != 0) return false;
  // Set only after the rename, so a failed update is tried again even if the counts stay the same.
  written_ = std::move(text);
  return true;
}

}  // namespace velmora::app
