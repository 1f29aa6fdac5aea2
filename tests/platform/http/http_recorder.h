#pragma once
// What a request's callbacks saw, and a way to drive a client until something has happened.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http.h"

namespace velmora::platform {

struct Recorder {
  std::vector<std::string> chunks;
  std::optional<std::string> body;
  std::optional<std::string> error;
  int finishes = 0;  // onDone plus onError calls: exactly one when the request ended

  HttpCallbacks callbacks() {
    return {[this](std::string_view chunk) { chunks.emplace_back(chunk); },
            [this](const std::string& all) {
              body = all;
              ++finishes;
            },
            [this](const std::string& why) {
              error = why;
              ++finishes;
            }};
  }
  bool finished() const { return finishes > 0; }
  bool untouched() const { return chunks.empty() && finishes == 0; }
  std::string joinedChunks() const {
    std::string all;
    for (const auto& chunk : chunks) all += chunk;
    return all;
  }
};

// Polls like the game loop does (a frame apart) until `done` or the time limit; true if done.
inline bool pollUntil(HttpClient& http, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    http.poll();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace velmora::platform
