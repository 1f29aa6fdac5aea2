#pragma once
// Where the looks a child saved are kept: on the desktop the folder the save writes into, in a
// browser the page's own storage. The album lists them newest first, reads one back to show,
// print or save it again, and deletes one when a grown-up says so. Only the pictures the game
// wrote are listed (its own names, its own picture size); the answers come in a later poll(),
// on the game's thread, as the save's do.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

struct AlbumLook {
  std::string id;             // the store's name for it (the file's name on the desktop)
  std::uint64_t version = 0;  // another picture under the same id has another version
  bool operator==(const AlbumLook&) const = default;
};

class AlbumStore {
 public:
  using Listed = std::function<void(std::vector<AlbumLook>)>;
  // The picture's bytes; nullopt when it is gone, cannot be read, or is no longer the one listed.
  using Read = std::function<void(std::optional<std::string>)>;
  using Removed = std::function<void(bool removed)>;

  virtual ~AlbumStore() = default;
  // Every look kept, newest first.
  virtual void list(Listed done) = 0;
  virtual void read(const AlbumLook& look, Read done) = 0;
  // Deletes the look if it is still the one listed.
  virtual void remove(const AlbumLook& look, Removed done) = 0;
  // The reads not begun yet are not wanted any more (the page they were for was left): they
  // are dropped and never answered.
  virtual void dropReads() = 0;
  // On the game's thread, each frame: runs the answers that are ready.
  virtual void poll() = 0;
};

// The bytes a store reads at the start of a file to tell the game's own pictures from others
// (its JPEG header, with the picture's size).
inline constexpr std::size_t kLookHeadBytes = 4096;
// Whether the start of a file is one of the game's looks.
using LookHead = std::function<bool(const std::string& head)>;

}  // namespace velmora::platform
