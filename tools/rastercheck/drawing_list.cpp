#include "drawing_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace velmora::rastercheck {

bool readSize(const std::string& svg, DrawingSize& out) {
  const std::string head = svg.substr(0, svg.find('>'));
  static const std::regex box(R"re(viewBox="\s*(-?[0-9.]+)[\s,]+(-?[0-9.]+)[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*")re");
  static const std::regex scale(R"re(data-scale="([0-9.]+)")re");
  std::smatch m;
  if (!std::regex_search(head, m, box)) return false;
  out.w = std::stod(m[3]);
  out.h = std::stod(m[4]);
  out.shown = std::regex_search(head, m, scale) ? std::stod(m[1]) : 1.0;
  return out.w > 0 && out.h > 0 && out.shown > 0;
}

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
    std::ifstream in(f.path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!readSize(text.str(), f.size)) {
      why = f.name + ": no viewBox in its opening tag";
      return {};
    }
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
