#pragma once
// Finding the clips of the current screen, the shared scene and the shell by name or by a
// dot-separated path ("loadedholder.yesB"). A clip exists only while its screen or its
// holder's pose shows it, so look it up each time; never keep the pointer.
#include <string_view>

#include "stage/clip.h"
#include "stage/stage.h"
#include "stage/text.h"

namespace velmora::shell {

class Clips {
 public:
  explicit Clips(stage::Stage& stage) : stage_(stage) {}

  stage::Node* find(std::string_view path) const { return stage_.root().findPath(path); }
  stage::Clip* clip(std::string_view path) const {
    stage::Node* n = find(path);
    return n ? n->asClip() : nullptr;
  }
  stage::TextNode* text(std::string_view path) const;
  // True when the clip exists and is visible.
  bool shown(std::string_view path) const {
    stage::Node* n = find(path);
    return n && n->visible;
  }
  void setVisible(std::string_view path, bool visible) const {
    if (stage::Node* n = find(path)) n->visible = visible;
  }
  void show(std::string_view path, int pose) const {
    if (stage::Clip* c = clip(path)) c->show(pose);
  }
  void play(std::string_view path, int pose) const {
    if (stage::Clip* c = clip(path)) c->play(pose);
  }
  // Puts the clip on top of the clips beside it. A dialog so raised covers the custom cursor
  // too: while it shows the cursor waits under it and the system pointer is the pointer.
  void raise(std::string_view path) const;
  int pose(std::string_view path) const {
    stage::Clip* c = clip(path);
    return c ? c->pose() : 0;
  }

 private:
  stage::Stage& stage_;
};

}  // namespace velmora::shell
