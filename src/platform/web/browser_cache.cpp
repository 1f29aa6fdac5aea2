#include "platform/web/browser_cache.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

// The page's side (velmora_web.js), run on the page's thread: each frees what it is handed.
extern "C" {
void velmora_web_cache_load(velmora::platform::BrowserCache* cache, int ticket, char* name);
void velmora_web_cache_save(char* name, char* bytes, int length, int limitBytes);
}

namespace velmora::platform {
namespace {

// A load waits this long for the page's answer before it counts as nothing kept.
constexpr auto kMostWait = std::chrono::seconds(2);

char* copyOf(const std::string& s) {
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  if (out) std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

}  // namespace

std::optional<std::string> BrowserCache::load(const std::string& name) {
  if (!plainCacheName(name) || emscripten_is_main_browser_thread()) return std::nullopt;
  int ticket = 0;
  {
    std::lock_guard lock(m_);
    ticket = next_++;
    waiting_[ticket];
  }
  char* asked = copyOf(name);
  if (!asked) return std::nullopt;
  velmora_web_cache_load(this, ticket, asked);  // on the page's thread, which answers later
  std::unique_lock lock(m_);
  answered_.wait_for(lock, kMostWait, [&] { return waiting_[ticket].answered; });
  std::optional<std::string> out = std::move(waiting_[ticket].bytes);
  waiting_.erase(ticket);
  return out;
}

void BrowserCache::answer(int ticket, std::optional<std::string> bytes) {
  {
    std::lock_guard lock(m_);
    auto it = waiting_.find(ticket);
    if (it == waiting_.end()) return;
    it->second.answered = true;
    it->second.bytes = std::move(bytes);
  }
  answered_.notify_all();
}

void BrowserCache::save(const std::string& name, const std::string& bytes) {
  if (!plainCacheName(name) || bytes.empty() || bytes.size() > std::size_t(kLimitBytes)) return;
  char* asked = copyOf(name);
  char* copy = static_cast<char*>(std::malloc(bytes.size()));
  if (!asked || !copy) {
    std::free(asked), std::free(copy);
    return;
  }
  std::memcpy(copy, bytes.data(), bytes.size());
  velmora_web_cache_save(asked, copy, int(bytes.size()), kLimitBytes);
}

}  // namespace velmora::platform

// The page's answer to a load: the bytes kept (its own copy, freed here), or none (length -1).
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_cache_answer(velmora::platform::BrowserCache* cache, int ticket,
                                                              char* bytes, int length) {
  std::optional<std::string> got;
  if (length >= 0) got = std::string(bytes ? bytes : "", bytes ? std::size_t(length) : 0);
  std::free(bytes);
  if (cache) cache->answer(ticket, std::move(got));
}
