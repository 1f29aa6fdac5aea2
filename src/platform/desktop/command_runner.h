#pragma once
// Runs a program with an argument vector, never through a shell, and collects its output.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace velmora::platform {

struct CommandResult {
  bool started = false;  // false when the program is not on PATH or could not start
  int exitCode = -1;     // -1 unless it exited normally
  std::string output;    // standard output
};

// argv[0] is looked up on PATH. Injected where a test must not run real programs.
using CommandRunner = std::function<CommandResult(const std::vector<std::string>& argv)>;

// The real runner: posix_spawnp, stdin from /dev/null, stderr dropped, C locale so the
// output can be read. A program still running after `timeout` is killed, so a stuck
// print system never freezes the game.
CommandRunner spawnRunner(std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace velmora::platform
