// Pictures fetched from the publisher (promo pictures, the more-games sheet) take the game's
// one path: the bytes go to the stage to be decoded and come back on the game thread as a
// picture or as nothing. Whatever the bytes, that must not crash, and a picture that comes
// back must be one the game can show, hit-test and cut tiles from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "stage/clip_library.h"
#include "stage/drawings.h"
#include "stage/picture_node.h"
#include "stage/registry.h"
#include "stage/stage.h"

namespace {
using namespace velmora::stage;

void check(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ClipLibrary library;
  static const Registry registry;
  static const DrawingSet drawings;
  static Stage stage(library, registry, drawings);

  std::optional<Picture> got;
  bool delivered = false;
  // As the promo pictures come: anything up to the side a remote picture may have.
  constexpr int kRemoteSide = 2048;
  stage.decodeLater(std::string(reinterpret_cast<const char*>(data), size), SizeRange::upTo(kRemoteSide, kRemoteSide),
                    [&](std::optional<Picture> pic) {
                      delivered = true;
                      got = std::move(pic);
                    });
  // Decoded on the worker, handed over on the next step of the clock (a decode slower than
  // the fuzzer's time-out is a hang, and fails as one).
  stage.finishDecodes();
  for (int step = 0; !delivered && step < 100; ++step) stage.advance(1);
  check(delivered);
  if (!got) return 0;
  check(got->width() > 0 && got->height() > 0 && got->width() <= kMaxPictureSide && got->height() <= kMaxPictureSide);
  check(got->pixelBytes() == std::size_t(got->width()) * std::size_t(got->height()) * 4);

  auto pic = std::make_shared<const Picture>(std::move(*got));
  // Shown on the stage and touched, as a promo picture is.
  Node& node = stage.root().addChild(std::make_unique<PictureNode>(stage, "promoPicture", pic));
  (void)stage.hitTest({1, 1});
  (void)stage.hitTest({float(pic->width()) / 2, float(pic->height()) / 2});
  stage.root().removeChild(&node);
  stage.collect();
  // A tile cut out of it, as the exit sheet cuts its four from the sheet.
  Picture tile(200, 200);
  tile.writeRect({0, 0, 200, 200}, pic->readRect({pic->width() / 2, pic->height() / 2, 200, 200}));
  (void)pic->shapeOf(PictureNode::kHitAlpha);
  return 0;
}
