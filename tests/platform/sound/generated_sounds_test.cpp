// What the build's sound generator wrote into the asset folder: every sound the game asks
// for, well-formed, of a sensible length, never clipping, and the music looping cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sound_assets.h"
#include "wav_file.h"

namespace velmora::test {
namespace {

const std::string kFolder = VELMORA_SOUND_DIR;

WavFile load(const std::string& name) {
  auto wav = readWav(soundPath(kFolder, name));
  if (!wav) ADD_FAILURE() << name << ".wav is missing or not a 16-bit PCM WAV";
  return wav.value_or(WavFile{});
}

double peakOf(const WavFile& wav) {
  double peak = 0.0;
  for (double s : wav.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

double rmsOf(const WavFile& wav, std::size_t firstFrame, std::size_t frames) {
  double sum = 0.0;
  for (std::size_t f = firstFrame; f < firstFrame + frames; ++f) {
    for (int c = 0; c < wav.channels; ++c) sum += wav.at(f, c) * wav.at(f, c);
  }
  return std::sqrt(sum / static_cast<double>(frames * static_cast<std::size_t>(wav.channels)));
}

bool isCue(const std::string& name) { return name != "bg"; }

TEST(SoundAssets, EveryOneIsAWavOfTheRightLength) {
  for (const std::string name : kSoundNames) {
    SCOPED_TRACE(name);
    const WavFile wav = load(name);
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
    EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;
    if (isCue(name)) {
      EXPECT_GE(wav.seconds(), 0.1);
      EXPECT_LE(wav.seconds(), 1.5);
    } else {
      EXPECT_GE(wav.seconds(), 20.0);
      EXPECT_LE(wav.seconds(), 40.0);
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
    const WavFile wav = load(name);
    ASSERT_GT(wav.frames(), 0u);
    EXPECT_LT(std::abs(wav.at(0, 0)), 0.01);
    EXPECT_LT(std::abs(wav.at(wav.frames() - 1, 0)), 0.01);
    const std::size_t tail = static_cast<std::size_t>(wav.rate) / 500;  // the last 2 ms
    EXPECT_LT(rmsOf(wav, wav.frames() - tail, tail), 0.02);
  }
}

// Played in a loop, the last sample is followed by the first: that step must be no bigger
// than the music's own steps, and the level must carry on rather than dip or jump.
TEST(SoundAssets, MusicLoopsWithoutASeam) {
  const WavFile wav = load("bg");
  ASSERT_GT(wav.frames(), static_cast<std::size_t>(wav.rate));
  const std::size_t last = wav.frames() - 1;
  for (int c = 0; c < wav.channels; ++c) {
    SCOPED_TRACE(c);
    double largestStep = 0.0;
    for (std::size_t f = 0; f < last; ++f) {
      largestStep = std::max(largestStep, std::abs(wav.at(f + 1, c) - wav.at(f, c)));
    }
    const double seam = std::abs(wav.at(0, c) - wav.at(last, c));
    EXPECT_LE(seam, largestStep);
    EXPECT_LT(seam, 0.02);
  }
  // No fade at either end: the second before and after the loop point is as loud as the
  // tune is on the whole.
  const std::size_t second = static_cast<std::size_t>(wav.rate);
  const double whole = rmsOf(wav, 0, wav.frames());
  const double before = rmsOf(wav, wav.frames() - second, second);
  const double after = rmsOf(wav, 0, second);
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

Fingerprint fingerprintOf(const WavFile& wav) {
  Fingerprint fp;
  fp.seconds = wav.seconds();
  std::size_t crossings = 0;
  for (std::size_t f = 1; f < wav.frames(); ++f) {
    if ((wav.at(f - 1, 0) < 0.0) != (wav.at(f, 0) < 0.0)) ++crossings;
  }
  fp.crossingsPerSecond = static_cast<double>(crossings) / fp.seconds;
  const std::size_t slice = wav.frames() / 8;
  for (std::size_t s = 0; s < 8; ++s) fp.contour.push_back(rmsOf(wav, s * slice, slice));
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
