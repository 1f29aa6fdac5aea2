#pragma once
// A sound service that plays nothing and remembers what was played, for tests and the
// scenario runner. Handles count up from 1 and stay alive until stopped, stopAll()ed or
// finish()ed, so a test decides when a sound ends; a one-shot that kLiveOneShots newer
// one-shots have followed has played out, as it would have on a mixer's channels. The log keeps
// the newest plays and counts every one by name, so a long run does not grow it.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/recent_log.h"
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

  static constexpr std::size_t kLiveOneShots = 64;

  std::vector<Play> log() const { return log_.entries(); }  // the newest plays, oldest first
  std::vector<std::string> plays() const;  // their names in the order they were played
  std::size_t countPlays(const std::string& name) const;  // every play since the last clear
  std::size_t totalPlays() const { return log_.total(); }
  // Forgets the plays and the stopAll count; sounds still playing go on playing.
  void clearLog();
  std::optional<float> volumeOf(Handle handle) const;  // empty once the handle is dead
  float globalVolume() const { return globalVolume_; }
  std::vector<Handle> liveHandles() const;  // oldest first
  int stopAllCount() const { return stopAllCount_; }
  bool isLoaded(const std::string& name) const { return loaded_.count(name) != 0; }

 private:
  RecentLog<Play> log_;
  std::map<std::string, std::size_t> counts_;
  std::map<Handle, float> live_;  // handle -> its own volume
  std::deque<Handle> oneShots_;   // live or not, newest last
  std::set<std::string> loaded_;
  Handle nextHandle_ = 1;
  float globalVolume_ = 1.0f;
  int stopAllCount_ = 0;
};

}  // namespace velmora::platform
