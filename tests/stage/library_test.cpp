/*
 * Checks how a clip library is read from JSON, checked against a set of registered names, and
 * asked which drawings its classes use. The library tests fill a ClipLibrary with loadFolder or
 * loadJson and then question it through validate, find, drawingsOf or drawingsAtStart. Faults in
 * the JSON itself, such as a wrong type, come back from validate in the same list as broken
 * references, so that list is what a load is judged by. One further test measures TextNode on the
 * stage that StageFixture sets up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "fixture.h"
#include "stage/clip_library.h"

namespace velmora::stage {
namespace {

NameSet someNames() {
  NameSet n;
  n.functions = {"funA1"};
  n.cues = {"rollsound"};
  // Known here so that the childPose case below is about its missing child, not about an unknown
  // field.
  n.fields = {"colorMk1"};
  return n;
}

// The name lists repeat what StageFixture::SetUp registers, and the two have to change together: a
// name the fixture clips use but that is absent here would be reported as unknown.
TEST(ClipLibrary, TheFixtureLibraryIsWhole) {
  ClipLibrary lib;
  ASSERT_TRUE(lib.loadFolder(std::string(VELMORA_FIXTURE_OUT) + "/clips"));
  DrawingSet d;
  ASSERT_TRUE(d.loadFolder(std::string(VELMORA_FIXTURE_OUT) + "/drawings"));
  NameSet names;
  names.functions = {"onThree", "onLast", "childReady"};
  names.cues = {"rollsound", "clapsound"};
  names.channels = {"cryChannel"};
  names.fields = {"colorMk1"};
  names.behaviours = {"hideAfter4s"};
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the problems found.
  EXPECT_EQ(lib.validate(d.names(), names), std::vector<std::string>{});
}

// Placements and poses count from 1 in the messages: with "poses": 2 the valid poses are 1 and 2,
// so an action on pose 3 is "outside 1..2".
TEST(ClipLibrary, BrokenReferencesAreReportedWithFileAndName) {
  struct Case {
    const char* json;
    // A fragment to be found somewhere in the reported problems, not a whole message.
    const char* says;
  } cases[] = {
      {R"({"classes": {"A": {"place": [{"drawing": "nope"}]}}})", "t.json: class A: placement 1: missing drawing 'nope'"},
      {R"({"classes": {"A": {"place": [{"clip": "Ghost"}]}}})", "unknown clip class 'Ghost'"},
      {R"({"classes": {"A": {"actions": {"1": ["jump"]}}}})", "class A: pose 1: unknown action 'jump'"},
      {R"({"classes": {"A": {"actions": {"1": [{"call": "funZ"}]}}}})", "unknown function 'funZ'"},
      {R"({"classes": {"A": {"actions": {"1": [{"cue": "boom"}]}}}})", "unknown cue 'boom'"},
      {R"({"classes": {"A": {"actions": {"1": [{"play": "w9"}]}}}})", "unknown label 'w9'"},
      {R"({"classes": {"A": {"poses": 2, "actions": {"3": ["stop"]}}}})", "outside 1..2"},
      {R"({"classes": {"A": {"actions": {"1": [{"childPose": "kid", "field": "colorMk1"}]}}}})", "no child named 'kid'"},
      {R"({"classes": {"A": {"pose": 2}}})", "unknown key 'pose'"},
      {R"({"classes": {"A": {"place": [{"drawing": "a", "clip": "B"}]}}})", "exactly one of"},
      {R"({"classes": {"A": {"poses": "two"}}})", "malformed value"},
      {R"([1, 2])", "not a clip library"},
      {R"({"classes": {"A": {"place": [{"text": "hi", "color": "mauvish"}]}}})", "neither #RRGGBB nor a named colour"},
      {R"({"classes": {"A": {"poses": 2, "stop": [3]}}})", "stop lists poses 1..2"},
      {R"({"defaults": {"loop": true}, "classes": {}})", "defaults: unknown key 'loop'"},
      {R"({"classes": {"B": {"poses": 2}, "A": {"place": [{"clip": "B", "show": 5}]}}})", "class 'B' has no pose 5"},
      {R"({"classes": {"A": {"place": [{"drawing": "a", "show": 2}]}}})", "only a child clip shows a pose"},
      {R"({"classes": {"B": {"poses": 2}, "A": {"place": [{"clip": "B", "show": "colorZ"}]}}})", "unknown record field 'colorZ'"},
      {R"({"classes": {"A": {"poses": 2000000000, "stop": true}}})", "class A: poses must be a whole number up to 10000"},
      {R"({"classes": {"A": {"poses": 1e300}}})", "poses must be a whole number"},
      {R"({"classes": {"A": {"poses": 3, "labels": {"w1": 2.5}}}})", "label w1 must be a whole number"},
      {R"({"classes": {"B": {}, "A": {"place": [{"clip": "B", "keys": [{"pose": -3000000000}]}]}}})",
       "a keyframe's pose must be a whole number"},
      {R"({"classes": {"A": {"poses": 2, "actions": {"2": [{"holder": 1e12}]}}}})", "holder must be a whole number"},
      {R"({"classes": {"B": {}, "A": {"place": [{"clip": "B", "show": 3e76}]}}})", "show must be a whole number"},
      {R"({"classes": {"B": {}, "A": {"place": [{"clip": "B", "keys": [5]}]}}})", "a keyframe must be an object"},
      {R"({"classes": {"A": {"poses": 2, "place": [{"clip": "A", "poses": 2}]}}})", "class A: holds a clip of itself"},
      {R"({"classes": {"A": {"place": [{"clip": "B"}]}, "B": {"place": [{"clip": "C"}]}, "C": {"place": [{"clip": "A"}]}}})",
       "class B: holds a clip of itself"},
      // A number of the wrong type or out of range is named, never read as the default.
      {R"({"classes": {"A": {"place": [{"drawing": "a", "x": "left"}]}}})", "class A: placement 1: 'x' must be a number, not \"left\""},
      {R"({"classes": {"B": {}, "A": {"place": [{"clip": "B", "keys": [{"pose": 1, "alpha": "half"}]}]}}})",
       "'alpha' must be a number, not \"half\""},
      {R"({"classes": {"A": {"place": [{"drawing": "a", "scale": 5000}]}}})", "'scale' 5000 is outside -10 to 10"},
      {R"({"classes": {"A": {"place": [{"drawing": "a", "y": 1e30}]}}})", "'y' 1e+30 is outside -10000 to 10000"},
      {R"({"classes": {"A": {"place": [{"text": "hi", "size": 100000}]}}})", "'size' 100000 is outside 1 to 200"},
      {R"({"classes": {"A": {"place": [{"text": "hi", "width": [300]}]}}})", "'width' must be a number, not [300]"},
      {R"({"classes": {"A": {"place": [{"hit": [0, 0, "wide", 10]}]}}})", "a hit area is [x, y, w, h] in stage units"},
      // A wrong type where a name or a flag is read names its class, and the classes after it are read.
      {R"({"classes": {"A": {"place": [{"text": "hi", "wrap": "yes"}]}, "B": {"place": [{"drawing": "nope"}]}}})",
       "class A: malformed value"},
      {R"({"classes": {"A": {"place": [{"text": "hi", "wrap": "yes"}]}, "B": {"place": [{"drawing": "nope"}]}}})",
       "class B: placement 1: missing drawing 'nope'"},
      {R"({"classes": [1, 2]})", "\"classes\" must be an object"},
  };
  for (const Case& c : cases) {
    // A new library for each case, so the problems of one cannot satisfy the next.
    ClipLibrary lib;
    // The second argument is the file name the messages carry. The outcome of the load is not
    // looked at here, because even a document like [1, 2] has to be reported by validate.
    lib.loadJson(c.json, "t.json");
    // "a" is the one drawing that exists: a case placing it has some other fault, while "nope" is
    // missing.
    const auto problems = lib.validate({"a"}, someNames());
    // An assertion that fails here ends the whole test, so the cases after it do not run.
    ASSERT_FALSE(problems.empty()) << c.json;
    // One document may give several problems in some order, so they are joined and searched as one
    // text. The "wrap" document relies on this: it appears twice, once for class A's fault and
    // once for class B's.
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(c.says), std::string::npos) << c.json << "\n" << all;
  }
}

// A class's own "stop" wins over the file's default: Still has none and stops on poses 1, 2 and 3,
// Runs turns it off, and Ends names pose 3 alone.
TEST(ClipLibrary, StopsComeFromTheClassOrTheFileDefaultsAndColoursByName) {
  ClipLibrary lib;
  lib.loadJson(R"({"defaults": {"stop": true}, "classes": {
      "Still": {"poses": 3},
      "Runs": {"poses": 3, "stop": false},
      "Ends": {"poses": 3, "stop": [3], "actions": {"3": [{"cue": "rollsound"}]}},
      "Label": {"place": [{"text": "hi", "color": "plum"}, {"text": "ho", "color": "#102030"}]}}})",
               "t.json");
  // Lists the poses whose first action is a stop; one placed after another action would not count.
  // The class must be in the JSON above, as the result of find is used unchecked.
  auto stops = [&](const char* cls) {
    std::vector<int> out;
    for (auto& [pose, list] : lib.find(cls)->actions)
      if (!list.empty() && list.front().kind == PoseAction::Kind::Stop) out.push_back(pose);
    return out;
  };
  EXPECT_EQ(stops("Still"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(stops("Runs"), std::vector<int>{});
  EXPECT_EQ(stops("Ends"), std::vector<int>{3});
  EXPECT_EQ(lib.find("Ends")->actions.at(3).size(), 2u);  // the stop, then the class's own cue
  // "plum" is not known to this library: no colour table was loaded.
  EXPECT_FALSE(lib.validate({}, someNames()).empty());

  ClipLibrary named;
  // The process id keeps test processes running side by side from sharing the file.
  const std::string table = ::testing::TempDir() + "/colours_" + std::to_string(::getpid()) + ".json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadColours reads it.
  std::ofstream(table) << R"({"named": {"plum": "#5B2A4E"}, "makeup": {"blush": ["#F7A1B5", "#FF8C7A"]}})";
  ASSERT_TRUE(named.loadColours(table));
  // A colour from a "makeup" list is named by the list and its place counted from 1, so "blush2"
  // is the second blush, #FF8C7A.
  named.loadJson(R"({"classes": {"A": {"place": [{"text": "a", "color": "plum"}, {"text": "b", "color": "blush2"}]}}})",
                 "t.json");
  EXPECT_EQ(named.validate({}, someNames()), std::vector<std::string>{});
  EXPECT_EQ(named.find("A")->placements[0].text.color, Rgba::hex(0x5B2A4E));
  EXPECT_EQ(named.find("A")->placements[1].text.color, Rgba::hex(0xFF8C7A));
  std::remove(table.c_str());
}

using Text = testing::StageFixture;

TEST_F(Text, WordsWrapIntoLinesAndAnAutoSizedFieldGrowsFromTheLeft) {
  TextStyle style;
  style.text = "Pick a colour and tap the basket";
  style.size = 24;
  style.width = 150;
  style.wrap = true;
  TextNode wrapped(*stage, "t", style);
  EXPECT_GE(wrapped.numLines(), 3);
  style.wrap = false;
  style.autoSize = true;
  // Far too narrow for the sentence, so a single line wider than 300 shows that the auto-sized
  // field goes by its text and not by this width.
  style.width = 20;
  TextNode grown(*stage, "g", style);
  EXPECT_EQ(grown.numLines(), 1);
  const Rect b = grown.contentBounds();
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_GT(b.w, 300);
  // New text or a new size must be measured again at once: the bounds are read with no stage
  // advance between.
  grown.setText("Hi");
  EXPECT_LT(grown.contentBounds().w, 40);
  grown.setSize(48);
  EXPECT_GT(grown.contentBounds().h, 48);
}

// drawingsOf gathers over poses, while drawingsAtStart takes only the pose a clip is made at:
// Scene makes Kid on pose 2 and Cursor on pose 1, giving k2 and plain without k1.
TEST(ClipLibrary, TheDrawingsOfAClassCanBeAskedUpToAPose) {
  ClipLibrary lib;
  lib.loadJson(R"({"classes": {
      "Kid": {"poses": 2, "place": [{"drawing": "k1", "poses": 1}, {"drawing": "k2", "poses": 2}]},
      "Cursor": {"poses": 3, "place": [{"drawing": "plain", "poses": 1}, {"clip": "Kid", "poses": 2},
                                        {"drawing": "tool", "poses": [3, 3]}]},
      "Scene": {"place": [{"clip": "Kid", "show": 2}, {"clip": "Cursor"}]}}})",
               "t.json");
  // Kid is placed on Cursor's pose 2, so none of its drawings count yet.
  EXPECT_EQ(lib.drawingsOf("Cursor", 1), (std::set<std::string>{"plain"}));
  EXPECT_EQ(lib.drawingsOf("Cursor", 2), (std::set<std::string>{"plain", "k1", "k2"}));  // a child on every pose
  // With no pose given the whole class counts, which adds the tool of pose 3.
  EXPECT_EQ(lib.drawingsOf("Cursor"), (std::set<std::string>{"plain", "k1", "k2", "tool"}));
  // As made: each child on the pose it is made at.
  EXPECT_EQ(lib.drawingsAtStart("Scene"), (std::set<std::string>{"k2", "plain"}));
}

}  // namespace
}  // namespace velmora::stage
