#pragma once
// A sound service that plays nothing and remembers everything, for tests and the scenario
// runner. Handles count up from 1 and stay alive until stopped, stopAll()ed or finish()ed,
// so a test decides when a sound ends.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace velmora::platform {

class RecordingSound final : public SoundService {
 public:
  struct Play {
    std::string name;
    int startMs;
    int repeats;  // as asked, not corrected
    Handle handle;
  };

  bool load(const std::string& name) override;  // always succeeds
  Handle play(const std::string& name, int startMs, int repeats) override;
  void setVolume(Handle handle, float volume) override;
  void stop(Handle handle) override;
  void stopAll() override;
  void setGlobalVolume(float volume) override;
  bool isPlaying(Handle handle) const override;

  // The sound ends by itself, as a one-shot does when it has played out.
  void finish(Handle handle);

  const std::vector<Play>& log() const { return log_; }
  std::vector<std::string> plays() const;  // names in the order they were played
  std::size_t countPlays(const std::string& name) const;
  // Forgets the plays and the stopAll count; sounds still playing go on playing.
  void clearLog();
  std::optional<float> volumeOf(Handle handle) const;  // empty once the handle is dead
  float globalVolume() const { return globalVolume_; }
  std::vector<Handle> liveHandles() const;  // oldest first
  int stopAllCount() const { return stopAllCount_; }
  bool isLoaded(const std::string& name) const { return loaded_.count(name) != 0; }

 private:
  std::vector<Play> log_;
  std::map<Handle, float> live_;  // handle -> its own volume
  std::set<std::string> loaded_;
  Handle nextHandle_ = 1;
  float globalVolume_ = 1.0f;
  int stopAllCount_ = 0;
};

}  // namespace velmora::platform
