/*
 * Records sound calls without playing anything. play() logs each call and puts its handle in
 * live_, which holds the volume of every sound counted as playing until it is stopped, finished or
 * pushed out by newer one-shots. The log and counts are kept apart from live_, so clearLog() ends
 * no sound.
 */
#include "platform/sound/doubles/recording_sound.h"

#include <algorithm>

namespace velmora::platform {

bool RecordingSound::load(const std::string& name) {
  loaded_.insert(name);
  return true;
}

// A name that was never loaded still gets a handle.
RecordingSound::Handle RecordingSound::play(const std::string& name, int startMs, int repeats) {
  const Handle handle = nextHandle_++;
  log_.push({name, startMs, repeats, handle});
  ++counts_[name];
  live_.emplace(handle, 1.0f);
  // One-shots do not end by themselves here, so only the newest kLiveOneShots can stay live;
  // repeating sounds are exempt.
  if (repeats <= 1) {
    oneShots_.push_back(handle);
    while (oneShots_.size() > kLiveOneShots) {
      // The oldest may already have been stopped; erasing it again does nothing.
      live_.erase(oneShots_.front());
      oneShots_.pop_front();
    }
  }
  return handle;
}

void RecordingSound::setVolume(Handle handle, float volume) {
  if (auto found = live_.find(handle); found != live_.end()) found->second = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingSound::stop(Handle handle) { live_.erase(handle); }

void RecordingSound::stopAll() {
  live_.clear();
  oneShots_.clear();
  ++stopAllCount_;
}

void RecordingSound::setGlobalVolume(float volume) { globalVolume_ = std::clamp(volume, 0.0f, 1.0f); }

bool RecordingSound::isPlaying(Handle handle) const { return live_.count(handle) != 0; }

void RecordingSound::finish(Handle handle) { live_.erase(handle); }

std::vector<std::string> RecordingSound::plays() const {
  std::vector<std::string> names;
  names.reserve(log_.kept());
  for (const Play& p : log_) names.push_back(p.name);
  return names;
}

// Counts every play since clearLog(), while plays() lists only the entries the log still keeps.
std::size_t RecordingSound::countPlays(const std::string& name) const {
  const auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

void RecordingSound::clearLog() {
  log_.clear();
  counts_.clear();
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
