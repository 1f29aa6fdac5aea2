/*
 * Converts times to byte offsets in PCM and byte counts back to times, and reorders a sound's
 * bytes for a loop begun part-way.
 */
#include "platform/sound/pcm_offset.h"

#include <algorithm>

namespace velmora::platform {

std::size_t frameAlignedOffset(int startMs, int rate, int frameBytes) {
  if (startMs <= 0 || rate <= 0 || frameBytes <= 0) return 0;
  // The division drops part frames: 1 ms at 44100 is 44 frames, or 176 bytes at 4 bytes each.
  const auto frames = static_cast<std::uint64_t>(startMs) * static_cast<std::uint64_t>(rate) / 1000;
  return static_cast<std::size_t>(frames * static_cast<std::uint64_t>(frameBytes));
}

int pcmLengthMs(std::size_t bytes, int rate, int frameBytes) {
  if (rate <= 0 || frameBytes <= 0) return 0;
  const std::uint64_t frames = bytes / static_cast<std::size_t>(frameBytes);
  return static_cast<int>(frames * 1000 / static_cast<std::uint64_t>(rate));
}

std::vector<std::uint8_t> rotatedFrom(const std::uint8_t* pcm, std::size_t length, std::size_t offset) {
  std::vector<std::uint8_t> out(pcm, pcm + length);
  // The modulo folds offsets past the end back into range.
  if (length > 0) std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(offset % length), out.end());
  return out;
}

}  // namespace velmora::platform
