/*
 * Keeps the fixed facts of each screen and answers lookups by label or number, along with the
 * order of play. Rows refer to one another by label through next. The table is built on the first
 * call and does not change afterwards, so the pointers and references handed out stay valid until
 * the program ends.
 */
#include "shell/screen_table.h"

namespace velmora::shell {

// Rows are filled by position, so a late flag needs the ones before it written out: page3 spells
// false, false, false just to switch off the entry animation, while startPage stops early and
// takes the defaults. Screens 4 and 5 have an empty leave control.
const std::vector<ScreenInfo>& screenTable() {
  // number, label, leave control, leave handler, removed handlers, next, cursor, its buttons,
  // loading screen, icon cue, entry animation
  static const std::vector<ScreenInfo> table = {
      {1, "startPage", "playBut", "playbutbtn", {"moveFunn1"}, "instPage", "moveFunn1", {"playBut"}},
      {2, "instPage", "playBut1", "playbutbtn1", {"moveFunn2"}, "level4", "moveFunn2", {"playBut1"}, false, true},
      {3, "level4", "nextbtn2", "nextbtn2btn", {"downfun2", "moveFunn3"}, "purchase1", "moveFunn3", {"nextbtn2"}, true},
      {4, "level1", "", "downfun22", {"downfun22", "moveFunn4"}, "purchase2", "moveFunn4", {}},
      {5, "level2", "", "downfun23", {"downfun23", "moveFunn5"}, "purchase3", "moveFunn5", {}},
      {6, "level3", "nextbtn3", "nextbtn3btn", {"downfun3", "moveFunn6"}, "purchase4", "moveFunn6", {"nextbtn3"}, true},
      {7, "level6", "nextbtn4", "nextbtn4btn", {"downfun4", "moveFunn7"}, "purchase5", "moveFunn7", {"nextbtn4"}},
      {8, "level5", "nextbtn5", "nextbtn5btn", {"downfun5", "moveFunn8"}, "purchase6", "moveFunn8", {"nextbtn5"}},
      {9, "purchase2", "purbtn2", "purbtnbtn2", {"moveFunn22"}, "level2", "moveFunn22", {"purbtn2"}, false, true},
      {10, "purchase3", "purbtn3", "purbtnbtn3", {"moveFunn23"}, "level3", "moveFunn23", {"purbtn3"}, false, true},
      {11, "purchase4", "purbtn4", "purbtnbtn4", {"moveFunn24"}, "level6", "moveFunn24", {"purbtn4"}, false, true},
      {12, "purchase1", "purbtn1", "purbtnbtn1", {"moveFunn21"}, "level1", "moveFunn21", {"purbtn1"}, false, true},
      {13, "purchase6", "purbtn6", "purbtnbtn6", {"moveFunn26"}, "page1", "moveFunn26", {"purbtn6"}, false, true},
      {14, "purchase5", "purbtn5", "purbtnbtn5", {"moveFunn25"}, "level5", "moveFunn25", {"purbtn5"}, false, true},
      {15, "page1", "nextbtn1", "nextbtn1btn", {"downfun1", "upFun1", "moveFunn9"}, "page2", "moveFunn9", {"nextbtn1"}, true},
      {16, "page2", "makebut", "makebutfunc", {"fun1", "moveFunn10"}, "page3", "moveFunn10", {"makebut"}, true, false, false},
      {17, "page3", "showbut", "showbutfunc", {"downfun12", "moveFunn11"}, "final", "moveFunn11", {"showbut"}, false, false, false},
      {18, "final", "replayBut", "playbutbtn3", {"moveFunn12"}, "startPage", "moveFunn12", {"replayBut", "saveBut", "printBut"}},
  };
  return table;
}

// Compares the whole label, case included, and gives null when no row has it.
const ScreenInfo* screenByLabel(const std::string& label) {
  for (auto& s : screenTable())
    if (s.label == label) return &s;
  return nullptr;
}

const ScreenInfo* screenByNumber(int number) {
  for (auto& s : screenTable())
    if (s.number == number) return &s;
  return nullptr;
}

// Screen numbers do not follow the route: 12 comes after 3 because level4 names purchase1 as its
// next, and that is row 12. The same route is held in the next labels, so a change to one needs
// the other changed too.
const std::vector<int>& playOrder() {
  static const std::vector<int> order = {1, 2, 3, 12, 4, 9, 5, 10, 6, 11, 7, 14, 8, 13, 15, 16, 17, 18};
  return order;
}

}  // namespace velmora::shell
