// Store links become publisher web pages; nothing but http/https reaches the desktop.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/desktop_url_opener.h"

namespace velmora::platform {
namespace {

// Feeds links to the opener one at a time and captures both ways out: the address passed to the
// launch callback and the text written to the log. Market links are rebuilt as store pages under
// the configured host, web addresses pass through unchanged, and the rest end as a logged refusal.
// The second test covers the remaining path, where the address is acceptable but the launcher
// reports failure.
constexpr const char* kHost = "http://127.0.0.1:8765";

struct LinkCase {
  std::string host;
  std::string link;
  std::optional<std::string> opened;  // nullopt: refused
};

TEST(DesktopUrlOpener, MapsStoreLinksAndRefusesEverythingButWebAddresses) {
  const std::vector<LinkCase> cases = {
      {kHost, "market://details?id=com.tarnwick.velmora",
       "http://127.0.0.1:8765/store/details?id=com.tarnwick.velmora"},
      {kHost, "market://search?q=pub:Tarnwick", "http://127.0.0.1:8765/store/search?q=pub%3ATarnwick"},
      {kHost, "market://search?q=pub:Tarnwick Games",
       "http://127.0.0.1:8765/store/search?q=pub%3ATarnwick%20Games"},
      {kHost, "market://search?q=pub:T\xC3\xA4rnwick",
       "http://127.0.0.1:8765/store/search?q=pub%3AT%C3%A4rnwick"},
      // Already-encoded values are decoded once, so they are not encoded twice.
      {kHost, "market://search?q=pub%3ATarnwick%26Sons",
       "http://127.0.0.1:8765/store/search?q=pub%3ATarnwick%26Sons"},
      {kHost, "market://details?id=a/b%3Fc#d", "http://127.0.0.1:8765/store/details?id=a%2Fb%3Fc%23d"},
      {kHost, "market://details?hl=en&id=x.y", "http://127.0.0.1:8765/store/details?id=x.y"},
      {"https://pub.test/", "market://details?id=x", "https://pub.test/store/details?id=x"},
      {kHost, "https://pub.test/privacy?lang=en", "https://pub.test/privacy?lang=en"},
      {kHost, "HTTP://pub.test/", "HTTP://pub.test/"},
      {kHost, "file:///etc/passwd", std::nullopt},
      {kHost, "javascript:alert(1)", std::nullopt},
      {kHost, "mailto:someone@pub.test", std::nullopt},
      {kHost, "", std::nullopt},
      {kHost, "http://", std::nullopt},
      {kHost, "http:///etc/passwd", std::nullopt},
      {kHost, "https://pub.test/a b", std::nullopt},
      {kHost, "https://pub.test/\n--flag", std::nullopt},
      {kHost, "market://details?id=", std::nullopt},
      {kHost, "market://details", std::nullopt},
      {kHost, "market://collection?id=x", std::nullopt},
      {"file:///srv", "market://details?id=x", std::nullopt},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.host + " " + c.link);
    std::ostringstream log;
    std::vector<std::string> launched;
    // Recording launches instead of performing them lets a case prove that nothing was launched.
    DesktopUrlOpener opener(c.host, log, [&](const std::string& address) {
      launched.push_back(address);
      return true;
    });
    opener.open(c.link);
    if (c.opened) {
      EXPECT_EQ(launched, std::vector<std::string>{*c.opened});
      EXPECT_EQ(log.str(), "");
    } else {
      EXPECT_TRUE(launched.empty());
      EXPECT_NE(log.str().find("url: refused"), std::string::npos) << log.str();
      // The first newline must also be the last character, so the link with an embedded newline
      // cannot split its refusal over two lines. An empty log would satisfy this comparison as
      // well, because npos equals 0 - 1 in size_t; the check above rules that out.
      EXPECT_EQ(log.str().find('\n'), log.str().size() - 1) << "one log line per refusal";
    }
  }
}

TEST(DesktopUrlOpener, LogsWhenTheDesktopCannotOpenAnAddress) {
  std::ostringstream log;
  DesktopUrlOpener opener(kHost, log, [](const std::string&) { return false; });
  opener.open("https://pub.test/");
  EXPECT_EQ(log.str(), "url: the desktop could not open https://pub.test/\n");
}

}  // namespace
}  // namespace velmora::platform
