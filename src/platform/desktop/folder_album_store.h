#pragma once
// The album on the desktop is the save folder: the looks are the files the save wrote there
// ("Velmora.jpg", "Velmora (2).jpg", ...), newest first. Anything else in the folder is left
// alone and never read: other names, links, folders, files too large to be a look, and files
// whose start is not one of the game's pictures. The file work runs on a worker.
#include <atomic>
#include <filesystem>
#include <string>

#include "platform/album_store.h"
#include "platform/desktop/worker.h"

namespace velmora::platform {

class FolderAlbumStore final : public AlbumStore {
 public:
  // `name` is the save's proposed name ("Velmora.jpg"); `isLook` tells a look by its start.
  FolderAlbumStore(std::filesystem::path folder, std::string name, LookHead isLook);

  void list(Listed done) override;
  void read(const AlbumLook& look, Read done) override;
  void remove(const AlbumLook& look, Removed done) override;
  void dropReads() override { ++readGeneration_; }
  void poll() override { worker_.poll(); }
  // Until every request handed over so far is answered (its answer comes with the next poll).
  void waitIdle() { worker_.waitIdle(); }

 private:
  const std::filesystem::path folder_;
  const std::string name_;
  const LookHead isLook_;
  std::atomic<std::uint64_t> readGeneration_{0};
  Worker worker_;  // last: its thread ends before what its jobs use goes
};

// A saved picture is far smaller than this; a larger file under a look's name is not one.
inline constexpr std::uintmax_t kMostLookBytes = 4u << 20;

// What one listing does, on the thread that calls it.
std::vector<AlbumLook> listLooks(const std::filesystem::path& folder, const std::string& name, const LookHead& isLook);

}  // namespace velmora::platform
