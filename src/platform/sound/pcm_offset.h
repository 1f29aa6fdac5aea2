#pragma once
// Byte arithmetic for starting a loaded sound part-way through. Pure functions, so the
// fiddly parts of MixerSound can be tested without an audio device.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::platform {

// Where startMs falls in PCM of `rate` frames a second and `frameBytes` bytes a frame,
// rounded down to a whole frame so the channels and sample bytes stay in step.
std::size_t frameAlignedOffset(int startMs, int rate, int frameBytes);

// How long `bytes` of PCM play, in whole milliseconds.
int pcmLengthMs(std::size_t bytes, int rate, int frameBytes);

// One pass of a looping sound begun at `offset`: the bytes from there to the end, then the
// bytes from the start up to there. Looping this plays on exactly as the whole sound would.
std::vector<std::uint8_t> rotatedFrom(const std::uint8_t* pcm, std::size_t length, std::size_t offset);

}  // namespace velmora::platform
