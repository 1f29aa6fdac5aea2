#include "platform/desktop/folder_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/desktop/log_text.h"

namespace velmora::platform {
namespace fs = std::filesystem;

namespace {

// No file of ours is larger; a larger one is not ours and is not read.
constexpr std::uintmax_t kMostFileBytes = 64u << 20;
constexpr std::string_view kTempPrefix = ".part-";
// A part-written file this old belongs to a game that was stopped while it wrote.
constexpr auto kLeftoverAge = std::chrono::minutes(1);
// Trimmed to this share of the limit, so that the next few files do not trim again.
constexpr std::uintmax_t kTrimToPercent = 75;

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

}  // namespace

FolderCache::FolderCache(fs::path folder, std::uintmax_t limitBytes, std::ostream* log)
    : folder_(std::move(folder)), limit_(limitBytes), log_(log), tag_(std::random_device{}()) {}

std::optional<fs::path> FolderCache::userFolder() {
  // A relative XDG_CACHE_HOME is ignored, as the XDG base directory rules say.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "velmora";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".cache" / "velmora";
  return std::nullopt;
}

std::optional<std::string> FolderCache::load(const std::string& name) {
  if (!plainCacheName(name)) return std::nullopt;
  const fs::path path = folder_ / name;
  Fd file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uintmax_t(st.st_size) > kMostFileBytes)
    return std::nullopt;
  std::string bytes(std::size_t(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(file.fd, bytes.data() + got, bytes.size() - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  bytes.resize(got);  // whoever reads it checks that it is whole
  // Used now: the last to go when the folder is trimmed (a read-only folder keeps its times).
  ::futimens(file.fd, nullptr);
  return bytes;
}

bool FolderCache::ready() {
  if (off_) return false;
  if (made_) return true;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec || !fs::is_directory(folder_, ec)) {
    off_ = true;
    if (log_) *log_ << "cache: " << loggable(folder_.string()) << " cannot be made (" << ec.message()
                    << "); every drawing is drawn again each run\n";
    return false;
  }
  made_ = true;
  return true;
}

void FolderCache::save(const std::string& name, const std::string& bytes) {
  if (!plainCacheName(name) || bytes.size() > kMostFileBytes) return;
  std::lock_guard lock(m_);
  if (!ready()) return;
  // A name no other writer uses: another game, or another cache of this one, writes beside it.
  fs::path temp;
  Fd file;
  for (int attempt = 0; attempt < 8 && file.fd < 0; ++attempt) {
    temp = folder_ / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(tag_) + "-" +
                      std::to_string(++written_));
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file.fd < 0 && errno != EEXIST) break;
  }
  const bool whole = file.fd >= 0 && writeAll(file.fd, bytes);
  const int error = whole ? 0 : errno;
  if (file.fd >= 0) ::close(file.fd), file.fd = -1;
  // Renamed into place whole: another game reads the old file or the new one, never a part.
  if (!whole || ::rename(temp.c_str(), (folder_ / name).c_str()) != 0) {
    const int why = whole ? errno : error;
    ::unlink(temp.c_str());
    // A full disk may have room again once trimmed; a folder that refuses writes will not.
    if (why == ENOSPC || why == EDQUOT) {
      trim();
    } else {
      off_ = true;
      if (log_) *log_ << "cache: cannot write in " << loggable(folder_.string()) << " (" << std::strerror(why)
                      << "); every drawing is drawn again each run\n";
    }
    return;
  }
  if (!held_) trim();  // counts what is there
  else *held_ += bytes.size();
  if (*held_ > limit_) trim();
}

void FolderCache::trim() {
  struct Entry {
    fs::path path;
    std::uintmax_t size;
    fs::file_time_type used;
  };
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const std::uintmax_t size = it->file_size(e);
    const auto used = it->last_write_time(e);
    if (e) continue;
    const std::string name = it->path().filename().string();
    if (name.rfind(kTempPrefix, 0) == 0) {
      if (now - used > kLeftoverAge) fs::remove(it->path(), e);
      continue;  // another game's, being written
    }
    entries.push_back({it->path(), size, used});
    total += size;
  }
  if (total > limit_) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    const std::uintmax_t goal = limit_ / 100 * kTrimToPercent;
    for (const Entry& e : entries) {
      if (total <= goal) break;
      std::error_code gone;
      if (fs::remove(e.path, gone) || !fs::exists(e.path, gone)) total -= std::min(total, e.size);
    }
  }
  held_ = total;
}

std::uintmax_t FolderCache::heldBytes() {
  std::lock_guard lock(m_);
  if (!held_ && ready()) trim();
  return held_.value_or(0);
}

}  // namespace velmora::platform
