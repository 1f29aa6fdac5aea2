#include "app/run_app.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "app/flag_files.h"
#include "app/scenario/runner.h"
#include "app/shown_word.h"
#include "app/service_set.h"
#include "app/window_loop.h"
#include "platform/desktop/rating_dialog.h"
#include "stage/data_files.h"

namespace velmora::app {

namespace {
// Each line of a message the game refuses to start with, as the program's own.
void sayLines(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) std::cerr << "velmora: " << line << "\n";
}
}  // namespace

int runApp(int argc, const char* const* argv, const GameFactory& makeGame, AppPaths paths) {
  std::string error;
  const auto cl = parseCommandLine(argc, argv, error);
  if (!cl) {
    std::cerr << "velmora: " << error << " (velmora --help lists the flags)\n";
    return 2;
  }
  if (cl->help || cl->version) {
    std::cout << (cl->help ? usage() : versionText());
    return 0;
  }
  if (cl->headless && cl->script.empty()) {
    std::cerr << "velmora: --headless needs --script FILE (velmora --help lists the flags)\n";
    return 2;
  }
  // What the flags name is read or tried first: a run that cannot do what it was asked
  // says so before a window opens, rather than going on without it.
  std::string script;
  if (!cl->script.empty())
    if (auto problem = stage::readBoundedFile(cl->script, kMostScriptBytes, script)) {
      std::cerr << "velmora: --script " << shownWord(cl->script) << ": " << *problem << "\n";
      return 2;
    }
  if (auto problem = checkFlagFiles(*cl)) {
    std::cerr << "velmora: " << *problem << "\n";
    return 2;
  }
  if (cl->headless) {
    // No window and no audio device: the software renderer and the doubles.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  SDL_Init(0);
  int code = 0;
  {
    const bool scripted = !cl->script.empty();
    ServiceSet services = scripted ? makeScriptedServices(*cl)
                                   : makeDesktopServices(*cl, paths.dataDir, paths.fontPath, !cl->headless);
    std::unique_ptr<GameApi> game;
    try {
      game = makeGame(services.bundle(), paths, *cl);
    } catch (const std::exception& e) {
      // The game's data does not fit it: say which file and what is wrong, and do not start.
      sayLines(e.what());
      code = 2;
    }
    // The rating dialog's store link goes the way of every other address the game opens.
    if (platform::UrlOpener* urls = game ? game->urls() : nullptr; urls && services.ratingDialog)
      services.ratingDialog->setOpener([urls](const std::string& link) { urls->open(link); });
    if (game && scripted) {
      ScenarioOptions options;
      options.scriptDir = std::filesystem::path(cl->script).parent_path().string();
      options.screenWidth = cl->screenWidth, options.screenHeight = cl->screenHeight;
      options.realTime = !cl->publisher.empty();
      options.inputTrace = cl->inputTrace;
      ScenarioRunner runner(*game, services, options, std::cout);
      code = runner.runText(script);
      // The window goes on from where the script left the game.
      if (!cl->headless && code == 0) code = runWindow(*game, services, *cl, runner.launched());
    } else if (game) {
      code = runWindow(*game, services, *cl);
    }
    game.reset();
  }
  SDL_Quit();
  return code;
}

}  // namespace velmora::app
