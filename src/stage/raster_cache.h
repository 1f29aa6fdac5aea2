#pragma once
// Rasters of drawings kept between runs, so that a second start draws nothing again. A raster
// is named by what it was drawn from (the drawing's bytes, the size asked and the loader that
// drew it) and kept compressed behind a header saying what it holds. What is read back is
// checked whole (its size, its length, the checksum of its pixels): a damaged or cut-short
// raster is no raster, and the drawing is drawn again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "stage/picture.h"

namespace velmora::stage {

// Where rasters are kept: the platform's cache (a folder on the desktop, the page's storage
// in a browser). Either call may come from any thread; either may be empty (nothing kept).
struct RasterStore {
  std::function<std::optional<std::string>(const std::string& name)> load;
  std::function<void(const std::string& name, const std::string& bytes)> save;
};

// The name of the raster of the SVG `svg` asked at width x height pixels: a plain file name.
std::string rasterName(std::string_view svg, int width, int height);

// The raster's pixels compressed behind their header, and back. decodeRaster gives nullopt
// unless the bytes hold one whole raster of at most kMaxPictureSide a side.
std::string encodeRaster(const Picture& raster);
std::optional<Picture> decodeRaster(std::string_view bytes);

}  // namespace velmora::stage
