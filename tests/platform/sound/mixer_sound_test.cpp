// The SDL_mixer service on SDL's dummy audio driver: real mixing, no speakers. The tests
// read channel state back from SDL_mixer itself, so they hold whichever channel the
// service picks.
#include "platform/sound/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ogg_file.h"
#include "sound_assets.h"

namespace velmora::platform {
namespace {

const std::string kFolder = VELMORA_SOUND_DIR;

// Volumes (0..128) of the channels that are playing right now, lowest first.
std::vector<int> playingVolumes() {
  std::vector<int> volumes;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel) != 0) volumes.push_back(Mix_Volume(channel, -1));
  }
  std::sort(volumes.begin(), volumes.end());
  return volumes;
}

// Waits, up to a generous limit, for the audio thread to get somewhere.
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SoundMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sound_ = std::make_unique<MixerSound>(kFolder, true);
    ASSERT_TRUE(sound_->audible()) << SDL_GetError();
  }
  MixerSound& sound() { return *sound_; }

 private:
  std::unique_ptr<MixerSound> sound_;
};

TEST_F(SoundMixer, LoadsExistingSoundsOnly) {
  EXPECT_TRUE(sound().load("btn"));
  EXPECT_TRUE(sound().load("btn"));  // cached, still fine
  EXPECT_TRUE(sound().load("bg"));
  EXPECT_FALSE(sound().load("no_such_sound"));
  EXPECT_EQ(sound().play("no_such_sound", 0, 1), 0u);
}

// The mixer decodes a whole file when it loads it. What it holds must be the stream's own
// samples, every one of them (libvorbisfile's count), in the device's format: a block lost
// at the start or padding kept at the end would put a gap into the music's loop and shift
// every start offset.
TEST_F(SoundMixer, DecodesEverySoundToExactlyItsSamples) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  ASSERT_EQ(format, AUDIO_S16SYS);
  for (const std::string name : test::kSoundNames) {
    SCOPED_TRACE(name);
    const std::string path = test::soundPath(kFolder, name);
    const auto decoded = test::decodeOgg(path);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->rate, rate);  // no resampling, so the samples line up one for one
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(path.c_str()), Mix_FreeChunk);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const std::size_t frames = decoded->frames();
    ASSERT_EQ(chunk->alen, frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t));
    double largestGap = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
      for (int c = 0; c < channels; ++c) {
        std::int16_t v = 0;
        std::memcpy(&v, chunk->abuf + (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * sizeof v, sizeof v);
        // A mono sound plays the same on both sides.
        const double expected = decoded->at(f, std::min(c, decoded->channels - 1));
        largestGap = std::max(largestGap, std::abs(v / 32768.0 - expected));
      }
    }
    EXPECT_LT(largestGap, 2.0 / 32768.0);  // 16-bit rounding, nothing more
  }
}

// The game loads its sounds at launch and starts the music at once. The decoding is done in
// the background; a play asked for meanwhile is alive at once, takes its volume and can be
// stopped, and starts when its sound is ready.
TEST_F(SoundMixer, APlayOfASoundStillBeingDecodedStartsWhenItIsReady) {
  ASSERT_TRUE(sound().load("bg"));
  ASSERT_TRUE(sound().load("clap"));
  const auto music = sound().play("bg", 0, 1);
  const auto stopped = sound().play("clap", 0, 1);
  ASSERT_NE(music, 0u);
  ASSERT_NE(stopped, 0u);
  EXPECT_NE(music, stopped);
  sound().setVolume(music, 0.5f);
  sound().stop(stopped);
  EXPECT_TRUE(sound().isPlaying(music));
  EXPECT_FALSE(sound().isPlaying(stopped));
  ASSERT_TRUE(eventually([] { return playingVolumes() == std::vector<int>{64}; }));
  EXPECT_TRUE(sound().isPlaying(music));
  EXPECT_NE(sound().play("clap", 0, 1), 0u);  // decoded by now, or on the way
  sound().stopAll();
  EXPECT_FALSE(sound().isPlaying(music));
}

TEST_F(SoundMixer, StopEndsOnlyItsOwnSound) {
  const auto a = sound().play("bg", 0, 1);
  const auto b = sound().play("bg", 0, 1);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(sound().isPlaying(a));
  EXPECT_TRUE(sound().isPlaying(b));

  sound().stop(a);
  EXPECT_FALSE(sound().isPlaying(a));
  EXPECT_TRUE(sound().isPlaying(b));
  sound().stop(a);  // twice is harmless
  EXPECT_TRUE(sound().isPlaying(b));
  EXPECT_EQ(playingVolumes().size(), 1u);

  sound().stopAll();
  EXPECT_FALSE(sound().isPlaying(b));
  EXPECT_TRUE(playingVolumes().empty());
  EXPECT_FALSE(sound().isPlaying(0));
}

// A stopped handle whose channel now plays another sound must not reach that sound.
TEST_F(SoundMixer, StoppedHandleCannotTouchTheNextSound) {
  const auto old = sound().play("bg", 0, 1);
  sound().stop(old);
  const auto fresh = sound().play("bg", 0, 1);
  ASSERT_NE(fresh, old);
  ASSERT_EQ(playingVolumes(), std::vector<int>{128});  // the freed channel, in use again

  sound().setVolume(old, 0.0f);
  sound().stop(old);
  EXPECT_FALSE(sound().isPlaying(old));
  EXPECT_TRUE(sound().isPlaying(fresh));
  EXPECT_EQ(playingVolumes(), std::vector<int>{128});
}

// Same for a one-shot that simply played out: its handle dies with it.
TEST_F(SoundMixer, PlayedOutHandleDiesAndCannotTouchTheNextSound) {
  const auto tap = sound().play("btn", 0, 1);
  ASSERT_TRUE(sound().isPlaying(tap));
  ASSERT_TRUE(eventually([&] { return !sound().isPlaying(tap); }));

  const auto music = sound().play("bg", 0, 1);
  sound().setVolume(tap, 0.0f);
  sound().stop(tap);
  EXPECT_TRUE(sound().isPlaying(music));
  EXPECT_EQ(playingVolumes(), std::vector<int>{128});
}

TEST_F(SoundMixer, ChannelVolumeIsOwnTimesGlobal) {
  const auto a = sound().play("bg", 0, 1);
  sound().setVolume(a, 0.5f);
  EXPECT_EQ(playingVolumes(), std::vector<int>{64});

  sound().setGlobalVolume(0.5f);
  EXPECT_EQ(playingVolumes(), std::vector<int>{32});
  const auto b = sound().play("bg", 0, 1);  // a new sound joins at the global level
  EXPECT_EQ(playingVolumes(), (std::vector<int>{32, 64}));

  sound().setGlobalVolume(1.0f);  // each keeps its own volume under the global one
  EXPECT_EQ(playingVolumes(), (std::vector<int>{64, 128}));

  sound().setVolume(b, 7.0f);
  sound().setVolume(a, -1.0f);
  EXPECT_EQ(playingVolumes(), (std::vector<int>{0, 128}));
}

// Both sounds advance on the same audio thread, so comparing when they end measures audio
// time, not how busy the machine is.
TEST_F(SoundMixer, StartOffsetShortensAndRepeatsLengthen) {
  const auto whole = sound().play("clap", 0, 1);        // 1.0 s
  const auto tail = sound().play("clap", 900, 1);       // its last 0.1 s
  const auto thrice = sound().play("clap", 0, 3);       // 3.0 s
  const auto resumed = sound().play("clap", 200, 2);    // 0.8 s, then a whole pass
  for (auto h : {whole, tail, thrice, resumed}) ASSERT_TRUE(sound().isPlaying(h));

  ASSERT_TRUE(eventually([&] { return !sound().isPlaying(tail); }));
  EXPECT_TRUE(sound().isPlaying(whole));

  ASSERT_TRUE(eventually([&] { return !sound().isPlaying(whole); }));
  EXPECT_TRUE(sound().isPlaying(resumed));
  EXPECT_TRUE(sound().isPlaying(thrice));

  ASSERT_TRUE(eventually([&] { return !sound().isPlaying(resumed); }));
  EXPECT_TRUE(sound().isPlaying(thrice));
}

TEST_F(SoundMixer, NothingToPlayPastTheEndAndRepeatsBelowOneMeanOnce) {
  EXPECT_EQ(sound().play("btn", 5000, 1), 0u);
  EXPECT_EQ(sound().play("btn", 5000, 4), 0u);
  const auto once = sound().play("btn", 0, 0);
  EXPECT_NE(once, 0u);
  EXPECT_TRUE(sound().isPlaying(once));
}

TEST_F(SoundMixer, BusyChannelsDropNewSoundsRatherThanCutOldOnes) {
  std::vector<SoundService::Handle> music;
  for (int i = 0; i < MixerSound::kChannels; ++i) music.push_back(sound().play("bg", 0, 1));
  EXPECT_EQ(sound().play("btn", 0, 1), 0u);
  for (auto h : music) EXPECT_TRUE(sound().isPlaying(h));
}

// The service takes SDL's audio subsystem only for as long as it lives, and leaves the
// app's own hold on it alone.
TEST(SoundMixerSdl, SharesSdlAudioWithTheApp) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  { MixerSound sound(kFolder, true); EXPECT_TRUE(sound.audible()); }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  { MixerSound sound(kFolder, true); EXPECT_TRUE(sound.audible()); }
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Without a device the game carries on in silence: files are still checked, nothing plays.
TEST(SoundMixerSilent, WorksWithoutADevice) {
  const struct {
    const char* why;
    const char* driver;
    bool openDevice;
  } kCases[] = {{"not asked to open one", "dummy", false},
                {"the device fails to open", "velmora_no_such_driver", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    MixerSound sound(kFolder, c.openDevice);
    EXPECT_FALSE(sound.audible());
    EXPECT_TRUE(sound.load("bg"));
    EXPECT_FALSE(sound.load("no_such_sound"));
    const auto h = sound.play("bg", 0, 1);
    EXPECT_EQ(h, 0u);
    sound.setVolume(h, 0.5f);
    sound.setGlobalVolume(0.5f);
    sound.stop(h);
    sound.stopAll();
    EXPECT_FALSE(sound.isPlaying(h));
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// What SDL_Log says while one lives; the default output comes back after.
class LogLines {
 public:
  LogLines() {
    SDL_LogGetOutputFunction(&before_, &beforeData_);
    SDL_LogSetOutputFunction([](void* self, int, SDL_LogPriority, const char* message) {
      static_cast<LogLines*>(self)->lines.emplace_back(message);
    }, this);
  }
  ~LogLines() { SDL_LogSetOutputFunction(before_, beforeData_); }
  std::size_t saying(const std::string& text) const {
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::vector<std::string> lines;

 private:
  SDL_LogOutputFunction before_ = nullptr;
  void* beforeData_ = nullptr;
};

// A game whose sounds are missing plays on in silence, and says so once for the folder, or
// once a sound, however often the game asks for it.
TEST(SoundMixerMissing, PlaysOnInSilenceSayingSoOnce) {
  const struct {
    const char* why;
    bool openDevice;
  } kCases[] = {{"with a device", true}, {"without one", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
      LogLines log;
      MixerSound sound(kFolder + "/no_such_folder", c.openDevice);
      for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sound.load("bg"));
        EXPECT_EQ(sound.play("bg", 0, 1), 0u);
      }
      EXPECT_EQ(log.saying("no_such_folder"), 1u);
      EXPECT_EQ(log.lines.size(), 1u);
    }
    {
      LogLines log;
      MixerSound sound(kFolder, c.openDevice);
      for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sound.load("no_such_sound"));
        EXPECT_EQ(sound.play("no_such_sound", 0, 1), 0u);
      }
      EXPECT_TRUE(sound.load("bg"));
      EXPECT_EQ(log.saying("no_such_sound.ogg"), 1u);
      EXPECT_EQ(log.lines.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace velmora::platform
