#pragma once
// Analytics double: keeps the trackers and the newest views so a test can ask what was sent,
// and counts every view by name since the last clear, however long the run.
#include <map>
#include <string>
#include <vector>

#include "platform/recent_log.h"
#include "platform/services.h"

namespace velmora::platform {

class RecordingAnalytics final : public Analytics {
 public:
  void createTracker(const std::string& trackingId) override { trackers_.push(trackingId); }
  void sendView(const std::string& name) override {
    views_.push(name);
    ++counts_[name];
  }

  std::vector<std::string> trackers() const { return trackers_.entries(); }
  std::vector<std::string> views() const { return views_.entries(); }  // the newest, in the order sent
  long count(const std::string& viewName) const {
    const auto it = counts_.find(viewName);
    return it == counts_.end() ? 0 : it->second;
  }
  std::size_t totalViews() const { return views_.total(); }
  void clear() {
    trackers_.clear();
    views_.clear();
    counts_.clear();
  }

 private:
  RecentLog<std::string> trackers_;
  RecentLog<std::string> views_;
  std::map<std::string, long> counts_;
};

}  // namespace velmora::platform
