#pragma once
// Answers a service knows at once (a test double's, a browser's) are still told the way a
// real one's are: in the next poll, on the game's thread, never inside the call that asked.
#include <deque>
#include <functional>
#include <utility>

namespace velmora::platform {

template <typename Outcome>
class NextPoll {
 public:
  using Done = std::function<void(const Outcome&)>;
  void tell(Outcome outcome, Done done) { pending_.emplace_back(std::move(outcome), std::move(done)); }
  void poll() {
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& [outcome, done] : ready)
      if (done) done(outcome);
  }

 private:
  std::deque<std::pair<Outcome, Done>> pending_;
};

}  // namespace velmora::platform
