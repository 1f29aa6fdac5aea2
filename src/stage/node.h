#pragma once
// The display tree. A node has a place (x, y, scale), alpha, visibility, a filter list of
// colour matrices, pointer flags and listeners. Children are owned; a removed child is handed
// to the stage and freed only when no dispatch or pose action can still be using it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/color_matrix.h"
#include "stage/events.h"
#include "stage/geometry.h"

namespace velmora::stage {

class Stage;
class Clip;

class Node {
 public:
  enum class Kind { Container, Clip, Picture, Text, HitArea };

  Node(Stage& stage, std::string name, Kind kind = Kind::Container);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Place and look, in the holder's coordinates.
  float x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
  bool visible = true;
  // Whether handlers may still act on this clip (the game's own flag; dispatch ignores it).
  bool clickable = false;
  // Pointer flags: a node that is not mouseEnabled is never a target itself; a node whose
  // children do not take events reports itself for a press anywhere on it.
  bool mouseEnabled = true;
  bool mouseChildren = true;
  std::vector<ColorMatrix> filters;
  // A transition's exposure (the photo reveal), applied on top of the filters.
  std::optional<ColorMatrix> exposure;

  Kind kind() const { return kind_; }
  bool isLeaf() const { return kind_ == Kind::Picture || kind_ == Kind::Text || kind_ == Kind::HitArea; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Stage& stage() const { return *stage_; }
  Node* parent() const { return parent_; }
  Clip* asClip();

  // Children, bottom first.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node& addChild(std::unique_ptr<Node> child);
  Node& addChildAt(std::unique_ptr<Node> child, std::size_t index);
  // Takes the child out of the tree; it stays alive until the stage's next safe point.
  void removeChild(Node* child);
  void removeAllChildren();
  std::unique_ptr<Node> detachChild(Node* child);  // hands ownership back to the caller
  Node* childByName(std::string_view name) const;  // direct children only
  // Depth-first search below this node for an instance name.
  Node* find(std::string_view name) const;
  // A dot-separated chain of names, each searched depth-first below the previous one.
  Node* findPath(std::string_view path) const;
  bool onStage() const;
  bool isAncestorOf(const Node* other) const;
  // A node that was removed from its holder (or destroyed with it) and awaits freeing.
  bool retired() const { return retired_; }

  // Coordinates.
  Transform worldTransform() const;  // local to stage
  Point localToStage(Point p) const { return worldTransform().apply(p); }
  Point stageToLocal(Point p) const { return worldTransform().invert(p); }
  // Bounding box in stage coordinates of this node's content and visible descendants.
  Rect stageBounds() const;
  // Bounding box of this node's content and visible descendants in its own coordinates.
  Rect localBounds() const;

  // What a leaf draws and covers, in its own coordinates.
  virtual Rect contentBounds() const { return {}; }
  virtual bool hitsLocal(Point) const { return false; }

  // Listeners. The same (event, key) on a node is registered once; the key names the handler.
  bool listen(PointerType type, const std::string& key, PointerHandler handler);
  void unlisten(PointerType type, const std::string& key);
  bool hasListener(PointerType type, const std::string& key) const;
  std::vector<std::string> listenerKeys(PointerType type) const;
  // Runs this node's listeners for the event (a copy of the list: handlers may change it).
  void deliver(PointerEvent& event);

  // A weak reference that turns empty when the node is freed.
  std::weak_ptr<Node*> ref() const { return life_; }

 protected:
  friend class Stage;
  void markRetired();

 private:
  struct Listener {
    PointerType type;
    std::string key;
    PointerHandler handler;
    bool active = true;
  };
  Stage* stage_;
  std::string name_;
  Kind kind_;
  Node* parent_ = nullptr;
  bool retired_ = false;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::shared_ptr<Node*> life_;
};

// A weak handle to a node for anything that outlives a dispatch (tweens, hover, drag).
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(const Node* n) : life_(n ? n->ref() : std::weak_ptr<Node*>{}) {}
  Node* get() const {
    auto p = life_.lock();
    return p ? *p : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Node* n) const { return get() == n; }

 private:
  std::weak_ptr<Node*> life_;
};

// An invisible rectangle that takes pointer events (a button's hit area).
class HitArea final : public Node {
 public:
  HitArea(Stage& stage, std::string name, Rect area)
      : Node(stage, std::move(name), Kind::HitArea), area_(area) {}
  Rect contentBounds() const override { return area_; }
  bool hitsLocal(Point p) const override { return area_.contains(p); }

 private:
  Rect area_;
};

}  // namespace velmora::stage
