#pragma once
// Rating prompt double: counts how often the prompt was shown and keeps its last texts.
#include <string>
#include <vector>

#include "platform/recent_log.h"
#include "platform/services.h"

namespace velmora::platform {

class RecordingRatingPrompt final : public RatingPrompt {
 public:
  struct Creation {
    std::string appId, title, message;
  };
  void create(const std::string& appId, const std::string& title, const std::string& message) override {
    creations_.push({appId, title, message});
  }
  // The times the service was made in this run, the newest kept (a clear does not forget them).
  std::vector<Creation> creations() const { return creations_.entries(); }
  std::size_t totalCreations() const { return creations_.total(); }

  void show(const std::string& title, const std::string& message) override {
    ++timesShown_;
    lastTitle_ = title;
    lastMessage_ = message;
  }

  int timesShown() const { return timesShown_; }
  const std::string& lastTitle() const { return lastTitle_; }
  const std::string& lastMessage() const { return lastMessage_; }
  void clear() {
    timesShown_ = 0;
    lastTitle_.clear();
    lastMessage_.clear();
  }

 private:
  RecentLog<Creation> creations_{64};
  int timesShown_ = 0;
  std::string lastTitle_;
  std::string lastMessage_;
};

}  // namespace velmora::platform
