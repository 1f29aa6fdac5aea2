#include "stage/picture_node.h"

#include "stage/drawings.h"
#include "stage/stage.h"

namespace velmora::stage {

const PicturePtr& PictureNode::picture() const {
  if (!picture_ && drawings_) {
    picture_ = drawings_->picture(drawing_);
    drawings_ = nullptr;
  }
  return picture_;
}

PicturePtr PictureNode::readyPicture() const {
  if (picture_ || !drawings_) return picture_;
  if (drawings_->isReady(drawing_)) return picture();
  drawings_->decodeSoon(drawing_);
  return nullptr;
}

bool PictureNode::opaqueUntilDecoded() const { return !picture_ && drawings_ && drawings_->isOpaque(drawing_); }

Rect PictureNode::contentBounds() const {
  if (!picture_ && drawings_) return known_;
  if (!picture_) return {};
  const float u = picture_->unitsPerPixel();
  return {ox_, oy_, picture_->width() * u, picture_->height() * u};
}

bool PictureNode::hitsLocal(Point p) const {
  if (!known_.empty() && !known_.contains(p)) return false;  // no need to decode for a miss
  // A pointer merely passing over a drawing not decoded yet does not wait for it: its place
  // stands for its shape until it is (a press decodes it, to answer right).
  if (!picture_ && drawings_ && stage().hoverWithoutDecoding() && !drawings_->isReady(drawing_)) {
    drawings_->decodeSoon(drawing_);
    return true;
  }
  const PicturePtr& pic = picture();
  if (!pic) return false;
  const float u = pic->unitsPerPixel();
  const float px = (p.x - ox_) / u, py = (p.y - oy_) / u;
  if (px < 0 || py < 0) return false;
  return pic->at(int(px), int(py)).a >= kHitAlpha;
}

}  // namespace velmora::stage
