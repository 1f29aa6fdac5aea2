#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/clock_gate.h"
#include "app/frame_counter.h"

namespace velmora::app {
namespace {

// Runs a loop against the pacer on a simulated clock: each iteration starts when the pacer
// says it is due, works `workMs`, and presents when `draws` says so; a present waits for the
// next vblank when the display's vsync holds. Returns the frames presented in `spanMs`.
struct Loop {
  FramePacer pacer;
  bool vsyncHolds;
  double periodMs;
  double now = 0;
  int presented = 0, iterations = 0;

  int run(double spanMs, double workMs, const std::function<bool(int)>& draws = [](int) { return true; }) {
    const double end = now + spanMs;
    int count = 0;
    while (now < end) {
      now = std::max(now, pacer.nextFrameMs());
      now += workMs;
      const bool present = draws(iterations++);
      if (present) {
        if (vsyncHolds) now = std::ceil(now / periodMs + 1e-9) * periodMs;  // the next vblank
        ++count, ++presented;
      }
      pacer.frameDone(now, present);
    }
    return count;
  }
};

TEST(FramePacer, TheRefreshRateSetsThePeriodAndAnUnknownOneIsSixtyHertz) {
  const struct {
    double hz, periodMs;
  } cases[] = {{60, 1000.0 / 60}, {144, 1000.0 / 144}, {0, 1000.0 / 60}, {-1, 1000.0 / 60}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FramePacer(c.hz, true).periodMs(), c.periodMs) << c.hz;
}

TEST(FramePacer, AHoldingVsyncPacesThePresentsAndTheLoopDoesNotWaitOnTopOfIt) {
  for (double workMs : {1.0, 9.0, 15.0}) {
    Loop loop{FramePacer(60, true), true, 1000.0 / 60};
    const int frames = loop.run(2000, workMs);
    EXPECT_TRUE(loop.pacer.vsync()) << workMs;
    EXPECT_GE(frames, 119) << workMs;
    EXPECT_LE(frames, 121) << workMs;
    EXPECT_EQ(loop.pacer.waitMs(loop.now), 0) << "after a present that waited, the next frame is due at once";
  }
  // A slow frame now and then misses a vblank; that does not make vsync look broken.
  Loop loop{FramePacer(60, true), true, 1000.0 / 60};
  loop.run(2000, 1);
  loop.run(2000, 0, [&loop](int i) {
    if (i % 3 == 0) loop.now += 20;
    return true;
  });
  EXPECT_TRUE(loop.pacer.vsync());
}

TEST(FramePacer, PresentsFasterThanTheDisplayMeanVsyncDoesNotHoldAndTheClockPacesInstead) {
  const struct {
    const char* what;
    bool vsyncAsked;
    double hz;
  } cases[] = {{"vsync asked, not kept", true, 60}, {"no vsync", false, 60}, {"no vsync, 144 Hz", false, 144}};
  for (const auto& c : cases) {
    Loop loop{FramePacer(c.hz, c.vsyncAsked), false, 1000.0 / c.hz};
    loop.run(200, 2);  // long enough to time a run of presents
    EXPECT_FALSE(loop.pacer.vsync()) << c.what;
    const int frames = loop.run(3000, 2);
    EXPECT_GE(frames, int(3 * c.hz) - 1) << c.what;
    EXPECT_LE(frames, int(3 * c.hz) + 1) << c.what;
  }
  // Once found broken, it is not trusted again even when frames get slow.
  Loop loop{FramePacer(60, true), false, 1000.0 / 60};
  loop.run(200, 2);
  loop.run(1000, 30);
  EXPECT_FALSE(loop.pacer.vsync());
}

TEST(FramePacer, AStillScreenWakesAtTheDisplaysRateAndALateFrameIsNotMadeUpByABurst) {
  for (bool vsyncAsked : {true, false}) {
    Loop loop{FramePacer(60, vsyncAsked), vsyncAsked, 1000.0 / 60};
    loop.run(1000, 3);
    const int before = loop.iterations;
    EXPECT_EQ(loop.run(3000, 0.5, [](int) { return false; }), 0);
    const int idle = loop.iterations - before;
    EXPECT_GE(idle, 179) << "still: the loop keeps the clock going" << vsyncAsked;
    EXPECT_LE(idle, 181) << "still: no spinning" << vsyncAsked;
    EXPECT_GT(loop.pacer.waitMs(loop.now), 15) << "a still frame waits out its period";
  }
  // A frame that took 50 ms: the next one is due at once, the ones after a period apart.
  FramePacer pacer(60, false);
  pacer.frameDone(0, true);
  pacer.frameDone(50, true);
  EXPECT_DOUBLE_EQ(pacer.nextFrameMs(), 50);
  pacer.frameDone(51, true);
  EXPECT_DOUBLE_EQ(pacer.nextFrameMs(), 50 + 1000.0 / 60);
}

TEST(FrameCounterFile, TheFileIsRewrittenWholeOnlyWhenTheCountsChange) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("velmora-frames-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "frames").string();
  auto read = [&] {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  FrameCounterFile file(path);
  FrameCounts counts{3, 3, 60, false, "software"};
  ASSERT_TRUE(file.update(counts));
  EXPECT_EQ(read(), "presented 3\ndrawn 3\nrefresh 60\npacing clock\nrenderer software\n");
  std::filesystem::remove(path);
  ASSERT_TRUE(file.update(counts));
  EXPECT_FALSE(std::filesystem::exists(path)) << "the same counts are not written again";
  counts.presented = counts.drawn = 4;
  counts.vsync = true;
  ASSERT_TRUE(file.update(counts));
  EXPECT_EQ(read(), "presented 4\ndrawn 4\nrefresh 60\npacing vsync\nrenderer software\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no half-written file is left";
  // A held clock shows the replay driver where the game is.
  counts.held = true, counts.clockMs = 1234.5, counts.pointerX = 7, counts.pointerY = 9, counts.buttons = 2, counts.keys = 1;
  ASSERT_TRUE(file.update(counts));
  EXPECT_EQ(read(), "presented 4\ndrawn 4\nrefresh 60\npacing vsync\nrenderer software\n"
                    "clock 1234.500\npointer 7 9\nbuttons 2\nkeys 1\n");
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(FrameCounterFile((dir / "frames").string()).update(counts)) << "a folder that is not there";
}

// The replay driver writes the time the game may reach; it is read again each frame, and a
// missing, unreadable or earlier time never takes the clock back.
TEST(ClockGate, TheLimitIsTheLatestTimeWrittenAndNeverGoesBack) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("velmora-gate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "gate").string();
  auto write = [&](const char* text) { std::ofstream(path, std::ios::trunc) << text; };
  ClockGate gate(path);
  EXPECT_EQ(gate.limitMs(), 0) << "no file yet: held at the start";
  write("1500.250");
  EXPECT_EQ(gate.limitMs(), 1500.25);
  write("700");
  EXPECT_EQ(gate.limitMs(), 1500.25);
  write("soon");
  EXPECT_EQ(gate.limitMs(), 1500.25);
  write("1e12");
  EXPECT_EQ(gate.limitMs(), 1e12);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(gate.limitMs(), 1e12);
}

}  // namespace
}  // namespace velmora::app
