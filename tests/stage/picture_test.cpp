#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "stage/picture.h"

namespace velmora::stage {
namespace {

// PNG bytes through a file of this test's own: tests run side by side under ctest -j, each
// in its own process, and must not share a file.
std::vector<std::uint8_t> pngOf(const Picture& p) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  static int n = 0;
  const std::string path = ::testing::TempDir() + "/velmora_pic_" + std::to_string(::getpid()) + "_" +
                           test->name() + "_" + std::to_string(n++) + ".png";
  EXPECT_TRUE(savePng(p, path));
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes(rw ? std::size_t(SDL_RWsize(rw)) : 0);
  if (rw) {
    SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
  }
  std::remove(path.c_str());
  return bytes;
}

TEST(Picture, PngAndJpegBytesDecodeAndEncodeRoundTrips) {
  Picture p(8, 4, Rgba::hex(0x2EC4B6));
  p.set(1, 1, Rgba{255, 0, 0, 128});
  auto back = decodePicture(pngOf(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 8);
  EXPECT_EQ(back->at(1, 1), (Rgba{255, 0, 0, 128}));

  Picture big(64, 48, Rgba::hex(0xFFB830));
  const auto jpeg = encodeJpeg(big, 100);
  ASSERT_GT(jpeg.size(), 100u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  auto decoded = decodePicture(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 64);
  EXPECT_EQ(decoded->height(), 48);
  EXPECT_NEAR(decoded->at(10, 10).g, 0xB8, 3);
  EXPECT_LT(encodeJpeg(big, 10).size(), jpeg.size());
}

// An 8 x 8 grey progressive JPEG of six scans.
// The PNG with `times` chunks of the type put in after its header chunk (their check sums are
// not right: the decoder only warns of that in a chunk it may skip).
std::vector<std::uint8_t> withChunk(const std::vector<std::uint8_t>& png, const char* type, int times) {
  const std::vector<std::uint8_t> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0, 0x78, 0x9C, 0x03, 0, 0, 0, 0, 1};
  std::vector<std::uint8_t> chunk = {0, 0, 0, std::uint8_t(data.size())};
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.insert(chunk.end(), 4, 0);
  std::vector<std::uint8_t> out(png.begin(), png.begin() + 33);  // signature and header chunk
  for (int k = 0; k < times; ++k) out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.begin() + 33, png.end());
  return out;
}

const std::vector<std::uint8_t> kProgressive = {
    0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x1B, 0x12, 0x14, 0x17, 0x14, 0x11, 0x1B, 0x17, 0x16,
    0x17, 0x1E, 0x1C, 0x1B, 0x20, 0x28, 0x42, 0x2B, 0x28, 0x25, 0x25, 0x28, 0x51, 0x3A, 0x3D, 0x30,
    0x42, 0x60, 0x55, 0x65, 0x64, 0x5F, 0x55, 0x5D, 0x5B, 0x6A, 0x78, 0x99, 0x81, 0x6A, 0x71, 0x90,
    0x73, 0x5B, 0x5D, 0x85, 0xB5, 0x86, 0x90, 0x9E, 0xA3, 0xAB, 0xAD, 0xAB, 0x67, 0x80, 0xBC, 0xC9,
    0xBA, 0xA6, 0xC7, 0x99, 0xA8, 0xAB, 0xA4, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08,
    0x01, 0x01, 0x11, 0x00, 0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01,
    0x00, 0x00, 0x00, 0x01, 0x3F, 0xFF, 0xC4, 0x00, 0x16, 0x10, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0x22, 0xFF, 0xDA, 0x00,
    0x08, 0x01, 0x01, 0x00, 0x01, 0x05, 0x02, 0x54, 0x8F, 0xFF, 0xC4, 0x00, 0x16, 0x10, 0x00, 0x03,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11,
    0x51, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x06, 0x3F, 0x02, 0x70, 0xFF, 0xC4, 0x00, 0x16,
    0x10, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x11, 0x00, 0x21, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x21, 0xDA, 0x50,
    0xDF, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x10, 0xFF, 0x00, 0xFF, 0xC4, 0x00,
    0x17, 0x10, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x11, 0x01, 0x00, 0x41, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x10,
    0x9E, 0x98, 0x94, 0x48, 0xEF, 0xFF, 0xD9};

TEST(Picture, BadBytesAndHugeHeadersAreRefusedBeforeDecoding) {
  std::vector<std::uint8_t> garbage(300, 0x42);
  EXPECT_FALSE(decodePicture(garbage));
  EXPECT_FALSE(decodePicture({}));
  auto png = pngOf(Picture(2, 2, Rgba::hex(0xFFFFFF)));
  // Claim 100000 x 2 pixels in the header.
  png[16] = 0, png[17] = 0x01, png[18] = 0x86, png[19] = 0xA0;
  EXPECT_FALSE(decodePicture(png));
  auto cut = pngOf(Picture(20, 20, Rgba::hex(0xFF0000)));
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(decodePicture(cut));
  // Every chunk must lie inside the bytes, up to the end chunk: the decoder reads a chunk for
  // as long as its length claims (a few bytes claiming a gigabyte held it for seconds).
  const auto whole = pngOf(Picture(3, 3, Rgba::hex(0x00FF00)));
  const std::size_t idat = std::size_t(std::search(whole.begin(), whole.end(), std::begin("IDAT"), std::end("IDAT") - 1) -
                                       whole.begin()) - 4;
  ASSERT_LT(idat + 8, whole.size());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool decodes;
  } cases[] = {
      {"as saved", whole, true},
      {"bytes after the end chunk", [&] { auto b = whole; b.insert(b.end(), 40, 0x5A); return b; }(), true},
      {"a data chunk claiming a gigabyte", [&] { auto b = whole; b[idat] = 0x40; return b; }(), false},
      {"a data chunk one byte longer than there is", [&] { auto b = whole; b.resize(idat + 8 + 1); return b; }(), false},
      {"no end chunk", [&] { auto b = whole; b.resize(b.size() - 12); return b; }(), false},
      // Only the chunks that make the pixels reach the decoder (text chunks are inflated by it).
      {"text chunks before the data", [&] { return withChunk(whole, "zTXt", 30); }(), true},
      {"an unknown critical chunk", [&] { return withChunk(whole, "QUUX", 1); }(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(decodePicture(c.bytes).has_value(), c.decodes) << c.what;
  // A JPEG of more scans than any encoder writes: each is a pass over the whole frame.
  const std::vector<std::uint8_t> sosMarker = {0xFF, 0xDA};
  const auto firstScan = std::search(kProgressive.begin(), kProgressive.end(), sosMarker.begin(), sosMarker.end());
  ASSERT_NE(firstScan, kProgressive.end());
  auto repeated = [&](int times) {  // the scans again and again, then the end marker
    std::vector<std::uint8_t> b(kProgressive.begin(), firstScan);
    for (int k = 0; k < times; ++k) b.insert(b.end(), firstScan, kProgressive.end() - 2);
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
  };
  EXPECT_TRUE(decodePicture(repeated(1)));
  EXPECT_TRUE(decodePicture(repeated(16)));   // 96 scans
  EXPECT_FALSE(decodePicture(repeated(17)));  // 102
  // A JPEG whose frame says 30000 x 30000.
  std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x75, 0x30, 0x75, 0x30,
                                    0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(decodePicture(jpeg));
}

TEST(Picture, RectanglesReadAndWriteClippedAndOpaqueCopiesFlattenAlpha) {
  Picture p(4, 4);
  const std::vector<std::uint8_t> red(3 * 3 * 4, 0);
  std::vector<std::uint8_t> block(3 * 3 * 4);
  for (std::size_t i = 0; i < block.size(); i += 4) block[i] = 255, block[i + 3] = 255;
  p.writeRect({2, 2, 3, 3}, block);  // hangs over the edge
  EXPECT_EQ(p.at(3, 3), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(p.at(1, 1), (Rgba{}));
  const auto read = p.readRect({2, 2, 5, 5});
  EXPECT_EQ(read.size(), 2u * 2u * 4u);
  p.set(0, 0, Rgba{0, 0, 0, 128});
  const Picture flat = p.opaqueCopy(Rgba::hex(0xFFFFFF));
  EXPECT_EQ(flat.at(1, 1), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(flat.at(0, 0), (Rgba{127, 127, 127, 255}));
  const auto v = p.version();
  p.writeRect({0, 0, 1, 1}, std::vector<std::uint8_t>(4, 9));
  EXPECT_GT(p.version(), v);
  (void)red;
}

TEST(Picture, AReleasedPictureKeepsItsShapeAndReadsItsPixelsAgain) {
  Picture source(8, 4, Rgba{10, 20, 30, 255});
  source.set(0, 0, Rgba{0, 0, 0, 0});
  source.set(1, 0, Rgba{200, 0, 0, 10});  // too faint to be pressed
  int reads = 0;
  Picture copy = source;
  source.setReload([copy, &reads] {
    ++reads;
    return std::optional<Picture>(copy);
  });
  auto pic = std::make_shared<const Picture>(std::move(source));
  ASSERT_TRUE(pic->canRelease());
  pic->releasePixels(16);
  EXPECT_TRUE(pic->released());
  EXPECT_EQ(pic->pixelBytes(), 0u);
  EXPECT_EQ(pic->at(0, 0).a, 0);
  EXPECT_EQ(pic->at(1, 0).a, 0);
  EXPECT_EQ(pic->at(5, 2).a, 255);
  EXPECT_TRUE(encodeJpeg(*pic, 90).empty());  // nothing to encode, and no crash
  PicturePtr again = Picture::withPixels(pic);
  ASSERT_TRUE(again);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(again->at(5, 2), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(again->at(1, 0), (Rgba{200, 0, 0, 10}));
  EXPECT_EQ(Picture::withPixels(again), again);  // the copy has its pixels
  // A picture made in memory has nothing to read again, so it never lets go.
  Picture made(4, 4, Rgba{1, 2, 3, 255});
  EXPECT_FALSE(made.canRelease());
}

}  // namespace
}  // namespace velmora::stage

namespace velmora::stage {
namespace {

// Pictures from the network may be cut short or scrambled anywhere after a good header.
TEST(Picture, ScrambledPicturesDecodeToNothingOrToAPictureNeverToACrash) {
  Picture p(16, 12, Rgba::hex(0x8A5CF6));
  const std::vector<std::vector<std::uint8_t>> good = {pngOf(p), encodeJpeg(p, 80)};
  std::uint32_t seed = 99;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (const auto& bytes : good) {
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> b = bytes;
      const int flips = 1 + int(next() % 8);
      for (int i = 0; i < flips; ++i) b[8 + next() % (b.size() - 8)] = std::uint8_t(next());
      if (next() % 3 == 0) b.resize(8 + next() % (b.size() - 8));
      auto got = decodePicture(b);
      if (got) {
        EXPECT_LE(got->width(), kMaxPictureSide);
        EXPECT_LE(got->height(), kMaxPictureSide);
      }
    }
  }
}

}  // namespace
}  // namespace velmora::stage
