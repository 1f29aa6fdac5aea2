#include <gtest/gtest.h>

#include "app/scenario/script.h"

namespace velmora::app {
namespace {

TEST(Script, QuotesEscapesAndCommentsSplitAsWritten) {
  std::vector<Command> cmds;
  ASSERT_FALSE(parseScript("# a comment\n\nexpect view \"frame 5\" 1   # trailing\n"
                           "http /a.txt body \"one\\ntwo \\\"q\\\" \\\\ end\"\n  wait 100\n",
                           cmds));
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[0].words, (std::vector<std::string>{"expect", "view", "frame 5", "1"}));
  EXPECT_EQ(cmds[1].arg(2), "one\ntwo \"q\" \\ end");
  EXPECT_EQ(cmds[2].line, 5);
}

TEST(Script, ShapeErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"jump 3", "line 1: unknown command 'jump'"},
      {"wait\n", "line 1: wait takes 1 argument"},
      {"wait 10\nwait soon", "line 2: 'soon' is not a number"},
      {"expect visible a 2", "is not 0 or 1"},
      {"expect colour a red", "unknown expectation 'colour'"},
      {"expect ad banner-ish 1", "unknown advert call"},
      {"expect scale a 1", "expect scale takes 3 arguments"},
      {"http a.txt body", "http body takes one more argument"},
      {"http a.txt shout", "http answers with body, file, fail or hang"},
      {"ads banner 320", "ads banner W H"},
      {"key home", "key takes back or other"},
      {"move a b c", "move takes PATH or X Y"},
      {"expect text a \"open", "a quote is not closed"},
  };
  for (const Case& c : cases) {
    std::vector<Command> cmds;
    auto err = parseScript(c.text, cmds);
    ASSERT_TRUE(err) << c.text;
    EXPECT_NE(err->text().find(c.says), std::string::npos) << c.text << " -> " << err->text();
  }
}

}  // namespace
}  // namespace velmora::app
