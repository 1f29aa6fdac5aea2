#pragma once
#include "stage/node.h"
#include "stage/picture.h"

namespace velmora::stage {

// Shows a picture with its top-left corner at (offsetX, offsetY). Its shape for the pointer
// is the picture's alpha.
class PictureNode final : public Node {
 public:
  static constexpr std::uint8_t kHitAlpha = 16;

  PictureNode(Stage& stage, std::string name, PicturePtr picture, float offsetX = 0, float offsetY = 0)
      : Node(stage, std::move(name), Kind::Picture), picture_(std::move(picture)), ox_(offsetX), oy_(offsetY) {}

  const PicturePtr& picture() const { return picture_; }
  void setPicture(PicturePtr p) { picture_ = std::move(p); }
  float offsetX() const { return ox_; }
  float offsetY() const { return oy_; }

  Rect contentBounds() const override {
    if (!picture_) return {};
    const float u = picture_->unitsPerPixel();
    return {ox_, oy_, picture_->width() * u, picture_->height() * u};
  }
  bool hitsLocal(Point p) const override {
    if (!picture_) return false;
    const float u = picture_->unitsPerPixel();
    const float px = (p.x - ox_) / u, py = (p.y - oy_) / u;
    if (px < 0 || py < 0) return false;
    return picture_->at(int(px), int(py)).a >= kHitAlpha;
  }

 private:
  PicturePtr picture_;
  float ox_, oy_;
};

}  // namespace velmora::stage
