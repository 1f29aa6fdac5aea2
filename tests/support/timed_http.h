#pragma once
// Wraps a client and times the game loop around it: how long each poll() takes, and how long
// passes from one poll to the next (a frame, with whatever the game did in it).
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/http.h"

namespace velmora::testsupport {

class TimedHttp final : public platform::HttpClient {
 public:
  using Clock = std::chrono::steady_clock;
  explicit TimedHttp(std::unique_ptr<platform::HttpClient> inner) : inner_(std::move(inner)) {}

  RequestId get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                platform::HttpCallbacks callbacks) override {
    return inner_->get(url, timeoutMs, maxBytes, std::move(callbacks));
  }
  void cancel(RequestId id) override { inner_->cancel(id); }
  std::size_t pending() const override { return inner_->pending(); }
  void poll() override {
    const Clock::time_point start = Clock::now();
    if (lastStart_) longestGap_ = std::max(longestGap_, start - *lastStart_);
    lastStart_ = start;
    inner_->poll();
    longestPoll_ = std::max(longestPoll_, Clock::now() - start);
    ++polls_;
  }

  double longestPollMs() const { return std::chrono::duration<double, std::milli>(longestPoll_).count(); }
  double longestGapMs() const { return std::chrono::duration<double, std::milli>(longestGap_).count(); }
  long polls() const { return polls_; }

 private:
  std::unique_ptr<platform::HttpClient> inner_;
  std::optional<Clock::time_point> lastStart_;
  Clock::duration longestPoll_{}, longestGap_{};
  long polls_ = 0;
};

}  // namespace velmora::testsupport
