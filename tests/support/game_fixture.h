#pragma once
// The real game with the test doubles, driven by scenario text and read directly.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "app/game/velmora_game.h"
#include "platform/sound/doubles/recording_sound.h"

namespace velmora::testing {

struct GameFixture : ::testing::Test {
  app::ServiceSet services = app::makeScriptedServices(app::CommandLine{});
  app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT};
  std::ostringstream out;
  // Scripts may include the shared stretches of play under tests/scenarios/files.
  app::ScenarioRunner runner{game, services, app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS}, out};

  shell::GameRoot& root() { return game.gameRoot(); }
  platform::RecordingSound& sound() { return *services.recordingSound; }
  // Runs scenario lines; a failure fails the test with the runner's message.
  void run(const std::string& text) { ASSERT_EQ(runner.runText(text), 0) << out.str(); }
  std::string field(const std::string& name) { return game.field(name).value_or("(none)"); }
};

}  // namespace velmora::testing
