#pragma once
#include "app/command_line.h"
#include "app/game_api.h"
#include "app/service_set.h"

namespace velmora::app {

// Opens the window and plays until the player closes it or leaves the game. Real time drives
// the virtual clock; the network is polled once a frame and never waited for.
int runWindow(GameApi& game, ServiceSet& services, const CommandLine& cl);

}  // namespace velmora::app
