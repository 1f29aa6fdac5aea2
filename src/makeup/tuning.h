#pragma once
// Places and timings of the makeup studio.
namespace velmora::makeup::tuning {

// The model fills the studio's left half with her face.
inline constexpr float kModelScale = 0.85f, kModelX = 250, kModelY = 835;
// The pick-up panels close as the start hint does.
inline constexpr double kPanelCloseMs = 800;

}  // namespace velmora::makeup::tuning
