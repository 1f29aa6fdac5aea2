// Printing starts only with a default printer, and hands lp the picture as a file argument.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/command_runner.h"
#include "platform/desktop/desktop_print_job.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0xFF, 0xD9};

// An empty result stands for a program that could not be run, unlike exited(), which sets the
// first field to true.
CommandResult notFound() { return {}; }
CommandResult exited(int code, std::string output = {}) { return {true, code, std::move(output)}; }

// The canned answers a fake runner gives for the two programs a print job calls.
struct Machine {
  CommandResult lpstat;
  CommandResult lp;
};

// In the first three rows lp would succeed if asked, so a job that ignored the lpstat answer would
// start and fail the check. The last two rows get past lpstat and fail at lp itself.
TEST(DesktopPrintJob, DoesNotStartWithoutAPrinterOrWhenLpFails) {
  struct Case {
    const char* what;
    Machine machine;
    bool lpRuns;
  };
  const std::vector<Case> cases = {
      {"no print system", {notFound(), exited(0)}, false},
      {"no default printer", {exited(0, "no system default destination\n"), exited(0)}, false},
      {"spooler not running", {exited(1), exited(0)}, false},
      {"lpstat but no lp", {exited(0, "system default destination: Office\n"), notFound()}, true},
      {"lp refuses the job", {exited(0, "system default destination: Office\n"), exited(1)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    velmora::testing::TempFolder spool;
    int lpRuns = 0;
    DesktopPrintJob job(
        [&](const Args& argv) {
          // Any program other than lpstat counts as a run of lp.
          if (argv.at(0) == "lpstat") return c.machine.lpstat;
          ++lpRuns;
          return c.machine.lp;
        },
        spool.path());
    EXPECT_FALSE(job.start(kJpeg));
    EXPECT_EQ(lpRuns, c.lpRuns ? 1 : 0);
    EXPECT_TRUE(fs::is_empty(spool.path())) << "the picture file is removed";
  }
}

// The fake lp reads the file while it runs, because the job deletes it before start() returns.
TEST(DesktopPrintJob, HandsLpThePictureFileAsOneArgument) {
  velmora::testing::TempFolder spool;
  std::vector<Args> runs;
  std::vector<std::uint8_t> seenByLp;
  DesktopPrintJob job(
      [&](const Args& argv) {
        runs.push_back(argv);
        if (argv.at(0) == "lpstat") return exited(0, "system default destination: Office\n");
        std::ifstream in(argv.back(), std::ios::binary);
        // The stream yields char, and storing it as an unsigned byte restores the value: where
        // char is signed, 0xFF is read as -1 and becomes 255 again.
        seenByLp.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return exited(0, "request id is Office-7 (1 file(s))\n");
      },
      spool.path());

  ASSERT_TRUE(job.start(kJpeg));

  // These size checks must stop the test on failure, since the lines below index into the lists.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (Args{"lpstat", "-d"}));
  ASSERT_EQ(runs[1].size(), 4u);
  EXPECT_EQ(runs[1][0], "lp");
  EXPECT_EQ(runs[1][1], "-t");
  EXPECT_EQ(runs[1][2], "Velmora");
  const fs::path file = runs[1][3];
  EXPECT_TRUE(file.is_absolute());
  EXPECT_EQ(file.parent_path(), spool.path());
  EXPECT_EQ(file.extension(), ".jpg");
  EXPECT_EQ(seenByLp, kJpeg);
  EXPECT_FALSE(fs::exists(file)) << "removed once lp has spooled it";
}

// The starred choice on the PageSize line decides the width, wherever that line stands; stars on
// other lines, such as *RGB or *None, do not count. Output without a known size gives 0.
TEST(DesktopPrintJob, ReadsThePrintableWidthOfTheDefaultPage) {
  struct Case {
    const char* lpoptions;
    double width;
  } cases[] = {
      {"PageSize/Media Size: Letter *A4 Legal\nColorModel/Color: *RGB Gray\n", 559},
      {"Duplex/2-Sided: *None\nPageSize/Media Size: *Letter A4\n", 576},
      {"PageSize/Media Size: *Custom.WIDTHxHEIGHT\n", 0},  // not one we know: no scaling
      {"", 0},
  };
  for (const Case& c : cases) {
    DesktopPrintJob job([&](const Args&) { return exited(0, c.lpoptions); });
    EXPECT_DOUBLE_EQ(job.pageWidth(), c.width) << c.lpoptions;
  }
  DesktopPrintJob failing([](const Args&) { return exited(1, "lpoptions: no printer\n"); });
  EXPECT_DOUBLE_EQ(failing.pageWidth(), 0);
}

// Uses the real lpstat. A machine where it is absent or names no default printer runs the test;
// otherwise it is skipped, so no paper is used.
TEST(DesktopPrintJob, DoesNotStartOnAMachineWithoutADefaultPrinter) {
  const CommandResult lpstat = spawnRunner()({"lpstat", "-d"});
  if (lpstat.started && lpstat.output.find("system default destination:") != std::string::npos)
    GTEST_SKIP() << "this machine has a default printer; not printing a test page";
  velmora::testing::TempFolder spool;
  DesktopPrintJob job(spawnRunner(), spool.path());
  EXPECT_FALSE(job.start(kJpeg));
  EXPECT_TRUE(fs::is_empty(spool.path()));
}

// The first argument would run a command in a shell, and the second has spaces and quotes that a
// shell would split or strip. Both must come back unchanged.
TEST(DesktopCommandRunner, PassesArgumentsLiterallyWithoutAShell) {
  const CommandRunner run = spawnRunner();

  const CommandResult echoed = run({"printf", "%s|%s", "$(touch hacked); echo hi", "a b 'c'"});
  EXPECT_TRUE(echoed.started);
  EXPECT_EQ(echoed.exitCode, 0);
  EXPECT_EQ(echoed.output, "$(touch hacked); echo hi|a b 'c'");

  // The child runs in the C locale, which keeps tool output in the untranslated wording that a
  // search for a fixed phrase needs.
  EXPECT_EQ(run({"printenv", "LC_ALL"}).output, "C\n");
  EXPECT_EQ(run({"false"}).exitCode, 1);
  // A missing program and an empty argument list both report not started, which differs from a
  // program that ran and failed, like false above.
  EXPECT_FALSE(run({"velmora-no-such-program"}).started);
  EXPECT_FALSE(run({}).started);
}

TEST(DesktopCommandRunner, KillsAProgramThatOutlivesItsTimeout) {
  const auto began = std::chrono::steady_clock::now();
  // The limit is 200 ms against a 30 second sleep, so finishing within 10 seconds proves the kill
  // and still leaves room for a slow machine. A killed program counts as started, with exit code
  // -1.
  const CommandResult r = spawnRunner(std::chrono::milliseconds(200))({"sleep", "30"});
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, -1);
}

}  // namespace
}  // namespace velmora::platform
