/*
 * Runs an instance of a clip class: it holds the current pose, keeps the children placed on that
 * pose in step with it and carries out the pose's actions. Every change of pose passes through
 * goTo, which sets the playing flag and clamps the number, and enterPose, which syncs the children
 * before the actions run. Actions may change the pose again from inside that call, so these
 * methods are re-entrant. placed_ has one slot for each placement of the class, at the same index,
 * and refers to children that the node's child list owns.
 */
#include "stage/clip.h"

#include <algorithm>

#include "stage/picture_node.h"
#include "stage/stage.h"
#include "stage/text.h"

namespace velmora::stage {
namespace {
// How deep enterPose may nest. Two poses whose actions send the clip to each other would otherwise
// recurse without end.
constexpr int kMaxPoseDepth = 16;

void place(Node& n, const Keyframe& k) {
  n.x = k.x, n.y = k.y, n.scaleX = k.scaleX, n.scaleY = k.scaleY, n.alpha = k.alpha;
}
}  // namespace

Clip::Clip(Stage& stage, const ClipClass& cls, std::string name)
    : Node(stage, std::move(name), Kind::Clip), class_(&cls), placed_(cls.placements.size()) {
  if (cls.eventsAsWhole) mouseChildren = false;
  if (cls.transparent) mouseEnabled = mouseChildren = false;
}

void Clip::start() {
  // goTo sets started_ as well, so a clip given a pose before this call stays there.
  if (started_) return;
  started_ = true;
  goTo(1, true);
}

void Clip::show(int pose) { goTo(pose, false); }
void Clip::play(int pose) { goTo(pose, true); }

bool Clip::showLabel(const std::string& label) {
  // Poses count from 1, so 0 stands for an unknown label.
  const int p = class_->poseOf(label);
  if (p) show(p);
  return p != 0;
}

bool Clip::playLabel(const std::string& label) {
  const int p = class_->poseOf(label);
  if (p) play(p);
  return p != 0;
}

void Clip::advanceFrame() {
  // A class of one pose is not entered again each frame, so its actions do not repeat.
  if (!playing_ || class_->poses <= 1) return;
  goTo(pose_ >= class_->poses ? 1 : pose_ + 1, true);
}

void Clip::goTo(int pose, bool play) {
  started_ = true;
  // Set before the pose is entered, so that a stop among its actions has the last word.
  playing_ = play;
  enterPose(std::clamp(pose, 1, class_->poses));
}

void Clip::enterPose(int pose) {
  if (depth_ >= kMaxPoseDepth) {
    playing_ = false;
    return;
  }
  ++depth_;
  pose_ = pose;
  // Children come first, because the actions may look them up by name.
  syncChildren();
  runActions(pose);
  --depth_;
}

std::unique_ptr<Node> Clip::makePlaced(const Placement& p) {
  Stage& s = stage();
  switch (p.kind) {
    case Placement::Kind::Drawing: {
      // Drawings with a known size wait to be decoded until they are first drawn or touched.
      if (const auto* d = s.drawings().info(p.ref); d && d->w > 0 && d->h > 0 && !s.drawings().isDecoded(p.ref)) {
        return std::make_unique<PictureNode>(s, p.name, s.drawings(), p.ref, Rect{d->x, d->y, d->w, d->h});
      }
      float ox = 0, oy = 0;
      PicturePtr pic = s.drawings().picture(p.ref, &ox, &oy);
      if (!pic) return nullptr;
      return std::make_unique<PictureNode>(s, p.name, std::move(pic), ox, oy);
    }
    case Placement::Kind::Clip: {
      std::unique_ptr<Clip> c = s.makeClip(p.ref, p.name);
      if (c && p.showPose) c->show(p.showPose);  // made at that pose, stopped there
      // Applied after showPose, so a field with a number wins over it.
      if (c && !p.showField.empty())                // the colour that was bought, say
        if (const Registry::Field* f = s.registry().field(p.showField); f && f->number) c->show(f->number());
      return c;
    }
    case Placement::Kind::Text: return std::make_unique<TextNode>(s, p.name, p.text);
    case Placement::Kind::Hit: return std::make_unique<HitArea>(s, p.name, p.hit);
  }
  return nullptr;
}

void Clip::syncChildren() {
  const auto& placements = class_->placements;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    Node* have = placed_[i].get();
    // A child that was retired or moved to another holder is forgotten; if the pose still wants
    // one, a fresh one is made below.
    if (have && (have->retired() || have->parent() != this)) have = nullptr, placed_[i] = {};
    const bool want = p.covers(pose_);
    if (!want) {
      if (have) removeChild(have);
      placed_[i] = {};
      continue;
    }
    if (have) {
      // Without keys the child is left where it is, so a position set by other code survives a
      // change of pose.
      if (!p.keys.empty()) place(*have, p.placeAt(pose_));
      continue;
    }
    std::unique_ptr<Node> child = makePlaced(p);
    if (!child) continue;
    place(*child, p.placeAt(pose_));
    child->visible = p.visible;
    // Stack it above the placed children that come before it.
    std::size_t index = 0;
    // With children A and C present and B placed between them, A is at 0, so B goes in at 1 and C
    // moves up.
    for (std::size_t j = 0; j < i; ++j) {
      Node* below = placed_[j].get();
      if (!below || below->parent() != this) continue;
      for (std::size_t k = 0; k < children().size(); ++k)
        if (children()[k].get() == below) index = std::max(index, k + 1);
    }
    // Recorded before the move below empties `child`.
    placed_[i] = child.get();
    addChildAt(std::move(child), index);
  }
}

void Clip::runActions(int pose) {
  auto it = class_->actions.find(pose);
  if (it == class_->actions.end()) return;
  const Registry& reg = stage().registry();
  using K = PoseAction::Kind;
  for (const PoseAction& a : it->second) {
    // A clip removed by an action, or sent elsewhere, runs nothing more of this pose.
    if (retired() || pose_ != pose) return;
    switch (a.kind) {
      case K::Stop: playing_ = false; break;
      case K::Play:
      case K::Show: {
        const int target = a.label.empty() ? a.pose : class_->poseOf(a.label);
        // The new pose is entered inside this call, and the check at the top of the loop then
        // drops what is left of the old pose's list.
        if (target) goTo(target, a.kind == K::Play);
        break;
      }
      case K::Cue: reg.cue(a.name); break;
      case K::StopChannel: reg.stopChannel(a.name); break;
      case K::Call: reg.call(a.name, this); break;
      case K::Behaviour: reg.behave(a.name, *this); break;
      case K::ChildPose: {
        const Registry::Field* f = reg.field(a.name);
        Node* child = childByName(a.child);
        if (f && f->number && child && child->asClip()) child->asClip()->show(f->number());
        break;
      }
      case K::HolderPose:
        if (Node* holder = parent(); holder && holder->asClip()) {
          if (a.play) holder->asClip()->play(a.pose);
          else holder->asClip()->show(a.pose);
        }
        break;
      case K::Transparent: mouseEnabled = mouseChildren = false; break;
      case K::Whole: mouseChildren = false; break;
    }
  }
}

}  // namespace velmora::stage
