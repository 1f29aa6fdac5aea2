#include "spa/steps.h"

#include "spa/tuning.h"

namespace velmora::spa {
namespace {

using K = Act::Kind;

constexpr const char* kPanel = "iconMc1";
constexpr const char* kTowel = "toolsMc4";
constexpr const char* kShower = "toolsMc3";
constexpr const char* kClock = "clockMc";
constexpr const char* kModel = "ModelMc1";

Act arrow(int n) { return {K::Arrow, "", n}; }
Act cursor(int n) { return {K::Cursor, "", n}; }
Act pose(std::string path, int n) { return {K::Pose, std::move(path), n}; }
Act panel(int n) { return pose(kPanel, n); }
Act model(int n) { return pose(kModel, n); }
Act play(std::string path, int from = 2) { return {K::Play, std::move(path), from}; }
Act playLabel(std::string path, std::string label) { return {K::Play, std::move(path), 0, std::move(label)}; }
Act clickable(std::string path) { return {K::Clickable, std::move(path)}; }
Act hide(std::string tool) { return {K::Hide, std::move(tool)}; }
Act showTool(std::string tool) { return {K::Show, std::move(tool)}; }
Act panelIn(int delayMs) { return {K::PanelIn, "", delayMs}; }
Act panelOut() { return {K::PanelOut}; }
Act clockIn() { return {K::ClockIn}; }
Act clockOut() { return {K::ClockOut}; }
Act nextIn() { return {K::NextIn}; }
Act call(std::string fn) { return {K::Call, std::move(fn)}; }

constexpr int kSlow = int(tuning::kPanelDelayMs), kQuick = int(tuning::kPanelQuickDelayMs);

// One cream cycle: its jar, the hotspots of its jar, brush and cream, its cream clip in the
// bowl and its mask on the model; the cursor poses run jar, brush, loaded brush x 3.
struct Cycle {
  const char* jar;
  const char* jarSpot;
  const char* brushSpot;
  const char* creamSpot;
  const char* cream;  // below the panel
  int bowlPose;       // the panel's pose with this cream in the bowl
  int firstCursor;    // the jar in the hand
  int maskPose;       // the model's pose with this cycle's mask
  const char* mask;   // the mask's three zones, below the model
  const char* zones[3];
};

constexpr Cycle kCycles[3] = {
    {"toolsMc1", "hitMc4", "hitMc5", "hitMc7", "cream1", 3, 5, 5, "cr1", {"M1", "M2", "M3"}},
    {"toolsMc5", "hitMc13", "hitMc14", "hitMc15", "cream2", 4, 14, 9, "cr2", {"Mm1", "Mm2", "Mm3"}},
    {"toolsMc6", "hitMc17", "hitMc18", "hitMc19", "cream3", 5, 23, 13, "cr3", {"Mmm1", "Mmm2", "Mmm3"}},
};

// The mask goes on forehead, then the one cheek, then the other; the towel wipes forehead,
// then the second cheek, then the first.
constexpr const char* kZones[3] = {"hitMc8", "hitMc9", "hitMc10"};
constexpr int kTowelOrder[3] = {0, 2, 1};

std::string in(const char* holder, const char* child) { return std::string(holder) + "." + child; }

}  // namespace

const std::vector<Tap>& taps() {
  static const std::vector<Tap> table = [] {
    std::vector<Tap> t = {
        {"hitMc1", 0, {model(2), call("funA2")}},
        {kPanel, 1, {panel(8), panelOut(), arrow(3), cursor(3)}},
        {kPanel, 2, {panel(8), panelOut(), arrow(4), cursor(4)}},
    };
    for (const Cycle& c : kCycles) {
      t.push_back({c.jarSpot, 0, {panel(6), panelIn(kQuick), hide(c.jar), cursor(c.firstCursor), arrow(7)}});
      t.push_back({c.brushSpot, 0, {hide("toolsMc2"), cursor(c.firstCursor + 1), arrow(7)}});
      t.push_back({c.creamSpot, 0, {pose(in(kPanel, c.cream), 3)}});
    }
    // The shower and the towel of cycles 1 and 2.
    t.push_back({"hitMc11", 0, {pose(kShower, 2), cursor(10), arrow(13)}});
    t.push_back({kTowel, 1, {pose(kTowel, 2), arrow(9), cursor(11)}});
    t.push_back({"hitMc16", 0, {pose(kShower, 2), cursor(19), arrow(13)}});
    t.push_back({kTowel, 3, {pose(kTowel, 2), arrow(9), cursor(20)}});
    // The finish.
    t.push_back({"hitMc20", 0, {model(14)}});
    t.push_back({"hitMc21", 0, {model(16), call("funA35")}});
    t.push_back({"hitMc22", 0, {model(17), call("funA36")}});
    t.push_back({"hitMc23", 0, {model(18), call("funA37")}});
    t.push_back({kPanel, 7, {panel(9), panelOut(), arrow(25), cursor(28)}});
    return t;
  }();
  return table;
}

const std::vector<Apply>& applies() {
  static const std::vector<Apply> table = [] {
    std::vector<Apply> a = {
        {3, "hitMc2", {model(3), call("funA3")}},
        {4, "hitMc3", {model(4), call("funA4")}},
    };
    const char* jarDone[3] = {"funA5", "funA16", "funA27"};
    const char* brushDone[3] = {"funA6", "funA17", "funA28"};
    for (int i = 0; i < 3; ++i) {
      const Cycle& c = kCycles[i];
      a.push_back({c.firstCursor, "hitMc6", {panel(c.bowlPose), call(jarDone[i])}});
      a.push_back({c.firstCursor + 1, "hitMc6", {panel(c.bowlPose), pose(in(kPanel, c.cream), 2), call(brushDone[i])}});
      for (int z = 0; z < 3; ++z) {
        std::vector<Act> acts;
        if (z == 0) acts.push_back(showTool(c.jar));  // the jar goes back at the first zone
        acts.push_back(model(c.maskPose));
        acts.push_back(play(in(kModel, c.mask) + "." + c.zones[z]));
        a.push_back({c.firstCursor + 2 + z, kZones[z], acts});
      }
    }
    // The showers and the towel's three strokes, with its water alongside.
    const int showerCursor[2] = {10, 19}, showerPose[2] = {6, 10};
    const int towelCursor[2] = {11, 20}, towelPose[2] = {8, 12};
    for (int i = 0; i < 2; ++i) {
      a.push_back({showerCursor[i], "hitMc12", {model(showerPose[i])}});
      const std::string towel = in(kModel, i == 0 ? "towel1" : "towel2");
      const std::string water = in(kModel, i == 0 ? "water1" : "water2");
      for (int s = 0; s < 3; ++s) {
        std::vector<Act> acts{model(towelPose[i])};
        if (s == 0) acts.push_back(play(towel)), acts.push_back(play(water));
        else acts.push_back(playLabel(towel, s == 1 ? "w1" : "w2")), acts.push_back(playLabel(water, s == 1 ? "w1" : "w2"));
        a.push_back({towelCursor[i] + s, kZones[kTowelOrder[s]], acts});
      }
    }
    a.push_back({28, "hitMc23", {model(19)}});
    a.push_back({29, "hitMc24", {model(20)}});
    return a;
  }();
  return table;
}

const std::vector<StepFunction>& stepFunctions() {
  static const std::vector<StepFunction> table = {
      // The preparation: the panel offers two things to put on her.
      {"funA1", {arrow(2), clickable("hitMc1")}},
      {"funA2", {panel(1), panelIn(kSlow), clickable(kPanel)}},
      {"funA3", {panel(2), panelIn(kSlow), clickable(kPanel)}},
      {"funA4", {arrow(5), clickable("hitMc4")}},
      // Cycle 1.
      {"funA5", {arrow(6), clickable("hitMc5")}},
      {"funA6", {arrow(8), clickable("hitMc7")}},
      {"funA7", {cursor(7), arrow(9), panelOut()}},
      {"funA8", {cursor(8), arrow(10)}},
      {"funA9", {cursor(9), arrow(11)}},
      {"funA10", {showTool("toolsMc2"), pose(kClock, 2), clockIn()}},
      {"funA11", {clockOut(), arrow(12), clickable("hitMc11")}},
      {"funA12", {arrow(14), clickable(kTowel), pose(kShower, 1)}},
      {"funA13", {arrow(11), cursor(12)}},
      {"funA14", {arrow(10), cursor(13)}},
      {"funA15", {pose(kTowel, 3), arrow(15), clickable("hitMc13")}},
      // Cycle 2.
      {"funA16", {arrow(16), clickable("hitMc14")}},
      {"funA17", {arrow(17), clickable("hitMc15")}},
      {"funA18", {cursor(16), arrow(9), panelOut()}},
      {"funA19", {cursor(17), arrow(10)}},
      {"funA20", {cursor(18), arrow(11)}},
      {"funA21", {showTool("toolsMc2"), pose(kClock, 3), clockIn()}},
      {"funA22", {clockOut(), arrow(18), clickable("hitMc16")}},
      {"funA23", {arrow(14), clickable(kTowel), pose(kShower, 1)}},
      {"funA24", {cursor(21), arrow(11)}},
      {"funA25", {cursor(22), arrow(10)}},
      {"funA26", {pose(kTowel, 4), arrow(19), clickable("hitMc17")}},
      // Cycle 3: no rinse; the mask stays on into the finish.
      {"funA27", {arrow(20), clickable("hitMc18")}},
      {"funA28", {arrow(21), clickable("hitMc19")}},
      {"funA29", {cursor(25), arrow(9), panelOut()}},
      {"funA30", {cursor(26), arrow(10)}},
      {"funA31", {cursor(27), arrow(11)}},
      {"funA32", {showTool("toolsMc2"), pose(kClock, 4), clockIn()}},
      {"funA33", {clockOut(), arrow(22), clickable("hitMc20")}},
      // The finish: three taps on her, then the finishing product twice.
      {"funA34", {arrow(23), clickable("hitMc21")}},
      {"funA35", {arrow(24), clickable("hitMc22")}},
      {"funA36", {arrow(25), clickable("hitMc23")}},
      {"funA37", {panel(7), panelIn(kSlow), clickable(kPanel)}},
      {"funA38", {arrow(26), cursor(29)}},
      {"funA39", {nextIn()}},
  };
  return table;
}

const std::vector<StandTool>& standColours() {
  static const std::vector<StandTool> table = {
      {"toolsMc2", "colorMk1"}, {"toolsMc1", "colorMs1"}, {"toolsMc6", "colorMs2"}, {"toolsMc5", "colorMs3"}};
  return table;
}

}  // namespace velmora::spa
