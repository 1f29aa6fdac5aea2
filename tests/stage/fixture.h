#pragma once
// A stage over the fixture clip library, with a registry that records what pose actions did.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/drawings.h"
#include "stage/stage.h"
#include "stage/text.h"

namespace velmora::stage::testing {

inline std::string fixtureDir() { return VELMORA_FIXTURE_OUT; }

struct StageFixture : ::testing::Test {
  ClipLibrary library;
  DrawingSet drawings;
  Registry registry;
  std::vector<std::string> log;  // what the registry saw, in order
  int colorMk1 = 0;
  std::function<void(Clip*)> onThree;  // a test's own action for "onThree"
  std::unique_ptr<TtfTextRasterizer> text;
  std::unique_ptr<Stage> stage;

  void SetUp() override {
    ASSERT_TRUE(library.loadFolder(fixtureDir() + "/clips"));
    ASSERT_TRUE(drawings.loadFolder(fixtureDir() + "/drawings"));
    for (const char* f : {"onLast", "childReady"})
      registry.addClipFunction(f, [this, f](Clip* c) { log.push_back(std::string(f) + ":" + c->name()); });
    registry.addClipFunction("onThree", [this](Clip* c) {
      if (onThree) onThree(c);
      else log.push_back("onThree:" + c->name());
    });
    for (const char* c : {"rollsound", "clapsound"}) registry.addCue(c, [this, c] { log.push_back(c); });
    registry.addChannel("cryChannel", [this] { log.push_back("stop cryChannel"); });
    registry.addNumberField("colorMk1", [this] { return colorMk1; });
    registry.addBehaviour("hideAfter4s", [this](Clip& c) {
      NodeRef ref(&c);
      stage->animator().after(4000, [ref] {
        if (Node* n = ref.get()) n->visible = false;
      });
    });
    text = std::make_unique<TtfTextRasterizer>(VELMORA_FONT, 2.0f);
    stage = std::make_unique<Stage>(library, registry, drawings, text.get());
  }

  // Adds a clip of the class to the stage and returns it (started).
  Clip& add(const std::string& cls, const std::string& name, float x = 0, float y = 0) {
    auto clip = stage->makeClip(cls, name);
    EXPECT_NE(clip, nullptr) << cls;
    clip->x = x, clip->y = y;
    return static_cast<Clip&>(stage->root().addChild(std::move(clip)));
  }
  Clip& clipAt(const std::string& path) {
    Node* n = stage->root().findPath(path);
    EXPECT_NE(n, nullptr) << path;
    return *n->asClip();
  }
  void press(Point p) {
    stage->pointerDown(p);
    stage->pointerUp(p);
  }
};

}  // namespace velmora::stage::testing
