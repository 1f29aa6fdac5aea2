// Start-up in a real window: from the launch of the game (before its process is made) to the
// first frame it presented, read from the window's frame counter file, which it writes once a
// frame is presented. Also when the second frame came: the first screen shown whole, after the
// frames it kept back while its drawings were decoded. Runs on the display in $DISPLAY.
//   velmora_perf_launch RUNS [--cold CACHE_DIR] GAME [ARGS...]
// With --cold the game's raster cache (CACHE_DIR, where XDG_CACHE_HOME points) is emptied
// before each launch, so every drawing of the title is drawn from its vector; without it the
// cache is as the last run left it (warm, once a run has filled it).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "perf_kit.h"

using namespace velmora;
using namespace velmora::perf;

namespace {

// Frames the game says it presented so far (0 before its file exists).
long presented(const std::string& file) {
  std::ifstream in(file);
  std::string word;
  long n = 0;
  while (in >> word)
    if (word == "presented" && in >> n) return n;
  return 0;
}

struct Launch {
  double firstMs = -1, secondMs = -1;
};

Launch launchOnce(const std::vector<std::string>& args, const std::string& counter) {
  std::filesystem::remove(counter);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  const std::string flag = "--frame-counter";
  argv.push_back(const_cast<char*>(flag.c_str()));
  argv.push_back(const_cast<char*>(counter.c_str()));
  argv.push_back(nullptr);
  Launch out;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (FILE* quiet = std::fopen("/dev/null", "w")) dup2(fileno(quiet), 1), dup2(fileno(quiet), 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return out;
  // Looked at every half millisecond, for ten seconds at most.
  for (int i = 0; i < 20000 && out.secondMs < 0; ++i) {
    const long n = presented(counter);
    if (out.firstMs < 0 && n >= 1) out.firstMs = msSince(start);
    if (n >= 2) out.secondMs = msSince(start);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return out;  // it ended by itself
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int at = 2;
  std::string cold;
  if (argc > 3 && std::string(argv[2]) == "--cold") cold = argv[3], at = 4;
  if (argc <= at) {
    std::cerr << "usage: velmora_perf_launch RUNS [--cold CACHE_DIR] GAME [ARGS...]\n";
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::vector<std::string> args(argv + at, argv + argc);
  const std::string counter =
      (std::filesystem::temp_directory_path() / ("velmora_launch_" + std::to_string(::getpid()))).string();
  std::vector<double> first, second;
  int failed = 0;
  for (int i = 0; i < runs; ++i) {
    if (!cold.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::path(cold) / "velmora", ec);
    }
    const Launch l = launchOnce(args, counter);
    if (l.firstMs < 0) ++failed;
    else first.push_back(l.firstMs);
    if (l.secondMs >= 0) second.push_back(l.secondMs);
  }
  std::filesystem::remove(counter);
  const std::string name = std::string("Start-up to the first frame presented (window, ") +
                           (cold.empty() ? "warm" : "cold") + " cache)";
  const double limit = cold.empty() ? 100 : 300;
  const std::string target = "< " + fixed(limit, 0) + " ms";
  if (first.empty()) {
    printRow(name, "n/a", "no frame presented in 10 s", target, false);
    return 0;
  }
  const double m = median(first);
  printRow(name, fixed(m, 1) + " ms",
           "Xvfb, from the launch to the frame counter's first present; median of " + std::to_string(first.size()) +
               ", slowest " + fixed(maximum(first), 1) + " ms" + (failed ? ", " + std::to_string(failed) + " failed" : "") +
               "; the second frame (the title whole) at " + fixed(median(second), 1) + " ms",
           target, m < limit && failed == 0);
  return 0;
}
