// The recording double stands in for the mixer in game tests and scenarios, so its handles
// must behave like the real ones: dead once ended, and a dead handle changes nothing.
#include "platform/sound/doubles/recording_sound.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

using Handles = std::vector<SoundService::Handle>;

TEST(SoundRecording, HandlesLiveUntilStoppedOrFinished) {
  RecordingSound sound;
  const auto music = sound.play("bg", 0, 100);
  const auto tap = sound.play("btn", 0, 1);
  const auto card = sound.play("txtsud", 0, 1);
  EXPECT_NE(music, 0u);
  EXPECT_EQ(sound.liveHandles(), (Handles{music, tap, card}));

  sound.stop(tap);
  sound.finish(card);
  EXPECT_FALSE(sound.isPlaying(tap));
  EXPECT_FALSE(sound.isPlaying(card));
  EXPECT_EQ(sound.liveHandles(), (Handles{music}));

  // A later play never reuses a dead handle, and the dead one cannot reach it.
  const auto again = sound.play("btn", 0, 1);
  EXPECT_NE(again, tap);
  sound.setVolume(tap, 0.2f);
  EXPECT_FALSE(sound.volumeOf(tap).has_value());
  EXPECT_EQ(sound.volumeOf(again), 1.0f);

  sound.stopAll();
  EXPECT_TRUE(sound.liveHandles().empty());
  EXPECT_EQ(sound.stopAllCount(), 1);
}

TEST(SoundRecording, VolumesAreKeptPerHandleAndClamped) {
  RecordingSound sound;
  const auto a = sound.play("bg", 0, 1);
  const auto b = sound.play("heater", 0, 1);
  sound.setVolume(a, 0.25f);
  sound.setVolume(b, 3.0f);
  sound.setGlobalVolume(-1.0f);
  EXPECT_EQ(sound.volumeOf(a), 0.25f);
  EXPECT_EQ(sound.volumeOf(b), 1.0f);
  EXPECT_EQ(sound.globalVolume(), 0.0f);
}

TEST(SoundRecording, LogKeepsOrderAndClearsWithoutStoppingSounds) {
  RecordingSound sound;
  const auto music = sound.play("bg", 12000, 50);
  sound.play("btn", 0, 1);
  sound.play("clap", 0, 2);
  sound.play("btn", 0, 1);
  EXPECT_EQ(sound.plays(), (std::vector<std::string>{"bg", "btn", "clap", "btn"}));
  EXPECT_EQ(sound.countPlays("btn"), 2u);
  EXPECT_EQ(sound.countPlays("spray"), 0u);
  EXPECT_EQ(sound.log()[0].startMs, 12000);
  EXPECT_EQ(sound.log()[0].repeats, 50);
  EXPECT_EQ(sound.log()[0].handle, music);

  sound.stopAll();
  sound.clearLog();
  EXPECT_TRUE(sound.plays().empty());
  EXPECT_EQ(sound.stopAllCount(), 0);
  const auto next = sound.play("bg", 0, 1);
  EXPECT_GT(next, music);  // handles keep counting up across a cleared log
  EXPECT_TRUE(sound.isPlaying(next));
}

// A long run plays cues by the hundred thousand: the double holds the newest of them, still
// counts every one, and lets old one-shots end while the looping music plays on.
TEST(SoundRecording, AnEndlessRunKeepsTheNewestPlaysAndEveryCount) {
  RecordingSound sound;
  const auto music = sound.play("bg", 0, 999);
  constexpr std::size_t kCues = 100000;
  SoundService::Handle last = 0;
  for (std::size_t i = 0; i < kCues; ++i) last = sound.play(i % 2 ? "btn" : "clap", 0, 1);
  EXPECT_EQ(sound.totalPlays(), kCues + 1);
  EXPECT_EQ(sound.countPlays("btn"), kCues / 2);
  EXPECT_EQ(sound.countPlays("bg"), 1u);
  EXPECT_LT(sound.log().size(), 10000u);
  EXPECT_EQ(sound.log().back().handle, last);
  EXPECT_TRUE(sound.isPlaying(music));
  EXPECT_TRUE(sound.isPlaying(last));
  EXPECT_EQ(sound.liveHandles().size(), RecordingSound::kLiveOneShots + 1);
  sound.clearLog();
  EXPECT_EQ(sound.countPlays("btn"), 0u);
  EXPECT_EQ(sound.totalPlays(), 0u);
}

}  // namespace
}  // namespace velmora::platform
