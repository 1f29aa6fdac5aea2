/*
 * Lists, reads and deletes saved pictures in one folder, each in a job posted to the worker, whose
 * returned reply passes the result to the caller's callback. A listing gives each picture a
 * version drawn from its file's metadata; reading and removing open the file again and go ahead
 * only if that version still matches. Jobs reach the folder, name and filter through `this`, which
 * works without a lock because those members are const; the read generation changes, so it is
 * atomic.
 */
#include "platform/desktop/folder_album_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/desktop/save_file_name.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

// One file of the folder opened for reading: never through a link, never anything but a plain
// file of a look's size.
class LookFile {
 public:
  explicit LookFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)) {
    // The checks use the opened descriptor, not the path, so they hold for the very file that is
    // read later even if the name is given to another one meanwhile. An empty file is turned down
    // too.
    if (fd_ >= 0 && (::fstat(fd_, &stat_) != 0 || !S_ISREG(stat_.st_mode) || stat_.st_size <= 0 ||
                     std::uintmax_t(stat_.st_size) > kMostLookBytes))
      close();
  }
  ~LookFile() { close(); }
  LookFile(const LookFile&) = delete;
  LookFile& operator=(const LookFile&) = delete;

  bool open() const { return fd_ >= 0; }
  // The size as it was at opening; a file that shrinks afterwards shows up as a short read.
  std::size_t size() const { return std::size_t(stat_.st_size); }
  std::int64_t modifiedNs() const { return std::int64_t(stat_.st_mtim.tv_sec) * 1'000'000'000 + stat_.st_mtim.tv_nsec; }
  // Another file under the same name (or this one written again) has another version.
  std::uint64_t version() const {
    std::uint64_t v = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t part : {std::uint64_t(stat_.st_ino), std::uint64_t(modifiedNs()), std::uint64_t(stat_.st_size)}) {
      // Mixing in the running value makes the order of the parts count, so swapping two of them
      // gives another result.
      v ^= part + 0x9E3779B97F4A7C15ull + (v << 6) + (v >> 2);
    }
    return v;
  }
  // Up to `most` bytes from the start: fewer when reading fails or the file is shorter.
  std::string read(std::size_t most) const {
    std::string bytes(std::min(most, size()), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      // Reading at an explicit offset leaves the descriptor's position alone, so each call begins
      // at byte 0 again.
      const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, off_t(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += std::size_t(n);
    }
    bytes.resize(done);
    return bytes;
  }

 private:
  void close() {
    if (fd_ >= 0) ::close(fd_);
    // Keeps the destructor from closing a second time after the constructor has turned the file
    // down.
    fd_ = -1;
  }
  int fd_;
  struct stat stat_ {};
};

struct Listed {
  AlbumLook look;
  std::int64_t modifiedNs;
  int number;
};

}  // namespace

std::vector<AlbumLook> listLooks(const fs::path& folder, const std::string& name, const LookHead& isLook) {
  std::vector<Listed> found;
  std::error_code error;
  // A folder that cannot be opened gives an empty list; an error midway ends the walk and keeps
  // what was found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    // The name is tested first, so files with other names are not even opened.
    const std::optional<int> number = numberOfFileName(file, name);
    if (!number) continue;
    LookFile look(it->path());
    if (!look.open()) continue;
    const std::string head = look.read(kLookHeadBytes);
    if (head.empty() || (isLook && !isLook(head))) continue;
    found.push_back({{file, look.version()}, look.modifiedNs(), *number});
  }
  // Newest first; looks saved within one tick of the clock by their numbers, the later first.
  std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) {
    return a.modifiedNs != b.modifiedNs ? a.modifiedNs > b.modifiedNs : a.number > b.number;
  });
  std::vector<AlbumLook> looks;
  looks.reserve(found.size());
  for (Listed& l : found) looks.push_back(std::move(l.look));
  return looks;
}

FolderAlbumStore::FolderAlbumStore(fs::path folder, std::string name, LookHead isLook)
    : folder_(std::move(folder)), name_(std::move(name)), isLook_(std::move(isLook)) {}

void FolderAlbumStore::list(Listed done) {
  worker_.post([this, done = std::move(done)](std::stop_token) -> Worker::Reply {
    auto looks = std::make_shared<std::vector<AlbumLook>>(listLooks(folder_, name_, isLook_));
    return [looks, done] {
      // Captures are const inside this lambda; going through the pointer still lets the list be
      // moved out instead of copied.
      if (done) done(std::move(*looks));
    };
  });
}

void FolderAlbumStore::read(const AlbumLook& look, Read done) {
  // Taken at the call, compared when the job begins: a read queued at generation 4 gives no answer
  // if dropReads() has made it 5 by then.
  const std::uint64_t generation = readGeneration_;
  worker_.post([this, look, generation, done = std::move(done)](std::stop_token) -> Worker::Reply {
    if (generation != readGeneration_) return {};  // dropped: no answer
    std::optional<std::string> bytes;
    if (numberOfFileName(look.id, name_)) {
      LookFile file(folder_ / look.id);
      if (file.open() && file.version() == look.version) {
        std::string whole = file.read(file.size());
        // A short read counts as a failure, so the caller gets the whole picture or nullopt, never
        // a part.
        if (whole.size() == file.size()) bytes = std::move(whole);
      }
    }
    auto kept = std::make_shared<std::optional<std::string>>(std::move(bytes));
    return [kept, done] {
      if (done) done(std::move(*kept));
    };
  });
}

void FolderAlbumStore::remove(const AlbumLook& look, Removed done) {
  worker_.post([this, look, done = std::move(done)](std::stop_token) -> Worker::Reply {
    bool removed = false;
    if (numberOfFileName(look.id, name_)) {
      const fs::path path = folder_ / look.id;
      // Only the picture that was listed: one saved since under the same name stays.
      const LookFile file(path);
      removed = file.open() && file.version() == look.version && ::unlink(path.c_str()) == 0;
    }
    return [removed, done] {
      if (done) done(removed);
    };
  });
}

}  // namespace velmora::platform
