#pragma once
// The real game on its final screen with the desktop's own print job in place of the double:
// the print system's tools as this machine has them, or the scripts a test writes first on
// the PATH, each command given a time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "platform/desktop/desktop_print_job.h"

namespace velmora::testing {

inline app::ServiceSet withDesktopPrintJob(std::chrono::milliseconds limit, std::vector<std::string> environment,
                                           std::ostream& log) {
  app::ServiceSet s = app::makeScriptedServices(app::CommandLine{});
  auto job = std::make_unique<platform::DesktopPrintJob>(platform::spawnRunner(limit, std::move(environment)),
                                                         std::filesystem::path(), &log);
  s.recordingPrint = nullptr;
  s.desktopPrint = job.get();
  s.print = std::move(job);
  return s;
}

struct DesktopPrinting : ::testing::Test {
  explicit DesktopPrinting(std::chrono::milliseconds limit = std::chrono::seconds(10),
                           std::vector<std::string> environment = {})
      : services(withDesktopPrintJob(limit, std::move(environment), log)) {}

  std::ostringstream log;  // the print job's
  app::ServiceSet services;
  app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT};
  std::ostringstream out;
  app::ScenarioRunner runner{game, services, app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS}, out};

  void run(const std::string& text) { ASSERT_EQ(runner.runText(text), 0) << out.str(); }
  void playToTheFinalScreen() { run("include files/playthrough_round1.txt\nwait 2200\n"); }
  stage::Node& scene() { return *game.stage().root().findPath("bgMc"); }
};

}  // namespace velmora::testing
