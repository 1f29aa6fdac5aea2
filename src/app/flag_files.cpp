#include "app/flag_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/clock_gate.h"
#include "app/frame_counter.h"
#include "app/shown_word.h"

namespace velmora::app {
namespace {

// Whether the file can be made or written now; `keep` leaves it there (emptied), else the
// file made for the test is removed again. Never waits: a pipe with no reader is refused.
std::optional<std::string> writable(const std::string& path, bool keep) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::string("is a folder, not a file");
  const bool existed = std::filesystem::exists(path, ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot be written: " + std::string(std::strerror(errno));
  ::close(fd);
  if (!keep && !existed) ::unlink(path.c_str());
  return std::nullopt;
}

std::string said(const char* flag, const std::string& file, const std::string& problem) {
  return std::string(flag) + " " + shownWord(file) + ": " + problem;
}

}  // namespace

std::optional<std::string> checkFlagFiles(const CommandLine& cl) {
  if (!cl.frameCounter.empty()) {
    // The counts are written beside the file and renamed over it.
    std::error_code ec;
    if (std::filesystem::is_directory(cl.frameCounter, ec)) return said("--frame-counter", cl.frameCounter, "is a folder, not a file");
    if (auto e = writable(FrameCounterFile::tempPathOf(cl.frameCounter), false))
      return said("--frame-counter", cl.frameCounter, *e);
  }
  // A trace starts empty, as a run that makes no pointer event leaves it.
  if (!cl.inputTrace.empty())
    if (auto e = writable(cl.inputTrace, true)) return said("--input-trace", cl.inputTrace, *e);
  if (!cl.clockGate.empty())
    if (auto e = ClockGate(cl.clockGate).problem()) return said("--clock-gate", cl.clockGate, *e);
  return std::nullopt;
}

}  // namespace velmora::app
