#pragma once
// The eighteen screens: label, clip class, how each is left, the stage handlers its entry
// arms, its cursor handler with the buttons that give way to the system pointer, and which
// of the common entry steps it runs.
#include <string>
#include <vector>

namespace velmora::shell {

struct ScreenInfo {
  int number;
  std::string label;
  std::string leaveControl;  // the clip whose click leaves ("" = the screen's own handler)
  std::string leaveHandler;
  std::vector<std::string> removedHandlers;  // stage handlers disarmed on leaving
  std::string next;
  std::string cursorHandler;
  std::vector<std::string> cursorButtons;  // besides moregames and snd_mc
  bool loadingScreen = false;              // E2 instead of E1
  bool iconCue = false;                    // E6
  bool entryAnimation = true;              // E5
  std::string clipClass() const { return "screen_" + label; }
};

const std::vector<ScreenInfo>& screenTable();
const ScreenInfo* screenByLabel(const std::string& label);
const ScreenInfo* screenByNumber(int number);
// The play order by screen number, from the title screen round to the final one.
const std::vector<int>& playOrder();

}  // namespace velmora::shell
