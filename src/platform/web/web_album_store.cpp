/*
 * Turns each album call into a numbered request to the page and pairs the answer with it by that
 * number. A call files its callback in waiting_; event() finds the store by its tag and only
 * appends to answers_; poll() later matches the two and runs the callback. A keep has no callback,
 * so its answer merely clears its entry.
 */
#include "platform/web/web_album_store.h"

#include <cstdlib>
#include <optional>
#include <utility>

extern "C" {
void velmora_web_album_ask(int store, double request, int what, double key, const std::uint8_t* bytes, int length);
}

namespace velmora::platform {
namespace {
// The browser answers with a store's tag, never a pointer: a store that is gone is not found.
std::map<int, WebAlbumStore*>& stores() {
  static std::map<int, WebAlbumStore*> live;
  return live;
}
int nextTag = 1;

// "12", the id of look number 12; nullopt for anything the storage never gave.
std::optional<double> keyOf(const AlbumLook& look) {
  // At most fifteen digits stay below 2^53, so the double holds the number exactly and the
  // comparison with the version is exact.
  if (look.id.empty() || look.id.size() > 15 || look.id.find_first_not_of("0123456789") != std::string::npos ||
      look.id.front() == '0')
    return std::nullopt;
  const double key = std::strtod(look.id.c_str(), nullptr);
  if (double(look.version) != key) return std::nullopt;
  return key;
}
}  // namespace

WebAlbumStore::WebAlbumStore() : tag_(nextTag++) { stores()[tag_] = this; }

WebAlbumStore::~WebAlbumStore() { stores().erase(tag_); }

double WebAlbumStore::ask(Kind kind, double key, const std::uint8_t* bytes, std::size_t length) {
  const double request = next_++;
  velmora_web_album_ask(tag_, request, int(kind), key, bytes, int(length));
  return request;
}

void WebAlbumStore::list(Listed done) { waiting_[ask(List, 0)] = {List, std::move(done), {}, {}}; }

// Queues a failed answer under the next number, say 7, and returns 7 for the caller to file its
// callback under, so a refused look is also answered from poll(), not inside read() or remove().
double WebAlbumStore::refuse() {
  answers_.push_back({next_, false, {}});
  return next_++;
}

void WebAlbumStore::read(const AlbumLook& look, AlbumStore::Read done) {
  const std::optional<double> key = keyOf(look);
  waiting_[key ? ask(Read, *key) : refuse()] = {Read, {}, std::move(done), {}};
}

void WebAlbumStore::remove(const AlbumLook& look, Removed done) {
  const std::optional<double> key = keyOf(look);
  waiting_[key ? ask(Remove, *key) : refuse()] = {Remove, {}, {}, std::move(done)};
}

void WebAlbumStore::keep(const std::vector<std::uint8_t>& picture) {
  if (!picture.empty()) waiting_[ask(Keep, 0, picture.data(), picture.size())] = {Keep, {}, {}, {}};
}

void WebAlbumStore::dropReads() {
  // The browser reads them all the same; their answers are not wanted.
  std::erase_if(waiting_, [](const auto& w) { return w.second.kind == Read; });
}

void WebAlbumStore::event(int store, double request, bool ok, std::string bytes) {
  const auto it = stores().find(store);
  if (it != stores().end()) it->second->answers_.push_back({request, ok, std::move(bytes)});
}

void WebAlbumStore::poll() {
  // An answer's callback may ask again: work on what had arrived before it ran.
  std::vector<Answer> arrived = std::exchange(answers_, {});
  for (Answer& a : arrived) {
    const auto it = waiting_.find(a.request);
    if (it == waiting_.end()) continue;  // dropped
    Waiting w = std::move(it->second);
    // The entry goes before its callback runs, because the callback may itself add to waiting_ or
    // erase from it.
    waiting_.erase(it);
    if (w.kind == List && w.listed) {
      std::vector<AlbumLook> looks;
      // With "3,12" the comma at 1 gives "3"; the next search finds none, is clamped to the size 4
      // and gives "12", and at becomes 5, which ends the loop. A failed answer skips the loop and
      // lists nothing.
      for (std::size_t at = 0; a.ok && at < a.bytes.size();) {
        const std::size_t comma = std::min(a.bytes.find(',', at), a.bytes.size());
        AlbumLook look{a.bytes.substr(at, comma - at), 0};
        look.version = std::uint64_t(std::strtod(look.id.c_str(), nullptr));
        if (keyOf(look)) looks.push_back(std::move(look));
        at = comma + 1;
      }
      w.listed(std::move(looks));
    } else if (w.kind == Read && w.read) {
      w.read(a.ok ? std::optional<std::string>(std::move(a.bytes)) : std::nullopt);
    } else if (w.kind == Remove && w.removed) {
      w.removed(a.ok);
    }
  }
}

}  // namespace velmora::platform

// Takes over the bytes, which must come from malloc; null counts as empty whatever the length.
extern "C" void velmora_web_album_event(int store, double request, int ok, char* bytes, int length) {
  std::string copy(bytes ? bytes : "", bytes ? std::size_t(length) : 0);
  std::free(bytes);
  velmora::platform::WebAlbumStore::event(store, request, ok != 0, std::move(copy));
}
