#include "platform/sound/doubles/recording_sound.h"

#include <algorithm>

namespace velmora::platform {

bool RecordingSound::load(const std::string& name) {
  loaded_.insert(name);
  return true;
}

RecordingSound::Handle RecordingSound::play(const std::string& name, int startMs, int repeats) {
  const Handle handle = nextHandle_++;
  log_.push_back({name, startMs, repeats, handle});
  live_.emplace(handle, 1.0f);
  return handle;
}

void RecordingSound::setVolume(Handle handle, float volume) {
  if (auto found = live_.find(handle); found != live_.end()) found->second = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingSound::stop(Handle handle) { live_.erase(handle); }

void RecordingSound::stopAll() {
  live_.clear();
  ++stopAllCount_;
}

void RecordingSound::setGlobalVolume(float volume) { globalVolume_ = std::clamp(volume, 0.0f, 1.0f); }

bool RecordingSound::isPlaying(Handle handle) const { return live_.count(handle) != 0; }

void RecordingSound::finish(Handle handle) { live_.erase(handle); }

std::vector<std::string> RecordingSound::plays() const {
  std::vector<std::string> names;
  names.reserve(log_.size());
  for (const Play& p : log_) names.push_back(p.name);
  return names;
}

std::size_t RecordingSound::countPlays(const std::string& name) const {
  return static_cast<std::size_t>(
      std::count_if(log_.begin(), log_.end(), [&](const Play& p) { return p.name == name; }));
}

void RecordingSound::clearLog() {
  log_.clear();
  stopAllCount_ = 0;
}

std::optional<float> RecordingSound::volumeOf(Handle handle) const {
  if (auto found = live_.find(handle); found != live_.end()) return found->second;
  return std::nullopt;
}

std::vector<RecordingSound::Handle> RecordingSound::liveHandles() const {
  std::vector<Handle> handles;
  handles.reserve(live_.size());
  for (const auto& [handle, volume] : live_) handles.push_back(handle);
  return handles;
}

}  // namespace velmora::platform
