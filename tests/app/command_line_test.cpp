/*
 * Checks the command line parser from outside: a full set of flags, the defaults, arguments it
 * must refuse, and the parental gate switch. The tests go through parse(), which supplies the
 * program name and can hand back the error text.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace velmora::app {
namespace {

std::optional<CommandLine> parse(std::vector<const char*> args, std::string* why = nullptr) {
  // The parser is given a whole argv, so the flags have to start at index 1.
  args.insert(args.begin(), "velmora");
  std::string error;
  auto cl = parseCommandLine(int(args.size()), args.data(), error);
  if (why) *why = error;
  return cl;
}

TEST(CommandLine, EveryFlagIsRead) {
  auto cl = parse({"--headless", "--script", "a.txt", "--screen", "1280x800", "--publisher", "http://127.0.0.1:9/",
                   "--save-dir", "/tmp/s", "--ads", "fail", "--seed", "42", "--frame-counter", "/tmp/frames", "--input-trace", "/tmp/trace", "--clock-gate", "/tmp/gate"});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->script, "a.txt");
  EXPECT_EQ(cl->screenWidth, 1280);
  EXPECT_EQ(cl->screenHeight, 800);
  // The trailing slash of the argument is expected to be gone.
  EXPECT_EQ(cl->publisher, "http://127.0.0.1:9");
  EXPECT_EQ(cl->saveDir, "/tmp/s");
  EXPECT_EQ(cl->ads, CommandLine::Ads::Fail);
  EXPECT_EQ(cl->seed, 42u);
  EXPECT_EQ(cl->frameCounter, "/tmp/frames");
  EXPECT_EQ(cl->inputTrace, "/tmp/trace");
  EXPECT_EQ(cl->clockGate, "/tmp/gate");
  auto plain = parse({});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->headless);
  EXPECT_EQ(plain->screenWidth, 800);
  // No seed is distinct from seed 0.
  EXPECT_FALSE(plain->seed);
  EXPECT_TRUE(plain->frameCounter.empty());
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
  // Covers malformed values, unknown flags, and flags whose value is absent or empty.
  const std::vector<std::vector<const char*>> bad = {
      {"--screen", "800"}, {"--screen", "0x0"}, {"--screen", "800x600x2"}, {"--ads", "lots"},
      {"--seed", "-1"},    {"--seed", "4x"},    {"--script"},               {"--fly"},
      {"--frame-counter"}, {"--frame-counter", ""}, {"--clock-gate"}, {"--clock-gate", ""},
  };
  for (auto& args : bad) {
    std::string why;
    EXPECT_FALSE(parse(args, &why)) << args[0];
    EXPECT_FALSE(why.empty());
  }
}

TEST(CommandLine, TheParentalGateIsOnOnlyWhenAsked) {
  EXPECT_FALSE(parse({"--headless", "--script", "a.txt"})->parentalGate);
  EXPECT_TRUE(parse({"--parental-gate", "--seed", "3"})->parentalGate);
  // The flag is a plain switch, so a form with a value refuses the whole command line.
  EXPECT_FALSE(parse({"--parental-gate=off"}));
}

}  // namespace
}  // namespace velmora::app
