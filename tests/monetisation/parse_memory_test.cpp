// What reading the publisher's texts allocates. The texts come from a server we do not
// control, so a text of a million separators must cost no more than the few fields read
// from it. This binary counts every allocation made through operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "monetisation/more_games.h"
#include "monetisation/settings_texts.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<std::size_t> gAllocated{0};
}  // namespace

// GCC takes the replaced pair for a mismatch when it inlines a library deallocation.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocated.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velmora::monetisation {
namespace {

// Bytes allocated (in all, not at once) while `read` runs.
template <class Read>
std::size_t allocatedBy(Read read) {
  gAllocated = 0;
  gCounting = true;
  read();
  gCounting = false;
  return gAllocated.load();
}

constexpr std::size_t kMegabyte = 1u << 20;

TEST(ParseMemory, AHugeSettingsTextCostsOnlyTheFieldsThatAreRead) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"separators only", std::string(kMegabyte, '|')},
      {"a valid text, then separators", "parents=on|privacy=off|case=1|load=7|show=2|small_id=a|small_img=b|"
                                         "xml_img_id=c|img_img_url=d" + std::string(kMegabyte, '|')},
      {"an end text, then separators", "small_id=a" + std::string(kMegabyte, '|')},
      {"separators and bytes that are not UTF-8", std::string(kMegabyte / 2, '|') + std::string(kMegabyte / 2, '\xff')},
  };
  for (const Case& c : cases) {
    // The fields read are short; every field of the text would be megabytes of bookkeeping.
    EXPECT_LT(allocatedBy([&] { parseStartText(c.text); }), 64u * 1024u) << c.what;
    EXPECT_LT(allocatedBy([&] { parseEndText(c.text); }), 64u * 1024u) << c.what;
  }
}

TEST(ParseMemory, AMillionIdsInTheMoreGamesListKeepOnlyTheSheetsTiles) {
  const std::string text = "<list><ids>" + std::string(kMegabyte, ',') + "</ids><img>http://h/s.png</img></list>";
  MoreGamesList::Parsed list;
  // The document itself costs about its text a few times over; a million ids cost tens of MB.
  EXPECT_LT(allocatedBy([&] { ASSERT_TRUE(MoreGamesList::processXML(text, list)); }), 4 * text.size());
  EXPECT_EQ(list.ids.size(), 4u);
}

}  // namespace
}  // namespace velmora::monetisation
