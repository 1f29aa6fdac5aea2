#include <gtest/gtest.h>

#include "fixture.h"
#include "stage/clip_library.h"

namespace velmora::stage {
namespace {

NameSet someNames() {
  NameSet n;
  n.functions = {"funA1"};
  n.cues = {"rollsound"};
  n.fields = {"colorMk1"};
  return n;
}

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
  EXPECT_EQ(lib.validate(d.names(), names), std::vector<std::string>{});
}

TEST(ClipLibrary, BrokenReferencesAreReportedWithFileAndName) {
  struct Case {
    const char* json;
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
  };
  for (const Case& c : cases) {
    ClipLibrary lib;
    lib.loadJson(c.json, "t.json");
    const auto problems = lib.validate({"a"}, someNames());
    ASSERT_FALSE(problems.empty()) << c.json;
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(c.says), std::string::npos) << c.json << "\n" << all;
  }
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
  style.width = 20;
  TextNode grown(*stage, "g", style);
  EXPECT_EQ(grown.numLines(), 1);
  const Rect b = grown.contentBounds();
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_GT(b.w, 300);
  grown.setText("Hi");
  EXPECT_LT(grown.contentBounds().w, 40);
  grown.setSize(48);
  EXPECT_GT(grown.contentBounds().h, 48);
}

}  // namespace
}  // namespace velmora::stage
