#pragma once
// Named sounds with handles. A handle names one playing instance; stopping or changing the
// volume of a handle that has ended does nothing.
#include <cstdint>
#include <string>

namespace velmora::platform {

class SoundService {
 public:
  using Handle = std::uint64_t;  // 0 = no sound
  virtual ~SoundService() = default;
  // Makes a sound known by name (idempotent). False if its file cannot be read.
  virtual bool load(const std::string& name) = 0;
  // Plays a loaded sound from startMs; repeats = how many times it plays in all (>= 1).
  virtual Handle play(const std::string& name, int startMs, int repeats) = 0;
  virtual void setVolume(Handle handle, float volume) = 0;  // 0..1
  virtual void stop(Handle handle) = 0;
  virtual void stopAll() = 0;
  virtual void setGlobalVolume(float volume) = 0;  // 0..1, the whole mixer
  virtual bool isPlaying(Handle handle) const = 0;
};

}  // namespace velmora::platform
