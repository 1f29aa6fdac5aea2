#include "app/frame_counter.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace velmora::app {

std::string frameCountsText(const FrameCounts& c) {
  return "presented " + std::to_string(c.presented) + "\ndrawn " + std::to_string(c.drawn) + "\nrefresh " +
         std::to_string(std::lround(c.refreshHz)) + "\npacing " + (c.vsync ? "vsync" : "clock") + "\nrenderer " +
         c.renderer + "\n";
}

bool FrameCounterFile::update(const FrameCounts& counts) {
  std::string text = frameCountsText(counts);
  if (text == written_) return true;
  const std::string temp = path_ + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text)) return false;
  }
  if (std::rename(temp.c_str(), path_.c_str()) != 0) return false;
  written_ = std::move(text);
  return true;
}

}  // namespace velmora::app
