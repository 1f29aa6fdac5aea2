// The app with the fixture game in place of the real one: proves the loop and the scenario
// runner on their own.
#include "fixture_game.h"
#include "app/run_app.h"

int main(int argc, char** argv) {
  velmora::app::AppPaths paths{VELMORA_FIXTURE_OUT, VELMORA_FONT};
  return velmora::app::runApp(argc, argv, [](velmora::platform::Platform p, const velmora::app::AppPaths& at, const velmora::app::CommandLine&) {
    return std::make_unique<velmora::app::FixtureGame>(p, at.dataDir, at.fontPath);
  }, paths);
}
