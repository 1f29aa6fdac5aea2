#include "platform/desktop/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace velmora::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Output beyond this is read and dropped: the callers only look at a line or two.
constexpr std::size_t kMostOutput = 64 * 1024;
// How often a wait looks up from its poll: to see the caller give up, and, where the kernel
// cannot tell us when a program exits, to look for it.
constexpr int kLookUpMs = 50;
// After SIGKILL a program is normally gone at once; one stuck in the kernel (a hung disk) is
// left to the system rather than holding the worker for ever.
constexpr auto kReapGrace = std::chrono::seconds(2);

std::string nameOf(const std::string& variable) { return variable.substr(0, variable.find('=')); }

// The parent's environment with the locale forced to C and `extra` in place of its own.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> own = extra;
  own.insert(own.end(), {"LC_ALL=C", "LANG=C"});
  auto replaced = [&own](const char* e) {
    const std::string name = nameOf(e);
    if (name == "LANGUAGE") return true;
    for (const std::string& o : own)
      if (nameOf(o) == name) return true;
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e)
    if (!replaced(*e)) env.emplace_back(*e);
  env.insert(env.end(), own.begin(), own.end());
  return env;
}

// The program to start: a name looked up on the PATH that `env` gives, or as given.
std::string programPath(const std::string& name, const std::vector<std::string>& env) {
  if (name.find('/') != std::string::npos) return name;
  for (const std::string& e : env) {
    if (e.rfind("PATH=", 0) != 0) continue;
    std::string dirs = e.substr(5);
    for (std::size_t start = 0; start <= dirs.size();) {
      const std::size_t end = std::min(dirs.find(':', start), dirs.size());
      const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
      const std::string path = dir + "/" + name;
      if (::access(path.c_str(), X_OK) == 0) return path;
      start = end + 1;
    }
    return {};
  }
  return name;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call returns. The closing null marks the end of the array.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Reads what the pipe holds now. False once it is closed (end of file or an error).
bool drain(int fd, std::string& output) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) return false;
    const auto room = kMostOutput - std::min(kMostOutput, output.size());
    output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
  }
}

// True once `pid` has exited, its status in `status`.
bool reaped(pid_t pid, int& status) {
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r < 0 && errno == EINTR) continue;
    return r == pid || (r < 0 && errno == ECHILD);
  }
}

void killAndReap(pid_t pid) {
  ::kill(-pid, SIGKILL);  // the program and whatever it started
  ::kill(pid, SIGKILL);
  const auto until = Clock::now() + kReapGrace;
  int status = 0;
  while (!reaped(pid, status) && Clock::now() < until) ::poll(nullptr, 0, 10);
}

CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                  const std::vector<std::string>& extra, const std::stop_token& stop) {
  CommandResult result;
  if (argv.empty()) return result;

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A group of its own, so that running over kills its children too; no signal blocked, and a
  // broken pipe ends it as it would from a shell.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = argv;
  std::vector<std::string> env = childEnvironment(extra);
  const std::string program = programPath(argv[0], extra);
  auto argp = pointers(args);
  auto envp = pointers(env);
  pid_t pid = -1;
  const auto began = Clock::now();
  const int spawnError =
      program.empty() ? ENOENT
                      : ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[1]);
  if (spawnError != 0) {
    ::close(pipeFds[0]);
    return result;
  }
  result.started = true;

  int out = pipeFds[0];
  ::fcntl(out, F_SETFL, ::fcntl(out, F_GETFL) | O_NONBLOCK);
  // Readable when the program exits, where the kernel offers it.
#ifdef SYS_pidfd_open
  const int exitFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  const int exitFd = -1;
#endif
  const auto deadline = began + timeout;
  int status = 0;
  bool exited = false;
  while (!exited) {
    if (stop.stop_requested() || Clock::now() >= deadline) break;
    pollfd fds[2];
    nfds_t count = 0;
    if (out >= 0) fds[count++] = {out, POLLIN, 0};
    if (exitFd >= 0) fds[count++] = {exitFd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int waitMs = static_cast<int>(std::clamp<long long>(left, 0, kLookUpMs));
    if (::poll(fds, count, waitMs) < 0 && errno != EINTR) break;
    if (out >= 0 && !drain(out, result.output)) {
      ::close(out);
      out = -1;
    }
    exited = reaped(pid, status);
  }
  if (exited) {
    // What it wrote before it went is in the pipe; a child of its own may hold the pipe open
    // for longer, and is not waited for.
    if (out >= 0) drain(out, result.output);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  } else {
    result.timedOut = true;
    killAndReap(pid);
  }
  if (out >= 0) ::close(out);
  if (exitFd >= 0) ::close(exitFd);
  return result;
}

}  // namespace

CommandRunner spawnRunner(std::chrono::milliseconds timeout, std::vector<std::string> environment) {
  return [timeout, environment = std::move(environment)](const std::vector<std::string>& argv, std::stop_token stop) {
    return run(argv, timeout, environment, stop);
  };
}

}  // namespace velmora::platform
