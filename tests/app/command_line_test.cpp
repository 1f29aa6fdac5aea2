/*
 * Checks what parseCommandLine accepts, what it refuses and how it words a refusal. The tests list
 * only the flags, and the parse helper puts the program's name before them and passes the reason
 * back when asked. An empty result means the arguments were refused.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace velmora::app {
namespace {

// `args` is taken by value, so the name can be inserted without changing the caller's list.
std::optional<CommandLine> parse(std::vector<const char*> args, std::string* why = nullptr) {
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
  // The address was given with a slash at its end and is kept without it.
  EXPECT_EQ(cl->publisher, "http://127.0.0.1:9");
  EXPECT_EQ(cl->saveDir, "/tmp/s");
  EXPECT_EQ(cl->ads, CommandLine::Ads::Fail);
  EXPECT_EQ(cl->seed, 42u);
  EXPECT_EQ(cl->frameCounter, "/tmp/frames");
  EXPECT_EQ(cl->inputTrace, "/tmp/trace");
  EXPECT_EQ(cl->clockGate, "/tmp/gate");
  // With no flags parsing still succeeds: the width is 800, and the seed is left unset rather than
  // zero.
  auto plain = parse({});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->headless);
  EXPECT_EQ(plain->screenWidth, 800);
  EXPECT_FALSE(plain->seed);
  EXPECT_TRUE(plain->frameCounter.empty());
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
  // The rows cover a size with one side, with zeros and with three parts, an unknown word, a seed
  // that is negative or has a letter after it, a missing value, an empty one, and an unknown flag.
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

// Reading stops at a help or version flag, so the unknown flag or bad size after it does not
// matter, while a valid seed before it is read as usual.
TEST(CommandLine, HelpAndVersionAnswerWhateverFollowsThem) {
  const struct {
    std::vector<const char*> args;
    bool help, version;
  } cases[] = {
      {{"--help"}, true, false}, {{"-h", "--fly"}, true, false}, {{"--version", "--screen", "0"}, false, true},
      {{"--seed", "4", "--help"}, true, false},
  };
  for (const auto& c : cases) {
    auto cl = parse(c.args);
    ASSERT_TRUE(cl) << c.args.back();
    EXPECT_EQ(cl->help, c.help);
    EXPECT_EQ(cl->version, c.version);
  }
  EXPECT_FALSE(parse({"--fly", "--help"}));  // what stands before it is still read
  EXPECT_NE(usage().find("--clock-gate FILE"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the name.
  EXPECT_EQ(versionText().rfind("velmora ", 0), 0u);
}

// The reason is one short line, however long or odd the argument it names.
TEST(CommandLine, AReasonShowsALongArgumentCutShortOnOneLine) {
  // 2 dashes, 1,048,576 letters and 5 more bytes make 1,048,583, the count the reason has to give
  // although it shows only the beginning.
  const std::string huge = "--" + std::string(1 << 20, 'x') + "\nmore";
  std::string why;
  EXPECT_FALSE(parse({huge.c_str()}, &why));
  EXPECT_LT(why.size(), 200u) << why.substr(0, 300);
  EXPECT_EQ(why.find('\n'), std::string::npos);
  EXPECT_NE(why.find("unknown argument --xxxx"), std::string::npos) << why;
  EXPECT_NE(why.find("(" + std::to_string(huge.size()) + " bytes)"), std::string::npos) << why;
}

TEST(CommandLine, TheParentalGateIsOnOnlyWhenAsked) {
  EXPECT_FALSE(parse({"--headless", "--script", "a.txt"})->parentalGate);
  EXPECT_TRUE(parse({"--parental-gate", "--seed", "3"})->parentalGate);
  // This looks at the parse itself, not at the gate: the flag takes no value, so the form with one
  // is refused rather than read as off.
  EXPECT_FALSE(parse({"--parental-gate=off"}));
}

}  // namespace
}  // namespace velmora::app
