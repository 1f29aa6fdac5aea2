#include <gtest/gtest.h>

#include "monetisation/settings_texts.h"

namespace velmora::monetisation {
namespace {

const std::string kGood =
    "parents=on|privacy=off|case=1|load=7|show=2|small_id=com.tarnwick.bubbles|small_img=http://h/s.png|"
    "xml_img_id=com.tarnwick.ponies|img_img_url=http://h/p.png\n";

TEST(SettingsTexts, AValueIsCutAtEveryOccurrenceOfItsKeyAndNothingIsTrimmed) {
  struct Case {
    const char* field;
    const char* key;
    std::optional<std::string> want;
  } cases[] = {
      {"case=2", "case=", "2"},
      {"case=2case=3", "case=", "2"},       // up to the next occurrence
      {"xcase=2", "case=", "2"},            // whatever stands before the key is dropped
      {"case= 2 ", "case=", " 2 "},         // nothing trimmed
      {"case=", "case=", ""},
      {"cases2", "case=", std::nullopt},    // the key is missing
  };
  for (const Case& c : cases) EXPECT_EQ(valueAfter(c.field, c.key), c.want) << c.field;
}

TEST(SettingsTexts, AStartTextIsReadFieldByField) {
  const StartText t = parseStartText(kGood);
  ASSERT_TRUE(t.valid);
  EXPECT_TRUE(t.complete);
  EXPECT_EQ(t.parents, "parents=on");
  EXPECT_EQ(t.privacy, "privacy=off");
  EXPECT_EQ(t.cases, "1");
  EXPECT_EQ(t.load, "7");
  EXPECT_EQ(t.show, "2");
  EXPECT_EQ(t.smallId, "com.tarnwick.bubbles");
  EXPECT_EQ(t.popupImg, "http://h/p.png\n");  // the line break belongs to the last value
}

TEST(SettingsTexts, TheFirstFieldDecidesWhetherTheTextIsReadAtAll) {
  EXPECT_TRUE(parseStartText("parents=off|privacy=on|case=2|load=5|show=3|small_id=|small_img=|xml_img_id=|img_img_url=").valid);
  EXPECT_FALSE(parseStartText("parents=offx|privacy=on|case=2").valid);  // 12 characters
  EXPECT_FALSE(parseStartText("<!DOCTYPE html><html>|...").valid);
  EXPECT_TRUE(parseStartText("éééééééééé|privacy=on").valid);  // counted in characters, not bytes
}

TEST(SettingsTexts, AStrayByteThatIsNotUtf8CostsOnlyItsOwnCharacter) {
  // One bad byte in a picture address keeps the privacy switches and every other field.
  const StartText t = parseStartText(
      "parents=off|privacy=on|case=2|load=5|show=3|small_id=com.a|small_img=http://h/\xffs.png|xml_img_id=com.b|"
      "img_img_url=http://h/p.png");
  ASSERT_TRUE(t.complete);
  EXPECT_EQ(t.parents, "parents=off");
  EXPECT_EQ(t.privacy, "privacy=on");
  EXPECT_EQ(t.smallImg, "http://h/\xEF\xBF\xBDs.png");
  EXPECT_EQ(t.popupImg, "http://h/p.png");
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"a\xff" "b", "a\xEF\xBF\xBD" "b"},
      {"\xe2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},         // cut short
      {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},         // over-long
      {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xc3\xa9\xe2\x82\xac", "\xc3\xa9\xe2\x82\xac"},  // valid stays as it is
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.text);
}

TEST(SettingsTexts, FieldsAfterTheLastOneReadAndBadBytesAtABarChangeNothingRead) {
  // A sequence cut short by a bar is bad, one replacement a byte, and the bar still ends the
  // field; whatever follows the last field read is never looked at.
  const StartText t = parseStartText(
      "on\xe2\x82|privacy=off\xf0|case=1|load=2|show=3|small_id=a|small_img=b|xml_img_id=c|"
      "img_img_url=d\xc3|extra=\xff|||more");
  ASSERT_TRUE(t.complete);
  EXPECT_EQ(t.parents, "on\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(t.privacy, "privacy=off\xEF\xBF\xBD");
  EXPECT_EQ(t.popupImg, "d\xEF\xBF\xBD");
  const EndText e = parseEndText("small_id=a\xe2|small_img=b|xml_img_id=c|img_img_url=d|small_id=z|" + std::string(999, '|'));
  ASSERT_TRUE(e.complete);
  EXPECT_EQ(e.smallId, "a\xEF\xBF\xBD");
  EXPECT_EQ(e.popupImg, "d");
  EXPECT_FALSE(parseEndText("small_id\xe2=a|small_img=b").valid);
}

TEST(SettingsTexts, AShortOrKeylessStartTextStopsAtTheFirstMissingField) {
  const StartText t = parseStartText("parents=on|privacy=on|case=3|lod=0|show=1");
  EXPECT_TRUE(t.valid);
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(t.cases, "3");
  EXPECT_FALSE(t.load);
  EXPECT_FALSE(t.show);
  const StartText empty = parseStartText("");
  EXPECT_TRUE(empty.valid);
  EXPECT_FALSE(empty.complete);
  EXPECT_EQ(empty.parents, "");
  EXPECT_FALSE(empty.privacy);
}

TEST(SettingsTexts, AnEndTextMustBeginWithItsFirstKey) {
  const EndText t = parseEndText("small_id=com.a|small_img=http://h/e.png|xml_img_id=com.b|img_img_url=http://h/q.png");
  ASSERT_TRUE(t.complete);
  EXPECT_EQ(t.smallImg, "http://h/e.png");
  EXPECT_EQ(t.popupId, "com.b");
  EXPECT_FALSE(parseEndText(" small_id=com.a|small_img=x").valid);
  EXPECT_FALSE(parseEndText("id=1|small_id=com.a").valid);
  EXPECT_FALSE(parseEndText("").valid);
}

TEST(SettingsTexts, TimingValuesReadAsNumbersWithSpacesAroundThemIgnored) {
  struct Case {
    const char* text;
    std::optional<double> want;
  } cases[] = {
      {"5", 5}, {"2.5", 2.5}, {"-1", -1}, {" 7 ", 7}, {"3\n", 3}, {"\t0", 0}, {"1e308", 1e308},
      {"", std::nullopt}, {"  ", std::nullopt}, {"five", std::nullopt}, {"5 s", std::nullopt},
      {"1e999", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readNumber(c.text), c.want) << "'" << c.text << "'";
}

}  // namespace
}  // namespace velmora::monetisation

namespace velmora::monetisation {
namespace {

// Texts from the network may be anything: pieces of real fields, bars, bytes that are not
// UTF-8. Reading them never fails, and what is read keeps to the rules.
TEST(SettingsTexts, AnyBytesAreReadWithoutHarm) {
  const std::vector<std::string> pieces = {"parents=on", "privacy=", "case=", "load=", "show=", "small_id=",
                                           "small_img=", "xml_img_id=", "img_img_url=", "|", "||", "\n",
                                           "\xff", "\xc3\xa9", "\xe2\x82", "9", "-1", "", " "};
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int n = int(next() % 24);
    for (int i = 0; i < n; ++i) text += pieces[next() % pieces.size()];
    const StartText s = parseStartText(text);
    if (s.valid) {
      EXPECT_LT(utf8Length(splitFields(decodeUtf8(text))[0]), 12u) << text;
      for (const auto& v : {s.parents, s.privacy, s.cases, s.popupImg}) {
        if (v) {
          EXPECT_EQ(decodeUtf8(*v), *v) << text;  // what is read is text
        }
      }
    }
    if (s.complete) {
      EXPECT_TRUE(s.popupImg.has_value());
    }
    const EndText e = parseEndText(text);
    if (e.valid) {
      EXPECT_EQ(text.rfind("small_id=", 0), 0u);
    }
    (void)readNumber(text);
  }
}

}  // namespace
}  // namespace velmora::monetisation
