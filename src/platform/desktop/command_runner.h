#pragma once
// Runs a program with an argument vector, never through a shell, and collects its output.
// Meant for a worker thread: it blocks until the program is done, for a bounded time.
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace velmora::platform {

struct CommandResult {
  bool started = false;   // false when the program is not on PATH or could not start
  int exitCode = -1;      // -1 unless it exited normally
  std::string output;     // standard output
  bool timedOut = false;  // it ran over its time (or the caller gave up) and was killed
};

// argv[0] is looked up on PATH. `stop` is the caller giving up (the game is closing): the
// program is killed then. Injected where a test must not run real programs.
using CommandRunner = std::function<CommandResult(const std::vector<std::string>& argv, std::stop_token stop)>;

// The real runner: posix_spawnp, stdin from /dev/null, stderr dropped, C locale so the output
// can be read. The program runs in a process group of its own; the whole group is killed and
// the program reaped once `timeout` has passed since it started, whatever it is doing
// (talking, silent, or gone quiet with its output closed). A program that exits while a child
// of its own still holds the output is done when it exits. `environment` ("NAME=value") puts
// variables in the program's environment in place of the game's; a PATH there is also where
// the program is looked for.
CommandRunner spawnRunner(std::chrono::milliseconds timeout = std::chrono::seconds(10),
                          std::vector<std::string> environment = {});

}  // namespace velmora::platform
