/*
 * Both calls wrap the caller's string in an event that only borrows it; record() logs the cleaned
 * text first, then hands the raw event on if a forwarder was given.
 */
#include "platform/desktop/log_analytics.h"

#include <utility>

#include "platform/desktop/log_text.h"

namespace velmora::platform {

LogAnalytics::LogAnalytics(std::ostream& log, Forwarder forward)
    : log_(log), forward_(std::move(forward)) {}

void LogAnalytics::createTracker(const std::string& trackingId) {
  record({"tracker", trackingId});
}

void LogAnalytics::sendView(const std::string& name) { record({"view", name}); }

void LogAnalytics::record(const AnalyticsEvent& event) {
  log_ << "analytics: " << event.kind << ' ' << loggable(event.value) << '\n';
  if (forward_) forward_(event);
}

}  // namespace velmora::platform
