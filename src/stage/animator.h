#pragma once
// Everything that moves with time: tweens, transitions and timers, all on the stage's
// virtual clock. The stage calls update() and fireDue(); nothing here reads a real clock.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "stage/easing.h"
#include "stage/node.h"

namespace velmora::stage {

enum class Prop { X, Y, Alpha, ScaleX, ScaleY };
enum class TransitionKind { Fade, Fly, Zoom, Photo };
enum class Direction { In, Out };

// How far over-exposed the photo reveal starts (1 would be pure white).
inline constexpr float kPhotoStartExposure = 0.9f;

class Animator {
 public:
  using TimerId = std::uint64_t;
  using Done = std::function<void()>;

  explicit Animator(const double& nowMs) : now_(nowMs) {}

  // Moves `prop` from `from` to `to`; the start value is set at once, even during the delay.
  // A new tween of the same property of the same node replaces the old one.
  void tween(Node& node, Prop prop, float from, float to, double durationMs, Ease ease,
             double delayMs = 0, Done done = {});
  void cancelTweens(const Node& node);
  bool tweening(const Node& node) const;

  // Transitions between the node's own place and look ("home") and a start state. An in
  // transition shows the node; an out transition ends with it hidden and back at home.
  // Fly start points 1..9 run left to right, top to bottom (2 = top centre).
  void transition(Node& node, TransitionKind kind, Direction dir, double durationMs, Ease ease,
                  int startPoint = 2, Done done = {});

  TimerId after(double delayMs, std::function<void()> fn);
  TimerId every(double periodMs, std::function<void()> fn);
  void cancel(TimerId id);
  bool active(TimerId id) const { return timers_.count(id) > 0; }

  // How many are held now (finished tweens and one-shot timers are gone).
  std::size_t timerCount() const { return timers_.size(); }
  std::size_t tweenCount() const { return tweens_.size(); }
  std::size_t homeCount() const { return homes_.size(); }

  // Driven by the stage.
  double nextTimerDue() const;  // +inf when none
  void update();                // tweens to the current time
  void fireDue();               // runs every timer due by now, in time order

 private:
  struct Tween {
    NodeRef node;
    Prop prop;
    float from, to;
    double start, duration;
    Ease ease;
    Done done;
    std::uint64_t seq;
    bool exposure = false;  // drives the node's photo exposure instead of a property
  };
  struct Timer {
    double due, period;
    std::function<void()> fn;
  };
  struct Home {
    NodeRef node;
    float x, y, sx, sy, alpha;
  };
  Point flyStart(Node& node, int startPoint) const;
  void addTween(Tween t);

  const double& now_;
  std::vector<Tween> tweens_;
  std::map<TimerId, Timer> timers_;
  std::map<const Node*, Home> homes_;  // own places of nodes while a transition moves them
  TimerId nextTimer_ = 1;
  std::uint64_t seq_ = 0;
};

}  // namespace velmora::stage
