#pragma once
// Analytics double: keeps every tracker and view so a test can ask what was sent.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/services.h"

namespace velmora::platform {

class RecordingAnalytics final : public Analytics {
 public:
  void createTracker(const std::string& trackingId) override { trackers_.push_back(trackingId); }
  void sendView(const std::string& name) override { views_.push_back(name); }

  const std::vector<std::string>& trackers() const { return trackers_; }
  const std::vector<std::string>& views() const { return views_; }  // in the order sent
  long count(const std::string& viewName) const {
    return std::count(views_.begin(), views_.end(), viewName);
  }
  void clear() {
    trackers_.clear();
    views_.clear();
  }

 private:
  std::vector<std::string> trackers_;
  std::vector<std::string> views_;
};

}  // namespace velmora::platform
