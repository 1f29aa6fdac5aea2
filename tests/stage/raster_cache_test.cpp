#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "fixture.h"
#include "stage/data_files.h"
#include "stage/drawing_file.h"
#include "stage/raster_cache.h"
#include "stage/svg_raster.h"

namespace velmora::stage {
namespace {

// A store in memory, as the platform's cache would be: what was saved, and how often.
struct MemoryStore {
  std::mutex m;
  std::map<std::string, std::string> files;
  int saves = 0;
  RasterStore store() {
    return {[this](const std::string& name) -> std::optional<std::string> {
              std::lock_guard lock(m);
              auto it = files.find(name);
              return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            [this](const std::string& name, const std::string& bytes) {
              std::lock_guard lock(m);
              files[name] = bytes;
              ++saves;
            }};
  }
};

SvgDrawing fixtureDrawing(const std::string& name) {
  DrawingSet::Drawing d;
  EXPECT_FALSE(readDrawingFile(testing::fixtureDir() + "/drawings/" + name + ".svg", d));
  return {d.file, d.w, d.h, d.opaque};
}

bool samePixels(const Picture& a, const Picture& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.bytes(), a.bytes() + a.pixelBytes(), b.bytes());
}

TEST(RasterCache, ARasterComesBackWholeOrNotAtAll) {
  const SvgDrawing star = fixtureDrawing("star");
  RasterStore none;
  const std::optional<Picture> raster = rasteriseDrawing(star, {160, 160}, none, nullptr, false);
  ASSERT_TRUE(raster);
  const std::string bytes = encodeRaster(*raster);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LT(bytes.size(), raster->pixelBytes() / 4);  // flat artwork packs small
  const std::optional<Picture> back = decodeRaster(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(samePixels(*back, *raster));

  // Whatever was damaged, nothing half drawn comes back.
  const auto flipped = [&](std::size_t at) {
    std::string b = bytes;
    b[at] = char(b[at] ^ 0x5A);
    return b;
  };
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"nothing", ""},
      {"the header alone", bytes.substr(0, 24)},
      {"cut short by one byte", bytes.substr(0, bytes.size() - 1)},
      {"cut in half", bytes.substr(0, bytes.size() / 2)},
      {"more after the end", bytes + "x"},
      {"another magic", flipped(0)},
      {"another layout", flipped(8)},
      {"another width", flipped(12)},
      {"another height", flipped(16)},
      {"another length", flipped(20)},
      {"a byte of the pixels changed", flipped(bytes.size() / 2)},
      {"the checksum changed", flipped(bytes.size() - 1)},
  };
  for (const auto& d : damaged) EXPECT_FALSE(decodeRaster(d.bytes)) << d.what;
}

TEST(RasterCache, ARasterIsNamedByTheDrawingsBytesAndTheSizeAsked) {
  const std::string a = "<svg viewBox=\"0 0 10 10\"></svg>", b = "<svg viewBox=\"0 0 10 11\"></svg>";
  EXPECT_EQ(rasterName(a, 10, 10), rasterName(a, 10, 10));
  EXPECT_NE(rasterName(a, 10, 10), rasterName(b, 10, 10));
  EXPECT_NE(rasterName(a, 10, 10), rasterName(a, 20, 20));
  for (const char c : rasterName(a, 10, 10)) EXPECT_TRUE(std::isalnum(std::uint8_t(c)) || c == '-' || c == '.');
}

// The first run draws and keeps; the next reads back the same pixels; a kept raster that was
// damaged is drawn again, never handed over, and kept whole again.
TEST(RasterCache, ADrawingIsDrawnOnceAndThenReadBack) {
  const SvgDrawing star = fixtureDrawing("star");
  MemoryStore memory;
  const RasterStore store = memory.store();
  RasterCounts counts;
  const PixelSize size = rasterSize(star.w, star.h, 2.0f);
  const std::optional<Picture> drawn = rasteriseDrawing(star, size, store, &counts, true);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(counts.drawn, 1u);
  ASSERT_EQ(memory.files.size(), 1u);
  const std::optional<Picture> again = rasteriseDrawing(star, size, store, &counts, true);
  ASSERT_TRUE(again);
  EXPECT_EQ(counts.drawn, 1u);
  EXPECT_EQ(counts.fromStore, 1u);
  EXPECT_TRUE(samePixels(*again, *drawn));
  EXPECT_FLOAT_EQ(again->unitsPerPixel(), drawn->unitsPerPixel());

  std::string& kept = memory.files.begin()->second;
  kept.resize(kept.size() * 2 / 3);
  const std::optional<Picture> redrawn = rasteriseDrawing(star, size, store, &counts, true);
  ASSERT_TRUE(redrawn);
  EXPECT_EQ(counts.drawn, 2u);
  EXPECT_TRUE(samePixels(*redrawn, *drawn));
  EXPECT_TRUE(decodeRaster(memory.files.begin()->second));  // kept whole again

  // Sizes that come and go (a zoom) are drawn but not kept.
  ASSERT_TRUE(rasteriseDrawing(star, rasterSize(star.w, star.h, 3.1f), store, &counts, false));
  EXPECT_EQ(memory.files.size(), 1u);
}

// A raster is the drawing at the scale asked, rounded up to whole pixels, or a few pixels
// more where its box then ends at a pixel's edge both ways.
TEST(RasterCache, ARasterIsTheDrawingAtTheScaleAskedInWholePixels) {
  const struct {
    float w, h, scale;
    PixelSize want;
  } cases[] = {
      {800, 600, 1.0f, {800, 600}},
      {800, 600, 2.56f, {2048, 1536}},   // a tablet: no pixel too many from rounding
      {800, 600, 1.7075f, {1368, 1026}},  // 1366 x 768: the backdrop whole, two pixels more
      {800, 600, 0.016f, {16, 12}},       // a dim of a few pixels: no band half covered
      {80, 84, 1.7075f, {140, 147}},
      {83, 87, 1.0f, {83, 87}},           // no whole size within a few pixels: rounded up
      {482, 1810, 0.85f * 2.56f, {1049, 3939}},
      {482, 1810, 0.85f * 4.8f, {1091, 4096}},  // held to the largest picture, in proportion
  };
  for (const auto& c : cases) EXPECT_EQ(rasterSize(c.w, c.h, c.scale), c.want) << c.w << " x " << c.h << " at " << c.scale;

  // The loader draws it into that size keeping its proportions: the raster covers the drawing
  // and less than a pixel more, at one scale across and down.
  const SvgDrawing ring = fixtureDrawing("ring");
  for (const float z : {0.5f, 1.0f, 1.37f, 2.56f}) {
    const PixelSize size = rasterSize(ring.w, ring.h, z);
    const std::optional<Picture> p = rasteriseDrawing(ring, size, RasterStore{}, nullptr, false);
    ASSERT_TRUE(p);
    const float u = p->unitsPerPixel();
    EXPECT_GE(p->width() * u, ring.w - 1e-3f);
    EXPECT_LT(p->width() * u, ring.w + u);
    EXPECT_GE(p->height() * u, ring.h - 1e-3f);
    EXPECT_LT(p->height() * u, ring.h + u);
  }
}

// The build marks a drawing that covers its box: its raster is whole to the last pixel at any
// size, so that a window copies it without blending.
TEST(RasterCache, AnOpaqueDrawingIsOpaqueToItsLastPixelAtAnySize) {
  const SvgDrawing backdrop = fixtureDrawing("backdrop");
  ASSERT_TRUE(backdrop.opaque);
  for (const float z : {1.0f, 1.7075f, 0.333f}) {
    const std::optional<Picture> p =
        rasteriseDrawing(backdrop, rasterSize(backdrop.w, backdrop.h, z), RasterStore{}, nullptr, false);
    ASSERT_TRUE(p);
    for (int y = 0; y < p->height(); ++y)
      for (int x = 0; x < p->width(); ++x) ASSERT_EQ(p->at(x, y).a, 255) << x << ", " << y << " at " << z;
  }
}

}  // namespace
}  // namespace velmora::stage
