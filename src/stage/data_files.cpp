#include "stage/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>

namespace velmora::stage {
namespace {

// An open file that closes itself.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens a regular file for reading. Opening does not wait: a pipe with no writer would hold
// a plain open() for ever, and it is refused once it is open.
std::optional<std::string> openRegular(const std::string& path, Fd& file, off_t& size) {
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) return errno == ENOENT ? std::string("is missing") : "cannot be opened: " + std::string(std::strerror(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return "cannot be read: " + std::string(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return std::string("is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return std::string("is not a regular file");
  size = st.st_size;
  return std::nullopt;
}

// Reads exactly n bytes at `offset`; false when the file holds fewer.
bool readAt(int fd, off_t offset, std::uint8_t* to, std::size_t n) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, to, n, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got, n -= std::size_t(got), offset += got;
  }
  return true;
}

}  // namespace

std::string bytesText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " kB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> readBoundedFile(const std::string& path, std::size_t capBytes, std::string& out) {
  out.clear();
  Fd file;
  off_t size = 0;
  if (auto problem = openRegular(path, file, size)) return problem;
  const std::string tooLarge = "is larger than " + bytesText(capBytes);
  if (std::uintmax_t(size) > capBytes) return tooLarge;
  // The size is only a hint: a file still being written may hold more by now.
  out.resize(std::size_t(size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (have > capBytes) break;
      out.resize(std::min(capBytes + 1, have * 2 + 4096));
    }
    const ssize_t got = ::read(file.fd, out.data() + have, out.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      out.clear();
      return "cannot be read: " + std::string(std::strerror(errno));
    }
    if (got == 0) break;
    have += std::size_t(got);
  }
  if (have > capBytes) {
    out.clear();
    return tooLarge;
  }
  out.resize(have);
  return std::nullopt;
}

std::optional<std::string> readFileEnds(const std::string& path, std::size_t headBytes, std::size_t tailBytes,
                                        FileEnds& out) {
  out = {};
  Fd file;
  off_t size = 0;
  if (auto problem = openRegular(path, file, size)) return problem;
  const std::size_t n = std::size_t(size);
  const std::size_t head = std::min(headBytes, n), tail = std::min(tailBytes, n);
  out.head.resize(head);
  out.tail.resize(tail);
  if (!readAt(file.fd, 0, reinterpret_cast<std::uint8_t*>(out.head.data()), head) ||
      !readAt(file.fd, off_t(n - tail), reinterpret_cast<std::uint8_t*>(out.tail.data()), tail)) {
    out = {};
    return std::string("cannot be read whole (it shrank while it was read)");
  }
  out.size = n;
  return std::nullopt;
}

}  // namespace velmora::stage
