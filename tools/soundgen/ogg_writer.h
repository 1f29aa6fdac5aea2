#pragma once
// Writes a sound as Ogg Vorbis, the compressed format the game ships its sounds in (SDL_mixer
// decodes it on every platform the game runs on).
#include <string>

#include "buffer.h"

namespace velmora::soundgen {

// Variable bit rate at this Vorbis quality (-0.1 .. 1.0). At 0.5 the music takes about
// 90 kbit/s (330 kB for its 29 s) and comes back with its coding error 33 dB under the
// tune; 0.3 would save 70 kB of it at 29 dB, 0.2 another 25 kB at 27 dB. The whole set of
// sounds is 0.43 MB against the 6 MB it took as WAV, so the music keeps the headroom.
inline constexpr float kVorbisQuality = 0.5f;

// False if the encoder refuses the sound or the file could not be written. Samples outside
// [-1, 1] are clamped. The decoded length is exactly the sound's: the last page's granule
// position tells the decoder where the padding of the final block starts. The same sound
// always gives the same bytes (a fixed stream serial number, no time stamps).
bool writeOgg(const std::string& path, const Sound& sound, float quality = kVorbisQuality);

}  // namespace velmora::soundgen
