#pragma once
// The clip library: clip classes loaded from JSON. A class has numbered poses, labels, the
// things placed on spans of its poses (drawings, child clips, text fields, hit areas) and
// the actions each pose runs when it is shown.
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stage/geometry.h"
#include "stage/picture.h"

namespace velmora::stage {

struct Keyframe {
  int pose = 1;
  float x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct TextStyle {
  std::string text;
  float size = 24;
  Rgba color = Rgba::hex(0x5B2A4E);
  float width = 200;  // box width in units
  float height = 0;   // 0 = one line of the font
  bool wrap = false;
  bool autoSize = false;  // the box grows to fit, anchored on its left
  enum class Align { Left, Center, Right } align = Align::Left;
};

struct Placement {
  enum class Kind { Drawing, Clip, Text, Hit } kind = Kind::Drawing;
  std::string ref;   // drawing name or clip class
  std::string name;  // instance name (may be empty)
  int from = 1, to = INT_MAX;
  Keyframe at;                  // the place when it has no keyframes
  std::vector<Keyframe> keys;   // motion between poses, interpolated linearly
  bool visible = true;
  int showPose = 0;             // a child clip shows this pose when made (0 = plays from pose 1)
  std::string showField;        // ...or the pose a record field holds then ("show": "colorMs1")
  Rect hit;                     // hit areas, in the holder's coordinates before `at`
  TextStyle text;
  bool covers(int pose) const { return pose >= from && pose <= to; }
  Keyframe placeAt(int pose) const;
};

struct PoseAction {
  enum class Kind {
    Stop,          // stop on this pose
    Play,          // go to `pose` or `label` and play
    Show,          // go to `pose` or `label` and stop
    Cue,           // play the cue `name`
    StopChannel,   // stop the last cue of channel `name`
    Call,          // call the game function `name`
    ChildPose,     // show pose `field` (a record field) of child `child`
    HolderPose,    // send the holder to `pose` (and play when `play`)
    Transparent,   // the clip and its children take no pointer events
    Whole,         // the children stop taking pointer events on their own
    Behaviour,     // run the registered behaviour `name`
  } kind = Kind::Stop;
  std::string name, child, label;
  int pose = 0;
  bool play = false;
};

struct ClipClass {
  std::string name;
  std::string source;  // file it came from, for messages
  int poses = 1;
  std::map<std::string, int> labels;
  std::vector<Placement> placements;
  std::map<int, std::vector<PoseAction>> actions;
  bool eventsAsWhole = false;  // children take no pointer events on their own from creation
  bool transparent = false;    // never a target, nor its children
  int poseOf(const std::string& label) const;  // 0 if unknown
};

// Colours by name, from the game's colour table.
using ColourTable = std::map<std::string, Rgba>;

// The names a library may refer to outside itself.
struct NameSet {
  std::set<std::string> functions, cues, channels, fields, behaviours;
};

class ClipLibrary {
 public:
  // Reads named colours ({"named": {...}, "makeup": {"blush": [...]}}); load it before the
  // classes that use the names.
  bool loadColours(const std::string& path);
  const ColourTable& colours() const { return colours_; }
  // Adds the classes of one JSON document; problems go to errors() with the source name.
  // A document may give defaults for its classes: {"defaults": {"stop": true}, "classes": ...}.
  bool loadJson(const std::string& text, const std::string& source);
  // `source` names the file in messages (default: its file name).
  bool loadFile(const std::string& path, const std::string& source = "");
  // Loads every *.json in a folder (sorted by name).
  bool loadFolder(const std::string& folder);
  // Checks references between classes, to drawings and to outside names.
  std::vector<std::string> validate(const std::set<std::string>& drawings, const NameSet& names) const;

  const ClipClass* find(const std::string& name) const;
  // Every drawing a class shows on any pose (or on its poses up to `upToPose`), through its
  // child clips too (on any of theirs).
  std::set<std::string> drawingsOf(const std::string& className, int upToPose = INT_MAX) const;
  // The drawings a clip of the class shows as it is made: its pose 1, and each child clip at
  // the pose it is made at.
  std::set<std::string> drawingsAtStart(const std::string& className) const;
  const std::map<std::string, ClipClass>& classes() const { return classes_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, ClipClass> classes_;
  ColourTable colours_;
  std::vector<std::string> errors_;
};

}  // namespace velmora::stage
