/*
 * Maps linear progress to eased progress; the out curves start fast and slow down, so QuadOut at
 * 0.5 gives 0.75.
 */
#pragma once
namespace velmora::stage {

enum class Ease { Linear, QuadOut, QuintOut };

// Eased progress for t in [0, 1].
inline float ease(Ease e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float u = 1 - t;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadOut: return 1 - u * u;
    case Ease::QuintOut: return 1 - u * u * u * u * u;
  }
  return t;
}

}  // namespace velmora::stage
