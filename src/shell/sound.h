#pragma once
// Music and the game's cues. The sound toggle's pose is the only record of whether sound is
// on: pose 1 on, pose 2 off. Each cue is played through the function named after it.
#include <optional>
#include <string>

#include "platform/sound.h"
#include "shell/clips.h"
#include "stage/events.h"
#include "stage/registry.h"

namespace velmora::shell {

class Sound {
 public:
  using Handle = platform::SoundService::Handle;
  Sound(platform::SoundService& service, const Clips& clips) : service_(service), clips_(clips) {}

  // The cue functions, the two cue channels, bgsoundChannel and the sound's fields.
  void registerNames(stage::Registry& registry);

  // The title screen's part: everything stopped, sounds made, music on if the toggle is.
  void startup(stage::Node& gameRoot);
  // Plays a cue by its function's name; skipped, not queued, while the sound is off.
  void cue(const std::string& name);
  void bgsoundChannel();
  void music(stage::PointerEvent& e);
  void setBackground(bool background) { service_.setGlobalVolume(background ? 0.0f : 1.0f); }
  bool on() const;

  std::optional<std::string> cueAsset(const std::string& cue) const;
  Handle bgChannel() const { return state_.bgChannel; }

 private:
  void startMusic();
  void stopChannel(const std::string& channel);

  struct State {
    Handle bgChannel = 0, btnsoundChannel = 0, cryChannel = 0;
    float volumeAdjust = 0.8f;
  };
  platform::SoundService& service_;
  const Clips& clips_;
  State state_;
};

}  // namespace velmora::shell
