// Runs a scenario, then opens the game's window on the state it reached, so that the window's
// own cost (processor share, resident memory) can be measured on a chosen state.
//   velmora_perf_window SCRIPT
// The window loop launches the game when it opens; here that launch is the scenario's, so
// the window shows where the scenario left off rather than the title again.
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <filesystem>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "app/window_loop.h"

using namespace velmora;

namespace {

// The game as it is, except that a second launch leaves it on its current screen.
class LaunchedOnce final : public app::GameApi {
 public:
  explicit LaunchedOnce(app::GameApi& game) : game_(game) {}
  stage::Stage& stage() override { return game_.stage(); }
  void launch() override {
    if (!launched_) game_.launch();
    launched_ = true;
  }
  std::string screenLabel() const override { return game_.screenLabel(); }
  bool call(const std::string& name) override { return game_.call(name); }
  std::optional<std::string> field(const std::string& name) const override { return game_.field(name); }
  stage::ColorMatrix greyTint() const override { return game_.greyTint(); }
  std::optional<std::string> cueAsset(const std::string& cue) const override { return game_.cueAsset(cue); }
  void onBackground() override { game_.onBackground(); }
  void onForeground() override { game_.onForeground(); }
  bool leftApp() const override { return game_.leftApp(); }

 private:
  app::GameApi& game_;
  bool launched_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_perf_window SCRIPT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "velmora_perf_window: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  SDL_Init(0);
  int code = 0;
  {
    app::CommandLine cl;
    cl.script = argv[1];
    app::ServiceSet services = app::makeScriptedServices(cl);
    app::VelmoraGame game(services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT);
    LaunchedOnce once(game);
    app::ScenarioOptions options;
    options.scriptDir = std::filesystem::path(argv[1]).parent_path().string();
    app::ScenarioRunner runner(once, services, options, std::cout);
    // The runner launches through the wrapper, so the window's launch finds it done.
    code = runner.runText(text.str());
    if (code == 0) code = app::runWindow(once, services, cl);
  }
  SDL_Quit();
  return code;
}
