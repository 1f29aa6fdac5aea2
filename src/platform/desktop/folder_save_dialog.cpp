#include "platform/desktop/folder_save_dialog.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "platform/desktop/log_text.h"
#include "platform/desktop/save_file_name.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

// A hidden file of ours this old is no save in progress: the game that wrote it was stopped.
constexpr auto kLeftoverAge = std::chrono::minutes(1);
constexpr std::string_view kTempPrefix = ".velmora-save-";

std::string reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

struct Written {
  fs::path path;        // set when written whole
  std::string failure;  // why not
};

// Writes every byte and makes sure it is on the disk; 0 or the error.
int writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes the bytes to a fresh hidden file in `folder`. Made with O_EXCL (never someone else's
// file) and mode 0666 so the user's umask decides who may read the picture, as for any other
// saved file.
Written writeTempFile(const fs::path& folder, const std::vector<std::uint8_t>& bytes) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path =
        folder / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {{}, reason("cannot write in the folder", errno)};
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {path, {}};
    ::unlink(path.c_str());
    return {{}, reason("cannot write the picture", error)};
  }
  return {{}, "cannot find a free name for the picture while it is written"};
}

// ".velmora-save-" then the writer's process number, "-", and a number.
bool isLeftoverName(const std::string& name) {
  if (name.compare(0, kTempPrefix.size(), kTempPrefix) != 0) return false;
  const std::string rest = name.substr(kTempPrefix.size());
  const auto dash = rest.find('-');
  auto digits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

// Removes the half-written pictures of saves that were stopped: plain files only (a link of
// that name is left alone), and none young enough to be another game's save in progress.
void removeLeftovers(const fs::path& folder) {
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (!isLeftoverName(path.filename().string())) continue;
    std::error_code ignored;
    if (!fs::is_regular_file(fs::symlink_status(path, ignored))) continue;
    const auto written = fs::last_write_time(path, ignored);
    if (!ignored && now - written > kLeftoverAge) ::unlink(path.c_str());
  }
}

enum class Place { Placed, NameTaken, Failed };

// Gives the finished file its final name without ever replacing an existing one: link()
// fails on an existing name, and renameat2(NOREPLACE) covers file systems without links.
Place placeUnder(const fs::path& temp, const fs::path& target, int& error) {
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return Place::Placed;
  }
  error = errno;
  if (error == EEXIST) return Place::NameTaken;
  if (error != EPERM && error != EOPNOTSUPP && error != EMLINK) return Place::Failed;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return Place::Placed;
  error = errno;
  return error == EEXIST ? Place::NameTaken : Place::Failed;
}

SaveOutcome failed(std::string why) { return {false, {}, std::move(why)}; }

}  // namespace

SaveOutcome saveIntoFolder(const fs::path& folder, const std::vector<std::uint8_t>& bytes,
                           const std::string& proposedName) {
  const auto name = safeFileName(proposedName);
  if (!name) return failed("\"" + proposedName + "\" is not a file name");
  // No home and no temp folder: the game plays on with saving off.
  if (folder.empty()) return failed("saving is off: there is no folder to save in");

  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return failed("cannot make the folder: " + error.message());
  if (!fs::is_directory(folder, error)) return failed("it is not a folder");

  removeLeftovers(folder);
  const Written temp = writeTempFile(folder, bytes);
  if (temp.path.empty()) return failed(temp.failure);

  for (int n = 1; n <= kMostNumberedNames; ++n) {
    const std::string candidate = numberedFileName(*name, n);
    int placeError = 0;
    const Place place = placeUnder(temp.path, folder / candidate, placeError);
    if (place == Place::Placed) return {true, candidate, {}};
    if (place == Place::Failed) {
      ::unlink(temp.path.c_str());
      return failed(reason("cannot name the picture " + candidate, placeError));
    }
  }
  ::unlink(temp.path.c_str());
  return failed("every name from " + *name + " to " + numberedFileName(*name, kMostNumberedNames) + " is taken");
}

FolderSaveDialog::FolderSaveDialog(fs::path folder, std::ostream* log) : folder_(std::move(folder)), log_(log) {}

void FolderSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) {
  auto picture = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  worker_.post([this, picture, proposedName, done = std::move(done)](std::stop_token) -> Worker::Reply {
    SaveOutcome outcome = saveIntoFolder(folder_, *picture, proposedName);
    return [this, outcome = std::move(outcome), proposedName, done] {
      if (!outcome.saved && log_)
        *log_ << "save: " << loggable(proposedName) << " was not saved in " << loggable(folder_.string()) << ": "
              << loggable(outcome.failure) << "\n";
      if (done) done(outcome);
    };
  });
}

}  // namespace velmora::platform
