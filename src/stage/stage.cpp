#include "stage/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stage/snapshot.h"

namespace velmora::stage {
namespace {
// A node shrunk to nothing on either axis covers no point (its transform cannot be turned
// back: every point of the stage would land on its registration point).
bool shrunkAway(const Node& n) { return n.scaleX == 0 || n.scaleY == 0; }

// Whether any visible leaf below (or at) n covers the stage point.
bool covers(const Node& n, Point stagePt, const Transform& t) {
  if (!n.visible) return false;
  if (n.isLeaf()) return n.hitsLocal(t.invert(stagePt));
  for (auto it = n.children().rbegin(); it != n.children().rend(); ++it) {
    const Node& c = **it;
    if (shrunkAway(c)) continue;
    if (covers(c, stagePt, t.then(c.x, c.y, c.scaleX, c.scaleY))) return true;
  }
  return false;
}

// The topmost target below n, front to back. A leaf reports its holder; a holder whose
// children do not take events reports itself for a hit anywhere on it.
Node* findTarget(Node& n, Point stagePt, const Transform& t) {
  if (!n.visible) return nullptr;
  if (!n.mouseChildren) return n.mouseEnabled && covers(n, stagePt, t) ? &n : nullptr;
  for (auto it = n.children().rbegin(); it != n.children().rend(); ++it) {
    Node& c = **it;
    if (!c.visible || shrunkAway(c)) continue;
    const Transform ct = t.then(c.x, c.y, c.scaleX, c.scaleY);
    if (c.isLeaf()) {
      if (n.mouseEnabled && c.hitsLocal(ct.invert(stagePt))) return &n;
      continue;
    }
    if (Node* hit = findTarget(c, stagePt, ct)) return hit;
  }
  return nullptr;
}

// Whether the node and all its holders are visible, up to the stage's root.
bool shownUnder(const Node& n, const Node& root) {
  const Node* at = &n;
  for (; at->parent(); at = at->parent())
    if (!at->visible) return false;
  return at == &root && root.visible;
}

// Where the node stands in paint order: its index under each holder, from the root down. Of
// two nodes, the one with the greater path is painted later, over the other.
std::vector<std::size_t> paintPath(const Node& n) {
  std::vector<std::size_t> path;
  for (const Node* at = &n; const Node* holder = at->parent(); at = holder) {
    const auto& kids = holder->children();
    const auto it = std::find_if(kids.begin(), kids.end(), [at](const auto& k) { return k.get() == at; });
    path.push_back(std::size_t(it - kids.begin()));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Keeps the stage from freeing retired nodes while something may still hold them.
struct Busy {
  // A depth rather than a flag, because a handler can start another dispatch; only the outermost
  // one brings it back to zero.
  int& depth;
  explicit Busy(int& d) : depth(d) { ++depth; }
  ~Busy() { --depth; }
};
}  // namespace

Stage::Stage(const ClipLibrary& library, const Registry& registry, const DrawingSet& drawings,
             TextRasterizer* text)
    : library_(library),
      registry_(registry),
      drawings_(drawings),
      text_(text),
      animator_(now_),
      root_(std::make_unique<Node>(*this, "stage")),
      snapshots_(std::make_unique<SnapshotMaker>()) {}

Stage::~Stage() {
  snapshots_.reset();
  for (const Decode& d : decodes_)
    if (d.ticket) drawings_.forget(d.ticket);
  // Children may refer to the stage while they go.
  root_.reset();
  graveyard_.clear();
}

std::unique_ptr<Clip> Stage::makeClip(const std::string& className, const std::string& name) {
  const ClipClass* cls = library_.find(className);
  if (!cls) return nullptr;
  return std::make_unique<Clip>(*this, *cls, name);
}

Stage::Census Stage::census() const {
  Census c;
  c.nodes = liveNodes_;
  c.listeners = liveListeners_;
  c.keyListeners = keys_.size();
  c.timers = animator_.timerCount();
  c.tweens = animator_.tweenCount();
  c.transitionHomes = animator_.homeCount();
  c.retired = graveyard_.size();
  c.decodes = decodes_.size();
  return c;
}

void Stage::retire(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }

void Stage::collect() {
  if (busy_ == 0) {
    // Freeing may retire more (children's destructors never do, but be safe).
    while (!graveyard_.empty()) {
      // The list is moved out first, so a node retired by a destructor lands in a fresh vector and
      // not in the one being cleared; the loop then picks it up.
      auto dead = std::move(graveyard_);
      dead.clear();
    }
  }
}

void Stage::advanceTo(double targetMs) {
  {
    Busy busy(busy_);
    const double target = std::max(now_, targetMs);
    for (;;) {
      deliverDecodes();
      const double nextFrame = frameTime(frames_ + 1);
      const double nextTimer = animator_.nextTimerDue();
      const double next = std::min(nextFrame, nextTimer);
      if (next > target) break;
      now_ = std::max(now_, next);
      animator_.update();
      if (nextTimer <= nextFrame) {
        animator_.fireDue();
      } else {
        ++frames_;
        tickClips();
      }
    }
    now_ = target;
    animator_.update();
    deliverDecodes();
    snapshots_->deliver();
  }
  collect();
}

void Stage::tickClips() {
  // Clips playing when the frame begins advance once; those made during it wait.
  std::vector<NodeRef> playing;
  // Children are pushed last to first, so clips are gathered holder first and then in child order.
  std::vector<Node*> stack{root_.get()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (Clip* c = n->asClip(); c && c->playing()) playing.emplace_back(c);
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  for (auto& ref : playing) {
    Node* n = ref.get();
    // A clip advanced earlier in this loop may have removed, freed or stopped this one, so its
    // state is checked again.
    if (!n || n->retired()) continue;
    if (Clip* c = n->asClip(); c->playing()) c->advanceFrame();
  }
}

void Stage::decodeLater(std::string bytes, SizeRange size, std::function<void(std::optional<Picture>)> done,
                        Point place) {
  const auto claimed = headerSize(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const bool admitted = claimed && size.admits(claimed->first, claimed->second);
  const auto pixels = [this](float units) { return units > 0 ? std::max(1, int(std::ceil(units * displayScale_))) : 0; };
  decodes_.push_back(
      {admitted ? drawings_.decodeBytes(std::move(bytes), size, pixels(place.x), pixels(place.y)) : 0, std::move(done)});
}

void Stage::deliverDecodes() {
  // In the order asked; one not decoded yet holds back none behind it.
  for (std::size_t i = 0; i < decodes_.size();) {
    std::optional<Picture> pic;
    if (decodes_[i].ticket && !drawings_.takeDecoded(decodes_[i].ticket, pic)) {
      ++i;
      continue;
    }
    // The entry is taken out before the callback runs, because the callback may ask for another
    // picture and so change decodes_. The index stays put, as the next entry has moved into its
    // place.
    auto done = std::move(decodes_[i].done);
    decodes_.erase(decodes_.begin() + std::ptrdiff_t(i));
    if (done) done(std::move(pic));
  }
}

void Stage::addModal(Node& node) {
  std::erase_if(modals_, [](const NodeRef& r) { return !r; });
  if (std::find(modals_.begin(), modals_.end(), &node) == modals_.end()) modals_.emplace_back(&node);
}

Node* Stage::modal() const {
  Node* top = nullptr;
  std::vector<std::size_t> topPath;
  for (const NodeRef& ref : modals_) {
    Node* n = ref.get();
    if (!n || n->retired() || !shownUnder(*n, *root_)) continue;
    std::vector<std::size_t> path = paintPath(*n);
    if (!top || path > topPath) top = n, topPath = std::move(path);
  }
  return top;
}

Node* Stage::hitTest(Point p) {
  if (Node* dialog = modal()) {
    Node* hit = findTarget(*dialog, p, dialog->worldTransform());
    return hit ? hit : dialog;
  }
  Node* hit = findTarget(*root_, p, Transform{});
  return hit ? hit : root_.get();
}

void Stage::dispatch(PointerType type, Node* target, Point p) {
  Busy busy(busy_);
  PointerEvent ev{type, target, nullptr, p.x, p.y};
  // An event inside a dialog ends at the dialog; one for what lies under it (the roll-out of
  // what the pointer was over when the dialog came) goes its usual way.
  Node* dialog = modal();
  if (dialog && dialog != target && !dialog->isAncestorOf(target)) dialog = nullptr;
  // The path is fixed before any handler runs; handlers may change the tree.
  std::vector<NodeRef> path;
  for (Node* n = target; n; n = n == dialog ? nullptr : n->parent()) path.emplace_back(n);
  for (auto& ref : path) {
    Node* n = ref.get();
    if (!n || (n->retired() && n != target)) continue;
    n->deliver(ev);
    if (ev.propagationStopped) break;
  }
}

void Stage::updateHover(Node* target, Point p) {
  Node* old = hover_.get();
  if (old == target) return;
  // Set before the handlers run, so that input arriving from one of them compares against the new
  // target. The root gets neither Out nor Over.
  hover_ = target;
  if (old && !old->retired() && old != root_.get()) dispatch(PointerType::Out, old, p);
  if (target && target != root_.get()) dispatch(PointerType::Over, target, p);
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  Node* target = hitTest(p);
  updateHover(target, p);
  pressed_ = target;
  dispatch(PointerType::Down, target, p);
  collect();
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  Node* target = hitTest(p);
  Node* pressed = pressed_.get();
  // Cleared before dispatching, so a press is used up by one release. A click needs press and
  // release on the same node, and that node not retired by its Up handler.
  pressed_ = {};
  dispatch(PointerType::Up, target, p);
  if (pressed == target && !target->retired()) dispatch(PointerType::Click, target, p);
  collect();
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  if (Node* d = drag_.get(); d && !modal()) {
    const Point local = d->parent() ? d->parent()->stageToLocal(p) : p;
    d->x = local.x, d->y = local.y;
  }
  moving_ = true;
  Node* target = hitTest(p);
  moving_ = false;
  updateHover(target, p);
  dispatch(PointerType::Move, target, p);
  collect();
}

void Stage::startDrag(Node& node) {
  drag_ = &node;
  // The pointer starts at -1, -1; until it has been seen, the node stays where it is.
  if (pointer_.x >= 0) {
    const Point local = node.parent() ? node.parent()->stageToLocal(pointer_) : pointer_;
    node.x = local.x, node.y = local.y;
  }
}

// One listener per key name: a second is refused with false and the first stays in place.
bool Stage::listenKey(const std::string& key, KeyHandler handler) {
  for (auto& k : keys_)
    if (k->key == key) return false;
  keys_.push_back(std::make_shared<KeyListener>(KeyListener{key, std::move(handler)}));
  return true;
}

bool Stage::listenKeyFirst(const std::string& key, KeyHandler handler) {
  for (auto& k : keys_)
    if (k->key == key) return false;
  keys_.insert(keys_.begin(), std::make_shared<KeyListener>(KeyListener{key, std::move(handler)}));
  return true;
}

void Stage::unlistenKey(const std::string& key) {
  std::erase_if(keys_, [&](auto& k) {
    if (k->key != key) return false;
    // keyDown() walks a copy of the list, so erasing alone would not stop a listener removed by an
    // earlier handler during the same key press.
    k->active = false;
    return true;
  });
}

bool Stage::keyDown(KeyCode code, int rawCode) {
  KeyEvent ev{code, rawCode};
  {
    Busy busy(busy_);
    const auto snapshot = keys_;
    for (auto& k : snapshot) {
      if (!k->active) continue;
      k->handler(ev);
      if (ev.stopped) break;
    }
  }
  collect();
  return ev.defaultPrevented;
}

}  // namespace velmora::stage
