#include "catalogue.h"

#include "cues.h"
#include "music.h"

namespace velmora::soundgen {
namespace {

constexpr double kCueLeadSeconds = 0.003;

// A cue is levelled to its own peak (linear; 0.5 is about -6 dBFS) and faded in and out
// over a few milliseconds so it never starts or stops with a click. It then starts after
// 3 ms of silence: Vorbis codes the first samples in a block of their own, and a cue that
// sets off at once (the timer's first tick) would come back from the codec starting off
// zero, a click of its own. 3 ms sooner or later is far below what anyone can hear.
template <Mono (*Make)(), int PeakPercent>
Sound cue() {
  Sound sound;
  sound.rate = kCueRate;
  sound.channels = 1;
  sound.samples = Make();
  normalizePeak(sound.samples, PeakPercent / 100.0);
  fadeEdges(sound.samples, kCueRate, 0.001, 0.004);
  sound.samples.insert(sound.samples.begin(), samplesFor(kCueLeadSeconds, kCueRate), 0.0);
  return sound;
}

}  // namespace

const std::vector<SoundRecipe>& catalogue() {
  // Interface taps sit a little under the activity cues; noise cues lower still, since
  // noise sounds louder than a tone of the same peak.
  static const std::vector<SoundRecipe> kAll = {
      {"bg", &renderMusic},
      {"btn", &cue<buttonClick, 50>},
      {"btns", &cue<buttonHover, 35>},
      {"txtsud", &cue<hintCardDing, 50>},
      {"iconsud", &cue<iconSparkle, 50>},
      {"dreeupsud1", &cue<dreamyRise, 45>},
      {"spray", &cue<spray, 35>},
      {"clap", &cue<claps, 55>},
      {"heater", &cue<heater, 40>},
      {"shower2", &cue<shower, 35>},
      {"timer1", &cue<timerTicks, 50>},
      {"effect2", &cue<twinkles, 45>},
      {"camera", &cue<cameraShutter, 50>},
  };
  return kAll;
}

}  // namespace velmora::soundgen
