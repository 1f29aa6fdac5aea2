// What the build's sound generator wrote into the asset folder, decoded as the game decodes
// it: every sound the game asks for, of a sensible length, never clipping, the music looping
// cleanly, and the compression keeping what was synthesised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue.h"
#include "ogg_file.h"
#include "sound_assets.h"

namespace velmora::test {
namespace {

const std::string kFolder = VELMORA_SOUND_DIR;

DecodedSound load(const std::string& name) {
  auto sound = decodeOgg(soundPath(kFolder, name));
  if (!sound) ADD_FAILURE() << name << ".ogg is missing or does not decode as Ogg Vorbis";
  return sound.value_or(DecodedSound{});
}

double peakOf(const DecodedSound& sound) {
  double peak = 0.0;
  for (double s : sound.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

double rmsOf(const DecodedSound& sound, std::size_t firstFrame, std::size_t frames) {
  double sum = 0.0;
  for (std::size_t f = firstFrame; f < firstFrame + frames; ++f) {
    for (int c = 0; c < sound.channels; ++c) sum += sound.at(f, c) * sound.at(f, c);
  }
  return std::sqrt(sum / static_cast<double>(frames * static_cast<std::size_t>(sound.channels)));
}

bool isCue(const std::string& name) { return name != "bg"; }

TEST(SoundAssets, EveryOneIsOfTheRightLength) {
  for (const std::string name : kSoundNames) {
    SCOPED_TRACE(name);
    const DecodedSound sound = load(name);
    EXPECT_TRUE(sound.channels == 1 || sound.channels == 2) << sound.channels;
    EXPECT_TRUE(sound.rate == 22050 || sound.rate == 44100) << sound.rate;
    if (isCue(name)) {
      EXPECT_GE(sound.seconds(), 0.1);
      EXPECT_LE(sound.seconds(), 1.5);
    } else {
      EXPECT_GE(sound.seconds(), 20.0);
      EXPECT_LE(sound.seconds(), 40.0);
    }
  }
}

// Vorbis codes in overlapping blocks and pads the last one; what comes back must still be
// exactly the synthesised samples (a sample more or less and the music's loop gains a gap or
// loses its end), in the same layout and at the same level. The music is all tones, so its
// waveform must come back closely too; the noise cues are coded as noise of the right
// colour, which sounds the same but is a different waveform, so for them only the level
// is compared.
TEST(SoundAssets, CompressionKeepsWhatWasSynthesised) {
  for (const auto& recipe : soundgen::catalogue()) {
    const std::string name(recipe.name);
    SCOPED_TRACE(name);
    const soundgen::Sound source = recipe.render();
    const DecodedSound decoded = load(name);
    ASSERT_EQ(decoded.rate, source.rate);
    ASSERT_EQ(decoded.channels, source.channels);
    ASSERT_EQ(decoded.samples.size(), source.samples.size());
    double sourceEnergy = 0.0;
    double decodedEnergy = 0.0;
    double errorEnergy = 0.0;
    for (std::size_t i = 0; i < source.samples.size(); ++i) {
      sourceEnergy += source.samples[i] * source.samples[i];
      decodedEnergy += decoded.samples[i] * decoded.samples[i];
      errorEnergy += (decoded.samples[i] - source.samples[i]) * (decoded.samples[i] - source.samples[i]);
    }
    EXPECT_NEAR(std::sqrt(decodedEnergy / sourceEnergy), 1.0, 0.1) << "the level changed";
    if (!isCue(name)) {
      EXPECT_GT(10.0 * std::log10(sourceEnergy / errorEnergy), 25.0) << "signal to noise, dB";
    }
  }
}

TEST(SoundAssets, NoneClipsAndNoneIsSilent) {
  for (const std::string name : kSoundNames) {
    SCOPED_TRACE(name);
    const double peak = peakOf(load(name));
    EXPECT_LT(peak, 32767.0 / 32768.0);  // never touches full scale
    EXPECT_GT(peak, 0.1);
  }
}

TEST(SoundAssets, MusicPeaksAroundMinusSixDecibels) {
  const double dbfs = 20.0 * std::log10(peakOf(load("bg")));
  EXPECT_GT(dbfs, -9.0);
  EXPECT_LT(dbfs, -3.0);
}

// A one-shot that starts or stops away from zero clicks every time it plays.
TEST(SoundAssets, CuesStartAndEndInSilence) {
  for (const std::string name : kSoundNames) {
    if (!isCue(name)) continue;
    SCOPED_TRACE(name);
    const DecodedSound sound = load(name);
    ASSERT_GT(sound.frames(), 0u);
    EXPECT_LT(std::abs(sound.at(0, 0)), 0.01);
    EXPECT_LT(std::abs(sound.at(sound.frames() - 1, 0)), 0.01);
    const std::size_t tail = static_cast<std::size_t>(sound.rate) / 500;  // the last 2 ms
    EXPECT_LT(rmsOf(sound, sound.frames() - tail, tail), 0.02);
  }
}

// Played in a loop, the last sample is followed by the first: that step must be no bigger
// than the music's own steps, and the level must carry on rather than dip or jump.
TEST(SoundAssets, MusicLoopsWithoutASeam) {
  const DecodedSound sound = load("bg");
  ASSERT_GT(sound.frames(), static_cast<std::size_t>(sound.rate));
  const std::size_t last = sound.frames() - 1;
  for (int c = 0; c < sound.channels; ++c) {
    SCOPED_TRACE(c);
    double largestStep = 0.0;
    for (std::size_t f = 0; f < last; ++f) {
      largestStep = std::max(largestStep, std::abs(sound.at(f + 1, c) - sound.at(f, c)));
    }
    const double seam = std::abs(sound.at(0, c) - sound.at(last, c));
    EXPECT_LE(seam, largestStep);
    EXPECT_LT(seam, 0.02);
  }
  // No fade at either end: the second before and after the loop point is as loud as the
  // tune is on the whole.
  const std::size_t second = static_cast<std::size_t>(sound.rate);
  const double whole = rmsOf(sound, 0, sound.frames());
  const double before = rmsOf(sound, sound.frames() - second, second);
  const double after = rmsOf(sound, 0, second);
  EXPECT_GT(before, whole / 2.0) << "the music fades out at the loop point";
  EXPECT_GT(after, whole / 2.0) << "the music fades in at the loop point";
  EXPECT_LT(before, whole * 2.0);
  EXPECT_LT(after, whole * 2.0);
}

// A cheap fingerprint: length, brightness (zero crossings a second) and the loudness
// contour over eight equal slices. Two cues that match on all three would sound alike.
struct Fingerprint {
  double seconds = 0.0;
  double crossingsPerSecond = 0.0;
  std::vector<double> contour;
};

Fingerprint fingerprintOf(const DecodedSound& sound) {
  Fingerprint fp;
  fp.seconds = sound.seconds();
  std::size_t crossings = 0;
  for (std::size_t f = 1; f < sound.frames(); ++f) {
    if ((sound.at(f - 1, 0) < 0.0) != (sound.at(f, 0) < 0.0)) ++crossings;
  }
  fp.crossingsPerSecond = static_cast<double>(crossings) / fp.seconds;
  const std::size_t slice = sound.frames() / 8;
  for (std::size_t s = 0; s < 8; ++s) fp.contour.push_back(rmsOf(sound, s * slice, slice));
  const double loudest = *std::max_element(fp.contour.begin(), fp.contour.end());
  for (double& level : fp.contour) level /= loudest;
  return fp;
}

double ratio(double a, double b) { return std::max(a, b) / std::min(a, b); }

bool soundAlike(const Fingerprint& a, const Fingerprint& b) {
  double contourGap = 0.0;
  for (std::size_t s = 0; s < a.contour.size(); ++s) {
    contourGap = std::max(contourGap, std::abs(a.contour[s] - b.contour[s]));
  }
  return ratio(a.seconds, b.seconds) < 1.15 && ratio(a.crossingsPerSecond, b.crossingsPerSecond) < 1.25 &&
         contourGap < 0.25;
}

TEST(SoundAssets, CuesAreDistinctFromEachOther) {
  std::vector<std::pair<std::string, Fingerprint>> cues;
  for (const std::string name : kSoundNames) {
    if (isCue(name)) cues.emplace_back(name, fingerprintOf(load(name)));
  }
  for (std::size_t i = 0; i < cues.size(); ++i) {
    for (std::size_t j = i + 1; j < cues.size(); ++j) {
      EXPECT_FALSE(soundAlike(cues[i].second, cues[j].second))
          << cues[i].first << " and " << cues[j].first << " sound alike";
    }
  }
}

}  // namespace
}  // namespace velmora::test
