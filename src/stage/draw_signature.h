#pragma once
// A cheap fingerprint of what the renderer would draw for a tree: the place, scale, alpha and
// colour filters of every node it would visit, and the identity and version of every picture
// and text layout it would copy. Two equal signatures mean the same frame, so a window can
// skip drawing and presenting a frame in which nothing moved or changed, without the game
// having to say so: game code writes node fields directly.
#include <cstdint>

namespace velmora::stage {

class Node;

// Walks the tree as the renderer does (skipping what is hidden or fully transparent). It may
// lay out a text that is about to be shown, but decodes no drawing: one decoded later, when
// it is drawn, changes the signature then.
std::uint64_t drawSignature(const Node& root);

// Remembers the signature of the last drawn frame.
class RedrawCheck {
 public:
  // Whether the tree would draw something other than the last frame marked as drawn.
  bool changed(const Node& root) {
    last_ = drawSignature(root);
    return !drawn_ || last_ != drawnSignature_;
  }
  // The frame whose signature `changed` just computed has been drawn.
  void markDrawn() { drawnSignature_ = last_, drawn_ = true; }
  // The next check reports a change whatever the tree holds (a new window size, an exposed window).
  void forget() { drawn_ = false; }

 private:
  std::uint64_t last_ = 0, drawnSignature_ = 0;
  bool drawn_ = false;
};

}  // namespace velmora::stage
