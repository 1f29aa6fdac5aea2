#include "drawing_list.h"

#include <algorithm>
#include <filesystem>

#include "stage/drawing_file.h"

namespace velmora::rastercheck {

std::vector<DrawingFile> listDrawings(const std::string& folder, std::string& why) {
  namespace fs = std::filesystem;
  std::vector<DrawingFile> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != ".svg") continue;
    DrawingFile f;
    f.path = it->path().string();
    f.name = fs::relative(it->path(), folder).replace_extension().generic_string();
    // Read as the game reads it: a drawing the game would refuse is refused here too.
    stage::DrawingSet::Drawing d;
    if (auto e = stage::readDrawingFile(f.path, d)) {
      why = *e;
      return {};
    }
    f.size = {d.w, d.h, d.shown};
    out.push_back(std::move(f));
  }
  if (ec) {
    why = "cannot read " + folder + ": " + ec.message();
    return {};
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

std::vector<DrawingFile> shardOf(const std::vector<DrawingFile>& all, int shard, int shards) {
  // Every shards-th drawing rather than a run of neighbours: one folder's heavy backdrops
  // are spread over the shards.
  std::vector<DrawingFile> out;
  for (std::size_t i = std::size_t(shard); i < all.size(); i += std::size_t(shards)) out.push_back(all[i]);
  return out;
}

}  // namespace velmora::rastercheck
