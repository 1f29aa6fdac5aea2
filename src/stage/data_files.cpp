#include "stage/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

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

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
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

std::optional<std::string> checkPngFile(const std::string& path, int maxSide, long maxPixels, PngFacts& facts) {
  Fd file;
  off_t size = 0;
  if (auto problem = openRegular(path, file, size)) return problem;
  if (size == 0) return std::string("is empty");
  // Signature, the header chunk (length, type, 13 bytes, checksum) and the end chunk.
  constexpr std::size_t kHead = 8 + 8 + 13 + 4, kEnd = 12;
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const std::uint8_t endChunk[kEnd] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  std::uint8_t head[kHead] = {}, end[kEnd] = {};
  const bool haveHead = readAt(file.fd, 0, head, std::min<std::size_t>(kHead, std::size_t(size)));
  if (!haveHead || std::memcmp(head, signature, std::min<std::size_t>(8, std::size_t(size))) != 0)
    return std::string("is not a PNG");
  if (std::size_t(size) < kHead + kEnd) return std::string("is cut short (" + std::to_string(size) + " bytes)");
  if (be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::string("is not a PNG (no header chunk)");
  const std::uint32_t w = be32(head + 16), h = be32(head + 20);
  const std::string claimed = "claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
  if (w == 0 || h == 0) return claimed;
  if (w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide) || std::uint64_t(w) * h > std::uint64_t(maxPixels))
    return claimed + ", more than a picture may have (" + std::to_string(maxSide) + " a side)";
  if (!readAt(file.fd, size - off_t(kEnd), end, kEnd) || std::memcmp(end, endChunk, kEnd) != 0)
    return std::string("is cut short (it does not end with a PNG's end chunk)");
  facts.width = int(w), facts.height = int(h);
  return std::nullopt;
}

}  // namespace velmora::stage
