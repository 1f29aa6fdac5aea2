// Writes the spa's clip definitions: the treatment room with its tool stand, the hint arrow
// and its hotspots, the supply panel and the creams in its bowl, the timer clock, the girl's
// close-up with the mask zones, showers, towel strokes and finish, and the cursor's tools.
// Everything on her is placed from the girl's anatomy table, so the masks land on her face.
// Its output is checked in under assets/clips/spa/; a test keeps the two the same.
//   velmora_spagen OUT_FOLDER
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "girl/anatomy.h"
#include "writer.h"

namespace {
using namespace velmora::clipgen;
namespace girl = velmora::girl;


// ---------------------------------------------------------------- where things are

// The close-up: her own coordinates at this scale, her face centre on this stage point.
constexpr double kScale = 0.85;
constexpr double kFaceX = 215, kFaceY = 280;
// Chosen so that onStage() takes her face centre's height to 280: the model's origin is moved up
// or down by the scaled height of that centre. Using kFaceX unchanged takes x = 0 as the middle of
// her face.
constexpr double kModelX = kFaceX, kModelY = kFaceY - kScale * girl::kFace.y;

struct Pt {
  double x, y;
};
// Turns her own coordinates into stage coordinates. The hint boxes need it because they lie on the
// stage; the masks, showers and towels are placed inside her clip and use her coordinates as they
// are. It must agree with the place and scale that screen() gives the model.
Pt onStage(double gx, double gy) { return {kModelX + kScale * gx, kModelY + kScale * gy}; }

struct Box {
  double x, y, w, h;
};
// The width and height are stage units and are not multiplied by kScale. The bowl, centred on
// (677.75, 240) with a size of 140 by 104, gives a corner at (607.75, 188).
Box around(Pt c, double w, double h) { return {r2(c.x - w / 2), r2(c.y - h / 2), w, h}; }
Box onFace(girl::Spot s, double w, double h) { return around(onStage(s.x, s.y), w, h); }

// The tool stand (a trolley of two columns and three shelves) and what stands on it.
constexpr Pt kTrolley = {502, 330};
// One thing on the stand. Both screen() and the hint boxes read these places, so moving an entry
// moves the tool and its hotspot together.
struct StandPlace {
  const char* name;
  const char* cls;
  Pt at;
  double scale;
};
// The top shelf comes first. The names are also the keys for standPlace(), so renaming a tool
// means changing the hint rows too.
constexpr StandPlace kStand[] = {
    {"toolsMc1", "products5", {465, 200}, 1.3}, {"toolsMc5", "products7", {540, 200}, 1.3},
    {"toolsMc6", "products6", {465, 320}, 1.3}, {"toolsMc2", "products1", {540, 320}, 1.3},
    {"toolsMc4", "spa_towel", {465, 448}, 1},   {"toolsMc3", "spa_shower", {540, 448}, 1},
};
// Searches by text, since comparing the two pointers would not compare the names. An unknown name
// gives (0, 0), which would put the hint at the stage's corner without an error.
Pt standPlace(const char* name) {
  for (const auto& t : kStand)
    if (std::string(t.name) == name) return t.at;
  return {0, 0};
}

// Where the panel stands when it is in use. The bowl's hint boxes are computed from this point, so
// they fit the bowl only while the panel is here and not at its parked place.
constexpr Pt kPanelRest = {677.75, 225};
constexpr double kPanelContentY = 15;  // things on the panel sit here
constexpr Pt kBowl = {kPanelRest.x, kPanelRest.y + kPanelContentY};
constexpr Pt kClockRest = {679.55, 455};
// The panel, the clock and the next button start at this x, to the right of the places where they
// are used.
constexpr double kParkedX = 1000;

// The three creams: the shelf kind of their drawings and the field that says which was bought.
struct Cream {
  const char* kind;
  const char* field;
};
// The order is that of the treatment cycles, which is not the order of the field numbers: the
// second cream reads colorMs3 and the third colorMs2. kCreamCycles and kMasks are indexed in step
// with this table.
constexpr Cream kCreams[3] = {{"jar", "colorMs1"}, {"glass", "colorMs3"}, {"pot", "colorMs2"}};

// ---------------------------------------------------------------- small builders

Json colour(const std::string& child, const std::string& field) { return {{"childPose", child}, {"field", field}}; }
// A hotspot is a clip of its own (a bare hit area would report its holder), sized by scale.
constexpr double kHotspotUnit = 100;
// Turns a corner and size into a centre and scale, because the hit area in hotspotClass() is
// centred on its own origin. The bowl's box of 140 by 104 becomes the centre (677.75, 240) with
// scales 1.4 and 1.04.
Json hotspot(const std::string& name, Box b, int pose) {
  return {{"clip", "spa_hotspot"}, {"name", name}, {"x", r2(b.x + b.w / 2)}, {"y", r2(b.y + b.h / 2)},
          {"scaleX", r2(b.w / kHotspotUnit)}, {"scaleY", r2(b.h / kHotspotUnit)}, {"poses", pose}};
}
Class hotspotClass() {
  // Half the unit, so the square runs from -50 to 50 both ways and a scale of 1 covers 100 units.
  // Both functions must use the same unit.
  const double h = kHotspotUnit / 2;
  return {"spa_hotspot", {{"place", Json::array({Json{{"hit", Json::array({-h, -h, 2 * h, 2 * h})}}})}}};
}

Class named(const std::string& name, Json body) { return {name, std::move(body)}; }

// A clip of eight poses, one per bought colour, showing drawing `prefix`_k`suffix`.
Class colourSet(const std::string& name, const std::string& prefix, const std::string& suffix) {
  // The number goes between prefix and suffix: colour 3 of the big jar dab is spa/cream/jar_3_a. A
  // pose number is therefore the same as a bought colour's number, which lets a field set the pose
  // directly.
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k) places.push_back(span(drawing(prefix + s(k) + suffix), k, k));
  return named(name, {{"poses", 8}, {"transparent", true}, {"place", places}});
}

// ---------------------------------------------------------------- the room

Class towel() {
  // Pose 1 is the folded towel, pose 2 its place once it is taken, and poses 3 and 4 two damp
  // looks.
  Json places = Json::array({span(drawing("spa/props/towel_folded"), 1, 1), span(drawing("spa/props/towel_gone"), 2, 2),
                             span(drawing("spa/props/towel_damp1"), 3, 3), span(drawing("spa/props/towel_damp2"), 4, 4)});
  return named("spa_towel", {{"poses", 4}, {"whole", true}, {"place", places}});
}

Class shower() {
  Json places = Json::array({span(drawing("spa/props/shower_stand"), 1, 1), span(drawing("spa/props/shower_holder"), 2, 2)});
  return named("spa_shower", {{"poses", 2}, {"whole", true}, {"place", places}});
}

// Two spare brushes in a cup on the trolley's top rail; they only show the brush's colour.
Class looseBrushes() {
  // The brush's pose comes from colorMk1 when pose 1 runs, so it matches the brush on the stand
  // and in the cursor's hand, which show the same clip.
  return named("blushBlushesbrush_448", {{"place", Json::array({at(clip("products1", "toolsMc2"), 0, 0)})},
                                         {"actions", {{"1", Json::array({colour("toolsMc2", "colorMk1")})}}}});
}
Class loosePigmentBrush() {
  return named("_33cream2withpigment_377", {{"place", Json::array({at(clip("products1", "bru2"), 0, 0)})},
                                            {"actions", {{"1", Json::array({colour("bru2", "colorMk1")})}}}});
}

// The places go from back to front: room, trolley and tools first, then the girl, then the panel,
// clock and button, with the hint arrow last so that it lies over the rest.
Class screen() {
  Json places = Json::array();
  places.push_back(drawing("screens/bg_page1", "bg"));
  places.push_back(at(drawing("spa/props/trolley", "trolley"), kTrolley.x, kTrolley.y));
  for (const auto& t : kStand) {
    Json p = at(clip(t.cls, t.name), t.at.x, t.at.y);
    if (t.scale != 1) p["scale"] = t.scale;
    places.push_back(p);
  }
  Json spare = at(clip("blushBlushesbrush_448", "spareBrush1"), 446, 112);
  spare["scale"] = 0.8;
  places.push_back(spare);
  Json spare2 = at(clip("_33cream2withpigment_377", "spareBrush2"), 558, 112);
  spare2["scale"] = 0.8;
  places.push_back(spare2);
  Json model = at(clip("makeover_326", "ModelMc1"), kModelX, kModelY);
  // This scale and the position above it are the two halves of onStage(); changing them here alone
  // would pull the hint boxes off her face.
  model["scale"] = kScale;
  places.push_back(model);
  places.push_back(at(clip("icn_400", "iconMc1"), kParkedX, kPanelRest.y));
  places.push_back(at(clip("spa_clock", "clockMc"), kParkedX, kClockRest.y));
  places.push_back(at(clip("next_button", "nextbtn1"), kParkedX, 530));
  // Placed at the origin, because hints() gives its boxes and tips in stage coordinates.
  places.push_back(at(clip("spa_hints", "arrowMc"), 0, 0));
  return named("screen_page1", {{"place", places}});
}

// ---------------------------------------------------------------- the hint arrow

enum class Dir { Down, Left, Right, Up };
const char* dirName(Dir d) {
  switch (d) {
    case Dir::Down: return "down";
    case Dir::Left: return "left";
    case Dir::Right: return "right";
    case Dir::Up: return "up";
  }
  return "down";
}

// The arrow bobs back and forth along where it points; it never takes a tap itself.
Class arrowArt(Dir d) {
  // The swing goes backwards from where the arrow points: a Down arrow rises by 9 and returns, so
  // it moves away from its target and back without covering it. Poses 1 and 24 are the same, which
  // makes the loop join without a jump.
  const double bx = d == Dir::Left ? 9 : d == Dir::Right ? -9 : 0;
  const double by = d == Dir::Down ? -9 : d == Dir::Up ? 9 : 0;
  Json keys = Json::array({key(1, 0, 0, 1, 1), key(12, bx, by, 1, 1), key(24, 0, 0, 1, 1)});
  Json art = drawing(std::string("spa/props/arrow_") + dirName(d));
  art["keys"] = keys;
  return named(std::string("spa_arrow_") + dirName(d), {{"poses", 24}, {"stop", false}, {"transparent", true},
                                                       {"place", Json::array({art})}});
}

// One pose of the hint clip: the area to tap, the side the arrow comes from and the tip worked out
// from both.
struct Hint {
  int pose;
  const char* spot;  // "" when it points at a clip (the towel)
  Box area;
  Dir dir;
  Pt tip;
};

// Where an arrow pointing `d` at `b` puts its tip: the box's edge facing the arrow.
Pt tipOf(Box b, Dir d) {
  // A Down arrow stands above its box and touches the middle of the top edge. The 84 by 86 box
  // round toolsMc1 at (465, 200) starts at (423, 157), so its tip is at (465, 157).
  switch (d) {
    case Dir::Down: return {b.x + b.w / 2, b.y};
    case Dir::Up: return {b.x + b.w / 2, b.y + b.h};
    case Dir::Left: return {b.x + b.w, b.y + b.h / 2};
    case Dir::Right: return {b.x, b.y + b.h / 2};
  }
  return {b.x, b.y};
}

std::vector<Hint> hints() {
  using namespace girl;
  // These sizes are in stage units, so they do not grow or shrink with kScale; only the centres
  // follow her anatomy.
  const Box face = onFace(kFace, 200, 230);
  const Box forehead = onFace(kForehead, 170, 74);
  // The cheek boxes are moved 4 units inwards and 8 down in her coordinates, before the scaling,
  // and the two are mirror images of that shift.
  const Box cheekL = around(onStage(kCheeks.left.x + 4, kCheeks.left.y + 8), 92, 96);
  const Box cheekR = around(onStage(kCheeks.right.x - 4, kCheeks.right.y + 8), 92, 96);
  const Box hairline = around(onStage(0, kHairlineY - 8), 230, 80);
  const Box eyes = around(onStage(0, kEyes.left.y), 196, 80);
  const Box eyeL = onFace(kEyes.left, 84, 84), eyeR = onFace(kEyes.right, 84, 84);
  const Box lower = around(onStage(0, kCheeks.left.y), 200, 150);
  // Looks the tool up by name, so its hint follows the stand table.
  auto tool = [](const char* name) { return around(standPlace(name), 84, 86); };
  const Box bowl = around(kBowl, 140, 104);
  const Box towelBox = tool("toolsMc4");
  struct Row {
    int pose;
    const char* spot;
    Box area;
    Dir dir;
  };
  // Poses 2 to 26 appear once each and pose 1 has no row, so there the arrow is absent. The towel
  // at pose 14 has no hitMc name, which shifts the numbering: pose 13 has hitMc12, but pose 15 has
  // hitMc13.
  const Row rows[] = {
      {2, "hitMc1", face, Dir::Left},        {3, "hitMc2", hairline, Dir::Down},
      {4, "hitMc3", eyes, Dir::Left},        {5, "hitMc4", tool("toolsMc1"), Dir::Down},
      {6, "hitMc5", tool("toolsMc2"), Dir::Down}, {7, "hitMc6", bowl, Dir::Down},
      {8, "hitMc7", bowl, Dir::Down},        {9, "hitMc8", forehead, Dir::Down},
      {10, "hitMc9", cheekL, Dir::Right},    {11, "hitMc10", cheekR, Dir::Left},
      {12, "hitMc11", tool("toolsMc3"), Dir::Down}, {13, "hitMc12", face, Dir::Left},
      {14, "", towelBox, Dir::Down},         {15, "hitMc13", tool("toolsMc5"), Dir::Down},
      {16, "hitMc14", tool("toolsMc2"), Dir::Down}, {17, "hitMc15", bowl, Dir::Down},
      {18, "hitMc16", tool("toolsMc3"), Dir::Down}, {19, "hitMc17", tool("toolsMc6"), Dir::Down},
      {20, "hitMc18", tool("toolsMc2"), Dir::Down}, {21, "hitMc19", bowl, Dir::Down},
      {22, "hitMc20", face, Dir::Left},      {23, "hitMc21", eyeL, Dir::Right},
      {24, "hitMc22", eyeR, Dir::Left},      {25, "hitMc23", hairline, Dir::Down},
      {26, "hitMc24", lower, Dir::Left},
  };
  std::vector<Hint> out;
  // The tip is derived here and not typed into the rows, so a changed area or direction moves the
  // arrow with it.
  for (const Row& r : rows) out.push_back({r.pose, r.spot, r.area, r.dir, tipOf(r.area, r.dir)});
  return out;
}

Class hintArrow() {
  Json places = Json::array();
  for (const Hint& h : hints()) {
    // Without a spot name no hotspot is written, and the towel's pose gets its arrow alone.
    if (*h.spot) places.push_back(hotspot(h.spot, h.area, h.pose));
    places.push_back(span(at(clip(std::string("spa_arrow_") + dirName(h.dir), "arrow"), h.tip.x, h.tip.y), h.pose, h.pose));
  }
  // Must be at least the highest pose in the rows, which is 26.
  return named("spa_hints", {{"poses", 26}, {"place", places}});
}

// ---------------------------------------------------------------- the supply panel

Class panel() {
  // The poses follow the supplies as they are needed: headband (1), cucumber (2), the three creams
  // (3 to 5), the bare bowl (6), the finishing product (7), and the product taken (8 and 9).
  const double y = kPanelContentY;
  Json places = Json::array();
  places.push_back(drawing("spa/props/panel", "card"));
  places.push_back(span(at(drawing("spa/props/headband_item", "item"), 0, y), 1, 1));
  places.push_back(span(at(drawing("spa/props/cucumber_item", "item"), 0, y), 2, 2));
  // The bowl is drawn in two halves with the cream between them, so the front rim covers the
  // cream's lower edge. Both halves stay through pose 6, where the bowl stands without a cream.
  places.push_back(span(at(drawing("spa/props/bowl_back", "bowlBack"), 0, y), 3, 6));
  const char* creams[3] = {"creamMc_401", "cr_403", "cr3_405"};
  for (int c = 0; c < 3; ++c) places.push_back(span(at(clip(creams[c], "cream" + s(c + 1)), 0, y), 3 + c, 3 + c));
  places.push_back(span(at(drawing("spa/props/bowl_front", "bowlFront"), 0, y), 3, 6));
  Json product = at(clip("products8", "toolj1"), 0, y);
  product["scale"] = 2.2;
  places.push_back(span(product, 7, 7));
  places.push_back(span(at(drawing("spa/props/panel_taken", "taken"), 0, y), 8, 9));
  // The finishing product's little label in the header stays when the product is taken.
  Json label = at(clip("products8", "toolj2"), 0, -98);
  label["scale"] = 0.7;
  // Two spans are needed because the label is absent at pose 8. Pose 9 therefore sets its colour
  // again in the actions.
  places.push_back(span(label, 7, 7));
  places.push_back(span(label, 9, 9));
  // Pose 6 is the one pose without a sound. The fields are read when a pose runs, so the product
  // and its label take the colour bought as colorMs4.
  Json actions = {
      {"1", Json::array({"stop", "whole", act("cue", "effectsound2")})},
      {"2", Json::array({"stop", act("cue", "effectsound2")})},
      {"3", Json::array({"stop", act("cue", "effectsound2")})},
      {"4", Json::array({"stop", act("cue", "effectsound2")})},
      {"5", Json::array({"stop", act("cue", "effectsound2")})},
      {"6", Json::array({"stop"})},
      {"7", Json::array({"stop", colour("toolj1", "colorMs4"), colour("toolj2", "colorMs4"), act("cue", "effectsound2")})},
      {"8", Json::array({"stop", act("cue", "effectsound2")})},
      {"9", Json::array({"stop", act("cue", "effectsound2"), colour("toolj2", "colorMs4")})},
  };
  return named("icn_400", {{"poses", 9}, {"stop", false}, {"place", places}, {"actions", actions}});
}

// The cream of a cycle in the bowl: the cream itself (1), the brush dipped in (2), the
// brush taking cream up (3). The jar it came from stands beside the bowl.
struct CreamCycle {
  // The first class is the cream clip with three poses; takeCls is the animation it shows at its
  // pose 3, takePoses poses long, which ends by calling the function named in calls.
  const char* cls;
  const char* takeCls;
  const char* jar;      // the jar's child name
  const char* jarCls;
  int takePoses;
  const char* calls;
};
// Row c belongs to kCreams[c]. The jar's clip and the field have to agree as well: products5 goes
// with colorMs1, products7 with colorMs3 and products6 with colorMs2.
constexpr CreamCycle kCreamCycles[3] = {
    {"creamMc_401", "takecream_402", "toolMc1", "products5", 13, "funA7"},
    {"cr_403", "cream2takecream_404", "toolsMc5", "products7", 14, "funA18"},
    {"cr3_405", "_33cream2takecream_406", "toolsMc6", "products6", 13, "funA29"},
};
// Offsets from the bowl's centre, shared by the still clip and the taking animation, so that
// nothing jumps when one gives way to the other.
constexpr Pt kJarBesideBowl = {66, -34};
constexpr Pt kBrushInBowl = {-6, -26};

// Here show holds a field's name where other places hold a number, so the tone follows the bought
// colour without an action. The uneven scale flattens the round dab to lie in the bowl.
Json creamInBowl(int c) {
  Json tone = at(clip(std::string("cream_") + kCreams[c].kind + "_a", "tone"), 0, -6);
  tone["show"] = kCreams[c].field;
  tone["scaleX"] = 1.05, tone["scaleY"] = 0.55;
  return tone;
}

// The jar is placed without a pose, so a clip that uses it must also set its colour in an action,
// as creamClip() and takeCream() do.
Json jarBeside(const CreamCycle& cc) {
  Json jar = at(clip(cc.jarCls, cc.jar), kJarBesideBowl.x, kJarBesideBowl.y);
  jar["scale"] = 0.9;
  return jar;
}

Class creamClip(int c) {
  const CreamCycle& cc = kCreamCycles[c];
  Json places = Json::array({creamInBowl(c), jarBeside(cc)});
  Json brush = at(clip("products1", "br2"), kBrushInBowl.x, kBrushInBowl.y);
  places.push_back(span(brush, 2, 2));
  // The animation sits at this clip's own origin and draws the same cream and jar again, so it
  // lies exactly over the still ones.
  places.push_back(span(at(clip(cc.takeCls, "take"), 0, 0), 3, 3));
  Json actions = {
      {"1", Json::array({"stop", colour(cc.jar, kCreams[c].field)})},
      {"2", Json::array({"stop", colour("br2", "colorMk1"), colour(cc.jar, kCreams[c].field)})},
      {"3", Json::array({"stop"})},
  };
  return named(cc.cls, {{"poses", 3}, {"stop", false}, {"place", places}, {"actions", actions}});
}

// The brush swirls in the cream and lifts out with a blob of it on its tip.
Class takeCream(int c) {
  const CreamCycle& cc = kCreamCycles[c];
  const int n = cc.takePoses;
  Json brush = clip("products1", "br2");
  // The brush goes 10 to the left, 10 to the right and then up by 44. It starts where creamClip()
  // left it at pose 2, so the change of clip is not seen.
  brush["keys"] = Json::array({key(1, kBrushInBowl.x, kBrushInBowl.y, 1, 1), key(4, kBrushInBowl.x - 10, kBrushInBowl.y + 4, 1, 1),
                               key(7, kBrushInBowl.x + 10, kBrushInBowl.y + 2, 1, 1), key(n, kBrushInBowl.x + 4, kBrushInBowl.y - 44, 1.1, 1)});
  Json blob = clip(std::string("cream_") + kCreams[c].kind + "_b", "blob");
  blob["show"] = kCreams[c].field;
  // The blob appears at pose 7, when the swirl ends, and rises with the brush. It stays up and to
  // the left of the brush's position, since that is where the tip is.
  blob["keys"] = Json::array({key(7, kBrushInBowl.x - 10, kBrushInBowl.y - 18, 0.2, 0.6), key(n, kBrushInBowl.x - 10, kBrushInBowl.y - 66, 0.45, 1)});
  Json places = Json::array({creamInBowl(c), jarBeside(cc), brush, span(blob, 7, n)});
  // Covers the last four poses, 10 to 13 in a clip of 13, so the sparkle is showing when the final
  // pose makes its call.
  places.push_back(span(at(drawing("shared/sparkle_star", "sparkle"), 30, -60), n - 3, n));
  Json actions = {
      {"1", Json::array({colour(cc.jar, kCreams[c].field), colour("br2", "colorMk1")})},
      {s(n), Json::array({"stop", act("call", cc.calls)})},
  };
  return named(cc.takeCls, {{"poses", n}, {"stop", false}, {"place", places}, {"actions", actions}});
}

// ---------------------------------------------------------------- the timer clock

struct Timer {
  const char* cls;
  const char* calls;
  int face;
};
constexpr Timer kTimers[3] = {{"spaClock_410", "funA11", 1}, {"clokvd_414", "funA22", 2}, {"clokvds_416", "funA33", 3}};

// Pads to two digits as the drawing names need: 3 becomes 03 and 11 stays as it is.
std::string two(int i) { return (i < 10 ? "0" : "") + s(i); }

// The dial's ring lights one twelfth at a time while the hand goes round once.
Class timer(const Timer& t) {
  // Twelve steps of 16 poses take 192, which leaves poses 193 to 200 for the sparkle and the call.
  // A longer step would need more poses.
  constexpr int kPoses = 200, kStep = 16;
  Json places = Json::array({drawing("spa/props/clock_face_" + s(t.face), "face")});
  // Segment i lights at pose 17 + 16 * i and stays lit to the end: the first at 17, the last at
  // 193.
  for (int i = 0; i < 12; ++i) places.push_back(span(drawing("spa/props/clock_fill_" + two(i), "fill" + s(i + 1)), 1 + (i + 1) * kStep, kPoses));
  // Hand i holds for 16 poses, 1 to 16 and then 17 to 32, so it moves on at the same pose as a new
  // segment lights.
  for (int i = 0; i < 12; ++i) places.push_back(span(drawing("spa/props/clock_hand_" + two(i), "hand"), 1 + i * kStep, i * kStep + kStep));
  // From pose 193 the hand is back at the top, as the last segment lights.
  places.push_back(span(drawing("spa/props/clock_hand_00", "hand"), 1 + 12 * kStep, kPoses));
  Json done = drawing("shared/sparkle_star", "done");
  done["keys"] = Json::array({key(193, 44, -62, 0.3, 0), key(197, 44, -62, 1.3, 1), key(200, 44, -62, 1, 1)});
  places.push_back(span(done, 193, kPoses));
  // The sound is cued again at 80 and 160 to last through the run, and its channel is stopped at
  // 194, before the final call at 200.
  Json actions = {
      {"2", Json::array({act("cue", "timersound")})},
      {"80", Json::array({act("cue", "timersound")})},
      {"160", Json::array({act("cue", "timersound")})},
      {"194", Json::array({act("stopChannel", "cryChannel")})},
      {"200", Json::array({"stop", act("call", t.calls)})},
  };
  return named(t.cls, {{"poses", kPoses}, {"stop", false}, {"place", places}, {"actions", actions}});
}

Class timerClock() {
  Json places = Json::array();
  // Pose 1 has no timer; timer i + 1 shows at pose i + 2, one for each treatment cycle.
  for (int i = 0; i < 3; ++i) places.push_back(span(clip(kTimers[i].cls, "timer" + s(i + 1)), 2 + i, 2 + i));
  return named("spa_clock", {{"poses", 4}, {"place", places}});
}

// ---------------------------------------------------------------- the mask

// A zone is painted with dabs of the cream, one after another, while the brush goes along.
struct Zone {
  // One painted area of a mask. The clip runs one pose past stopChannelAt, and there it stops and
  // makes its call.
  const char* cls;
  const char* name;
  int stopChannelAt;  // the spray is cut here
  const char* calls;
};
struct MaskCycle {
  const char* holderCls;
  const char* holder;
  Zone zones[3];  // forehead, the cheek on the left, the cheek on the right
};
// The zones of a row must be in the order forehead, left cheek, right cheek, because zone() uses
// the position to choose the dabs.
constexpr MaskCycle kMasks[3] = {
    {"spa_mask_1", "cr1", {{"mask_349", "M1", 65, "funA8"}, {"mask3_344", "M2", 65, "funA9"}, {"mask2_347", "M3", 61, "funA10"}}},
    {"spa_mask_2", "cr2",
     {{"cream2mask_368", "Mm1", 70, "funA19"}, {"cream2mask3_363", "Mm2", 65, "funA20"}, {"cream2mask2_366", "Mm3", 61, "funA21"}}},
    {"spa_mask_3", "cr3",
     {{"_33cream2mask_380", "Mmm1", 70, "funA30"}, {"_33cream2mask3_375", "Mmm2", 65, "funA31"}, {"_33cream2mask2_378", "Mmm3", 60, "funA32"}}},
};

struct Dab {
  double x, y;
  bool big;
};

// The dabs of each zone, in the order the brush lays them, in her coordinates.
std::vector<Dab> zoneDabs(int z) {
  using namespace girl;
  std::vector<Dab> out;
  // Seven dabs run in an arc across 70 percent of the forehead's half width each way, alternating
  // big and small. The term 8 * (1 - t * t) lifts the middle dab (t = 0) by 8 and the ends (t = -1
  // and 1) by nothing. Two small dabs below make nine.
  if (z == 0) {
    const Spot f = kForehead;
    for (int i = 0; i < 7; ++i) {
      const double t = -1 + 2.0 * i / 6;
      out.push_back({f.x + t * f.rx * 0.7, f.y + 4 - 8 * (1 - t * t), i % 2 == 0});
    }
    out.push_back({f.x - f.rx * 0.4, f.y + 14, false});
    out.push_back({f.x + f.rx * 0.4, f.y + 14, false});
    return out;
  }
  const Spot c = z == 1 ? kCheeks.left : kCheeks.right;
  // Mirrors one pattern for both cheeks: an x of 0.5 lies half a radius to the right on the left
  // cheek and half a radius to the left on the right one, so it points to the nose on both.
  const double side = z == 1 ? 1 : -1;  // towards the nose
  const Dab pattern[] = {{-0.3, -0.5, true}, {0.5, -0.3, false}, {-0.6, 0.4, true}, {0.4, 0.5, true},
                         {-0.2, 1.2, false}, {0.7, 1.1, false}, {-0.9, -0.1, false}};
  for (const Dab& d : pattern) out.push_back({c.x + side * d.x * c.rx, c.y + d.y * c.ry, d.big});
  return out;
}

// Big dabs take the _a drawings and small ones _b, in the cycle's bought colour. zone() and
// wholeMask() both use this and then add their own keys.
Json dab(int cycle, const Dab& d, const std::string& name) {
  Json p = at(clip(std::string("cream_") + kCreams[cycle].kind + (d.big ? "_a" : "_b"), name), d.x, d.y);
  p["show"] = kCreams[cycle].field;
  return p;
}

// The brush's tip is at its top left: it is drawn a little below and right of the dab.
constexpr double kBrushScale = 1.6;
constexpr Pt kBrushFromTip = {26, 30};

// Builds one of the nine painted zones: each dab appears when the brush reaches it and stays, and
// the brush's own path is collected in the same loop.
Class zone(int cycle, int z) {
  const Zone& zn = kMasks[cycle].zones[z];
  const int end = zn.stopChannelAt + 1;
  const std::vector<Dab> dabs = zoneDabs(z);
  // Leaves two poses for the brush to come in before the first dab, and 14 after the last one
  // starts for it to settle and the shine to play.
  const int first = 4, last = end - 14;
  Json places = Json::array();
  Json brushKeys = Json::array();
  for (std::size_t i = 0; i < dabs.size(); ++i) {
    // Spreads the dabs evenly over the poses. The first zone ends at 66, so its nine dabs start at
    // 4, 10, 16 and so on up to 52. The division needs at least two dabs.
    const int p = first + int(std::lround(double(last - first) * double(i) / double(dabs.size() - 1)));
    Json d = dab(cycle, dabs[i], "dab" + s(int(i) + 1));
    // A dab grows past its size and settles at scale 1 after seven poses. wholeMask() starts from
    // that same scale and full strength, so the painted mask and the mask being removed look
    // alike.
    d["keys"] = Json::array({key(p, dabs[i].x, dabs[i].y, 0.2, 0.5), key(p + 4, dabs[i].x, dabs[i].y, 1.1, 1),
                             key(p + 7, dabs[i].x, dabs[i].y, 1, 1)});
    places.push_back(span(d, p, end));
    brushKeys.push_back(key(p, dabs[i].x + kBrushFromTip.x, dabs[i].y + kBrushFromTip.y, kBrushScale, 1));
  }
  Json brush = clip("products1", "brush");
  brush["show"] = "colorMk1";
  // The brush fades in from 40 to the right and 30 above the first dab. This key goes to the front
  // because its pose comes before those the loop added.
  brushKeys.insert(brushKeys.begin(), key(2, dabs[0].x + kBrushFromTip.x + 40, dabs[0].y + kBrushFromTip.y - 30, kBrushScale, 0));
  brushKeys.push_back(key(last + 6, dabs.back().x + kBrushFromTip.x + 40, dabs.back().y + kBrushFromTip.y - 30, kBrushScale, 0));
  brush["keys"] = brushKeys;
  places.push_back(span(brush, 2, last + 6));
  const Dab& mid = dabs[dabs.size() / 2];
  Json shine = drawing("shared/sparkle_star", "shine");
  shine["keys"] = Json::array({key(end - 8, mid.x, mid.y - 10, 0.4, 0), key(end - 4, mid.x, mid.y - 10, 1.6, 1), key(end, mid.x, mid.y - 10, 1.2, 0.9)});
  places.push_back(span(shine, end - 8, end));
  // Pose 1 stops at once and shows nothing, so a zone waits unseen until it is played. The sound
  // channel is cut one pose before the end, ahead of the call.
  Json actions = {
      {"1", Json::array({"stop"})},
      {"2", Json::array({act("cue", "spraysound")})},
      {"20", Json::array({act("cue", "spraysound")})},
      {"40", Json::array({act("cue", "spraysound")})},
      {s(zn.stopChannelAt), Json::array({act("stopChannel", "btnsoundChannel")})},
      {s(end), Json::array({"stop", act("call", zn.calls)})},
  };
  return named(zn.cls, {{"poses", end}, {"stop", false}, {"place", places}, {"actions", actions}});
}

Class maskHolder(int cycle) {
  Json places = Json::array();
  // The three zones get no offset, since their dabs are already in her coordinates. They are there
  // together from the start, each resting on its blank pose 1.
  for (const Zone& z : kMasks[cycle].zones) places.push_back(clip(z.cls, z.name));
  return named(kMasks[cycle].holderCls, {{"place", places}});
}

// The whole mask of a cycle at once, fading from `from` to `to` (the rinse, the peel).
void wholeMask(Json& places, int cycle, int from, int to, int lastPose) {
  // Rebuilds the finished mask from the same dab lists as zone(), so it takes over where the
  // painting left off. The dabs hold still until `from`, then sink by 8 and shrink while they
  // fade, and are gone at `to`.
  for (int z = 0; z < 3; ++z) {
    const std::vector<Dab> dabs = zoneDabs(z);
    for (std::size_t i = 0; i < dabs.size(); ++i) {
      Json d = dab(cycle, dabs[i], "mask" + s(z + 1) + "_" + s(int(i) + 1));
      d["keys"] = Json::array({key(1, dabs[i].x, dabs[i].y, 1, 1), key(from, dabs[i].x, dabs[i].y, 1, 1),
                               key(to, dabs[i].x, dabs[i].y + 8, 0.8, 0)});
      places.push_back(span(d, 1, lastPose));
    }
  }
}

// ---------------------------------------------------------------- the shower, towel, finish

struct Shower {
  const char* cls;
  int cycle;
  const char* calls;
  // The pose of the girl that follows the rinse: 7 or 11, where model() shows the wet layers
  // without moving.
  int after;
};
// The first two masks are rinsed off; the third has no entry here because maskOff() lifts it away.
constexpr Shower kShowers[2] = {{"showermaskcopy3_351", 0, "funA12", 7}, {"showermask_370", 1, "funA23", 11}};

Class showerRinse(const Shower& sh) {
  constexpr int kPoses = 70;
  Json places = Json::array();
  wholeMask(places, sh.cycle, 12, 56, kPoses);
  const double top = girl::kHair.y - girl::kHair.ry - 10;
  // Undoes the scale at which screen() places the girl: 0.85 * (1 / 0.85) = 1, so the shower head
  // appears on the stage at its drawn size.
  const double inv = 1 / kScale;
  Json spray = drawing("spa/props/shower_spray", "spray");
  // The spray and the head use the same poses and x positions. Change one list and the other must
  // follow, or the water leaves the head.
  spray["keys"] = Json::array({key(1, -60, top, 1.1 * inv, 0), key(6, -60, top, 1.1 * inv, 1), key(24, 70, top, 1.1 * inv, 1),
                               key(44, -70, top, 1.1 * inv, 1), key(62, 40, top, 1.1 * inv, 1), key(68, 0, top, 1.1 * inv, 0)});
  places.push_back(spray);
  Json head = drawing("spa/props/shower_held", "head");
  head["keys"] = Json::array({key(1, -60, top, inv, 0), key(6, -60, top, inv, 1), key(24, 70, top, inv, 1),
                              key(44, -70, top, inv, 1), key(62, 40, top, inv, 1), key(68, 0, top, inv, 0)});
  places.push_back(head);
  // The drops fade in between poses 30 and 60 while the mask fades out between 12 and 56. They
  // reach full strength before the clip ends, so the girl's next pose, with the same drawings,
  // shows no jump.
  Json wet = Json::array({drawing("spa/girl/wet_forehead", "wet1"), drawing("spa/girl/wet_cheek_l", "wet2"),
                          drawing("spa/girl/wet_cheek_r", "wet3")});
  for (auto& w : wet) {
    w["keys"] = Json::array({key(30, 0, 0, 1, 0), key(60, 0, 0, 1, 1)});
    places.push_back(span(w, 30, kPoses));
  }
  // The last pose stops this clip, makes its call and then moves the holder on to its next pose.
  // The sound's channel is stopped one pose earlier.
  Json actions = {
      {"2", Json::array({act("cue", "showersound2")})},
      {"69", Json::array({act("stopChannel", "cryChannel")})},
      {"70", Json::array({"stop", act("call", sh.calls), {{"holder", sh.after}}})},
  };
  return named(sh.cls, {{"poses", kPoses}, {"stop", false}, {"place", places}, {"actions", actions}});
}

// The towel wipes the forehead, then the cheek on the right, then the one on the left.
struct Stroke {
  int from, to;
  girl::Spot where;
  double dx, dy;  // the way the towel moves
};
std::vector<Stroke> strokes() {
  using namespace girl;
  // The strokes follow one another without a gap, and their ends at 35, 70 and 105 and starts at
  // 36 and 71 are repeated in the actions and labels of towelOnBody() and water(). All of them
  // must change together.
  return {{2, 35, kForehead, 1, 0}, {36, 70, kCheeks.right, -0.5, 1}, {71, 105, kCheeks.left, 0.5, 1}};
}

Class towelOnBody(const char* cls, const char* calls[3]) {
  Json places = Json::array();
  for (const Stroke& st : strokes()) {
    Json t = drawing("spa/props/towel_wipe", "towel");
    const double reach = 60, inv = 1 / kScale;
    // The towel starts on one side of the spot and ends on the other, with its height reduced to
    // 0.6. On the right cheek dx = -0.5 and dy = 1 give a path from (+30, -36) to (-30, +36)
    // around its centre.
    const double x0 = st.where.x - st.dx * reach, y0 = st.where.y - st.dy * reach * 0.6;
    const double x1 = st.where.x + st.dx * reach, y1 = st.where.y + st.dy * reach * 0.6;
    // Three passes, there, back and there again, with a short fade at both ends. The first stroke
    // has its keys at poses 2, 6, 14, 22, 30 and 35.
    t["keys"] = Json::array({key(st.from, x0, y0, inv, 0), key(st.from + 4, x0, y0, inv, 1),
                             key(st.from + 12, x1, y1, inv, 1), key(st.from + 20, x0, y0, inv, 1),
                             key(st.to - 5, x1, y1, inv, 1), key(st.to, x1, y1, inv, 0)});
    places.push_back(span(t, st.from, st.to));
  }
  // The clip waits on pose 1 and again at the end of each stroke, where it makes that stroke's
  // call. The labels w1 and w2 mark where the second and third strokes begin.
  Json actions = {{"1", Json::array({"stop"})},
                  {"35", Json::array({"stop", act("call", calls[0])})},
                  {"70", Json::array({"stop", act("call", calls[1])})},
                  {"105", Json::array({"stop", act("call", calls[2])})}};
  return named(cls, {{"poses", 105}, {"stop", false}, {"labels", {{"w1", 36}, {"w2", 71}}}, {"place", places},
                     {"actions", actions}});
}

// The drops on her face: each group dries under its own stroke.
Class water() {
  Json places = Json::array();
  // The right cheek comes before the left one to match strokes(), since group i dries under stroke
  // i.
  const char* groups[3] = {"spa/girl/wet_forehead", "spa/girl/wet_cheek_r", "spa/girl/wet_cheek_l"};
  const std::vector<Stroke> st = strokes();
  for (int i = 0; i < 3; ++i) {
    Json w = drawing(groups[i], "wet" + s(i + 1));
    // The drops stay full until eight poses into their stroke and are gone three before it ends.
    // The forehead's fade runs from pose 10 to 32; the other groups stay wet through it.
    w["keys"] = Json::array({key(1, 0, 0, 1, 1), key(st[i].from + 8, 0, 0, 1, 1), key(st[i].to - 3, 0, 0, 1, 0)});
    places.push_back(span(w, 1, st[i].to - 1));
  }
  // Stops at the same poses as towelOnBody(), so the two clips can be played side by side. This
  // one carries the sound, while the towel makes the calls.
  Json actions = {
      {"1", Json::array({"stop"})},
      {"2", Json::array({act("cue", "heatersound")})},
      {"34", Json::array({act("stopChannel", "cryChannel")})},
      {"35", Json::array({"stop"})},
      {"36", Json::array({act("cue", "heatersound")})},
      {"70", Json::array({act("stopChannel", "cryChannel"), "stop"})},
      {"71", Json::array({act("cue", "heatersound")})},
      {"105", Json::array({act("stopChannel", "cryChannel"), "stop"})},
  };
  return named("wipe1_372", {{"poses", 105}, {"stop", false}, {"labels", {{"w1", 36}, {"w2", 71}}}, {"place", places},
                             {"actions", actions}});
}

// The last mask lifts away in a burst of sparkles, leaving her skin glowing.
Class maskOff() {
  Json places = Json::array();
  // The third mask (index 2) holds for three poses and is gone at 18; the last argument must equal
  // this clip's 25 poses.
  wholeMask(places, 2, 3, 18, 25);
  Json burst = drawing("spa/props/sparkle_burst", "burst");
  const double inv = 1 / kScale;
  burst["keys"] = Json::array({key(1, 0, girl::kFace.y, 0.3 * inv, 0), key(10, 0, girl::kFace.y, 1.3 * inv, 1),
                               key(25, 0, girl::kFace.y, 1.6 * inv, 0)});
  places.push_back(burst);
  Json glow = drawing("spa/girl/glow", "glow");
  // The glow is at full strength by pose 20. The girl's own glow layer starts at pose 15, right
  // after the pose that shows this clip, and so carries it on.
  glow["keys"] = Json::array({key(1, 0, 0, 1, 0), key(20, 0, 0, 1, 1)});
  places.push_back(glow);
  Json actions = {{"25", Json::array({"stop", act("cue", "txtsound"), act("call", "funA34")})}};
  return named("dis4animation_382", {{"poses", 25}, {"stop", false}, {"place", places}, {"actions", actions}});
}

// The finishing product sprays a soft mist over her hair, then her face.
Class mist(const char* cls, const char* calls, double y) {
  Json places = Json::array();
  const double inv = 1 / kScale;
  // Three puffs start at poses 2, 7 and 12, around x = 120, 50 and -20, so the mist travels from
  // right to left. Each comes in from 60 further right, then drifts left and down as it grows and
  // fades.
  for (int i = 0; i < 3; ++i) {
    Json m = drawing("spa/props/mist", "mist" + s(i + 1));
    const double x = 120 - 70.0 * i, p = 2 + 5 * i;
    m["keys"] = Json::array({key(int(p), x + 60, y - 10, 0.3 * inv, 0), key(int(p) + 6, x, y, 1.1 * inv, 0.9),
                             key(int(p) + 14, x - 30, y + 12, 1.4 * inv, 0)});
    places.push_back(span(m, int(p), int(p) + 14));
  }
  Json burst = drawing("spa/props/sparkle_burst", "sparkles");
  burst["keys"] = Json::array({key(10, 0, y, 0.4 * inv, 0), key(18, 0, y, 1.1 * inv, 1), key(25, 0, y, 1.2 * inv, 0.3)});
  places.push_back(span(burst, 10, 25));
  Json actions = {{"2", Json::array({act("cue", "spraysound")})}, {"25", Json::array({"stop", act("call", calls)})}};
  return named(cls, {{"poses", 25}, {"stop", false}, {"place", places}, {"actions", actions}});
}

// ---------------------------------------------------------------- the girl

// Which of her poses show a layer: a list of spans.
using Spans = std::vector<std::pair<int, int>>;

void layer(Json& places, const std::string& drawingName, const std::string& instance, const Spans& spans) {
  // The spans of one layer share its instance name, so the layer is found under the same name
  // whenever it is showing.
  for (auto [from, to] : spans) places.push_back(span(drawing(drawingName, instance), from, to));
}

// One pose for each step of the treatment: relaxing, headband and cucumbers (2 to 4), mask, rinse,
// wet skin and towel (5 to 8, again 9 to 12), the last mask and its peel (13 and 14), the supplies
// coming off (15 to 18) and the two sprays (19 and 20). Layers that last span many poses; the
// animated clips belong to one.
Class model() {
  Json places = Json::array();
  layer(places, "spa/girl/base", "base", {{1, 20}});
  // Eyes: closed to relax from the first tap, under the cucumbers, open again one by one.
  layer(places, "spa/girl/eye_open_l", "eyeL", {{1, 1}, {16, 20}});
  // The open and closed spans of an eye share a name and must not overlap or leave a gap. The left
  // eye opens at 16 and the right at 17, one pose after its cucumber is last shown.
  layer(places, "spa/girl/eye_closed_l", "eyeL", {{2, 15}});
  layer(places, "spa/girl/eye_open_r", "eyeR", {{1, 1}, {17, 20}});
  layer(places, "spa/girl/eye_closed_r", "eyeR", {{2, 16}});
  layer(places, "spa/girl/glow", "glow", {{15, 20}});
  layer(places, "spa/girl/headband", "headband", {{3, 17}});
  layer(places, "spa/girl/cucumber_l", "cucumberL", {{4, 15}});
  layer(places, "spa/girl/cucumber_r", "cucumberR", {{4, 16}});
  // What each step puts on her.
  for (int c = 0; c < 3; ++c) places.push_back(span(clip(kMasks[c].holderCls, kMasks[c].holder), 5 + 4 * c, 5 + 4 * c));
  places.push_back(span(clip(kShowers[0].cls, "shower1"), 6, 6));
  places.push_back(span(clip(kShowers[1].cls, "shower2"), 10, 10));
  // The poses between a rinse and its towel: the same three wet drawings keep her face wet until
  // water() takes over at the next pose.
  for (int p : {7, 11}) {
    layer(places, "spa/girl/wet_forehead", "wet1", {{p, p}});
    layer(places, "spa/girl/wet_cheek_l", "wet2", {{p, p}});
    layer(places, "spa/girl/wet_cheek_r", "wet3", {{p, p}});
  }
  // The drops come before the towel so that it passes over them. The two cycles share the drops'
  // clip but need a towel clip each, because those make different calls.
  places.push_back(span(clip("wipe1_372", "water1"), 8, 8));
  places.push_back(span(clip("towelonbody_360", "towel1"), 8, 8));
  places.push_back(span(clip("wipe1_372", "water2"), 12, 12));
  places.push_back(span(clip("towelonbody1_373", "towel2"), 12, 12));
  places.push_back(span(clip("dis4animation_382", "maskOff"), 14, 14));
  // She says "ahh" when something nice happens.
  const char* bubbles[6] = {"heart", "note", "star", "heart", "note", "star"};
  // The same six poses are listed again in the actions below, where they get their sound, so a
  // change must be made in both places.
  const int sayPoses[6] = {2, 3, 4, 16, 17, 18};
  for (int i = 0; i < 6; ++i) {
    Json b = drawing(std::string("spa/girl/bubble_") + bubbles[i], "bubble");
    places.push_back(span(b, sayPoses[i], sayPoses[i]));
  }
  // The finishing product, held up to spray.
  Json product = at(clip("products8", "toolj1"), 180, -830);
  product["scale"] = 2;
  places.push_back(span(product, 19, 20));
  places.push_back(span(clip("Symbol69_385", "sprayHair"), 19, 19));
  places.push_back(span(clip("Symbol691_393", "sprayFace"), 20, 20));
  Json actions = Json::object();
  for (int p : {2, 3, 4, 16, 17, 18}) actions[s(p)] = Json::array({act("cue", "txtsound")});
  // The product is shown over two poses, and its bought colour is set on each of them.
  for (int p : {19, 20}) actions[s(p)] = Json::array({colour("toolj1", "colorMs4")});
  return named("makeover_326", {{"poses", 20}, {"place", places}, {"actions", actions}});
}

// ---------------------------------------------------------------- the cursor's tools

Class cursor() {
  // The poses follow the treatment, with nine from one cream cycle to the next: jar 5, brush 6,
  // loaded brush 7 to 9, shower 10, towel 11 to 13, then the second jar at 14. The third cycle
  // starts at 23 and has no shower or towel, and the finishing product takes 28 and 29.
  Json places = Json::array();
  places.push_back(span(drawing("shared/cursor", "wand"), 1, 1));
  places.push_back(span(drawing("spa/props/hand_empty", "hand"), 2, 2));
  Json band = drawing("spa/props/headband_item", "item");
  band["scale"] = 0.7;
  places.push_back(span(band, 3, 3));
  Json cucumbers = drawing("spa/props/cucumber_item", "item");
  cucumbers["scale"] = 0.7;
  places.push_back(span(cucumbers, 4, 4));
  // Places a tool at the size for the hand. These clips get no pose here, so their colours come
  // from the actions further down.
  auto held = [&](const char* cls, const char* name, int from, int to) {
    Json p = clip(cls, name);
    p["scale"] = 1.2;
    places.push_back(span(p, from, to));
  };
  held("products5", "toolMc1", 5, 5);
  for (int p : {6, 15, 24}) held("products1", "bru1", p, p);
  // The first pose of each loaded brush; the two poses after it look the same. The loop over the
  // actions below uses this table too.
  const int loaded[3] = {7, 16, 25};
  for (int c = 0; c < 3; ++c) {
    held("products1", "bru2", loaded[c], loaded[c] + 2);
    Json blob = at(clip(std::string("cream_") + kCreams[c].kind + "_b", "blob"), -14, -18);
    blob["show"] = kCreams[c].field;
    blob["scale"] = 0.4;
    places.push_back(span(blob, loaded[c], loaded[c] + 2));
  }
  for (int p : {10, 19}) places.push_back(span(drawing("spa/props/shower_held", "shower"), p, p));
  for (int p : {11, 20}) places.push_back(span(drawing("spa/props/towel_held", "towel"), p, p + 2));
  held("products7", "toolsMc5", 14, 14);
  held("products6", "toolsMc6", 23, 23);
  held("products8", "toolj1", 28, 29);
  Json actions = {{"1", Json::array({"transparent"})}, {"5", Json::array({colour("toolMc1", "colorMs1")})},
                  {"14", Json::array({colour("toolsMc5", "colorMs3")})}, {"23", Json::array({colour("toolsMc6", "colorMs2")})}};
  for (int p : {6, 15, 24}) actions[s(p)] = Json::array({colour("bru1", "colorMk1")});
  // The brush's colour is set again on each loaded pose. The blob needs no action because its show
  // already names the field.
  for (int c = 0; c < 3; ++c)
    for (int p = loaded[c]; p < loaded[c] + 3; ++p) actions[s(p)] = Json::array({colour("bru2", "colorMk1")});
  for (int p : {28, 29}) actions[s(p)] = Json::array({colour("toolj1", "colorMs4")});
  return named("dragclipmc_55", {{"poses", 29}, {"place", places}, {"actions", actions}});
}

}  // namespace

// Returns 2 on a wrong argument count, 1 when a file cannot be saved, otherwise 0.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_spagen OUT_FOLDER\n";
    return 2;
  }
  const std::string out = argv[1];
  std::vector<Class> room{screen(), towel(), shower(), looseBrushes(), loosePigmentBrush(), hintArrow(), hotspotClass()};
  for (Dir d : {Dir::Down, Dir::Left, Dir::Right, Dir::Up}) room.push_back(arrowArt(d));
  std::vector<Class> supplies{panel()};
  for (int c = 0; c < 3; ++c) supplies.push_back(creamClip(c)), supplies.push_back(takeCream(c));
  // Makes six clips, a big and a small dab for each kind. Their names must match those that
  // creamInBowl(), takeCream(), dab() and cursor() put together.
  for (const Cream& c : kCreams)
    for (const char* size : {"_a", "_b"})
      supplies.push_back(colourSet(std::string("cream_") + c.kind + size, std::string("spa/cream/") + c.kind + "_", size));
  supplies.push_back(timerClock());
  for (const Timer& t : kTimers) supplies.push_back(timer(t));
  std::vector<Class> her{model()};
  for (int c = 0; c < 3; ++c) {
    her.push_back(maskHolder(c));
    for (int z = 0; z < 3; ++z) her.push_back(zone(c, z));
  }
  for (const Shower& sh : kShowers) her.push_back(showerRinse(sh));
  // One call for each stroke, in the order of strokes(). The parameter is a plain pointer in C++,
  // so the compiler does not check that there are three.
  const char* towel1[3] = {"funA13", "funA14", "funA15"};
  const char* towel2[3] = {"funA24", "funA25", "funA26"};
  her.push_back(towelOnBody("towelonbody_360", towel1));
  her.push_back(towelOnBody("towelonbody1_373", towel2));
  her.push_back(water());
  her.push_back(maskOff());
  her.push_back(mist("Symbol69_385", "funA38", girl::kHairlineY - 40));
  her.push_back(mist("Symbol691_393", "funA39", girl::kFace.y + 40));
  // Saving stops at the first failure, so a failed run can leave some files new and others as they
  // were.
  const bool ok =
      save(out + "/room.json", write("Generated by velmora_spagen: the spa room, its tool stand and the hint arrow.", room)) &&
      save(out + "/supplies.json",
           write("Generated by velmora_spagen: the supply panel, the creams in its bowl and the timer clock.", supplies)) &&
      save(out + "/model.json",
           write("Generated by velmora_spagen: the girl's close-up, her masks, showers, towel strokes and finish.", her)) &&
      save(out + "/cursor.json", write("Generated by velmora_spagen: the cursor and the tools it holds in the spa.", {cursor()}));
  if (!ok) std::cerr << "velmora_spagen: cannot write into " << out << "\n";
  return ok ? 0 : 1;
}
