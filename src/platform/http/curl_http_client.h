#pragma once
// HTTP GETs over libcurl's multi interface, moved on by poll() from the game loop. Needs a live
// CurlGlobal. Use it from the game thread only; callbacks may call get() and cancel() but not poll().
#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/http.h"

namespace velmora::platform {

class CurlHttpClient final : public HttpClient {
 public:
  // A compressed body (gzip or deflate) is inflated by poll() in slices, this many bytes
  // of output in one poll for all transfers together, so that no poll holds a frame
  // however far a small body inflates; the cap applies to the inflated body.
  static constexpr std::size_t kInflateBytesPerPoll = 256u << 10;

  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                HttpCallbacks callbacks) override;
  void cancel(RequestId id) override;
  void poll() override;
  std::size_t pending() const override;

 private:
  struct Transfer;
  static std::size_t onBytes(char* data, std::size_t size, std::size_t count, void* transfer);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* transfer);
  // Inflates at most `budget` bytes of the transfer's compressed body; returns how many.
  std::size_t inflateSome(Transfer& transfer, std::size_t budget);
  void inflateAll();
  CURL* start(const std::string& url, int timeoutMs, Transfer& transfer);
  void finish(CURL* easy, CURLcode result);
  void report(Transfer& transfer);
  void detach(Transfer& transfer);

  CURLM* multi_;
  RequestId nextId_ = 1;
  // Shared so a transfer outlives its map entry while its callbacks run (they may cancel it).
  std::map<RequestId, std::shared_ptr<Transfer>> transfers_;
};

}  // namespace velmora::platform
