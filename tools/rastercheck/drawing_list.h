#pragma once
// The drawings to check: every SVG below a folder, with the box and scale the build
// rasterises it at (its viewBox in stage units and its data-scale, the largest scale the
// game shows it at).
#include <string>
#include <vector>

namespace velmora::rastercheck {

struct DrawingSize {
  double w = 0, h = 0;  // the viewBox's size in stage units
  double shown = 1;     // data-scale
};

struct DrawingFile {
  std::string path;
  std::string name;  // below the folder, without ".svg": "shops/dream/bubble"
  DrawingSize size;
};

// Sorted by name; empty with `why` set when a drawing cannot be read as the game reads it.
std::vector<DrawingFile> listDrawings(const std::string& folder, std::string& why);
// The shard-th of `shards` even slices (0-based), so that ctest can run them side by side.
std::vector<DrawingFile> shardOf(const std::vector<DrawingFile>& all, int shard, int shards);

}  // namespace velmora::rastercheck
