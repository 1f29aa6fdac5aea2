#include "stage/drawing_file.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "stage/data_files.h"
#include "stage/json_text.h"
#include "stage/picture.h"

namespace velmora::stage {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// A drawing's JSON is a line or two; a long one is not ours.
constexpr std::size_t kMostMetaBytes = 64 * 1024;
// Places and sizes in stage units: the stage is 800 x 600, and a drawing several times its
// size is already more than a screen scrolls through.
constexpr double kMostUnits = 10000;
// A tiled drawing is put back together in memory at its whole size, so it is held to what one
// picture may have in all; each tile is a picture of its own, held to the usual side.
constexpr int kMostTiledSide = 8192;
constexpr int kMostTiles = 64;


// A number of the file within [low, high], or what is wrong with it.
std::optional<std::string> number(const json& doc, const char* key, double low, double high, float& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return std::nullopt;
  if (!it->is_number()) return std::string(key) + " must be a number, not " + shownJson(*it);
  const double v = it->get<double>();
  if (!(v >= low && v <= high))
    return std::string(key) + " " + shownJson(*it) + " is outside " + rangeText(low, high);
  out = float(v);
  return std::nullopt;
}

// A whole number within [low, high].
std::optional<std::string> whole(const json& obj, const char* key, long low, long high, int& out, bool needed) {
  auto it = obj.find(key);
  if (it == obj.end()) return needed ? std::optional<std::string>(std::string(key) + " is missing") : std::nullopt;
  if (!it->is_number_integer()) return std::string(key) + " must be a whole number, not " + shownJson(*it);
  const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= std::uint64_t(high)
                                                : it->get<std::int64_t>() >= low && it->get<std::int64_t>() <= high;
  if (!inRange) return std::string(key) + " " + shownJson(*it) + " is outside " + std::to_string(low) + " to " + std::to_string(high);
  out = int(it->get<std::int64_t>());
  return std::nullopt;
}

// A tile is a PNG beside the drawing's, named without a folder.
bool plainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

std::optional<std::string> readTiles(const json& doc, const fs::path& folder, DrawingSet::Drawing& d, std::string& where) {
  if (auto e = whole(doc, "pw", 1, kMostTiledSide, d.pw, true)) return e;
  if (auto e = whole(doc, "ph", 1, kMostTiledSide, d.ph, true)) return e;
  if (long(d.pw) * d.ph > kMaxPicturePixels)
    return "pw x ph " + std::to_string(d.pw) + " x " + std::to_string(d.ph) + " is more than a picture may have";
  const json& tiles = doc["tiles"];
  if (!tiles.is_array() || tiles.empty() || tiles.size() > std::size_t(kMostTiles))
    return "tiles must be a list of 1 to " + std::to_string(kMostTiles) + " tiles";
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const json& t = tiles[i];
    const std::string which = "tile " + std::to_string(i + 1) + ": ";
    if (!t.is_object()) return which + "must be an object, not " + shownJson(t);
    auto file = t.find("file");
    if (file == t.end() || !file->is_string() || !plainFileName(file->get<std::string>()))
      return which + "file must be the name of a PNG beside the drawing";
    DrawingSet::Drawing::Tile tile;
    if (auto e = whole(t, "px", 0, d.pw - 1, tile.px, true)) return which + *e;
    if (auto e = whole(t, "py", 0, d.ph - 1, tile.py, true)) return which + *e;
    tile.file = (folder / file->get<std::string>()).string();
    PngFacts png;
    if (auto e = checkPngFile(tile.file, kMaxPictureSide, kMaxPicturePixels, png)) {
      where = tile.file;
      return *e;
    }
    if (tile.px + png.width > d.pw || tile.py + png.height > d.ph)
      return which + "its " + std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels at " +
             std::to_string(tile.px) + ", " + std::to_string(tile.py) + " reach past pw x ph";
    d.tiles.push_back(std::move(tile));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readDrawingFiles(const std::string& pngPath, DrawingSet::Drawing& out) {
  DrawingSet::Drawing d;
  d.file = pngPath;
  PngFacts png;
  if (auto e = checkPngFile(pngPath, kMaxPictureSide, kMaxPicturePixels, png)) return pngPath + ": " + *e;
  fs::path metaPath = pngPath;
  metaPath.replace_extension(".json");
  std::string where = metaPath.string();
  std::string text;
  if (auto e = readBoundedFile(where, kMostMetaBytes, text)) return where + ": " + *e + " (each drawing has its place beside it)";
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return where + ": is not a JSON object";
  std::optional<std::string> e = number(doc, "x", -kMostUnits, kMostUnits, d.x);
  if (!e) e = number(doc, "y", -kMostUnits, kMostUnits, d.y);
  if (!e) e = number(doc, "w", 0, kMostUnits, d.w);
  if (!e) e = number(doc, "h", 0, kMostUnits, d.h);
  if (!e && doc.contains("tiles")) e = readTiles(doc, metaPath.parent_path(), d, where);
  else if (!e && (doc.contains("pw") || doc.contains("ph"))) e = "pw and ph belong to a drawing in tiles";
  if (e) return where + ": " + *e;
  out = std::move(d);
  return std::nullopt;
}

}  // namespace velmora::stage
