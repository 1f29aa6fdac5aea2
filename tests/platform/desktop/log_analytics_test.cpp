/*
 * Checks that a tracker or view call writes one log line and forwards one event, both in call
 * order, and that a newline in a name turns into a question mark in the log while the forwarded
 * value keeps it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/log_analytics.h"

namespace velmora::platform {
namespace {

TEST(DesktopLogAnalytics, WritesOneLinePerEventAndForwardsEachOnce) {
  std::ostringstream log;
  std::vector<std::string> forwarded;
  LogAnalytics analytics(log, [&](const AnalyticsEvent& e) {
    forwarded.push_back(std::string(e.kind) + "=" + std::string(e.value));
  });
  analytics.createTracker("VM-DEMO-1");
  analytics.sendView("Salon");
  analytics.sendView("Odd\nname");
  EXPECT_EQ(log.str(),
            "analytics: tracker VM-DEMO-1\n"
            "analytics: view Salon\n"
            "analytics: view Odd?name\n");
  EXPECT_EQ(forwarded,
            (std::vector<std::string>{"tracker=VM-DEMO-1", "view=Salon", "view=Odd\nname"}));
}

}  // namespace
}  // namespace velmora::platform
