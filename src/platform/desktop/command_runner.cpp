/*
 * Starts a child process with its standard output on a pipe, collects that output until the pipe
 * closes or the time is up, then reaps the child and reports how it ended. The caller is blocked
 * throughout.
 */
#include "platform/desktop/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace velmora::platform {

namespace {

// Output beyond this is read and dropped: the callers only look at a line or two.
constexpr std::size_t kMostOutput = 64 * 1024;

// The parent's environment with the locale forced to C.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    // Old values are left out so that the child does not see two entries for one name. Other LC_
    // variables may stay, because LC_ALL overrides them.
    if (std::strncmp(*e, "LC_ALL=", 7) == 0 || std::strncmp(*e, "LANG=", 5) == 0 ||
        std::strncmp(*e, "LANGUAGE=", 9) == 0)
      continue;
    env.emplace_back(*e);
  }
  env.emplace_back("LC_ALL=C");
  env.emplace_back("LANG=C");
  return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call returns. The closing null marks the end of the array.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Reads the child's output until it closes the pipe or the deadline passes.
bool readUntilClosed(int fd, std::string& output, std::chrono::steady_clock::time_point deadline) {
  char buffer[4096];
  for (;;) {
    // Worked out anew on each pass, so interruptions or slow trickles of output do not extend the
    // deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    // With 65000 bytes held there is room for 536, so a full read of 4096 adds only those. Reading
    // goes on after that, as a full pipe would block the child.
    const auto room = kMostOutput - std::min(kMostOutput, output.size());
    output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
  }
}

CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  CommandResult result;
  if (argv.empty()) return result;

  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy made on its standard output does
  // not carry the flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> args = argv;
  std::vector<std::string> env = childEnvironment();
  auto argp = pointers(args);
  auto envp = pointers(env);
  pid_t pid = -1;
  const int spawnError =
      ::posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  // The parent's own write end is closed next; while it stayed open, the pipe would never report
  // its end and reading would last until the deadline.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawnError != 0) {
    ::close(pipeFds[0]);
    return result;
  }

  const bool finished =
      readUntilClosed(pipeFds[0], result.output, std::chrono::steady_clock::now() + timeout);
  ::close(pipeFds[0]);
  // Killed before the wait below, which would otherwise last as long as the overrunning child. Its
  // pid cannot be reused yet, since it has not been reaped.
  if (!finished) ::kill(pid, SIGKILL);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.started = true;
  // A child that was killed or died from a signal keeps exitCode -1, though started is true and
  // the output read so far is kept.
  if (finished && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace

CommandRunner spawnRunner(std::chrono::milliseconds timeout) {
  return [timeout](const std::vector<std::string>& argv) { return run(argv, timeout); };
}

}  // namespace velmora::platform
