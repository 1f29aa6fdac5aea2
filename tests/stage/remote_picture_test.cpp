// Pictures from outside the game: decoded on the drawings' worker, never on the game thread,
// and refused from their header's size before a pixel is decoded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "stage/drawings.h"
#include "stage/registry.h"
#include "stage/stage.h"

namespace velmora::stage {
namespace {

std::string bytesOf(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::string pngOf(const Picture& p) {
  const std::string path = ::testing::TempDir() + "/velmora_remote_" + std::to_string(::getpid()) + "_" +
                           std::to_string(p.width()) + "x" + std::to_string(p.height()) + ".png";
  EXPECT_TRUE(savePng(p, path));
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  std::string bytes(rw ? std::size_t(SDL_RWsize(rw)) : 0, '\0');
  if (rw) {
    SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
  }
  std::remove(path.c_str());
  return bytes;
}

// A PNG that claims a size in its header and holds no pixels at all.
std::string pngHeaderClaiming(std::uint32_t w, std::uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5);
  b += std::string(4, '\0');  // no checksum worth the name: nothing should read this far
  return b;
}

struct RemotePictures : ::testing::Test {
  ClipLibrary library;
  Registry registry;
  DrawingSet drawings;
  std::unique_ptr<Stage> stage = std::make_unique<Stage>(library, registry, drawings);

  struct Outcome {
    int calls = 0;
    std::optional<Picture> picture;
    std::thread::id thread;
  };
  // Asks for a decode; what it hands over, once the worker has finished and the clock stepped.
  std::shared_ptr<Outcome> decode(std::string bytes, SizeRange size) {
    auto seen = std::make_shared<Outcome>();
    stage->decodeLater(std::move(bytes), size, [seen](std::optional<Picture> pic) {
      ++seen->calls;
      seen->picture = std::move(pic);
      seen->thread = std::this_thread::get_id();
    });
    return seen;
  }
  void settle() {
    stage->finishDecodes();
    stage->advance(1);
  }
};

TEST_F(RemotePictures, AreDecodedOnTheWorkerAndHandedOverOnTheGameThreadOnALaterStep) {
  auto seen = decode(pngOf(Picture(64, 48, Rgba::hex(0x44AA88))), SizeRange::upTo(2048, 2048));
  EXPECT_EQ(seen->calls, 0);  // never from inside the call
  stage->finishDecodes();
  EXPECT_EQ(drawings.bytesDecoded(), 1u);  // the worker has decoded it...
  EXPECT_EQ(seen->calls, 0);               // ...and it waits for the clock
  stage->advance(1);
  ASSERT_EQ(seen->calls, 1);
  ASSERT_TRUE(seen->picture);
  EXPECT_EQ(seen->picture->width(), 64);
  EXPECT_EQ(seen->picture->at(10, 10), Rgba::hex(0x44AA88));
  EXPECT_EQ(seen->thread, std::this_thread::get_id());
  EXPECT_EQ(stage->decodesWaiting(), 0u);
}

// A publisher may send a picture of 2048 x 2048 for a place of 200 x 160: it is kept at the
// size it is shown at on this display, not at the size it came in, and keeps its size on
// the stage (the game fits it into its place by that).
TEST_F(RemotePictures, APictureForASmallPlaceIsKeptAtTheSizeItIsShown) {
  Picture big(2048, 1024, Rgba::hex(0x336699));
  for (int y = 0; y < 1024; ++y)
    for (int x = 1024; x < 2048; ++x) big.set(x, y, Rgba::hex(0xFFCC00));  // the right half yellow
  const struct {
    const char* what;
    float scale;
    Point place;
    int width, height;
  } cases[] = {
      {"a promo's place on an 800 x 600 window", 1.0f, {200, 160}, 200, 100},
      {"a pop-up's frame on a tablet", 2.56f, {400, 300}, 1024, 512},
      {"no place named: as it came", 1.0f, {0, 0}, 2048, 1024},
      {"a place larger than the picture: as it came", 4.0f, {800, 600}, 2048, 1024},
  };
  const std::string bytes = pngOf(big);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage->setDisplayScale(c.scale);
    auto seen = std::make_shared<Outcome>();
    stage->decodeLater(bytes, SizeRange::upTo(2048, 2048), [seen](std::optional<Picture> pic) { seen->picture = std::move(pic); },
                       c.place);
    settle();
    ASSERT_TRUE(seen->picture);
    const Picture& p = *seen->picture;
    EXPECT_EQ(p.width(), c.width);
    EXPECT_EQ(p.height(), c.height);
    EXPECT_FLOAT_EQ(p.width() * p.unitsPerPixel(), 2048.0f);  // its size on the stage
    EXPECT_EQ(p.at(p.width() / 4, p.height() / 2), Rgba::hex(0x336699));
    EXPECT_EQ(p.at(p.width() * 3 / 4, p.height() / 2), Rgba::hex(0xFFCC00));
  }
}

TEST_F(RemotePictures, AreRefusedFromTheirHeaderBeforeAPixelIsDecoded) {
  const SizeRange remote = SizeRange::upTo(2048, 2048), sheet = SizeRange::exactly(400, 400);
  struct Case {
    const char* what;
    std::string bytes;
    SizeRange size;
    bool decoded;  // reached the decoder
    bool shown;
  } cases[] = {
      {"a header claiming 4096 x 4096", pngHeaderClaiming(4096, 4096), remote, false, false},
      {"a header claiming 2^24 a side", pngHeaderClaiming(1u << 24, 1u << 24), remote, false, false},
      {"one pixel too wide", pngOf(Picture(2049, 1)), remote, false, false},
      {"one pixel too tall", pngOf(Picture(1, 2049)), remote, false, false},
      {"a JPEG too wide", bytesOf(encodeJpeg(Picture(2049, 8), 80)), remote, false, false},
      {"bytes that are no picture", "<html>not found</html>", remote, false, false},
      {"a sheet of another size", pngOf(Picture(120, 90)), sheet, false, false},
      {"as wide as allowed", pngOf(Picture(2048, 1)), remote, true, true},
      {"a sheet", pngOf(Picture(400, 400)), sheet, true, true},
      {"a good header, nothing behind it", pngHeaderClaiming(300, 200), remote, true, false},
  };
  for (const Case& c : cases) {
    const std::size_t before = drawings.bytesDecoded();
    auto seen = decode(c.bytes, c.size);
    settle();
    EXPECT_EQ(drawings.bytesDecoded() - before, c.decoded ? 1u : 0u) << c.what;
    EXPECT_EQ(seen->calls, 1) << c.what;  // a refusal is handed over too, as nothing
    EXPECT_EQ(seen->picture.has_value(), c.shown) << c.what;
  }
}

TEST_F(RemotePictures, ComeInTheOrderAskedAndAStageGoneDropsItsOwn) {
  std::vector<std::shared_ptr<Outcome>> seen;
  for (int w : {10, 20, 30}) seen.push_back(decode(pngOf(Picture(w, 5)), SizeRange::upTo(2048, 2048)));
  seen.push_back(decode(pngHeaderClaiming(4096, 4096), SizeRange::upTo(2048, 2048)));
  settle();
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(seen[i]->calls, 1);
    EXPECT_EQ(seen[i]->picture->width(), int(10 * (i + 1)));
  }
  EXPECT_EQ(seen[3]->calls, 1);
  // Pictures asked for by a stage that goes are never handed to anyone.
  auto orphan = decode(pngOf(Picture(8, 8)), SizeRange::upTo(2048, 2048));
  stage.reset();
  drawings.finishDecodes();
  stage = std::make_unique<Stage>(library, registry, drawings);
  auto next = decode(pngOf(Picture(9, 9)), SizeRange::upTo(2048, 2048));
  settle();
  EXPECT_EQ(orphan->calls, 0);
  ASSERT_EQ(next->calls, 1);
  EXPECT_EQ(next->picture->width(), 9);
}

}  // namespace
}  // namespace velmora::stage
