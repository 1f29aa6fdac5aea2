/*
 * Starts transfers in the browser, queues what it reports and gives it to the callbacks in poll().
 * get() files a Transfer under a new id; event() finds the client by its tag and adds to its
 * queue; poll() matches each queued event to its Transfer. Events for an unknown tag or id are
 * dropped, which is how late arrivals after a cancel or a destroyed client end.
 */
#include "platform/web/web_http_client.h"

#include <cstdlib>
#include <utility>

#include "platform/web_address.h"

extern "C" {
void velmora_web_http_start(int client, double id, const char* url, int timeoutMs, double maxBytes);
void velmora_web_http_cancel(int client, double id);
}

namespace velmora::platform {
namespace {
// The browser calls in with a client's tag, never a pointer: a client that is gone is simply
// not found.
std::map<int, WebHttpClient*>& clients() {
  static std::map<int, WebHttpClient*> live;
  return live;
}
int nextTag = 1;
}  // namespace

struct WebHttpClient::Transfer {
  RequestId id = 0;
  HttpCallbacks callbacks;
  std::string body;
  bool started = false;
};

WebHttpClient::WebHttpClient() : tag_(nextTag++) { clients()[tag_] = this; }

WebHttpClient::~WebHttpClient() {
  for (const auto& entry : transfers_)
    if (entry.second->started) velmora_web_http_cancel(tag_, double(entry.first));
  clients().erase(tag_);
}

HttpClient::RequestId WebHttpClient::get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                                         HttpCallbacks callbacks) {
  auto transfer = std::make_shared<Transfer>();
  transfer->id = nextId_++;
  transfer->callbacks = std::move(callbacks);
  transfers_.emplace(transfer->id, transfer);
  // Refused here, heard of at the next poll().
  if (!isWebAddress(url)) {
    // Kind 2 takes the error path in poll(). As started stays false, neither cancel() nor the
    // destructor calls the browser for this id.
    events_.push_back({transfer->id, 2, "not an http address"});
  } else {
    transfer->started = true;
    // The id crosses as a double, which holds whole numbers exactly up to 2 to the power 53.
    velmora_web_http_start(tag_, double(transfer->id), url.c_str(), timeoutMs < 1 ? 1 : timeoutMs, double(maxBytes));
  }
  return transfer->id;
}

void WebHttpClient::cancel(RequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (it->second->started) velmora_web_http_cancel(tag_, double(id));
  transfers_.erase(it);
}

void WebHttpClient::event(int client, RequestId id, int kind, std::string bytes) {
  const auto it = clients().find(client);
  if (it == clients().end()) return;
  it->second->events_.push_back({id, kind, std::move(bytes)});
}

void WebHttpClient::poll() {
  // Callbacks may start or cancel requests: work on what had arrived before they ran.
  std::vector<Event> arrived = std::exchange(events_, {});
  for (Event& e : arrived) {
    const auto it = transfers_.find(e.id);
    if (it == transfers_.end()) continue;  // cancelled
    // This second owner keeps the Transfer, and the callback being run, alive if that callback
    // cancels its own id.
    const std::shared_ptr<Transfer> transfer = it->second;
    if (e.kind == 0) {
      transfer->body += e.bytes;
      if (transfer->callbacks.onChunk) transfer->callbacks.onChunk(e.bytes);
      continue;
    }
    // Erased before the last callback, so pending() no longer counts this transfer when the
    // callback asks.
    transfers_.erase(it);
    if (e.kind == 1) {
      if (transfer->callbacks.onDone) transfer->callbacks.onDone(transfer->body);
    } else if (transfer->callbacks.onError) {
      transfer->callbacks.onError(e.bytes);
    }
  }
}

std::size_t WebHttpClient::pending() const { return transfers_.size(); }

}  // namespace velmora::platform

extern "C" void velmora_web_http_event(int client, double id, int kind, char* bytes, int length) {
  // Takes ownership of the buffer, which must come from malloc: the bytes are copied, then freed
  // even if no client matches. Null gives an empty string.
  std::string copy(bytes ? bytes : "", bytes ? std::size_t(length) : 0);
  std::free(bytes);
  velmora::platform::WebHttpClient::event(client, velmora::platform::HttpClient::RequestId(id), kind, std::move(copy));
}
