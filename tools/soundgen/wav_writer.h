#pragma once
// Writes a sound as a 16-bit PCM WAV file, the format the mixer loads on every platform.
#include <string>

#include "buffer.h"

namespace velmora::soundgen {

// False if the file could not be written. Samples outside [-1, 1] are clamped.
bool writeWav(const std::string& path, const Sound& sound);

}  // namespace velmora::soundgen
