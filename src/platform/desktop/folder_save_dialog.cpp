#include "platform/desktop/folder_save_dialog.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "platform/desktop/save_file_name.h"

namespace velmora::platform {

namespace {

// Enough for any real use; stops the search if the folder is somehow full of copies.
constexpr int kMostNumberedNames = 10000;

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Writes the bytes to a fresh hidden file in `folder`; its path, or nullopt on any failure.
// Made with O_EXCL (never someone else's file) and mode 0666 so the user's umask decides
// who may read the picture, as for any other saved file.
std::optional<std::filesystem::path> writeTempFile(const std::filesystem::path& folder,
                                                   const std::vector<std::uint8_t>& bytes) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path =
        folder / (".velmora-save-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed) return path;
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return std::nullopt;
}

enum class Place { Placed, NameTaken, Failed };

// Gives the finished file its final name without ever replacing an existing one: link()
// fails on an existing name, and renameat2(NOREPLACE) covers file systems without links.
Place placeUnder(const std::filesystem::path& temp, const std::filesystem::path& target) {
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return Place::Placed;
  }
  if (errno == EEXIST) return Place::NameTaken;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return Place::Failed;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return Place::Placed;
  return errno == EEXIST ? Place::NameTaken : Place::Failed;
}

}  // namespace

FolderSaveDialog::FolderSaveDialog(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool FolderSaveDialog::save(const std::vector<std::uint8_t>& bytes,
                            const std::string& proposedName) {
  const auto name = safeFileName(proposedName);
  if (!name) return false;

  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_, error)) return false;

  const auto temp = writeTempFile(folder_, bytes);
  if (!temp) return false;

  for (int n = 1; n <= kMostNumberedNames; ++n) {
    const std::filesystem::path target = folder_ / numberedFileName(*name, n);
    const Place place = placeUnder(*temp, target);
    if (place == Place::NameTaken) continue;
    if (place == Place::Placed) {
      lastSavedPath_ = target;
      return true;
    }
    break;
  }
  ::unlink(temp->c_str());
  return false;
}

}  // namespace velmora::platform
