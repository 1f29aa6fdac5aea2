#pragma once
#include "app/command_line.h"
#include "app/game_api.h"
#include "app/service_set.h"

namespace velmora::app {

// Opens the window and plays until the player closes it or leaves the game. Real time drives
// the virtual clock; the network is polled once a frame and never waited for. A game that
// is already launched (by a scenario played first) goes on where it is.
int runWindow(GameApi& game, ServiceSet& services, const CommandLine& cl, bool launched = false);

}  // namespace velmora::app
