/*
 * Plays the game's sounds: one-shot cues looked up by name, and a looping music track. The pose of
 * the `snd_mc` clip is the on/off switch, read afresh whenever a cue or the music is about to
 * start. `startup` clears the service, loads the assets, starts the music and listens for presses
 * on the toggle. Handles of what was started last live in `state_`, so a later stop can reach
 * them.
 */
#include "shell/sound.h"

#include <map>

#include "shell/field_text.h"
#include "shell/tuning.h"

namespace velmora::shell {
namespace {
struct Cue {
  const char* asset;
  // Picks which of two handles keeps the cue: "heatersound" goes to `cryChannel`, so stopping that
  // channel leaves a later "rollsound" playing.
  bool cryChannel;
};
const std::map<std::string, Cue>& cues() {
  static const std::map<std::string, Cue> table = {
      {"rollsound1", {"btn", false}},     {"rollsound", {"btns", false}},    {"txtsound", {"txtsud", false}},
      {"iconsound", {"iconsud", false}},  {"dreeupsound", {"dreeupsud1", false}}, {"spraysound", {"spray", false}},
      {"clapsound", {"clap", false}},     {"heatersound", {"heater", true}}, {"showersound2", {"shower2", true}},
      {"timersound", {"timer1", true}},   {"effectsound2", {"effect2", true}},
      // Her look is kept: the camera's shutter as the album's flash goes.
      {"camerasound", {"camera", false}},
  };
  return table;
}
constexpr const char* kMusic = "bg";
}  // namespace

void Sound::registerNames(stage::Registry& r) {
  // The lambda keeps its own copy of the name, since it runs long after this loop.
  for (auto& [name, c] : cues()) r.addCue(name, [this, n = name] { cue(n); });
  for (const char* ch : {"btnsoundChannel", "cryChannel"}) r.addChannel(ch, [this, ch] { stopChannel(ch); });
  r.addFunction("bgsoundChannel", [this] { bgsoundChannel(); });
  r.addField("volumeAdjust", [this] { return fieldText(double(state_.volumeAdjust)); });
}

std::optional<std::string> Sound::cueAsset(const std::string& cue) const {
  auto it = cues().find(cue);
  if (it == cues().end()) return std::nullopt;
  return std::string(it->second.asset);
}

// Pose 1 means on; with no toggle clip, sound counts as on.
bool Sound::on() const {
  const stage::Clip* toggle = clips_.clip("snd_mc");
  return !toggle || toggle->pose() == 1;
}

void Sound::cue(const std::string& name) {
  auto it = cues().find(name);
  if (it == cues().end() || !on()) return;
  const Handle h = service_.play(it->second.asset, 0, 1);
  // The channel keeps the last cue started on it; the one before plays on to its end.
  (it->second.cryChannel ? state_.cryChannel : state_.btnsoundChannel) = h;
}

void Sound::stopChannel(const std::string& channel) {
  // Any name other than "cryChannel" stops the button channel.
  service_.stop(channel == "cryChannel" ? state_.cryChannel : state_.btnsoundChannel);
}

void Sound::startMusic() {
  state_.bgChannel = service_.play(kMusic, 0, tuning::kMusicRepeats);
  state_.volumeAdjust = tuning::kMusicVolume;
  service_.setVolume(state_.bgChannel, state_.volumeAdjust);
}

void Sound::bgsoundChannel() {
  service_.stop(state_.bgChannel);
  state_.bgChannel = 0;
  if (on()) startMusic();
}

void Sound::startup(stage::Node& gameRoot) {
  service_.stopAll();
  service_.load(kMusic);
  for (auto& [name, c] : cues()) service_.load(c.asset);
  // The old handles mean nothing after `stopAll`, so they are dropped before the music stores a
  // new one.
  state_ = {};
  bgsoundChannel();
  if (stage::Node* toggle = clips_.find("snd_mc")) toggle->clickable = true;
  gameRoot.listen(stage::PointerType::Down, "music", [this](stage::PointerEvent& e) { music(e); });
}

void Sound::music(stage::PointerEvent& e) {
  // The press must land on `snd1_mc`, but the pose that changes is that of `snd_mc`.
  if (!e.target || e.target->name() != "snd1_mc") return;
  stage::Clip* toggle = clips_.clip("snd_mc");
  if (!toggle) return;
  if (toggle->pose() == 1) {
    service_.stop(state_.bgChannel);
    service_.stop(state_.btnsoundChannel);
    service_.stop(state_.cryChannel);
    toggle->show(2);
  } else {
    toggle->show(1);
    startMusic();
  }
}

}  // namespace velmora::shell
