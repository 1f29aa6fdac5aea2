#pragma once

namespace velmora::app {

// A scenario's clock goes on in frames of this length (a window replaying one does too).
inline constexpr double kScenarioStepMs = 1000.0 / 30.0;

}  // namespace velmora::app
