/*
 * Reads a whole Ogg Vorbis file into interleaved samples through libvorbisfile, returning nothing
 * rather than a partial sound.
 */
#include "ogg_file.h"

#include <vorbis/vorbisfile.h>

namespace velmora::test {

std::optional<DecodedSound> decodeOgg(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
  DecodedSound sound;
  const vorbis_info* info = ov_info(&file, -1);
  sound.rate = static_cast<int>(info->rate);
  sound.channels = info->channels;
  const ogg_int64_t announced = ov_pcm_total(&file, -1);
  // One rate and channel count must hold for the whole file, so chained streams are refused; a
  // negative total means an error.
  bool ok = ov_streams(&file) == 1 && announced >= 0;
  while (ok) {
    float** pcm = nullptr;
    int section = 0;
    const long got = ov_read_float(&file, &pcm, 4096, &section);
    if (got == 0) break;
    if (got < 0) ok = false;  // a hole or a corrupt packet
    for (long f = 0; ok && f < got; ++f) {
      for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][f]);
    }
  }
  // Reached on decoding failures too, so the file is always closed.
  ov_clear(&file);
  if (!ok || static_cast<ogg_int64_t>(sound.frames()) != announced) return std::nullopt;
  return sound;
}

}  // namespace velmora::test
