// A child's fingers: thousands of random presses, drags, keys and advert events from a seeded
// source. Whatever happens, the game keeps exactly one cursor handler, stays on a screen of
// its table and never fails a command; when it leaves the app, a new run begins.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "app/game/screen_table.h"
#include "support/game_fixture.h"

namespace velmora::testing {
namespace {

std::string randomCommand(std::mt19937& rng) {
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto x = [&] { return std::to_string(pick(800)); };
  auto y = [&] { return std::to_string(pick(600)); };
  switch (pick(14)) {
    case 0: case 1: case 2: return "tap " + x() + " " + y();
    case 3: return "down " + x() + " " + y();
    case 4: case 5: return "move " + x() + " " + y();
    case 6: return "up";
    case 7: case 8: return "wait " + std::to_string(pick(1500));
    case 9: return pick(3) ? "key other" : "key back";
    case 10: return pick(2) ? "background" : "foreground";
    case 11: return pick(2) ? "ads interstitial ready" : "ads interstitial none";
    case 12: return pick(3) == 0 ? "ads banner-fail" : "ads banner 800 " + std::to_string(pick(3) * 60);
    default: return pick(2) ? "ads dismiss interstitial" : "ads dismiss banner";
  }
}

TEST(RandomInput, NoSequenceOfPressesKeysAndAdvertsBreaksTheGame) {
  std::set<std::string> labels;
  for (const auto& row : app::screenTable()) labels.insert(row.label);
  std::mt19937 rng(20261224);
  int steps = 0, runs = 0;
  while (steps < 4000) {
    ++runs;
    app::ServiceSet services = app::makeScriptedServices(app::CommandLine{});
    app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT};
    std::ostringstream out;
    app::ScenarioRunner runner{game, services, app::ScenarioOptions{}, out};
    ASSERT_EQ(runner.runText("wait 10"), 0);  // launched
    for (int i = 0; i < 600 && steps < 4000; ++i, ++steps) {
      const std::string cmd = randomCommand(rng);
      out.str("");
      ASSERT_EQ(runner.runText(cmd), 0) << "step " << steps << ": " << cmd << "\n" << out.str();
      if (out.str().find("left the app") != std::string::npos) break;
      ASSERT_TRUE(labels.count(game.screenLabel())) << "step " << steps << ": " << cmd;
      const std::string handlers = game.field("cursorHandlers").value_or("");
      ASSERT_TRUE(!handlers.empty() && handlers.find(',') == std::string::npos)
          << "step " << steps << ": " << cmd << " left cursor handlers '" << handlers << "'";
    }
  }
  EXPECT_GE(runs, 1);
}

}  // namespace
}  // namespace velmora::testing
