#pragma once
// A clip: an instance of a clip class. It shows one pose at a time and may play, advancing
// one pose per frame. Entering a pose creates the children placed on it (fresh, at their
// pose 1) and removes those whose span it leaves, then runs the pose's actions.
#include <string>
#include <vector>

#include "stage/clip_library.h"
#include "stage/node.h"

namespace velmora::stage {

class Clip final : public Node {
 public:
  Clip(Stage& stage, const ClipClass& cls, std::string name);

  const ClipClass& clipClass() const { return *class_; }
  int pose() const { return pose_; }
  int totalPoses() const { return class_->poses; }
  bool playing() const { return playing_; }
  bool started() const { return started_; }

  void show(int pose);                       // go there and stop
  void play(int pose);                       // go there and run on
  bool showLabel(const std::string& label);  // false for an unknown label
  bool playLabel(const std::string& label);
  void stop() { playing_ = false; }
  void resume() { playing_ = true; }

  // Enters pose 1 and plays; done when the clip first joins a holder.
  void start();
  // One frame of the timeline: the next pose, wrapping after the last.
  void advanceFrame();

 private:
  void goTo(int pose, bool play);
  void enterPose(int pose);
  void syncChildren();
  void runActions(int pose);
  std::unique_ptr<Node> makePlaced(const Placement& p);

  const ClipClass* class_;
  int pose_ = 1;
  bool playing_ = true;
  bool started_ = false;
  int depth_ = 0;  // guards pose actions that jump back and forth forever
  std::vector<NodeRef> placed_;
};

}  // namespace velmora::stage
