#pragma once
// One look of a picture: its pixels tinted by a colour matrix, resampled to the size it
// has on the display and flipped as it is shown, so that the renderer copies it pixel for
// pixel. Made on the game thread or on the renderer's worker; nothing here touches SDL.
#include <optional>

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
};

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

}  // namespace velmora::stage
