// Music and cues. The sound toggle's pose is the only record of whether sound is on.
#include <map>

#include "shell/game_root.h"

namespace velmora::shell {
namespace {
struct Cue {
  const char* asset;
  bool cryChannel;
};
const std::map<std::string, Cue>& cues() {
  static const std::map<std::string, Cue> table = {
      {"rollsound1", {"btn", false}},     {"rollsound", {"btns", false}},    {"txtsound", {"txtsud", false}},
      {"iconsound", {"iconsud", false}},  {"dreeupsound", {"dreeupsud1", false}}, {"spraysound", {"spray", false}},
      {"clapsound", {"clap", false}},     {"heatersound", {"heater", true}}, {"showersound2", {"shower2", true}},
      {"timersound", {"timer1", true}},   {"effectsound2", {"effect2", true}},
  };
  return table;
}
constexpr int kMusicRepeats = 1000;
}  // namespace

std::optional<std::string> GameRoot::cueAsset(const std::string& cue) const {
  auto it = cues().find(cue);
  if (it == cues().end()) return std::nullopt;
  return std::string(it->second.asset);
}

bool GameRoot::soundOn() const {
  const stage::Clip* toggle = findClip("snd_mc");
  return !toggle || toggle->pose() == 1;
}

void GameRoot::playCue(const std::string& cue) {
  auto it = cues().find(cue);
  if (it == cues().end() || !soundOn()) return;  // skipped, not queued, while the sound is off
  const auto handle = p_.sound.play(it->second.asset, 0, 1);
  (it->second.cryChannel ? cryChannel : btnsoundChannel) = handle;
}

void GameRoot::stopChannel(const std::string& channel) {
  p_.sound.stop(channel == "cryChannel" ? cryChannel : btnsoundChannel);
}

void GameRoot::bgsoundChannel() {
  p_.sound.stop(bgChannel);
  bgChannel = 0;
  if (!soundOn()) return;
  bgChannel = p_.sound.play("bg", 0, kMusicRepeats);
  p_.sound.setVolume(bgChannel, volumeAdjust);
}

void GameRoot::soundStartup() {
  p_.sound.stopAll();
  p_.sound.load("bg");
  for (auto& [name, cue] : cues()) p_.sound.load(cue.asset);
  bgChannel = btnsoundChannel = cryChannel = 0;
  volumeAdjust = 0.8f;
  bgsoundChannel();
  if (stage::Node* toggle = find("snd_mc")) toggle->clickable = true;
  root_->listen(stage::PointerType::Down, "music", [this](stage::PointerEvent& e) { music(e); });
}

void GameRoot::music(stage::PointerEvent& e) {
  if (!e.target || e.target->name() != "snd1_mc") return;
  stage::Clip* toggle = findClip("snd_mc");
  if (!toggle) return;
  if (toggle->pose() == 1) {
    p_.sound.stop(bgChannel);
    p_.sound.stop(btnsoundChannel);
    p_.sound.stop(cryChannel);
    toggle->show(2);
  } else {
    bgChannel = p_.sound.play("bg", 0, kMusicRepeats);
    toggle->show(1);
    volumeAdjust = 0.8f;
    p_.sound.setVolume(bgChannel, volumeAdjust);
  }
}

void GameRoot::handleDeactivate() {
  wasAppMinimized = true;
  p_.sound.setGlobalVolume(0);
}

void GameRoot::handleActivate() {
  wasAppMinimized = false;
  p_.sound.setGlobalVolume(1);
}

}  // namespace velmora::shell
