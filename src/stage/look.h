#pragma once
// One look of a picture: its pixels tinted by a colour matrix, resampled to the size it
// has on the display and flipped as it is shown, so that the renderer copies it pixel for
// pixel. Made on the game thread or on the renderer's worker; nothing here touches SDL.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "stage/color_matrix.h"
#include "stage/picture.h"

namespace velmora::stage {

struct LookForm {
  int width = 0, height = 0;  // in display pixels
  bool flipX = false, flipY = false;
};

struct LookPixels {
  // Empty when the look is one flat colour, drawn as a filled rectangle.
  std::optional<Picture> pixels;
  Rgba flat;
  bool opaque = false;  // every pixel fully covers what is under it
  bool bgra = false;    // its bytes are B, G, R, A (a window's own order), not R, G, B, A
  // Or, for a LookKeeper that shares: the look is this picture's own pixels as they are (one
  // at the size shown, untinted, unflipped, with alpha of its own), copied from, not copied;
  // the picture keeps its pixels while any copy of this pointer lasts.
  PicturePtr shared;
};

// Puts the look's bytes in B, G, R, A order, unless they are already.
void toBgra(LookPixels& look);

// Tints, resamples (area average when shrinking, bilinear when growing, on premultiplied
// colour so that edges do not darken) and flips.
LookPixels makeLook(const Picture& source, const ColorMatrix& matrix, LookForm form);

// Resamples straight-alpha RGBA pixels to another size.
Picture resample(const Picture& source, int width, int height);

// Whether every pixel is the same colour (then `colour` holds it), and whether all are opaque.
struct PictureTraits {
  bool uniform = false;
  bool opaque = false;
  Rgba colour;
};
PictureTraits traitsOf(const Picture& picture);

// Makes looks, keeping the last few pictures it resampled (or drew from the vector) for a
// tint: a tint that changes from frame to frame (a photo reveal) then only tints, and a
// picture that gave its pixels up is neither read nor drawn again for it. One thread uses it.
class LookKeeper {
 public:
  // The look of `source`; `pixels` gives its pixels (read again when it has let them go) and
  // is asked only when they are needed. Empty (no pixels, not flat) when they cannot be had.
  // With `fromVector`, a look larger than a drawing's raster is drawn from its vector.
  LookPixels make(const PicturePtr& source, const std::function<PicturePtr()>& pixels, const ColorMatrix& matrix,
                  LookForm form, bool fromVector = true);
  void clear() { kept_.clear(); }
  // Hands a picture that needs no change over as its own look (LookPixels::shared).
  void setSharing(bool share) { share_ = share; }

 private:
  PicturePtr kept(const PicturePtr& source, LookForm form);
  void keep(const PicturePtr& source, LookForm form, PicturePtr pixels);

  struct Kept {
    std::weak_ptr<const Picture> source;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    PicturePtr pixels;
  };
  std::vector<Kept> kept_;
  bool share_ = false;
};

}  // namespace velmora::stage
