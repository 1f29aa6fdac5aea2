#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>
#include <fstream>

namespace velmora::soundgen {
namespace {

// Any fixed number will do: a file holds one stream, and a random one would make every
// build's bytes differ.
constexpr int kSerial = 0x56656c6d;
constexpr std::size_t kFramesPerWrite = 4096;

// The encoder's state, torn down in reverse order whatever way writeOgg leaves.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool analysing = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (analysing) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void put(std::ofstream& file, const ogg_page& page) {
  file.write(reinterpret_cast<const char*>(page.header), page.header_len);
  file.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Hands every finished packet to the stream and writes every page that fills.
void drain(Encoder& enc, std::ofstream& file) {
  while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
    vorbis_analysis(&enc.block, nullptr);
    vorbis_bitrate_addblock(&enc.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
      ogg_stream_packetin(&enc.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&enc.stream, &page) != 0) put(file, page);
    }
  }
}

}  // namespace

bool writeOgg(const std::string& path, const Sound& sound, float quality) {
  if (sound.channels < 1 || sound.rate <= 0) return false;
  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, sound.channels, sound.rate, quality) != 0) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;

  vorbis_analysis_init(&enc.dsp, &enc.info);
  vorbis_block_init(&enc.dsp, &enc.block);
  ogg_stream_init(&enc.stream, kSerial);
  enc.analysing = true;

  // The three header packets; the first must sit alone on the first page.
  ogg_packet id;
  ogg_packet comments;
  ogg_packet codebooks;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &id);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page) != 0) put(file, page);

  const auto channels = static_cast<std::size_t>(sound.channels);
  const std::size_t frames = sound.samples.size() / channels;
  for (std::size_t first = 0; first < frames; first += kFramesPerWrite) {
    const std::size_t count = std::min(kFramesPerWrite, frames - first);
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
    for (std::size_t f = 0; f < count; ++f) {
      for (std::size_t c = 0; c < channels; ++c) {
        buffer[c][f] = static_cast<float>(std::clamp(sound.samples[(first + f) * channels + c], -1.0, 1.0));
      }
    }
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
    drain(enc, file);
  }
  vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream: the last packet carries the true length
  drain(enc, file);
  while (ogg_stream_flush(&enc.stream, &page) != 0) put(file, page);
  return static_cast<bool>(file);
}

}  // namespace velmora::soundgen
