/*
 * Advances tweens and timers against a clock it only reads, and builds transitions out of tweens.
 * Tweens enter the list through addTween(), which drops the rival tween and writes the start
 * value; update() then moves the node until its time is up. transition() first settles the node's
 * home, then starts one or two tweens whose completion tidies up. A node that goes away takes its
 * tweens with it, and their completions are not called.
 */
#include "stage/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stage/stage.h"

namespace velmora::stage {
namespace {
float& propRef(Node& n, Prop p) {
  switch (p) {
    case Prop::X: return n.x;
    case Prop::Y: return n.y;
    case Prop::Alpha: return n.alpha;
    case Prop::ScaleX: return n.scaleX;
    case Prop::ScaleY: return n.scaleY;
  }
  return n.x;
}

// The strength is rounded before use: 0.9 becomes 29/32, and anything under 1/64 becomes 0, which
// removes the matrix altogether.
void setExposure(Node& n, float k) {
  // Steps of 1/32 keep the number of drawn variants of a picture small.
  const float q = std::round(k * 32.0f) / 32.0f;
  if (q <= 0) n.exposure.reset();
  else n.exposure = ColorMatrix::towardsWhite(q);
}
}  // namespace

void Animator::addTween(Tween t) {
  t.seq = seq_++;
  Node* n = t.node.get();
  // A photo tween carries Prop::Alpha only as a filler, so the exposure flag is compared too;
  // otherwise a fade and a photo reveal of one node would replace each other. The replaced tween's
  // done is dropped uncalled.
  std::erase_if(tweens_, [&](const Tween& o) {
    return o.node.get() == n && o.prop == t.prop && o.exposure == t.exposure;
  });
  if (t.exposure) setExposure(*n, t.from);
  else propRef(*n, t.prop) = t.from;
  tweens_.push_back(std::move(t));
}

void Animator::tween(Node& node, Prop prop, float from, float to, double durationMs, Ease e,
                     double delayMs, Done done) {
  addTween({&node, prop, from, to, now_ + std::max(0.0, delayMs), std::max(0.0, durationMs), e,
            std::move(done), 0});
}

// Leaves the properties where they stand and calls no completions, so an out transition cancelled
// here doesn't hide its node.
void Animator::cancelTweens(const Node& node) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.node.get() == &node; });
}

bool Animator::tweening(const Node& node) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.node.get() == &node; });
}

Point Animator::flyStart(Node& node, int startPoint) const {
  // Where the registration point starts so the node sits just outside the stage edge.
  const Rect b = node.stageBounds();
  const Point reg = node.parent() ? node.parent()->localToStage({node.x, node.y}) : Point{node.x, node.y};
  const int col = (std::clamp(startPoint, 1, 9) - 1) % 3, row = (std::clamp(startPoint, 1, 9) - 1) / 3;
  const float w = Stage::kWidth, h = Stage::kHeight;
  Point s = reg;
  // In an outer column or row the offset carries the node's bounds to the stage edge. With start
  // point 2, a node registered at y 100 whose bounds end at 150 starts at y -50, its bottom edge
  // on 0, with its registration point at mid-width.
  s.x = col == 0 ? reg.x - b.right() : col == 1 ? w / 2 : reg.x + (w - b.x);
  s.y = row == 0 ? reg.y - b.bottom() : row == 1 ? h / 2 : reg.y + (h - b.y);
  if (b.empty()) s = {col * w / 2, row * h / 2};
  return node.parent() ? node.parent()->stageToLocal(s) : s;
}

void Animator::transition(Node& node, TransitionKind kind, Direction dir, double ms, Ease e,
                          int startPoint, Done done) {
  // The node's own place is taken when no transition is moving it; a transition that
  // interrupts another keeps the first one's idea of home.
  std::erase_if(homes_, [](auto& kv) { return !kv.second.node; });
  // A zoom out broken off at half size by a zoom in still has full size as its home, so the node
  // grows back to full size and not to the half.
  auto known = homes_.find(&node);
  if (known == homes_.end() || known->second.node.get() != &node || !tweening(node))
    known = homes_.insert_or_assign(&node, Home{&node, node.x, node.y, node.scaleX, node.scaleY, node.alpha}).first;
  const Home home = known->second;
  const bool in = dir == Direction::In;
  NodeRef ref(&node);
  auto finish = [ref, home, in, kind, done]() {
    Node* n = ref.get();
    if (!n) return;
    if (!in) {
      n->visible = false;
      n->x = home.x, n->y = home.y, n->scaleX = home.sx, n->scaleY = home.sy, n->alpha = home.alpha;
      n->exposure.reset();
    }
    if (kind == TransitionKind::Photo && in) n->exposure.reset();
    if (done) done();
  };
  if (in) node.visible = true;
  switch (kind) {
    case TransitionKind::Fade:
      tween(node, Prop::Alpha, in ? 0.0f : home.alpha, in ? home.alpha : 0.0f, ms, e, 0, finish);
      break;
    case TransitionKind::Zoom:
      tween(node, Prop::ScaleX, in ? 0.0f : home.sx, in ? home.sx : 0.0f, ms, e);
      // Both axes end in the same update, so the completion hangs on the second tween alone and
      // runs once.
      tween(node, Prop::ScaleY, in ? 0.0f : home.sy, in ? home.sy : 0.0f, ms, e, 0, finish);
      break;
    case TransitionKind::Fly: {
      const Point s = flyStart(node, startPoint);
      tween(node, Prop::X, in ? s.x : home.x, in ? home.x : s.x, ms, e);
      tween(node, Prop::Y, in ? s.y : home.y, in ? home.y : s.y, ms, e, 0, finish);
      break;
    }
    case TransitionKind::Photo: {
      Tween t{&node, Prop::Alpha, in ? kPhotoStartExposure : 0.0f, in ? 0.0f : kPhotoStartExposure,
              now_, std::max(0.0, ms), e, finish, 0, true};
      addTween(std::move(t));
      break;
    }
  }
}

Animator::TimerId Animator::after(double delayMs, std::function<void()> fn) {
  const TimerId id = nextTimer_++;
  timers_[id] = {now_ + std::max(0.0, delayMs), 0, std::move(fn)};
  return id;
}

Animator::TimerId Animator::every(double periodMs, std::function<void()> fn) {
  const TimerId id = nextTimer_++;
  // Period 0 marks a one-shot timer, so this floor also keeps a repeating timer from being erased
  // after its first run.
  const double period = std::max(1.0, periodMs);
  timers_[id] = {now_ + period, period, std::move(fn)};
  return id;
}

void Animator::cancel(TimerId id) { timers_.erase(id); }

double Animator::nextTimerDue() const {
  double best = std::numeric_limits<double>::infinity();
  for (auto& [id, t] : timers_) best = std::min(best, t.due);
  return best;
}

// The search restarts after each callback, since callbacks may add or cancel timers. A repeating
// timer catches up: with period 100, due at 100 and the clock at 350, it runs three times and is
// next due at 400.
void Animator::fireDue() {
  for (;;) {
    // The earliest due timer first; timers due together run in the order they were made.
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= now_ && (best == timers_.end() || it->second.due < best->second.due)) best = it;
    if (best == timers_.end()) return;
    const TimerId id = best->first;
    // The function is copied, and the timer rearmed or erased, before the call, so a callback may
    // cancel its own timer.
    std::function<void()> fn = best->second.fn;
    if (best->second.period > 0) best->second.due += best->second.period;
    else timers_.erase(best);
    fn();
    (void)id;
  }
}

void Animator::update() {
  std::vector<Done> finished;
  std::vector<std::uint64_t> ended;
  for (Tween& t : tweens_) {
    Node* n = t.node.get();
    if (!n) {
      ended.push_back(t.seq);
      continue;
    }
    if (now_ < t.start) continue;
    // A zero duration counts as finished at once, which avoids dividing by zero.
    const float progress = t.duration <= 0 ? 1.0f : float((now_ - t.start) / t.duration);
    const float v = t.from + (t.to - t.from) * ease(t.ease, std::min(1.0f, progress));
    if (t.exposure) setExposure(*n, v);
    else propRef(*n, t.prop) = v;
    if (progress >= 1.0f) {
      ended.push_back(t.seq);
      if (t.done) finished.push_back(std::move(t.done));
    }
  }
  std::erase_if(tweens_, [&](const Tween& t) {
    return std::find(ended.begin(), ended.end(), t.seq) != ended.end();
  });
  // Completions run after the list is settled: they may start new tweens.
  for (auto& d : finished) d();
}

}  // namespace velmora::stage
