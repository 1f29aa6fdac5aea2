/*
 * Holds a display tree in which each holder owns its children, while parent_ is a plain back
 * pointer kept in step by addChildAt and detachChild. Removal detaches a node, marks its whole
 * subtree retired and passes ownership to the stage. Positions and bounds are worked out on demand
 * by walking the tree, so a move needs no refresh. Nodes and listeners are counted on the stage,
 * which must therefore outlive them.
 */
#include "stage/node.h"

#include <algorithm>

#include "stage/clip.h"
#include "stage/stage.h"

namespace velmora::stage {

// life_ is the node's own strong reference to the cell that holds its address; it goes with the
// node, and weak handles from ref() then expire.
Node::Node(Stage& stage, std::string name, Kind kind)
    : stage_(&stage), name_(std::move(name)), kind_(kind), life_(std::make_shared<Node*>(this)) {
  ++stage_->liveNodes_;
}

Node::~Node() {
  --stage_->liveNodes_;
  stage_->liveListeners_ -= listeners_.size();
}

Clip* Node::asClip() { return kind_ == Kind::Clip ? static_cast<Clip*>(this) : nullptr; }

Node& Node::addChild(std::unique_ptr<Node> child) {
  return addChildAt(std::move(child), children_.size());
}

// An index past the end appends: 9 with 3 children inserts at 3. The child must not be null, and
// ref is taken first because the move empties child.
Node& Node::addChildAt(std::unique_ptr<Node> child, std::size_t index) {
  Node& ref = *child;
  child->parent_ = this;
  children_.insert(children_.begin() + std::ptrdiff_t(std::min(index, children_.size())),
                   std::move(child));
  // A clip begins its timeline when it first joins a holder, so its pose actions see it placed.
  if (Clip* c = ref.asClip(); c && !c->started()) c->start();
  return ref;
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

// A node that is not a direct child is ignored. The subtree is marked before the handover, so the
// stage receives nodes that already read as retired.
void Node::removeChild(Node* child) {
  if (auto owned = detachChild(child)) {
    owned->markRetired();
    stage_->retire(std::move(owned));
  }
}

void Node::removeAllChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

void Node::markRetired() {
  retired_ = true;
  for (auto& c : children_) c->markRetired();
}

Node* Node::childByName(std::string_view n) const {
  for (auto& c : children_)
    if (c->name_ == n) return c.get();
  return nullptr;
}

Node* Node::find(std::string_view n) const {
  for (auto& c : children_) {
    if (c->name_ == n) return c.get();
    if (Node* deeper = c->find(n)) return deeper;
  }
  return nullptr;
}

// Follows the first match without backtracking: for "a.b", if the first "a" has no "b" below it
// the result is null, even when another "a" has one.
Node* Node::findPath(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    const auto dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    at = at->find(part);
    if (!at) return nullptr;
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return at == this ? nullptr : const_cast<Node*>(at);
}

bool Node::onStage() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n == &stage_->root();
}

bool Node::isAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

Transform Node::worldTransform() const {
  Transform t = parent_ ? parent_->worldTransform() : Transform{};
  return t.then(x, y, scaleX, scaleY);
}

// A hidden child is skipped with everything below it, but this node's own visible flag is not
// consulted.
Rect Node::localBounds() const {
  Rect r = contentBounds();
  for (auto& c : children_) {
    if (!c->visible) continue;
    const Transform t = Transform{}.then(c->x, c->y, c->scaleX, c->scaleY);
    r = r.united(t.apply(c->localBounds()));
  }
  return r;
}

Rect Node::stageBounds() const { return worldTransform().apply(localBounds()); }

bool Node::listen(PointerType type, const std::string& key, PointerHandler handler) {
  if (hasListener(type, key)) return false;
  listeners_.push_back(std::make_shared<Listener>(Listener{type, key, std::move(handler)}));
  ++stage_->liveListeners_;
  return true;
}

// Clearing active reaches any snapshot that deliver is still walking, since it shares the
// Listener; erasing alone would let the removed handler run once more.
void Node::unlisten(PointerType type, const std::string& key) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if ((*it)->type == type && (*it)->key == key) {
      (*it)->active = false;
      listeners_.erase(it);
      --stage_->liveListeners_;
      return;
    }
  }
}

bool Node::hasListener(PointerType type, const std::string& key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](auto& l) { return l->type == type && l->key == key; });
}

std::vector<std::string> Node::listenerKeys(PointerType type) const {
  std::vector<std::string> out;
  for (auto& l : listeners_)
    if (l->type == type) out.push_back(l->key);
  return out;
}

// A listener added by a handler waits for the next event, as the snapshot lacks it.
void Node::deliver(PointerEvent& event) {
  const auto snapshot = listeners_;
  for (auto& l : snapshot) {
    if (!l->active || l->type != event.type) continue;
    event.currentTarget = this;
    l->handler(event);
  }
}

}  // namespace velmora::stage
