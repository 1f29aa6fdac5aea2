#pragma once
// The game's sound service on SDL2_mixer: Ogg Vorbis files from one folder, each play on its
// own mixer channel, each play named by a handle that is never reused.
//
// A sound is decoded once, when it is first loaded, into PCM that stays in memory: plays,
// start offsets and loops then work on exact samples. The decoder gives back exactly the
// samples that were encoded (the Ogg stream's last granule position cuts off the codec's
// padding), so the music's end still meets its start without a gap.
//
// Decoding the music takes tens of milliseconds, so a loaded sound is decoded on a thread of
// the service's own: the game's first frame does not wait for it. A play of a sound still
// being decoded starts the moment it is ready (its handle is alive meanwhile, and can be
// stopped or have its volume set); a play of a sound never loaded decodes it there and then.
//
// Its methods are called from the game thread. It does not use Mix_ChannelFinished: that
// callback runs on the audio thread and carries no pointer back to us, so it would need a
// global. Instead, since only this class starts sounds, a handle is alive exactly while its
// channel still holds it and SDL_mixer says the channel is playing (or while its play waits
// for the decoder). A channel that ended, or was given to a newer sound, leaves the old
// handle dead, so it can never reach the new sound.
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sound.h"

namespace velmora::platform {

class MixerSound final : public SoundService {
 public:
  static constexpr int kChannels = 32;

  // `folder` holds <name>.ogg for every sound. With `openDevice`, opens the default audio
  // device, first initialising SDL's audio subsystem (SDL_InitSubSystem(SDL_INIT_AUDIO);
  // SDL counts these, so it is fine if the app has done it already) and the mixer's Ogg
  // decoder. If the device cannot be opened, the mixer cannot decode Ogg, or `openDevice`
  // is false, the service is silent: load() still checks that
  // the file is there, play() returns 0 and everything else does nothing. A missing
  // folder, or a sound that is missing or cannot be decoded, is logged once and plays as
  // nothing; the game goes on without it.
  // Destroy it before SDL_Quit(). One MixerSound per process: the mixer's channels are
  // shared by everything in it.
  MixerSound(std::string folder, bool openDevice);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  bool audible() const { return audible_; }

  // Checks that the file is there and has it decoded in the background.
  bool load(const std::string& name) override;
  // Loads the sound first if needed. Returns 0 when nothing plays: silent service, missing
  // file, startMs past the end, or all channels busy (a new sound never cuts off another);
  // for a sound still being decoded those are known only when it starts, and its handle then
  // dies. repeats below 1 count as 1. With startMs and repeats > 1, every pass after the first
  // carries on from the start, so a looped tune resumes where it left off.
  Handle play(const std::string& name, int startMs, int repeats) override;
  void setVolume(Handle handle, float volume) override;
  void stop(Handle handle) override;
  void stopAll() override;
  // SDL_mixer 2.6.2 has no master volume, so each channel gets own volume * global.
  void setGlobalVolume(float volume) override;
  bool isPlaying(Handle handle) const override;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

  // What one mixer channel is playing for us.
  struct Slot {
    Handle handle = 0;
    float volume = 1.0f;
    std::vector<std::uint8_t> rotated;  // PCM owned for a looped play started part-way
    ChunkPtr partial;                   // a chunk over part of a loaded one, or over `rotated`
    void release();                     // frees the chunk before the bytes it points into
  };

  // A play that waits for its sound to be decoded.
  struct Waiting {
    Handle handle = 0;
    std::string name;
    int startMs = 0, repeats = 1;
    float volume = 1.0f;
  };

  void openDevice();
  std::string pathOf(const std::string& name) const;
  Mix_Chunk* decode(const std::string& name);  // the mutex is not held
  Mix_Chunk* chunkFor(const std::string& name);
  // Starts a decoded sound on a free channel under the given handle; false when it cannot.
  bool start(Mix_Chunk* whole, const std::string& name, int startMs, int repeats, Handle handle, float volume);
  int channelOf(Handle handle) const;  // -1 when the handle is dead
  int freeChannel() const;
  void applyVolume(int channel);
  void decodeLoaded();  // the decoder thread

  std::string folder_;
  bool audible_ = false;
  bool audioSubsystem_ = false;  // we hold one SDL audio init and must quit it
  int rate_ = 0;
  int frameBytes_ = 0;
  float globalVolume_ = 1.0f;
  Handle nextHandle_ = 1;
  std::unordered_map<std::string, ChunkPtr> chunks_;
  std::unordered_set<std::string> silentLoads_;
  bool folderMissing_ = false;                  // no sounds at all, said once
  std::unordered_set<std::string> unloadable_;  // missing or damaged, each said once
  std::vector<Slot> slots_;

  // Everything above and the mixer's channels, between the game thread and the decoder.
  mutable std::mutex m_;
  std::mutex decoding_;  // one decode at a time, on either thread
  std::condition_variable wake_;
  std::deque<std::string> toDecode_;        // loaded sounds not decoded yet, in order
  std::unordered_set<std::string> pending_;  // ...and the one being decoded
  std::vector<Waiting> waiting_;
  bool stop_ = false;
  std::thread decoder_;
};

}  // namespace velmora::platform
