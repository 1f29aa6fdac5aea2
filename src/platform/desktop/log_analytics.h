#pragma once
// Desktop analytics: one readable line per event on a log stream, nothing kept on disk.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace velmora::platform {

// One analytics event as the game reports it; kind is "tracker" or "view".
struct AnalyticsEvent {
  std::string_view kind;
  std::string_view value;
};

class LogAnalytics final : public Analytics {
 public:
  // Where a collector client plugs in later: it is handed every event after it is logged.
  // Empty by default, so the desktop build sends nothing anywhere.
  using Forwarder = std::function<void(const AnalyticsEvent&)>;

  explicit LogAnalytics(std::ostream& log, Forwarder forward = {});

  void createTracker(const std::string& trackingId) override;
  void sendView(const std::string& name) override;

 private:
  void record(const AnalyticsEvent& event);

  std::ostream& log_;
  Forwarder forward_;
};

}  // namespace velmora::platform
