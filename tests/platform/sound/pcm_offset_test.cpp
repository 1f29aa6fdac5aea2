// Starting a sound part-way: the offset must land on a whole frame, or left and right
// (and the two bytes of each sample) would swap and the sound would turn to noise.
#include "platform/sound/pcm_offset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmora::platform {
namespace {

TEST(SoundPcmOffset, StartTimesLandOnWholeFrames) {
  const struct {
    int ms, rate, frameBytes;
    std::size_t bytes;
  } kCases[] = {
      {0, 44100, 4, 0},         {-50, 44100, 4, 0},       {1000, 44100, 4, 176400},
      {1, 44100, 4, 176},       // 44.1 frames: rounds down to 44
      {10, 22050, 2, 440},      {250, 48000, 8, 96000},   {3'600'000, 44100, 4, 635'040'000},
  };
  for (const auto& c : kCases) {
    const std::size_t got = frameAlignedOffset(c.ms, c.rate, c.frameBytes);
    EXPECT_EQ(got, c.bytes) << c.ms << " ms at " << c.rate;
    EXPECT_EQ(got % static_cast<std::size_t>(c.frameBytes), 0u);
  }
}

TEST(SoundPcmOffset, LengthIsInWholeMilliseconds) {
  EXPECT_EQ(pcmLengthMs(176400, 44100, 4), 1000);
  EXPECT_EQ(pcmLengthMs(176402, 44100, 4), 1000);  // a partial frame does not play
  EXPECT_EQ(pcmLengthMs(0, 44100, 4), 0);
}

TEST(SoundPcmOffset, RotationCarriesOnThenWrapsToTheStart) {
  const std::vector<std::uint8_t> pcm = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(rotatedFrom(pcm.data(), pcm.size(), 2), (std::vector<std::uint8_t>{3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(rotatedFrom(pcm.data(), pcm.size(), 0), pcm);
}

}  // namespace
}  // namespace velmora::platform
