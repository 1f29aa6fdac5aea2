#pragma once
// The game's cache in a browser: the page's Cache API storage (one cache, velmora-rasters,
// which a new build's service worker leaves alone), at most kLimitBytes in all, the oldest
// going first. The Cache API answers later, on the page's own thread: a worker that asks waits
// for the answer (a couple of seconds at most, then nothing counts as kept). The page's thread,
// which runs the game and so can never wait for itself, gets nothing from load() and draws.
// It lives as long as the page (the page's answers name it).
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/file_cache.h"

namespace velmora::platform {

class BrowserCache final : public FileCache {
 public:
  static constexpr int kLimitBytes = 64 << 20;

  std::optional<std::string> load(const std::string& name) override;
  void save(const std::string& name, const std::string& bytes) override;
  // The page's answer to the load of `ticket`: the bytes kept, or none.
  void answer(int ticket, std::optional<std::string> bytes);

 private:
  struct Asked {
    bool answered = false;
    std::optional<std::string> bytes;
  };
  std::mutex m_;
  std::condition_variable answered_;
  std::map<int, Asked> waiting_;  // a late answer finds no ticket and is dropped
  int next_ = 1;
};

}  // namespace velmora::platform
