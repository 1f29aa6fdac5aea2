#pragma once
// Watching the programs a test has the game start: the process numbers their scripts write
// down, and whether each is still running.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace velmora::testing {

// The process is there and not a zombie (one killed and never reaped is still there for
// kill(pid, 0); /proc tells them apart).
inline bool running(int pid) {
  if (pid <= 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  const auto close = text.rfind(')');
  const char state = close != std::string::npos && close + 2 < text.size() ? text[close + 2] : 'X';
  return state != 'Z' && state != 'X';
}

// Whether the process is gone within `within`: a process killed by a signal ends once the
// system next runs it, a moment after the kill, which on a busy machine is not at once.
inline bool goneWithin(int pid, std::chrono::milliseconds within = std::chrono::seconds(5)) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (running(pid)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The process number a script wrote into `file`, once it is there (0 if not within 30 s).
inline int pidWrittenTo(const std::filesystem::path& file, std::chrono::seconds within = std::chrono::seconds(30)) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(file);
    int pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

}  // namespace velmora::testing
