/*
 * Runs a table of addresses through isWebAddress: http or https in any letter case with a
 * non-empty host passes, while other schemes, missing hosts and stray spaces or line breaks fail.
 */
#include <gtest/gtest.h>

#include "platform/web_address.h"

namespace velmora::platform {
namespace {

TEST(WebAddress, OneRuleForWhatIsFetchedAndWhatIsOpened) {
  struct Case {
    const char* url;
    bool fetchable;
  };
  const Case cases[] = {
      {"http://example.test/menu.xml", true},
      {"https://example.test", true},
      {"HTTP://example.test/a", true},
      {"hTtPs://example.test/a?b=c", true},
      {"http://127.0.0.1:8765/demo/", true},
      {"http://user@example.test/", true},
      {"http://[::1]:80/", true},
      {"http://", false},
      {"https:///no-host", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http://[]/", false},
      {"http://?q", false},
      {"file:///etc/passwd", false},
      {"ftp://example.test/a", false},
      {"javascript:alert(1)", false},
      {"httpx://example.test", false},
      {"http:/example.test", false},
      {"example.test/menu.xml", false},
      {"garbage", false},
      {"", false},
      {" http://example.test", false},
      {"http://exa mple.test/", false},
      {"http://example.test/\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.fetchable) << "'" << c.url << "'";
}

}  // namespace
}  // namespace velmora::platform
