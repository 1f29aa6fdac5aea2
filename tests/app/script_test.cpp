/*
 * Checks the scenario script parser on plain text, with no game or window behind it. One test
 * parses a well-formed script and compares the line and words of the commands it gives. The other
 * runs a table of malformed scripts and looks for a phrase in the error each returns. In both,
 * parseScript fills the caller's vector and returns a value that tests false on success, so the
 * good script asserts false and the bad ones true.
 */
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
  // arg counts from the word after the command's name: 0 is /a.txt, 1 is body, 2 is the quoted
  // text with its escapes resolved.
  EXPECT_EQ(cmds[1].arg(2), "one\ntwo \"q\" \\ end");
  EXPECT_EQ(cmds[2].line, 5);
}

TEST(Script, ShapeErrorsNameTheLine) {
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"jump 3", "line 1: unknown command 'jump'"},
      {"wait\n", "line 1: wait takes 1 argument"},
      {"wait 10\nwait soon", "line 2: 'soon' is not a number"},
      // Numbers past what a stage or a clock can hold are script errors, not crashes.
      {"wait 1" + std::string(400, '0'), "line 1: '1000"},
      {"wait 100000000000", "wait takes 0 to 86400000 ms"},
      {"wait -5", "wait takes 0 to"},
      {"ads banner 99999999999 50", "is not a whole number the script can use"},
      {"expect pose playBut 99999999999", "is not a whole number the script can use"},
      {"expect pose playBut 2.5", "is not a whole number"},
      {"tap 1e3 4", "'1e3' is not a number"},
      {"down 1 2 3", "down takes PATH or X Y"},
      {"expect visible a 2", "is not 0 or 1"},
      {"expect colour a red", "unknown expectation 'colour'"},
      {"expect ad banner-ish 1", "unknown advert call"},
      {"expect scale a 1", "expect scale takes 3 arguments"},
      {"http a.txt body", "http body takes one more argument"},
      {"http a.txt shout", "http answers with body, file, fail, hang or stream"},
      {"http a.txt stream \"x\"", "http stream takes TEXT and EVERY_MS"},
      {"http a.txt stream \"x\" 0", "EVERY_MS is a number of at least 1"},
      {"ads banner 320", "ads banner W H"},
      {"key home", "key takes back or other"},
      {"move a b c", "move takes PATH or X Y"},
      {"expect text a \"open", "a quote is not closed"},
      {"printer", "printer ready [PAGE_WIDTH_PT] | printer none"},
      {"printer ready wide", "'wide' is not a number"},
  };
  for (const Case& c : cases) {
    std::vector<Command> cmds;
    auto err = parseScript(c.text, cmds);
    ASSERT_TRUE(err) << c.text;
    // A substring match lets a row hold just part of the message, as with the 401-digit wait,
    // where only the number's first digits are compared.
    EXPECT_NE(err->text().find(c.says), std::string::npos) << c.text << " -> " << err->text();
  }
}

}  // namespace
}  // namespace velmora::app
