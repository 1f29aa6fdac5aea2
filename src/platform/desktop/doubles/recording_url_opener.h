#pragma once
// Address opener double: keeps every address the game asked to open, in order.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/services.h"

namespace velmora::platform {

class RecordingUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }

  const std::vector<std::string>& opened() const { return opened_; }
  long count(const std::string& url) const {
    return std::count(opened_.begin(), opened_.end(), url);
  }
  void clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace velmora::platform
