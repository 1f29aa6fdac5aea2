/*
 * Reads clip classes and named colours from JSON into plain structs, checks them, and works out
 * which drawings a class needs. A folder is read file by file, a file as text, and the text class
 * by class; problems are gathered in errors_ with their location, and reading goes on where it
 * can, so one run reports many. Colours have to be loaded before the clips that name them, since
 * names are looked up during parsing. References to other classes, drawings and registered names
 * wait for validate(), which should run once every file is in.
 */
#include "stage/clip_library.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "stage/data_files.h"
#include "stage/json_text.h"

namespace velmora::stage {
namespace {
using json = nlohmann::json;

// Collects problems with a readable location, e.g. "shop.json: class Palette: pose 2: ...".
struct Errors {
  // A reference, so the narrower locations made by in() all write to the one list.
  std::vector<std::string>& out;
  std::string where;
  void add(const std::string& what) const { out.push_back(where + ": " + what); }
  Errors in(const std::string& more) const { return {out, where + ": " + more}; }
};

// Goes through all the keys instead of stopping at the first unknown one, so each misspelling is
// reported.
bool allowedKeys(const json& obj, std::initializer_list<const char*> keys, const Errors& err) {
  bool ok = true;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
      err.add("unknown key '" + it.key() + "'");
      ok = false;
    }
  }
  return ok;
}


// What a number of a clip may be: places and sizes in stage units (the stage is 800 x 600),
// scales, opacity and text sizes. Wider than any clip needs, narrow enough that nothing
// made from them (a text's picture, a look at a scale) grows past what memory holds.
struct Range {
  // Both ends belong to the range.
  double low, high;
};
constexpr Range kUnits{-10000, 10000}, kBoxUnits{0, 10000}, kScale{-10, 10}, kAlpha{0, 1}, kTextSize{1, 200};

// The number under `key`, or `fallback` when there is none. A value of another type or out
// of range is reported (a silent default would put the thing somewhere no one asked for).
float num(const json& obj, const char* key, float fallback, Range range, const Errors& err) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) {
    err.add(std::string("'") + key + "' must be a number, not " + shownJson(*it));
    return fallback;
  }
  const double v = it->get<double>();
  // Written as a negation so that a NaN, which fails both comparisons, is refused too.
  if (!(v >= range.low && v <= range.high)) {
    err.add(std::string("'") + key + "' " + shownJson(*it) + " is outside " + rangeText(range.low, range.high));
    return fallback;
  }
  return float(v);
}

bool isHexColour(const std::string& s) {
  // The fixed length and the digit check are what let callers use std::stoul without catching: six
  // hex digits always parse and fit in 24 bits. The cast matters because isxdigit is undefined for
  // negative char values.
  return s.size() == 7 && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// "#RRGGBB" or a colour of the game's colour table by name ("plum").
Rgba parseColour(const std::string& s, const ColourTable& named, const Errors& err) {
  // The hex form is tried first, so a table entry whose name looks like "#RRGGBB" is never
  // consulted.
  if (isHexColour(s)) return Rgba::hex(std::uint32_t(std::stoul(s.substr(1), nullptr, 16)));
  if (auto it = named.find(s); it != named.end()) return it->second;
  err.add("colour '" + s + "' is neither #RRGGBB nor a named colour");
  return {};
}

// The largest clip library file, and colour table, read (the largest of ours is 60 kB).
constexpr std::size_t kMostLibraryFileBytes = 4u << 20;

// Poses are counted in whole numbers up to this (a clip of more would play for minutes). A
// fraction or a number past it is refused, not converted: reading 1e300 as an int is undefined,
// and "poses": 2000000000 with stops on every pose took all memory.
constexpr int kMostPoses = 10000;

// A pose number (a count of poses, a pose, a label's pose); what is not a number is a
// malformed value as before, a number out of range is reported and reads as `fallback`.
int poseNumber(const json& v, int fallback, const std::string& what, const Errors& err) {
  // The exception leaves the whole class; loadJson catches it and reports the class as malformed.
  if (!v.is_number()) return v.get<int>();  // throws: a malformed value
  // Unsigned values are tested first because the library counts them as integers too:
  // 18446744073709551615 read as a signed number would turn into -1 and pass. A number written
  // with a fraction is refused even when it is whole, such as 3.0.
  const bool fits = v.is_number_unsigned()  ? v.get<std::uint64_t>() <= std::uint64_t(kMostPoses)
                    : v.is_number_integer() ? v.get<std::int64_t>() >= -kMostPoses && v.get<std::int64_t>() <= kMostPoses
                                            : false;
  if (fits) return v.get<int>();
  err.add(what + " must be a whole number up to " + std::to_string(kMostPoses));
  return fallback;
}

Keyframe parseKey(const json& j, const Keyframe& base, const Errors& err) {
  // Starting from `base` means that a key left out keeps the base's value.
  Keyframe k = base;
  if (!j.is_object()) {
    err.add("a keyframe must be an object");
    return k;
  }
  if (auto it = j.find("pose"); it != j.end()) k.pose = poseNumber(*it, base.pose, "a keyframe's pose", err);
  k.x = num(j, "x", base.x, kUnits, err), k.y = num(j, "y", base.y, kUnits, err);
  // "scale" sets both axes, and an axis of its own overrides it: {"scale": 2, "scaleY": 1} gives
  // scaleX 2 and scaleY 1.
  const bool both = j.contains("scale");
  const float scale = num(j, "scale", base.scaleX, kScale, err);
  k.scaleX = num(j, "scaleX", both ? scale : base.scaleX, kScale, err);
  k.scaleY = num(j, "scaleY", both ? scale : base.scaleY, kScale, err);
  k.alpha = num(j, "alpha", base.alpha, kAlpha, err);
  return k;
}

void parseText(const json& j, Placement& p, const ColourTable& named, const Errors& err) {
  TextStyle& t = p.text;
  // Text that is not a string becomes empty without a report, while a colour that is not a string
  // throws and ends the class.
  t.text = j["text"].is_string() ? j["text"].get<std::string>() : "";
  t.size = num(j, "size", t.size, kTextSize, err);
  if (j.contains("color")) t.color = parseColour(j["color"].get<std::string>(), named, err);
  t.width = num(j, "width", t.width, kBoxUnits, err);
  t.height = num(j, "height", 0, kBoxUnits, err);
  t.wrap = j.value("wrap", false);
  t.autoSize = j.value("autoSize", false);
  // An unknown alignment is reported and leaves the style's own one in place.
  const std::string align = j.value("align", "left");
  if (align == "center") t.align = TextStyle::Align::Center;
  else if (align == "right") t.align = TextStyle::Align::Right;
  else if (align != "left") err.add("unknown text alignment '" + align + "'");
}

bool parsePlacement(const json& j, Placement& p, const ColourTable& named, const Errors& err) {
  if (!j.is_object()) {
    err.add("a placement must be an object");
    return false;
  }
  const bool keysOk = allowedKeys(j, {"drawing", "clip", "text", "hit", "name", "x", "y", "scale",
                                      "scaleX", "scaleY", "alpha", "poses", "keys", "visible", "show",
                                      "size", "color", "width", "height", "wrap", "autoSize",
                                      "align"},
                                  err);
  // Counted rather than chained with else, so that a placement naming two kinds is refused just
  // like one naming none.
  int kinds = 0;
  // Each j[...] here follows a contains(): on a const object, operator[] with an absent key is
  // undefined behaviour. Keep that guard when adding a key.
  if (j.contains("drawing")) p.kind = Placement::Kind::Drawing, p.ref = j["drawing"].get<std::string>(), ++kinds;
  if (j.contains("clip")) p.kind = Placement::Kind::Clip, p.ref = j["clip"].get<std::string>(), ++kinds;
  if (j.contains("text")) p.kind = Placement::Kind::Text, parseText(j, p, named, err), ++kinds;
  if (j.contains("hit")) {
    p.kind = Placement::Kind::Hit, ++kinds;
    const json& r = j["hit"];
    // The position may be negative, so the limit is on the absolute value; width and height are
    // tested for sign separately below.
    const bool numbers = r.is_array() && r.size() == 4 && std::all_of(r.begin(), r.end(), [](const json& v) {
      return v.is_number() && std::abs(v.get<double>()) <= kUnits.high;
    });
    // `numbers` has to be tested first: the right-hand side reads elements 2 and 3, which exist
    // and are numbers only when it holds.
    if (!numbers || r[2].get<double>() < 0 || r[3].get<double>() < 0) err.add("a hit area is [x, y, w, h] in stage units, not " + shownJson(r));
    else p.hit = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
  if (kinds != 1) {
    err.add("a placement needs exactly one of drawing, clip, text, hit");
    return false;
  }
  p.name = j.value("name", "");
  p.visible = j.value("visible", true);
  // A string names a record field that is read when the child is made; a number is a fixed pose.
  if (j.contains("show") && j["show"].is_string()) p.showField = j["show"].get<std::string>();
  else if (j.contains("show")) p.showPose = poseNumber(j["show"], 0, "show", err);
  if ((p.showPose || !p.showField.empty()) && p.kind != Placement::Kind::Clip) err.add("only a child clip shows a pose");
  // Has to come before the keys, which take what they leave out from here: with x 100 on the
  // placement, a key of {"pose": 1} also sits at x 100.
  p.at = parseKey(j, Keyframe{}, err);
  if (j.contains("poses")) {
    const json& span = j["poses"];
    // A single number is a span of one pose: 5 means from 5 to 5.
    if (span.is_number()) p.from = p.to = poseNumber(span, 1, "poses", err);
    else if (span.is_array() && span.size() == 2)
      p.from = poseNumber(span[0], 1, "poses", err), p.to = poseNumber(span[1], 1, "poses", err);
    else err.add("poses is N or [from, to]");
  }
  if (j.contains("keys")) {
    for (const json& k : j["keys"]) p.keys.push_back(parseKey(k, p.at, err));
    // placeAt relies on ascending poses, whatever order the file lists them in.
    std::sort(p.keys.begin(), p.keys.end(), [](auto& a, auto& b) { return a.pose < b.pose; });
  }
  // Bad numbers, colours and spans do not make the result false; they are in the error list, which
  // validate() hands on.
  return keysOk;
}

bool parseAction(const json& j, PoseAction& a, const Errors& err) {
  using K = PoseAction::Kind;
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "stop") a.kind = K::Stop;
    else if (s == "transparent") a.kind = K::Transparent;
    else if (s == "whole") a.kind = K::Whole;
    else {
      err.add("unknown action '" + s + "'");
      return false;
    }
    return true;
  }
  // An empty object has no first key, and the code below reads one.
  if (!j.is_object() || j.empty()) {
    err.add("an action is a word or an object");
    return false;
  }
  // A label is kept as text and resolved when the action runs, while validate() reports one the
  // class does not have.
  auto target = [&](const json& v) {
    if (v.is_number()) a.pose = poseNumber(v, 0, "the pose", err);
    else if (v.is_string()) a.label = v.get<std::string>();
  };
  // Objects iterate in key order, not file order, so the first key is the verb only because
  // "childPose" sorts before "field" and "holder" before "play". A new action with a second key
  // needs a verb that sorts first too.
  const std::string verb = j.begin().key();
  const json& v = j.begin().value();
  if (verb == "cue") a.kind = K::Cue, a.name = v.get<std::string>();
  else if (verb == "call") a.kind = K::Call, a.name = v.get<std::string>();
  else if (verb == "stopChannel") a.kind = K::StopChannel, a.name = v.get<std::string>();
  else if (verb == "behaviour") a.kind = K::Behaviour, a.name = v.get<std::string>();
  else if (verb == "play") a.kind = K::Play, target(v);
  else if (verb == "show") a.kind = K::Show, target(v);
  else if (verb == "childPose") {
    a.kind = K::ChildPose, a.child = v.get<std::string>();
    a.name = j.value("field", "");
    if (a.name.empty()) err.add("childPose needs a field");
    return allowedKeys(j, {"childPose", "field"}, err);
  } else if (verb == "holder") {
    a.kind = K::HolderPose, a.pose = poseNumber(v, 0, "holder", err), a.play = j.value("play", false);
    return allowedKeys(j, {"holder", "play"}, err);
  } else {
    err.add("unknown action '" + verb + "'");
    return false;
  }
  // Reached by the verbs with a single value; the two that take a second key have returned above.
  if (j.size() != 1) err.add("action '" + verb + "' takes no further keys");
  return j.size() == 1;
}

// The poses a class stops on by itself: true = every pose, false = none, or a list.
bool parseStops(const json& v, int poses, std::set<int>& out, const Errors& err) {
  // A plain true fills in every pose, so the limit on the pose count also bounds this set.
  if (v.is_boolean()) {
    if (v.get<bool>())
      for (int p = 1; p <= poses; ++p) out.insert(p);
    return true;
  }
  if (v.is_array()) {
    for (const json& p : v) {
      if (!p.is_number_integer() || p.get<int>() < 1 || p.get<int>() > poses) {
        err.add("stop lists poses 1.." + std::to_string(poses));
        return false;
      }
      out.insert(p.get<int>());
    }
    return true;
  }
  err.add("stop is true, false or a list of poses");
  return false;
}

bool parseClass(const std::string& name, const json& j, const json& defaults, const ColourTable& named, ClipClass& c,
                const Errors& err) {
  bool ok = allowedKeys(j, {"poses", "labels", "place", "actions", "whole", "transparent", "stop"}, err);
  c.name = name;
  // Read before everything else, because spans, action poses and stops are all checked against it.
  c.poses = j.contains("poses") ? poseNumber(j["poses"], 1, "poses", err) : 1;
  if (c.poses < 1) err.add("poses must be at least 1"), ok = false;
  c.eventsAsWhole = j.value("whole", false);
  c.transparent = j.value("transparent", false);
  if (j.contains("labels"))
    for (auto it = j["labels"].begin(); it != j["labels"].end(); ++it) c.labels[it.key()] = poseNumber(it.value(), 0, "label " + it.key(), err);
  if (j.contains("place"))
    for (const json& pj : j["place"]) {
      Placement p;
      // The call stands left of &&, so an earlier failure does not skip parsing this one. The same
      // order is used wherever `ok` is gathered.
      ok = parsePlacement(pj, p, named, err.in("placement " + std::to_string(c.placements.size() + 1))) && ok;
      // Only the end is cut: in a class of 10 poses, [3, 99] becomes 3 to 10, while [12, 99]
      // becomes 12 to 10, which validate() reports as an empty span.
      p.to = std::min(p.to, c.poses);
      // Stored even when it failed, which keeps the placement numbers in later messages matching
      // the file.
      c.placements.push_back(std::move(p));
    }
  if (j.contains("actions"))
    for (auto it = j["actions"].begin(); it != j["actions"].end(); ++it) {
      int pose = 0;
      // A key that is not a number leaves `pose` at 0 and is then reported as out of range.
      try {
        pose = std::stoi(it.key());
      } catch (...) {
      }
      if (pose < 1 || pose > c.poses) {
        err.add("actions for pose '" + it.key() + "' outside 1.." + std::to_string(c.poses));
        ok = false;
        continue;
      }
      // A lone action may stand without a list. The const reference keeps the temporary array
      // alive for the loop.
      const json& list = it.value().is_array() ? it.value() : json::array({it.value()});
      for (const json& aj : list) {
        PoseAction a;
        if (parseAction(aj, a, err.in("pose " + it.key()))) c.actions[pose].push_back(a);
        else ok = false;
      }
    }
  // Stopping is the class's (or the file's) default; it comes first on its poses.
  std::set<int> stops;
  // The class's own "stop" replaces the file's default altogether, so "stop": false switches a
  // default of true off for that class.
  const json* stop = j.contains("stop") ? &j["stop"] : defaults.contains("stop") ? &defaults["stop"] : nullptr;
  if (stop) ok = parseStops(*stop, c.poses, stops, err) && ok;
  for (int pose : stops) {
    auto& list = c.actions[pose];
    // A pose that already begins with a stop gets no second one. Being first, the stop lets a
    // later action on the same pose set the clip going again.
    if (list.empty() || list.front().kind != PoseAction::Kind::Stop) list.insert(list.begin(), PoseAction{});
  }
  return ok;
}
}  // namespace

Keyframe Placement::placeAt(int pose) const {
  if (keys.empty()) return at;
  // Before the first key and after the last the clip holds still; nothing is extrapolated.
  if (pose <= keys.front().pose) return keys.front();
  if (pose >= keys.back().pose) return keys.back();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (pose > b.pose) continue;
    // The divisor is never zero, even with two keys on one pose: getting here means `pose` is past
    // a.pose and not past b.pose. With x 0 at pose 1 and x 100 at pose 11, pose 4 gives t = 3 / 10
    // and x 30.
    const float t = float(pose - a.pose) / float(b.pose - a.pose);
    auto lerp = [t](float u, float v) { return u + (v - u) * t; };
    return {pose, lerp(a.x, b.x), lerp(a.y, b.y), lerp(a.scaleX, b.scaleX), lerp(a.scaleY, b.scaleY),
            lerp(a.alpha, b.alpha)};
  }
  return keys.back();
}

int ClipClass::poseOf(const std::string& label) const {
  auto it = labels.find(label);
  return it == labels.end() ? 0 : it->second;
}

bool ClipLibrary::loadJson(const std::string& text, const std::string& source) {
  const Errors err{errors_, source};
  // With exceptions turned off, bad syntax gives a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("classes")) {
    err.add("not a clip library (a JSON object with \"classes\")");
    return false;
  }
  bool ok = allowedKeys(doc, {"about", "classes", "defaults"}, err);
  const json defaults = doc.value("defaults", json::object());
  // Defaults of the wrong type are reported, and the classes are then read as if there were none.
  if (!defaults.is_object() || !allowedKeys(defaults, {"stop"}, err.in("defaults"))) ok = false;
  if (!doc["classes"].is_object()) {
    err.add("\"classes\" must be an object of classes by name");
    return false;
  }
  for (auto it = doc["classes"].begin(); it != doc["classes"].end(); ++it) {
    // classes_ is shared by all files loaded, so this also catches the same name in two files. The
    // first definition stays.
    if (classes_.count(it.key())) {
      err.add("class " + it.key() + " is defined twice");
      ok = false;
      continue;
    }
    ClipClass c;
    c.source = source;
    const Errors classErr = err.in("class " + it.key());
    try {
      ok = parseClass(it.key(), it.value(), defaults.is_object() ? defaults : json::object(), colours_, c, classErr) && ok;
    } catch (const json::exception& e) {
      // A value of the wrong type where the reader takes it as it is (a name, a flag).
      classErr.add(std::string("malformed value: ") + e.what());
      ok = false;
    }
    // Kept even after a failure, with whatever was read by then, so that placements referring to
    // it are not reported as naming an unknown class as well.
    classes_[it.key()] = std::move(c);
  }
  return ok;
}

bool ClipLibrary::loadColours(const std::string& path) {
  std::string text;
  if (auto problem = readBoundedFile(path, kMostLibraryFileBytes, text)) {
    errors_.push_back(path + ": " + *problem);
    return false;
  }
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    errors_.push_back(path + ": not a colour table");
    return false;
  }
  const Errors err{errors_, std::filesystem::path(path).filename().string()};
  bool ok = true;
  // Each entry is judged by itself: a bad one is reported and the rest are still taken. A name
  // that is already there gets the newer colour.
  auto take = [&](const std::string& name, const json& v) {
    if (!v.is_string() || !isHexColour(v.get<std::string>())) {
      err.add("colour '" + name + "' is not #RRGGBB");
      ok = false;
      return;
    }
    colours_[name] = Rgba::hex(std::uint32_t(std::stoul(v.get<std::string>().substr(1), nullptr, 16)));
  };
  if (auto it = doc.find("named"); it != doc.end() && it->is_object())
    for (auto c = it->begin(); c != it->end(); ++c) take(c.key(), c.value());
  // The makeup colours by kind and number: "blush3", "lipstick8".
  if (auto it = doc.find("makeup"); it != doc.end() && it->is_object())
    for (auto kind = it->begin(); kind != it->end(); ++kind)
      for (std::size_t k = 0; kind->is_array() && k < kind->size(); ++k)
        take(kind.key() + std::to_string(k + 1), (*kind)[k]);
  return ok;
}

bool ClipLibrary::loadFile(const std::string& path, const std::string& source) {
  std::string text;
  if (auto problem = readBoundedFile(path, kMostLibraryFileBytes, text)) {
    errors_.push_back(path + ": " + *problem);
    return false;
  }
  // Without a source name, messages carry just the file's name.
  return loadJson(text, source.empty() ? std::filesystem::path(path).filename().string() : source);
}

bool ClipLibrary::loadFolder(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code forms report a failure through `ec` instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) {
    errors_.push_back(folder + (std::filesystem::exists(folder, ec) ? ": is not a folder" : ": is missing"));
    return false;
  }
  for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    errors_.push_back(folder + ": cannot be read: " + ec.message());
    return false;
  }
  // A folder without any clip file counts as a failure, so a wrong path does not pass for an empty
  // library.
  if (files.empty()) {
    errors_.push_back(folder + ": holds no clip classes (*.json)");
    return false;
  }
  // Directory order is unspecified. Sorting makes the order of messages, and which of two classes
  // with one name is kept, the same from run to run.
  std::sort(files.begin(), files.end());
  bool ok = true;
  // Messages name each file by the path it was read from.
  for (auto& f : files) ok = loadFile(f.string(), f.generic_string()) && ok;
  return ok;
}

std::vector<std::string> ClipLibrary::validate(const std::set<std::string>& drawings,
                                               const NameSet& names) const {
  // Begins with the problems found while loading, so an empty result means that both reading and
  // checking went well.
  std::vector<std::string> out = errors_;
  // A class that holds a clip of itself, directly or further down, would make clips without
  // end as it is made.
  auto holdsItself = [this](const std::string& name) {
    // `seen` ends the walk on loops that do not pass through `name`: if A holds B, and B and C
    // hold each other, the walk from A stops at the second B and finds nothing, while B and C are
    // each reported in their own turn.
    std::set<std::string> seen;
    std::vector<std::string> todo{name};
    while (!todo.empty()) {
      const ClipClass* c = find(todo.back());
      todo.pop_back();
      // An unknown class has nothing to follow here; the placement check below reports it.
      if (!c) continue;
      for (const Placement& p : c->placements) {
        if (p.kind != Placement::Kind::Clip) continue;
        if (p.ref == name) return true;
        if (seen.insert(p.ref).second) todo.push_back(p.ref);
      }
    }
    return false;
  };
  for (auto& [name, c] : classes_) {
    const Errors err{out, c.source + ": class " + name};
    if (holdsItself(name)) err.add("holds a clip of itself (directly or through its child clips)");
    for (std::size_t i = 0; i < c.placements.size(); ++i) {
      const Placement& p = c.placements[i];
      const Errors perr = err.in("placement " + std::to_string(i + 1));
      if (p.kind == Placement::Kind::Drawing && !drawings.count(p.ref)) perr.add("missing drawing '" + p.ref + "'");
      if (p.kind == Placement::Kind::Clip && !classes_.count(p.ref)) perr.add("unknown clip class '" + p.ref + "'");
      // A showPose of 0 means none was given and passes. The count() before at() keeps an unknown
      // class from throwing.
      if (p.kind == Placement::Kind::Clip && classes_.count(p.ref) && (p.showPose < 0 || p.showPose > classes_.at(p.ref).poses))
        perr.add("class '" + p.ref + "' has no pose " + std::to_string(p.showPose));
      if (!p.showField.empty() && !names.fields.count(p.showField))
        perr.add("unknown record field '" + p.showField + "'");
      if (p.from > p.to) perr.add("empty pose span");
    }
    for (auto& [pose, list] : c.actions) {
      const Errors aerr = err.in("pose " + std::to_string(pose));
      for (const PoseAction& a : list) {
        using K = PoseAction::Kind;
        auto need = [&](const std::set<std::string>& set, const char* what, const std::string& n) {
          if (!set.count(n)) aerr.add(std::string("unknown ") + what + " '" + n + "'");
        };
        switch (a.kind) {
          case K::Cue: need(names.cues, "cue", a.name); break;
          case K::Call: need(names.functions, "function", a.name); break;
          case K::StopChannel: need(names.channels, "channel", a.name); break;
          case K::Behaviour: need(names.behaviours, "behaviour", a.name); break;
          case K::ChildPose: {
            need(names.fields, "record field", a.name);
            // Looks through all placements, whichever poses they cover, so a child that is absent
            // on this very pose is not reported.
            const bool placed = std::any_of(c.placements.begin(), c.placements.end(),
                                            [&](const Placement& p) { return p.name == a.child; });
            if (!placed) aerr.add("no child named '" + a.child + "'");
            break;
          }
          case K::Play:
          case K::Show:
            // A label and a pose number are alternatives; the number is checked only when there is
            // no label, the same choice Clip::runActions makes.
            if (!a.label.empty() && !c.poseOf(a.label)) aerr.add("unknown label '" + a.label + "'");
            if (a.label.empty() && (a.pose < 1 || a.pose > c.poses)) aerr.add("pose out of range");
            break;
          // The other kinds name nothing that can be looked up from here. A holder's pose depends
          // on where the clip is placed, and Clip::goTo clamps it into range.
          default: break;
        }
      }
    }
  }
  return out;
}

// Walks the class and the clips below it with a work list. `upToPose` limits only the named
// class's own placements: with 3, one that begins at pose 5 is left out, while child clips count
// with all their poses.
std::set<std::string> ClipLibrary::drawingsOf(const std::string& className, int upToPose) const {
  std::set<std::string> out, seen;
  std::vector<std::string> todo{className};
  while (!todo.empty()) {
    const std::string cls = todo.back();
    todo.pop_back();
    // Each class is visited once, which also ends the walk when clips hold each other.
    if (!seen.insert(cls).second) continue;
    const ClipClass* c = find(cls);
    if (!c) continue;
    for (const Placement& p : c->placements) {
      if (cls == className && p.from > upToPose) continue;
      if (p.kind == Placement::Kind::Drawing) out.insert(p.ref);
      if (p.kind == Placement::Kind::Clip) todo.push_back(p.ref);
    }
  }
  return out;
}

// Collects what is on show the moment the class is made: its pose 1, and each child at the pose it
// is placed with, or 1. Pose actions and poses taken from record fields are not followed.
std::set<std::string> ClipLibrary::drawingsAtStart(const std::string& className) const {
  std::set<std::string> out;
  std::vector<std::pair<std::string, int>> todo{{className, 1}};
  // The same class may be needed at several poses, so there is no set of visited ones; the count
  // of rounds is what ends the walk if a class holds itself.
  for (int guard = 0; !todo.empty() && guard < 10000; ++guard) {
    const auto [cls, pose] = todo.back();
    todo.pop_back();
    const ClipClass* c = find(cls);
    if (!c) continue;
    for (const Placement& p : c->placements) {
      if (!p.covers(pose)) continue;
      if (p.kind == Placement::Kind::Drawing) out.insert(p.ref);
      if (p.kind == Placement::Kind::Clip) todo.emplace_back(p.ref, p.showPose ? p.showPose : 1);
    }
  }
  return out;
}

// The result points into classes_, so the library has to outlive whoever keeps it.
const ClipClass* ClipLibrary::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace velmora::stage
