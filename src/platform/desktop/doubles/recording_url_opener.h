#pragma once
// Address opener double: keeps the newest addresses the game asked to open, in order, and
// counts every one by address since the last clear.
#include <map>
#include <string>
#include <vector>

#include "platform/recent_log.h"
#include "platform/services.h"

namespace velmora::platform {

class RecordingUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& url) override {
    opened_.push(url);
    ++counts_[url];
  }

  std::vector<std::string> opened() const { return opened_.entries(); }
  long count(const std::string& url) const {
    const auto it = counts_.find(url);
    return it == counts_.end() ? 0 : it->second;
  }
  std::size_t totalOpened() const { return opened_.total(); }
  void clear() {
    opened_.clear();
    counts_.clear();
  }

 private:
  RecentLog<std::string> opened_;
  std::map<std::string, long> counts_;
};

}  // namespace velmora::platform
