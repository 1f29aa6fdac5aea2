// The print system's programs run with their arguments as given, never through a shell, and
// each within a bounded time, whatever it does: killed with what it started, and reaped.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/command_runner.h"
#include "support/processes.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

using velmora::testing::goneWithin;
using velmora::testing::running;

// The number a script wrote into `file` (its own process number, a child's).
int readPid(const fs::path& file) {
  const int pid = velmora::testing::pidWrittenTo(file);
  if (pid == 0) ADD_FAILURE() << file << " never got a process number";
  return pid;
}

TEST(DesktopCommandRunner, PassesArgumentsLiterallyWithoutAShell) {
  const CommandRunner run = spawnRunner();
  const std::stop_token never;

  const CommandResult echoed = run({"printf", "%s|%s", "$(touch hacked); echo hi", "a b 'c'"}, never);
  EXPECT_TRUE(echoed.started);
  EXPECT_EQ(echoed.exitCode, 0);
  EXPECT_EQ(echoed.output, "$(touch hacked); echo hi|a b 'c'");

  EXPECT_EQ(run({"printenv", "LC_ALL"}, never).output, "C\n");
  EXPECT_EQ(run({"false"}, never).exitCode, 1);
  EXPECT_FALSE(run({"velmora-no-such-program"}, never).started);
  EXPECT_FALSE(run({}, never).started);
}

TEST(DesktopCommandRunner, TakesItsEnvironmentAndPathFromTheCaller) {
  velmora::testing::TempFolder bin;
  const fs::path tool = bin.path() / "velmora-tool";
  std::ofstream(tool) << "#!/bin/sh\necho \"tool sees $VELMORA_SETTING\"\n";
  fs::permissions(tool, fs::perms::owner_all);
  const CommandRunner run =
      spawnRunner(std::chrono::seconds(10), {"PATH=" + bin.path().string(), "VELMORA_SETTING=on"});

  EXPECT_EQ(run({"velmora-tool"}, {}).output, "tool sees on\n");
  EXPECT_FALSE(run({"printf", "x"}, {}).started) << "only the given PATH is searched";
}

// Each program outlives a short time limit in its own way; each is killed with whatever it
// started, and reaped, however it holds on.
TEST(DesktopCommandRunner, KillsAndReapsAProgramThatRunsOverItsTime) {
  struct Case {
    const char* what;
    const char* script;  // $1: where it writes its process number, $2: its child's
  } cases[] = {
      {"talks on and on", "echo $$ > $1; sleep 60 & echo $! > $2; while :; do echo more; sleep 0.01; done"},
      {"keeps silent", "echo $$ > $1; sleep 60 & echo $! > $2; wait"},
      {"closes its output and keeps running", "exec >&-; echo $$ > $1; sleep 60 & echo $! > $2; wait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    velmora::testing::TempFolder temp;
    const fs::path self = temp.path() / "self", child = temp.path() / "child";
    const CommandResult r = spawnRunner(std::chrono::milliseconds(1500))(
        {"sh", "-c", c.script, "sh", self.string(), child.string()}, {});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_FALSE(running(readPid(self))) << "the program itself";
    // Killed with its group; as it is not the runner's own child, nothing waits for its end.
    EXPECT_TRUE(goneWithin(readPid(child))) << "what it started";
  }
}

TEST(DesktopCommandRunner, AProgramThatEndsIsDoneThoughAChildOfItsOwnHoldsTheOutput) {
  velmora::testing::TempFolder temp;
  const fs::path child = temp.path() / "child";
  // As lp may leave a helper behind: the answer is out and the program has exited 0.
  const CommandResult r = spawnRunner(std::chrono::seconds(60))(
      {"sh", "-c", "sleep 60 & echo $! > $1; echo 'request id is Office-7'", "sh", child.string()}, {});
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut) << "waited for the child's end of the output";
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "request id is Office-7\n");
  const int pid = readPid(child);
  if (pid > 0) ::kill(pid, SIGKILL);
}

TEST(DesktopCommandRunner, ACallerThatGivesUpHasTheProgramKilled) {
  velmora::testing::TempFolder temp;
  const fs::path self = temp.path() / "self";
  std::stop_source giveUp;
  std::jthread closing([&] {
    readPid(self);
    giveUp.request_stop();
  });
  const CommandResult r =
      spawnRunner(std::chrono::seconds(600))({"sh", "-c", "echo $$ > $1; exec sleep 600", "sh", self.string()},
                                            giveUp.get_token());
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(running(readPid(self)));
}

}  // namespace
}  // namespace velmora::platform
