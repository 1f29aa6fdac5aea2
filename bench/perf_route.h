#pragma once
// The way through the game that the performance programs take, as scenario text: one lap
// of the play order that buys everything a shop offers, and the busiest state of each
// screen, reached by the lap's presses up to that screen and then its own.
#include <string>
#include <vector>

namespace velmora::perf {

// What is done on one screen of the lap: the presses and waits that stay on it, then the
// press that leaves it.
struct Leg {
  const char* screen;
  const char* stay;
  const char* leave;
};

// A state worth measuring on `screen`: the lap up to that screen, then `steps` (the
// screen's own stay when null).
struct BusyState {
  const char* name;
  const char* screen;
  const char* steps = nullptr;
  bool ratingPrompt = false;  // the desktop's rating prompt is drawn over it (its words the game's)
};

const std::vector<Leg>& lap();
const std::vector<BusyState>& busyStates();

// The lines that set up the network doubles (settings texts, promo pictures) from launch;
// `http ... file` names are relative to tests/scenarios.
std::string scriptHeader();
// The whole lap, header included: title round to the title again.
std::string lapText();
// The header, the lap up to the state's screen, and the state's steps.
std::string stateText(const BusyState& state);

}  // namespace velmora::perf
