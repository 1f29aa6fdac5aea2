// The final scene printed through the desktop's print job while the print system hangs, in
// each way it has been seen to: the game's frames go on while the stuck program runs, the
// program is killed and reaped when its time is up, and the scene is shrunk only for a job
// that started.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "dressup/desktop_printing.h"
#include "platform/desktop/temp_folder.h"
#include "support/processes.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough that a loaded machine starts the stuck program well inside it.
constexpr auto kLimit = std::chrono::seconds(4);

struct FakeTools {
  TempFolder bin;
};

struct HungSpooler : FakeTools, DesktopPrinting {
  HungSpooler() : DesktopPrinting(kLimit, {"PATH=" + bin.path().string() + ":/usr/bin:/bin"}) {}
  // A print system that answers when she gets there, so that the print button is there to press.
  void SetUp() override {
    tool("lpstat", kLpstatOk);
    playToTheFinalScreen();
  }
  static constexpr const char* kLpstatOk = "echo 'system default destination: Fake'";

  void tool(const std::string& name, const std::string& body) {
    const fs::path path = bin.path() / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  // One frame as the window runs it: the clock moves on, then every service is polled.
  void frame() {
    const auto began = Clock::now();
    game.stage().advance(1000.0 / 60);
    services.http->poll();
    services.adverts->poll(game.stage().nowMs());
    services.save->poll();
    services.print->poll();
    noteFrame(began);
  }
  void noteFrame(Clock::time_point began) {
    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    ++frames;
  }
  // Frames at a window's pace until `done` holds, for 30 s at most.
  template <typename Done>
  bool framesUntil(Done done) {
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (!done() && Clock::now() < until) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  double longestMs = 0;
  int frames = 0;
};

TEST_F(HungSpooler, TheGameGoesOnWhileThePrintSystemHangsAndTheStuckProgramIsEnded) {
  const std::string lpstatOk = kLpstatOk;
  const std::string lpOk = "echo 'request id is Fake-1 (1 file(s))'";
  struct Case {
    const char* what;
    std::string lpstat, lp;
    bool starts;
  } cases[] = {
      {"lp closes its output and runs on", lpstatOk, "exec >&-; echo $$ > WATCH; exec sleep 600", false},
      // The job is in, with a helper of lp's still holding the output: a job that started.
      {"lp ends, a child of its own holding its output", lpstatOk, "sleep 600 & echo $! > WATCH; " + lpOk, true},
      // Last: with no answer from the print system the print button greys.
      {"lpstat never answers", "echo $$ > WATCH; exec sleep 600", lpOk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path watch = bin.path() / (std::string(c.what).substr(0, 2) + ".pid");
    auto watched = [&](std::string body) {
      for (auto at = body.find("WATCH"); at != std::string::npos; at = body.find("WATCH")) body.replace(at, 5, watch);
      return body;
    };
    // What the print job asked of the print system so far is answered before its tools change.
    services.desktopPrint->waitIdle();
    frame();
    tool("lpstat", watched(c.lpstat));
    tool("lpoptions", "echo 'PageSize/Media Size: Letter *A4 Legal'");
    tool("lp", watched(c.lp));
    scene().scaleX = scene().scaleY = 1;
    longestMs = 0, frames = 0;

    const auto pressed = Clock::now();
    ASSERT_TRUE(game.call("printFunc"));
    const double pressMs = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    ASSERT_TRUE(framesUntil([&] { return fs::exists(watch); }));
    const int stuck = pidWrittenTo(watch);
    // Had the press waited for the print system, its program would be over by now.
    EXPECT_TRUE(running(stuck)) << "the game waited for the stuck program";
    EXPECT_FLOAT_EQ(scene().scaleX, 1) << "shrunk before the job started";

    if (c.starts) {
      EXPECT_TRUE(framesUntil([&] { return scene().scaleX < 1; })) << "the job never counted as started";
      EXPECT_NEAR(scene().scaleX, 559.0 / 800.0, 1e-4);
      EXPECT_TRUE(running(stuck)) << "waited for the child holding lp's output";
      ::kill(stuck, SIGKILL);
    } else {
      EXPECT_TRUE(framesUntil([&] { return !running(stuck); })) << "the stuck program was left running";
      services.desktopPrint->waitIdle();
      frame();
      EXPECT_FLOAT_EQ(scene().scaleX, 1);
      // Asked again whether it can print, a print system that does not answer cannot.
      services.desktopPrint->waitIdle();
      frame();
      EXPECT_EQ(game.stage().root().findPath("printBut")->clickable, c.lpstat == lpstatOk);
      EXPECT_NE(log.str().find("did not finish in time"), std::string::npos) << log.str();
    }
    // What a frame cost while the print system hung, and the press (the scene is recorded
    // there; its picture is drawn and encoded on a worker).
    std::cout << "[ frames ] " << c.what << ": the press " << pressMs << " ms, then " << frames
              << " frames, the longest " << longestMs << " ms\n";
    fs::remove(watch);
  }
}

}  // namespace
}  // namespace velmora::testing
