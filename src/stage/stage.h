#pragma once
// The stage: the root of the display tree, the virtual clock, the frame timeline, pointer
// and key dispatch, dragging and the system pointer. One thread runs all of it.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/animator.h"
#include "stage/clip.h"
#include "stage/clip_library.h"
#include "stage/drawings.h"
#include "stage/node.h"
#include "stage/registry.h"

namespace velmora::stage {

class TextRasterizer;
class SnapshotMaker;

class Stage {
 public:
  static constexpr float kWidth = 800, kHeight = 600;
  static constexpr int kPosesPerSecond = 30;

  Stage(const ClipLibrary& library, const Registry& registry, const DrawingSet& drawings,
        TextRasterizer* text = nullptr);
  ~Stage();

  Node& root() { return *root_; }
  const Node& root() const { return *root_; }
  Animator& animator() { return animator_; }
  const ClipLibrary& library() const { return library_; }
  const Registry& registry() const { return registry_; }
  const DrawingSet& drawings() const { return drawings_; }
  TextRasterizer* text() const { return text_; }

  // A new clip of a class (null for an unknown class); it starts when added to a holder.
  std::unique_ptr<Clip> makeClip(const std::string& className, const std::string& name);

  // Time.
  double nowMs() const { return now_; }
  void advance(double ms) { advanceTo(now_ + std::max(0.0, ms)); }
  // Runs the clock up to an exact time (no drift from adding up steps).
  void advanceTo(double targetMs);
  std::uint64_t frames() const { return frames_; }

  // Pointer input in stage coordinates.
  void pointerDown(Point p);
  void pointerUp(Point p);
  void pointerMove(Point p);
  Point pointer() const { return pointer_; }
  // The clip that a press at p would report (the stage root when nothing is there).
  Node* hitTest(Point p);

  // Keys, heard by listeners in the order they were added. Returns whether one prevented
  // the key's default action.
  bool listenKey(const std::string& key, KeyHandler handler);
  // The same, heard before every listener added so far (an overlay that takes all keys).
  bool listenKeyFirst(const std::string& key, KeyHandler handler);
  void unlistenKey(const std::string& key);
  bool keyDown(KeyCode code, int rawCode = 0);

  // A node dragged with its registration point locked to the pointer.
  void startDrag(Node& node);
  void stopDrag() { drag_ = {}; }
  Node* dragged() const { return drag_.get(); }
  void setSystemPointerVisible(bool v) { systemPointer_ = v; }
  // The game's own choice, except that a dialog always shows the system pointer.
  bool systemPointerVisible() const { return systemPointer_ || modal() != nullptr; }

  // Dialogs. While one of these nodes shows (visible, on the stage, its holders visible), the
  // topmost of them takes every pointer event: the target is looked for inside it (the dialog
  // itself where nothing of it is hit) and the event goes no higher than the dialog, so no
  // press, move or roll-over reaches what lies under it. The dragged node stays where it was
  // until the last dialog goes. A node stays a dialog for its life.
  void addModal(Node& node);
  Node* modal() const;

  // Whether the stage is drawn in a window, frame after frame. Then no frame may wait for a
  // decoder: the next screen's drawings are decoded ahead, and a pointer that only moves does
  // not wait for one (a drawing not decoded yet is hit where its place is, and decoded on the
  // worker). A headless run draws only for its screenshots, so it decodes each drawing when
  // it is needed and holds one screen's at a time, and hovers exactly. Off by default.
  void setWindowed(bool on) { windowed_ = on; }
  bool windowed() const { return windowed_; }
  bool hoverWithoutDecoding() const { return windowed_ && moving_; }
  // The plain colour a window shows an opaque drawing in until it is decoded (the game's
  // backgrounds are light).
  void setStandInColour(Rgba c) { standIn_ = c; }
  Rgba standInColour() const { return standIn_; }

  // Picture bytes from outside, decoded on the drawings' worker and handed over on a step
  // of the clock once ready: the game never waits for one. Bytes whose header claims a size
  // outside `size` are refused without a pixel decoded; a refused or undecodable picture is
  // handed over as nullopt (on the next step). A picture that will be shown fitted into a
  // `place` (in stage units) is kept no larger than that at the display's scale, its size in
  // units unchanged: a 2048 x 2048 picture for a 200 x 160 place is 160 x 160 units' worth.
  void decodeLater(std::string bytes, SizeRange size, std::function<void(std::optional<Picture>)> done,
                   Point place = {0, 0});
  // Display pixels to a stage unit (the larger of the two axes' stretch; 1 until told). The
  // drawings decoded from now on are rasterised for it.
  void setDisplayScale(float pixelsPerUnit) {
    displayScale_ = std::max(pixelsPerUnit, 0.01f);
    drawings_.setDisplayScale(displayScale_);
  }
  float displayScale() const { return displayScale_; }
  // Pictures from outside not yet handed over.
  std::size_t decodesWaiting() const { return decodes_.size(); }
  // Waits for the worker to decode every picture asked so far; they are handed over on the
  // next step (tests and scripted runs, so that a picture arrives on the same step each run).
  void finishDecodes() const { drawings_.finishDecodes(); }

  // Pictures of nodes (what a child saves or prints) made on a worker: each is handed over
  // once made, on a later step of the clock or when the loop asks (deliver()).
  SnapshotMaker& snapshots() { return *snapshots_; }

  // Removed nodes wait here until nothing can be using them.
  void retire(std::unique_ptr<Node> node);
  void collect();

  // What the runtime holds right now: a long run that grows one of these leaks.
  struct Census {
    std::size_t nodes = 0;         // alive, on the stage or not (retired ones included)
    std::size_t listeners = 0;     // pointer handlers on those nodes
    std::size_t keyListeners = 0;
    std::size_t timers = 0, tweens = 0, transitionHomes = 0;
    std::size_t retired = 0;       // removed nodes not freed yet
    std::size_t decodes = 0;       // picture decodes waiting for the next step
  };
  Census census() const;
  // Inside a step of the clock or a pointer dispatch: game code is running.
  bool busy() const { return busy_ > 0; }

 private:
  void dispatch(PointerType type, Node* target, Point p);
  void updateHover(Node* target, Point p);
  void tickClips();
  void deliverDecodes();
  double frameTime(std::uint64_t frame) const { return double(frame) * 1000.0 / kPosesPerSecond; }
  friend class Node;  // keeps the census of nodes and their handlers

  const ClipLibrary& library_;
  const Registry& registry_;
  const DrawingSet& drawings_;
  TextRasterizer* text_;
  double now_ = 0;
  std::uint64_t frames_ = 0;
  // Before root_: nodes count themselves out while the stage goes.
  std::size_t liveNodes_ = 0, liveListeners_ = 0;
  Animator animator_;
  std::unique_ptr<Node> root_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  int busy_ = 0;  // depth of dispatches and steps in progress
  Point pointer_{-1, -1};
  NodeRef hover_, pressed_, drag_;
  std::vector<NodeRef> modals_;
  bool systemPointer_ = true;
  bool windowed_ = false, moving_ = false;
  float displayScale_ = 1;
  Rgba standIn_{255, 255, 255, 255};
  struct KeyListener {
    std::string key;
    KeyHandler handler;
    bool active = true;
  };
  std::vector<std::shared_ptr<KeyListener>> keys_;
  struct Decode {
    std::uint64_t ticket;  // 0: refused from its header, nothing to wait for
    std::function<void(std::optional<Picture>)> done;
  };
  std::vector<Decode> decodes_;
  // Its worker reads no node; it is stopped first when the stage goes.
  std::unique_ptr<SnapshotMaker> snapshots_;
};

}  // namespace velmora::stage
