#pragma once
// Files the game keeps between runs only to save itself work (the rasters of its drawings):
// any of them may be gone the next time, or damaged, and whoever reads one checks it. A cache
// that cannot keep anything costs speed, nothing else. Its calls may come from any thread.
#include <optional>
#include <string>

namespace velmora::platform {

class FileCache {
 public:
  virtual ~FileCache() = default;
  // The bytes kept under `name` (a plain file name: letters, digits, '.', '-', '_'), or nullopt.
  virtual std::optional<std::string> load(const std::string& name) = 0;
  virtual void save(const std::string& name, const std::string& bytes) = 0;
};

// Keeps nothing.
class NoFileCache final : public FileCache {
 public:
  std::optional<std::string> load(const std::string&) override { return std::nullopt; }
  void save(const std::string&, const std::string&) override {}
};

// A name the cache may keep a file under: never a path, never hidden.
inline bool plainCacheName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_'))
      return false;
  return true;
}

}  // namespace velmora::platform
