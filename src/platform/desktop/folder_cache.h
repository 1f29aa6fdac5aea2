#pragma once
// The desktop's cache: files in a folder of the user's cache ($XDG_CACHE_HOME/velmora, else
// ~/.cache/velmora), at most `limitBytes` in all. A file is written under a hidden name of its
// own and renamed into place, so that two games at once never read half of one; reading one
// marks it used, and once the folder holds more than the limit the least lately used go. A
// folder that cannot be made or written to only costs speed: nothing is kept (said once).
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

#include "platform/file_cache.h"

namespace velmora::platform {

class FolderCache final : public FileCache {
 public:
  // Enough for the rasters of every drawing at a few window sizes.
  static constexpr std::uintmax_t kDefaultLimitBytes = 64u << 20;

  FolderCache(std::filesystem::path folder, std::uintmax_t limitBytes = kDefaultLimitBytes, std::ostream* log = nullptr);
  // The user's cache folder for the game, from the environment; nullopt with neither an
  // absolute XDG_CACHE_HOME nor a HOME.
  static std::optional<std::filesystem::path> userFolder();

  std::optional<std::string> load(const std::string& name) override;
  void save(const std::string& name, const std::string& bytes) override;
  // The bytes the folder holds, as this game counts them (tests).
  std::uintmax_t heldBytes();

 private:
  bool ready();  // the folder is there and writable so far (the lock is held)
  void trim();   // the lock is held

  std::mutex m_;
  std::filesystem::path folder_;
  std::uintmax_t limit_;
  std::ostream* log_;
  bool made_ = false, off_ = false;
  std::optional<std::uintmax_t> held_;  // counted once, then kept up to date
  std::uint64_t tag_;  // in the names of the files it writes, with the process's
  std::uint64_t written_ = 0;
};

}  // namespace velmora::platform
