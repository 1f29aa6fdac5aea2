// Printing starts only with a default printer, hands lp the picture as a file argument laid
// out on the page, and says so to the game only once lp has taken it; all of it on a worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/command_runner.h"
#include "platform/desktop/desktop_print_job.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The fake lp reads the file back and compares it with these bytes. The zero among them would cut
// the picture short if it were handled as a C string.
const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0xFF, 0xD9};
// The form in which lpoptions -l answers: one option a line, its choices after the colon and a
// star on the default. The second line has a star of its own, which must not be taken for the page
// size.
const char* kA4 = "PageSize/Media Size: Letter *A4 Legal\nColorModel/Color: *RGB Gray\n";

// The default result stands for a program that could not be run at all, as opposed to one that ran
// and failed.
CommandResult notFound() { return {}; }
CommandResult exited(int code, std::string output = {}) { return {true, code, std::move(output), false}; }
// The last flag marks a run that was cut off. The log must then say "did not finish in time" and
// not "ended with -1", so the flag counts before the exit code.
CommandResult ranOver() { return {true, -1, {}, true}; }

// Prints as the game does and takes the answer from the next poll.
PrintOutcome printAndWait(DesktopPrintJob& job, const std::vector<std::uint8_t>& jpeg = kJpeg) {
  std::optional<PrintOutcome> told;
  job.start(jpeg, [&](const PrintOutcome& o) { told = o; });
  EXPECT_FALSE(told) << "told inside the call that printed";
  // The callback refers to a local of this function, so the work and the poll that delivers the
  // answer both have to be over before it returns.
  job.waitIdle();
  job.poll();
  EXPECT_TRUE(told) << "never told";
  return told.value_or(PrintOutcome{});
}

struct Machine {
  CommandResult lpstat;
  CommandResult lp;
  // Defaults to an A4 page, so the cases below need to give just the first two answers.
  CommandResult lpoptions = exited(0, kA4);
};

TEST(DesktopPrintJob, DoesNotStartWithoutAPrinterOrWhenLpFails) {
  struct Case {
    const char* what;
    Machine machine;
    bool lpRuns;
    const char* logged;
  };
  const CommandResult office = exited(0, "system default destination: Office\n");
  // The first four cases stop at lpstat although their lp would succeed, so going on regardless
  // would show as one run of lp. The last three get past lpstat and fail in lp itself.
  const std::vector<Case> cases = {
      {"no print system", {notFound(), exited(0)}, false, "lpstat -d cannot be run"},
      {"no default printer", {exited(0, "no system default destination\n"), exited(0)}, false, "no default printer"},
      {"spooler not running", {exited(1), exited(0)}, false, "lpstat -d ended with 1"},
      {"spooler does not answer", {ranOver(), exited(0)}, false, "lpstat -d did not finish in time"},
      {"lpstat but no lp", {office, notFound()}, true, "lp cannot be run"},
      {"lp refuses the job", {office, exited(1)}, true, "lp ended with 1"},
      {"lp does not answer", {office, ranOver()}, true, "lp did not finish in time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    velmora::testing::TempFolder spool;
    int lpRuns = 0;
    std::ostringstream log;
    // Answers by program name in place of the real tools. The job calls it from its worker; the
    // test reads the counter after printAndWait() has waited for that work.
    DesktopPrintJob job(
        [&](const Args& argv, std::stop_token) {
          if (argv.at(0) == "lpstat") return c.machine.lpstat;
          if (argv.at(0) == "lpoptions") return c.machine.lpoptions;
          ++lpRuns;
          return c.machine.lp;
        },
        spool.path(), &log);
    const PrintOutcome outcome = printAndWait(job);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(lpRuns, c.lpRuns ? 1 : 0);
    EXPECT_TRUE(fs::is_empty(spool.path())) << "the picture file is removed";
    const std::string line = log.str();
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix;
    // more text may follow the reason.
    EXPECT_EQ(line.rfind(std::string("print: not started: ") + c.logged, 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  }
}

TEST(DesktopPrintJob, KnowsWhetherThereIsAPrinterToPrintOn) {
  const std::vector<std::pair<CommandResult, bool>> cases = {
      {exited(0, "system default destination: Office\n"), true},
      {notFound(), false},
      {exited(0, "no system default destination\n"), false},
      {exited(1), false},
      {ranOver(), false},
  };
  for (const auto& [lpstat, able] : cases) {
    SCOPED_TRACE(lpstat.output);
    int runs = 0;
    DesktopPrintJob job([&](const Args& argv, std::stop_token) {
      ++runs;
      EXPECT_EQ(argv, (Args{"lpstat", "-d"}));
      return lpstat;
    });
    std::optional<bool> told;
    job.canPrint([&](bool yes) { told = yes; });
    job.waitIdle();
    EXPECT_FALSE(told) << "told before a poll";
    job.poll();
    // An optional that was not filled equals neither true nor false, so a missing answer fails
    // here even where false is expected.
    EXPECT_EQ(told, able);
    EXPECT_EQ(runs, 1) << "asking prints nothing";
  }
}

TEST(DesktopPrintJob, HandsLpThePictureFileLaidOutAtThePagesWidth) {
  // The resolution makes the picture as wide as the page: 800 pixels on 559 points is 800 * 72 /
  // 559 = 103.04, so ppi=103. On 806 points the width stops at 800, which gives ppi=72, though the
  // outcome still reports 806. A width of 0 means unknown.
  struct Case {
    const char* lpoptions;
    double pageWidth;
    Args layout;
  } cases[] = {
      // A4 less its margins: the 800-pixel picture goes on 559 points.
      {kA4, 559, {"-o", "orientation-requested=3", "-o", "ppi=103"}},
      // A page wider than the scene prints it at its own 800 points.
      {"PageSize/Media Size: A4 *A3\n", 806, {"-o", "orientation-requested=3", "-o", "ppi=72"}},
      // A page not known: the print system fits it.
      {"PageSize/Media Size: *Custom.WIDTHxHEIGHT\n", 0, {"-o", "orientation-requested=3", "-o", "fit-to-page"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpoptions);
    velmora::testing::TempFolder spool;
    std::vector<Args> runs;
    std::vector<std::uint8_t> seenByLp;
    DesktopPrintJob job(
        [&](const Args& argv, std::stop_token) {
          runs.push_back(argv);
          if (argv.at(0) == "lpstat") return exited(0, "system default destination: Office\n");
          if (argv.at(0) == "lpoptions") return exited(0, c.lpoptions);
          // The file must be read during the fake lp's run, because the job removes it afterwards.
          std::ifstream in(argv.back(), std::ios::binary);
          seenByLp.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
          return exited(0, "request id is Office-7 (1 file(s))\n");
        },
        spool.path());

    const PrintOutcome outcome = printAndWait(job);

    EXPECT_TRUE(outcome.started);
    EXPECT_DOUBLE_EQ(outcome.pageWidthPt, c.pageWidth);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (Args{"lpstat", "-d"}));
    EXPECT_EQ(runs[1], (Args{"lpoptions", "-l"}));
    Args lp = runs[2];
    // Three words before the layout, four of layout and the file. The file's name is not fixed, so
    // it is taken off and checked by itself.
    ASSERT_EQ(lp.size(), 8u);
    const fs::path file = lp.back();
    lp.pop_back();
    Args want = {"lp", "-t", "Velmora"};
    want.insert(want.end(), c.layout.begin(), c.layout.end());
    EXPECT_EQ(lp, want);
    // An absolute path starts with a slash, so lp cannot mistake it for an option, and it holds
    // whatever the working directory is.
    EXPECT_TRUE(file.is_absolute());
    EXPECT_EQ(file.parent_path(), spool.path());
    EXPECT_EQ(file.extension(), ".jpg");
    EXPECT_EQ(seenByLp, kJpeg);
    EXPECT_FALSE(fs::exists(file)) << "removed once lp has spooled it";
  }
}

TEST(DesktopPrintJob, ReadsThePrintableWidthOfTheDefaultPage) {
  // The widths are the page's less 36 points: A4 is 595 wide and gives 559, Letter is 612 and
  // gives 576. A name has to match whole, or "A4Small" would pass for A4. In the second case the
  // star of an earlier option has to be passed over.
  struct Case {
    const char* lpoptions;
    double width;
  } cases[] = {
      {"PageSize/Media Size: Letter *A4 Legal\nColorModel/Color: *RGB Gray\n", 559},
      {"Duplex/2-Sided: *None\nPageSize/Media Size: *Letter A4\n", 576},
      {"PageSize/Media Size: Letter *A4Small\n", 0},             // not one we know: no scaling
      {"PageSize/Media Size: *Custom.WIDTHxHEIGHT\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(printableWidthFromOptions(c.lpoptions), c.width) << c.lpoptions;
}

// The real programs, on a machine where they cannot print: each settles at once, unstarted.
TEST(DesktopPrintJob, DoesNotStartWithoutThePrintSystemOrItsSpooler) {
  velmora::testing::TempFolder temp;
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    const char* logged;
  } cases[] = {
      {"no print tools on the PATH", {"PATH=" + (temp.path() / "empty").string()}, "lpstat -d cannot be run"},
      // Nothing listens there: the print system is installed but its spooler is not running.
      {"no spooler running", {"CUPS_SERVER=" + (temp.path() / "no-spooler.sock").string()}, "not started"},
  };
  // The folder on the PATH exists but holds no programs, so looking up lpstat there finds nothing.
  fs::create_directory(temp.path() / "empty");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream log;
    DesktopPrintJob job(spawnRunner(std::chrono::seconds(20), c.environment), temp.path(), &log);
    EXPECT_FALSE(printAndWait(job).started);
    // The second case asks for no more than "not started", because the exact reason depends on
    // which print tools the machine has.
    EXPECT_NE(log.str().find(c.logged), std::string::npos) << log.str();
  }
}

}  // namespace
}  // namespace velmora::platform
