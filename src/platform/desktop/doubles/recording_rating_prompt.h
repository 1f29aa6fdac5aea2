#pragma once
// Rating prompt double: counts how often the prompt was shown and keeps its last texts.
#include <string>
#include <vector>

#include "platform/services.h"

namespace velmora::platform {

class RecordingRatingPrompt final : public RatingPrompt {
 public:
  struct Creation {
    std::string appId, title, message;
  };
  void create(const std::string& appId, const std::string& title, const std::string& message) override {
    creations_.push_back({appId, title, message});
  }
  // Every time the service was made in this run (a clear does not forget them).
  const std::vector<Creation>& creations() const { return creations_; }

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
  std::vector<Creation> creations_;
  int timesShown_ = 0;
  std::string lastTitle_;
  std::string lastMessage_;
};

}  // namespace velmora::platform
