#include "stage/drawings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace velmora::stage {

bool DrawingSet::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  for (auto& e : fs::recursive_directory_iterator(folder, ec)) {
    if (e.path().extension() != ".png") continue;
    if (e.path().stem().string().find('@') != std::string::npos) continue;  // a further tile
    fs::path meta = e.path();
    meta.replace_extension(".json");
    Drawing d;
    d.file = e.path().string();
    std::ifstream in(meta);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      auto j = nlohmann::json::parse(ss.str(), nullptr, false);
      if (j.is_object()) {
        d.x = j.value("x", 0.0f), d.y = j.value("y", 0.0f);
        d.w = j.value("w", 0.0f), d.h = j.value("h", 0.0f);
        if (j.contains("tiles") && j["tiles"].is_array()) {
          d.pw = j.value("pw", 0), d.ph = j.value("ph", 0);
          for (auto& t : j["tiles"])
            d.tiles.push_back({(e.path().parent_path() / t.value("file", "")).string(), t.value("px", 0), t.value("py", 0)});
        }
      }
    }
    fs::path rel = fs::relative(e.path(), folder, ec);
    rel.replace_extension();
    drawings_[rel.generic_string()] = std::move(d);
  }
  return true;
}

void DrawingSet::add(const std::string& name, Picture picture, float offsetX, float offsetY) {
  Drawing d;
  d.x = offsetX, d.y = offsetY;
  d.picture = std::make_shared<Picture>(std::move(picture));
  drawings_[name] = std::move(d);
}

PicturePtr DrawingSet::picture(const std::string& name, float* offsetX, float* offsetY) const {
  auto it = drawings_.find(name);
  if (it == drawings_.end()) return nullptr;
  const Drawing& d = it->second;
  if (!d.picture && !d.tiles.empty() && d.pw > 0 && d.ph > 0) {
    auto whole = std::make_shared<Picture>(d.pw, d.ph);
    bool ok = true;
    for (const auto& t : d.tiles) {
      auto part = loadPictureFile(t.file);
      if (!part) {
        ok = false;
        break;
      }
      whole->writeRect({t.px, t.py, part->width(), part->height()}, std::span(part->bytes(), std::size_t(part->pitch()) * part->height()));
    }
    if (ok) {
      if (d.w > 0) whole->setUnitsPerPixel(d.w / float(d.pw));
      d.picture = std::move(whole);
    }
  } else if (!d.picture && !d.file.empty()) {
    if (auto pic = loadPictureFile(d.file)) {
      // The drawing's size in units fixes how large one of its pixels is on the stage.
      if (d.w > 0 && pic->width() > 0) pic->setUnitsPerPixel(d.w / float(pic->width()));
      d.picture = std::make_shared<Picture>(std::move(*pic));
    }
  }
  if (offsetX) *offsetX = d.x;
  if (offsetY) *offsetY = d.y;
  return d.picture;
}

const DrawingSet::Drawing* DrawingSet::info(const std::string& name) const {
  auto it = drawings_.find(name);
  return it == drawings_.end() ? nullptr : &it->second;
}

std::set<std::string> DrawingSet::names() const {
  std::set<std::string> out;
  for (auto& [k, v] : drawings_) out.insert(k);
  return out;
}

}  // namespace velmora::stage
