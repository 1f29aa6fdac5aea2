#pragma once
// Album store double: looks kept in memory, newest first, answered in the next poll() as a real
// store's are. A test can keep a look whose bytes are damaged, or one that is listed and gone
// when it is read, and counts the reads (what the album asks again is what it did not keep).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/album_store.h"

namespace velmora::platform {

class MemoryAlbumStore final : public AlbumStore {
 public:
  // Keeps a look as the newest; its id is "look-N", a new N each time.
  AlbumLook add(std::string bytes) {
    AlbumLook look{"look-" + std::to_string(++added_), added_};
    looks_.insert(looks_.begin(), {look, std::move(bytes), true});
    return look;
  }
  // Still listed, but gone when it is read (another program took the file away).
  void loseBytes(const AlbumLook& look) {
    for (Kept& k : looks_)
      if (k.look == look) k.readable = false;
  }

  void list(Listed done) override {
    std::vector<AlbumLook> ids;
    for (const Kept& k : looks_) ids.push_back(k.look);
    later([ids = std::move(ids), done = std::move(done)] { done(ids); });
  }
  void read(const AlbumLook& look, Read done) override {
    ++reads_;
    std::optional<std::string> bytes;
    for (const Kept& k : looks_)
      if (k.look == look && k.readable) bytes = k.bytes;
    later([bytes = std::move(bytes), done = std::move(done)] { done(bytes); }, true);
  }
  void remove(const AlbumLook& look, Removed done) override {
    const auto before = looks_.size();
    std::erase_if(looks_, [&](const Kept& k) { return k.look == look; });
    later([removed = looks_.size() < before, done = std::move(done)] { done(removed); });
  }
  void dropReads() override {
    std::erase_if(pending_, [](const Pending& p) { return p.isRead; });
  }
  void poll() override {
    auto ready = std::move(pending_);
    pending_.clear();
    for (Pending& p : ready) p.answer();
  }

  int reads() const { return reads_; }
  std::size_t size() const { return looks_.size(); }
  std::size_t waiting() const { return pending_.size(); }

 private:
  struct Kept {
    AlbumLook look;
    std::string bytes;
    bool readable;
  };
  struct Pending {
    std::function<void()> answer;
    bool isRead;
  };
  void later(std::function<void()> answer, bool isRead = false) { pending_.push_back({std::move(answer), isRead}); }

  std::vector<Kept> looks_;
  std::deque<Pending> pending_;
  std::uint64_t added_ = 0;
  int reads_ = 0;
};

}  // namespace velmora::platform
