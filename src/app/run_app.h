#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_api.h"
#include "platform/platform.h"

namespace velmora::app {

struct AppPaths {
  std::string dataDir;  // drawings/, clips/, sounds/
  std::string fontPath;
};

using GameFactory =
    std::function<std::unique_ptr<GameApi>(platform::Platform, const AppPaths&, const CommandLine&)>;

// The whole program: command line, services, then a window or a headless scenario.
int runApp(int argc, const char* const* argv, const GameFactory& makeGame, AppPaths paths);

}  // namespace velmora::app
