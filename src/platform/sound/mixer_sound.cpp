#include "platform/sound/mixer_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/sound/pcm_offset.h"

namespace velmora::platform {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceChunkFrames = 1024;  // about 23 ms: taps feel immediate

}  // namespace

void MixerSound::Slot::release() {
  partial.reset();
  rotated.clear();
  rotated.shrink_to_fit();
  handle = 0;
  volume = 1.0f;
}

MixerSound::MixerSound(std::string folder, bool openDeviceNow) : folder_(std::move(folder)) {
  // A game without its sounds is still a game a child can play: it goes on in silence and
  // says why, once.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec)) {
    folderMissing_ = true;
    SDL_Log("sound: no sounds folder %s; the game plays without sound", folder_.c_str());
  }
  if (openDeviceNow) openDevice();
}

void MixerSound::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("sound: no audio (%s); the game stays silent", SDL_GetError());
    return;
  }
  audioSubsystem_ = true;
  // The sounds are Ogg Vorbis; SDL_mixer would load its decoder on the first file anyway,
  // but asking here tells us up front when this build of it cannot decode them.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    SDL_Log("sound: SDL_mixer cannot decode Ogg Vorbis (%s); the game stays silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
    return;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceChunkFrames) != 0) {
    SDL_Log("sound: cannot open the audio device (%s); the game stays silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
    return;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  rate_ = rate;
  frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  Mix_AllocateChannels(kChannels);
  slots_.resize(kChannels);
  audible_ = true;
}

MixerSound::~MixerSound() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (decoder_.joinable()) decoder_.join();
  if (!audible_) return;
  Mix_HaltChannel(-1);
  for (Slot& slot : slots_) slot.release();  // partial chunks point into loaded ones
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerSound::pathOf(const std::string& name) const { return folder_ + "/" + name + ".ogg"; }

bool MixerSound::load(const std::string& name) {
  std::lock_guard lock(m_);
  if (folderMissing_ || unloadable_.count(name) != 0) return false;
  if (!audible_) {
    if (silentLoads_.count(name) != 0) return true;
    if (!std::ifstream(pathOf(name), std::ios::binary)) {
      unloadable_.insert(name);
      SDL_Log("sound: %s is missing; the game plays without it", pathOf(name).c_str());
      return false;
    }
    silentLoads_.insert(name);
    return true;
  }
  if (chunks_.count(name) != 0 || pending_.count(name) != 0) return true;
  if (!std::ifstream(pathOf(name), std::ios::binary)) {
    unloadable_.insert(name);
    SDL_Log("sound: %s is missing; the game plays without it", pathOf(name).c_str());
    return false;
  }
  pending_.insert(name);
  toDecode_.push_back(name);
  if (!decoder_.joinable()) decoder_ = std::thread([this] {
    decodeLoaded();
    SDL_TLSCleanup();  // SDL frees its error text itself only for threads it made
  });
  wake_.notify_one();
  return true;
}

Mix_Chunk* MixerSound::decode(const std::string& name) {
  std::lock_guard lock(decoding_);
  // Despite its name this loads any format the mixer knows, and decodes the whole sound
  // into PCM at the device's rate now, so a play never waits for the decoder.
  Mix_Chunk* chunk = Mix_LoadWAV(pathOf(name).c_str());
  if (chunk == nullptr)
    SDL_Log("sound: cannot load %s (%s); the game plays without it", pathOf(name).c_str(), Mix_GetError());
  return chunk;
}

void MixerSound::decodeLoaded() {
  std::unique_lock lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !toDecode_.empty(); });
    if (stop_) return;
    const std::string name = std::move(toDecode_.front());
    toDecode_.pop_front();
    lock.unlock();
    Mix_Chunk* chunk = decode(name);
    lock.lock();
    pending_.erase(name);
    if (chunk)
      chunks_.emplace(name, ChunkPtr(chunk));
    else
      unloadable_.insert(name);
    // The plays that waited for it start now, in the order they were asked for.
    std::vector<Waiting> ready;
    std::erase_if(waiting_, [&](Waiting& w) {
      if (w.name != name) return false;
      ready.push_back(std::move(w));
      return true;
    });
    for (const Waiting& w : ready)
      if (chunk) start(chunk, w.name, w.startMs, w.repeats, w.handle, w.volume);
  }
}

Mix_Chunk* MixerSound::chunkFor(const std::string& name) {
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second.get();
  // A sound that could not be loaded is not read again at every play, nor reported again.
  if (folderMissing_ || unloadable_.count(name) != 0) return nullptr;
  Mix_Chunk* chunk = decode(name);
  if (chunk == nullptr) {
    unloadable_.insert(name);
    return nullptr;
  }
  chunks_.emplace(name, ChunkPtr(chunk));
  return chunk;
}

int MixerSound::channelOf(Handle handle) const {
  if (handle == 0) return -1;
  for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) {
    if (slots_[static_cast<std::size_t>(channel)].handle == handle) {
      return Mix_Playing(channel) != 0 ? channel : -1;
    }
  }
  return -1;
}

int MixerSound::freeChannel() const {
  for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
  }
  return -1;
}

void MixerSound::applyVolume(int channel) {
  const float own = slots_[static_cast<std::size_t>(channel)].volume;
  Mix_Volume(channel, static_cast<int>(std::lround(own * globalVolume_ * MIX_MAX_VOLUME)));
}

MixerSound::Handle MixerSound::play(const std::string& name, int startMs, int repeats) {
  std::lock_guard lock(m_);
  if (!audible_) return 0;
  if (pending_.count(name) != 0) {
    waiting_.push_back({nextHandle_, name, startMs, repeats, 1.0f});
    return nextHandle_++;
  }
  Mix_Chunk* whole = chunkFor(name);
  if (whole == nullptr || !start(whole, name, startMs, repeats, nextHandle_, 1.0f)) return 0;
  return nextHandle_++;
}

bool MixerSound::start(Mix_Chunk* whole, const std::string& name, int startMs, int repeats, Handle handle,
                       float volume) {
  const int channel = freeChannel();
  if (channel < 0) return false;
  repeats = std::max(repeats, 1);

  Slot& slot = slots_[static_cast<std::size_t>(channel)];
  slot.release();  // whoever had this channel before is dead from here on
  Mix_Chunk* chunk = whole;
  int ticks = -1;  // no time limit
  if (startMs > 0) {
    const std::size_t offset = frameAlignedOffset(startMs, rate_, frameBytes_);
    if (offset >= whole->alen) return false;
    if (repeats == 1) {
      // Just the rest of the sound: a chunk header over the loaded bytes, nothing copied.
      slot.partial.reset(Mix_QuickLoad_RAW(whole->abuf + offset, static_cast<Uint32>(whole->alen - offset)));
    } else {
      // Loop a copy that starts at the offset and wraps round, and stop it when the
      // requested passes are done, so it ends where the whole sound would.
      slot.rotated = rotatedFrom(whole->abuf, whole->alen, offset);
      slot.partial.reset(Mix_QuickLoad_RAW(slot.rotated.data(), static_cast<Uint32>(slot.rotated.size())));
      ticks = repeats * pcmLengthMs(whole->alen, rate_, frameBytes_) - startMs;
    }
    if (!slot.partial) {
      slot.release();
      return false;
    }
    chunk = slot.partial.get();
  }

  slot.volume = std::clamp(volume, 0.0f, 1.0f);
  applyVolume(channel);  // before it starts, so the first buffer is at the right level
  if (Mix_PlayChannelTimed(channel, chunk, repeats - 1, ticks) < 0) {
    SDL_Log("sound: cannot play %s (%s)", name.c_str(), Mix_GetError());
    slot.release();
    return false;
  }
  slot.handle = handle;
  return true;
}

void MixerSound::setVolume(Handle handle, float volume) {
  std::lock_guard lock(m_);
  for (Waiting& w : waiting_)
    if (w.handle == handle) w.volume = volume;
  const int channel = channelOf(handle);
  if (channel < 0) return;
  slots_[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
  applyVolume(channel);
}

void MixerSound::stop(Handle handle) {
  std::lock_guard lock(m_);
  std::erase_if(waiting_, [&](const Waiting& w) { return w.handle == handle; });
  const int channel = channelOf(handle);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  slots_[static_cast<std::size_t>(channel)].release();
}

void MixerSound::stopAll() {
  std::lock_guard lock(m_);
  waiting_.clear();
  if (!audible_) return;
  Mix_HaltChannel(-1);
  for (Slot& slot : slots_) slot.release();
}

void MixerSound::setGlobalVolume(float volume) {
  std::lock_guard lock(m_);
  globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!audible_) return;
  for (int channel = 0; channel < static_cast<int>(slots_.size()); ++channel) applyVolume(channel);
}

bool MixerSound::isPlaying(Handle handle) const {
  std::lock_guard lock(m_);
  if (handle != 0 && std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.handle == handle; }))
    return true;
  return channelOf(handle) >= 0;
}

}  // namespace velmora::platform
