#pragma once
// HTTP GET behind a small interface. The game loop calls poll() once a frame; callbacks run
// from inside poll(), on the game thread. Nothing here ever blocks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

struct HttpCallbacks {
  std::function<void(std::string_view chunk)> onChunk;  // each piece as it arrives (optional)
  // The whole body, status 2xx, handed over to keep (it is the client's no longer).
  std::function<void(std::string body)> onDone;
  std::function<void(const std::string& why)> onError;  // time-out, refused, status, cap, scheme
};

inline constexpr std::size_t kTextCapBytes = 1u << 20;     // settings texts, XML
inline constexpr std::size_t kPictureCapBytes = 8u << 20;  // pictures

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  virtual ~HttpClient() = default;
  // Starts a GET. Only web addresses (isWebAddress) are fetched; anything else fails
  // (onError from the next poll, never from inside get()). A body over maxBytes is an error.
  virtual RequestId get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                        HttpCallbacks callbacks) = 0;
  // Drops a request; its callbacks never run.
  virtual void cancel(RequestId id) = 0;
  // Moves every transfer on without waiting and runs the callbacks of finished ones.
  virtual void poll() = 0;
  // Number of requests not yet finished.
  virtual std::size_t pending() const = 0;
};

}  // namespace velmora::platform
