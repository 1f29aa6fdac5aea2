#pragma once
// The facial as data: what each tap, each apply of a held tool and each step function does.
// The treatment walks these tables; its state lives in the clips (arrow, cursor, panel,
// towel and model poses, clickable flags), so there is no step counter anywhere.
#include <string>
#include <vector>

namespace velmora::spa {

// One thing a step does to the clips.
struct Act {
  enum class Kind {
    Arrow,      // the hint arrow shows pose n
    Cursor,     // the hand holds tool n (a cursor pose)
    Pose,       // clip `path` shows pose n
    Play,       // clip `path` plays from pose n, or from `label`
    Clickable,  // clip `path` becomes clickable
    Hide,       // a tool leaves the stand for the hand...
    Show,       // ...and comes back
    PanelIn,    // the supply panel slides in after n ms
    PanelOut,
    ClockIn,
    ClockOut,
    NextIn,
    Call,       // runs step function `path` (through the game's names, so it counts)
  } kind;
  std::string path;
  int n = 0;
  std::string label;
};

// A tap on `target` while it is clickable (and, for the panel and the towel, at `pose`).
struct Tap {
  std::string target;
  int pose = 0;  // 0: a hotspot, whatever it shows
  std::vector<Act> acts;
};

// An apply of the tool held as cursor pose `cursor` on the hotspot `target`.
struct Apply {
  int cursor;
  std::string target;
  std::vector<Act> acts;
};

struct StepFunction {
  std::string name;
  std::vector<Act> acts;
};

const std::vector<Tap>& taps();
const std::vector<Apply>& applies();
const std::vector<StepFunction>& stepFunctions();

// The tools on the stand and the colour each shows: the one bought.
struct StandTool {
  const char* clip;
  const char* field;
};
const std::vector<StandTool>& standColours();

}  // namespace velmora::spa
