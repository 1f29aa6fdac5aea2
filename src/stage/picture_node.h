#pragma once
#include <string>

#include "stage/node.h"
#include "stage/picture.h"

namespace velmora::stage {

class DrawingSet;

// Shows a picture with its top-left corner at (offsetX, offsetY). Its shape for the pointer
// is the picture's alpha.
class PictureNode final : public Node {
 public:
  static constexpr std::uint8_t kHitAlpha = 16;

  PictureNode(Stage& stage, std::string name, PicturePtr picture, float offsetX = 0, float offsetY = 0)
      : Node(stage, std::move(name), Kind::Picture), picture_(std::move(picture)), ox_(offsetX), oy_(offsetY) {}
  // A drawing decoded when it is first drawn or touched; its place and size are known before.
  PictureNode(Stage& stage, std::string name, const DrawingSet& drawings, std::string drawing, Rect known)
      : Node(stage, std::move(name), Kind::Picture), drawings_(&drawings), drawing_(std::move(drawing)),
        ox_(known.x), oy_(known.y), known_(known) {}

  // The picture, decoded now if need be.
  const PicturePtr& picture() const;
  // The picture if it is decoded or can be had at once (decoded ahead); otherwise null, and
  // the drawing is decoded soon on the drawings' worker. A window draws with this, so that
  // no frame waits for a decoder.
  PicturePtr readyPicture() const;
  // The picture as far as it is decoded now; nothing is decoded by asking.
  const PicturePtr& loadedPicture() const { return picture_; }
  // Not decoded yet, and known to cover its place whole when it is (a backdrop, a cover).
  bool opaqueUntilDecoded() const;
  void setPicture(PicturePtr p) { picture_ = std::move(p), drawings_ = nullptr; }
  float offsetX() const { return ox_; }
  float offsetY() const { return oy_; }

  Rect contentBounds() const override;
  bool hitsLocal(Point p) const override;

 private:
  mutable PicturePtr picture_;
  mutable const DrawingSet* drawings_ = nullptr;  // where a drawing not decoded yet comes from
  std::string drawing_;
  float ox_, oy_;
  Rect known_;
};

}  // namespace velmora::stage
