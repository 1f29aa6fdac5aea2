#pragma once
#include <functional>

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
  // A picture decoded when it is first drawn or touched; its size is known before that.
  PictureNode(Stage& stage, std::string name, std::function<PicturePtr()> load, Rect known)
      : Node(stage, std::move(name), Kind::Picture), load_(std::move(load)), ox_(known.x), oy_(known.y), known_(known) {}

  const PicturePtr& picture() const {
    if (!picture_ && load_) {
      picture_ = load_();
      load_ = nullptr;
    }
    return picture_;
  }
  void setPicture(PicturePtr p) { picture_ = std::move(p), load_ = nullptr; }
  float offsetX() const { return ox_; }
  float offsetY() const { return oy_; }

  Rect contentBounds() const override {
    if (!picture_ && load_) return known_;
    if (!picture_) return {};
    const float u = picture_->unitsPerPixel();
    return {ox_, oy_, picture_->width() * u, picture_->height() * u};
  }
  bool hitsLocal(Point p) const override {
    if (!known_.empty() && !known_.contains(p)) return false;  // no need to decode for a miss
    const PicturePtr& pic = picture();
    if (!pic) return false;
    const float u = pic->unitsPerPixel();
    const float px = (p.x - ox_) / u, py = (p.y - oy_) / u;
    if (px < 0 || py < 0) return false;
    return pic->at(int(px), int(py)).a >= kHitAlpha;
  }

 private:
  mutable PicturePtr picture_;
  mutable std::function<PicturePtr()> load_;
  float ox_, oy_;
  Rect known_;
};

}  // namespace velmora::stage
