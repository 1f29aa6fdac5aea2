/*
 * Walks a folder of built PNGs and tests whether each one's pixels are square in stage units. The
 * JSON beside a PNG gives the stage size and, for a tiled drawing, the whole pixel size; otherwise
 * the pixel size comes from the PNG header. A missing value travels as 0 through these helpers, so
 * one test at the end of the chain catches absent files, absent fields and bad headers alike.
 */
#include "proportions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace velmora::rastercheck {
namespace {

// A PNG's size from its header, without decoding it: the IHDR chunk comes first.
bool pngSize(const std::filesystem::path& path, double& w, double& h) {
  // Eight signature bytes, four of chunk length, four of chunk type, then width at 16 and height
  // at 20, both big-endian: 00 00 03 20 reads as 800.
  unsigned char head[24] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, head) || !std::equal(head + 12, head + 16, "IHDR")) return false;
  auto big = [&](int at) {
    return double((unsigned(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
  };
  w = big(16), h = big(20);
  return true;
}

// A regex search rather than a JSON parse: the first match anywhere in the text wins. The quotes
// in the pattern keep "w" from matching inside "pw".
double field(const std::string& json, const char* name) {
  const std::regex pattern(std::string("\"") + name + "\":\\s*(-?[0-9.eE+-]+)");
  std::smatch m;
  return std::regex_search(json, m, pattern) ? std::stod(m[1]) : 0;
}

}  // namespace

int printUnevenDrawings(const std::string& folder) {
  namespace fs = std::filesystem;
  int uneven = 0, checked = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path png = it->path();
    if (png.extension() != ".png" || png.stem().string().find('@') != std::string::npos) continue;  // a further tile
    fs::path meta = png;
    meta.replace_extension(".json");
    std::ifstream in(meta);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    // A tiled drawing gives its whole size; otherwise the PNG is the whole drawing.
    double pw = field(json, "pw"), ph = field(json, "ph");
    // A failed header read leaves its outputs untouched, so both are zeroed here to reach the
    // no-size report below.
    if ((pw <= 0 || ph <= 0) && !pngSize(png, pw, ph)) pw = ph = 0;
    const double w = field(json, "w"), h = field(json, "h");
    const std::string name = fs::relative(png, folder).generic_string();
    ++checked;
    // This test also guards the divisions that follow. For 100 x 50 units in 200 x 101 pixels, d
    // is (50/101) / (100/200) - 1, about -0.0099, reported as 0.99 % wider than tall.
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) {
      std::printf("%s: no size in its JSON or PNG\n", name.c_str());
      ++uneven;
    } else if (const double d = (h / ph) / (w / pw) - 1; std::abs(d) > 1e-4) {
      std::printf("%s: %g x %g units in %g x %g pixels, a pixel %.2f %% %s\n", name.c_str(), w, h, pw, ph,
                  100 * std::abs(d), d > 0 ? "taller than wide" : "wider than tall");
      ++uneven;
    }
  }
  std::printf("%d drawings, %d uneven\n", checked, uneven);
  // Finding no drawings counts as failure, so a wrong folder cannot pass.
  return uneven || checked == 0 ? 1 : 0;
}

}  // namespace velmora::rastercheck
