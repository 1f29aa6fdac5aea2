#pragma once
// HTTP GETs over the browser's fetch. The browser moves the transfers on by itself; what
// arrives is queued and handed to the callbacks from poll(), between frames, on the game
// thread. The same time-outs and caps as the desktop client: the time-out covers the whole
// transfer, and a body that grows past its cap is stopped.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"

namespace velmora::platform {

class WebHttpClient final : public HttpClient {
 public:
  WebHttpClient();
  ~WebHttpClient() override;
  WebHttpClient(const WebHttpClient&) = delete;
  WebHttpClient& operator=(const WebHttpClient&) = delete;

  RequestId get(const std::string& url, int timeoutMs, std::size_t maxBytes, HttpCallbacks callbacks) override;
  void cancel(RequestId id) override;
  void poll() override;
  std::size_t pending() const override;

  // From the browser's side: a piece of a body (kind 0), the end (1) or a failure whose reason
  // is the bytes (2). Only queued here.
  static void event(int client, RequestId id, int kind, std::string bytes);

 private:
  struct Transfer;
  struct Event {
    RequestId id;
    int kind;
    std::string bytes;
  };
  int tag_;
  RequestId nextId_ = 1;
  std::map<RequestId, std::shared_ptr<Transfer>> transfers_;
  std::vector<Event> events_;
};

}  // namespace velmora::platform
