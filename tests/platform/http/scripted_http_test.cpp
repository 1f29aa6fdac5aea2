// The scripted stand-in the scenario runner uses in place of the network.
#include "platform/http/scripted_http.h"

#include <gtest/gtest.h>

#include <deque>

#include "http_recorder.h"

namespace velmora::platform {
namespace {

// Holds one scripted client for each test together with the recorders its requests report to.
// Tests add rules, issue requests through ask(), move the virtual clock with setNow() and call
// poll(), then read the outcome from the recorder.
class HttpScripted : public ::testing::Test {
 protected:
  // The recorder is made before the request because its callbacks point at it, and the returned
  // reference stays good while later calls add more. The request id is dropped, so a test that
  // cancels calls http.get() itself.
  Recorder& ask(const std::string& url, int timeoutMs = 1000, std::size_t cap = kTextCapBytes) {
    Recorder& seen = seen_.emplace_back();
    http.get(url, timeoutMs, cap, seen.callbacks());
    return seen;
  }

  ScriptedHttp http;

 private:
  std::deque<Recorder> seen_;  // stable addresses: callbacks point into it
};

// A rule is a suffix of the address once anything from '?' or '#' on is cut off. So "/menu.xml"
// misses "menu.xml.bak", which only contains it, and "other.xml?file=/menu.xml", which ends with
// it only inside the query.
TEST_F(HttpScripted, MatchesTheEndOfTheAddressIgnoringTheQuery) {
  http.addBody("/menu.xml", "<menu/>");
  struct Case {
    const char* url;
    bool answered;
  };
  const Case cases[] = {
      {"http://pub.test/demo/menu.xml", true},
      {"https://pub.test/menu.xml?lang=fr&v=2", true},
      {"http://pub.test/menu.xml#top", true},
      {"http://pub.test/menu.xml.bak", false},
      {"http://pub.test/other.xml?file=/menu.xml", false},
  };
  for (const Case& c : cases) {
    // The clock never moves here, so the unmatched requests stay pending through the later polls
    // instead of timing out.
    Recorder& seen = ask(c.url);
    http.poll();
    EXPECT_EQ(seen.body.has_value(), c.answered) << c.url;
    if (c.answered) {
      EXPECT_EQ(seen.body, "<menu/>");
      EXPECT_EQ(seen.chunks, std::vector<std::string>{"<menu/>"}) << "the body in one piece first";
    } else {
      EXPECT_EQ(seen.finishes, 0) << "unanswered requests wait: " << c.url;
    }
  }
}

TEST_F(HttpScripted, AnswersComeFromPollNeverFromGet) {
  http.addBody("/a", "A");
  http.addFailure("/b", "no network");
  Recorder& a = ask("http://pub.test/a");
  Recorder& b = ask("http://pub.test/b");
  // This address ends in "/a", which has a body rule, yet it must fail: the address check comes
  // before any rule. Even that refusal waits for poll().
  Recorder& refused = ask("file:///a");
  EXPECT_TRUE(a.untouched() && b.untouched() && refused.untouched());
  http.poll();
  EXPECT_EQ(a.body, "A");
  EXPECT_EQ(b.error, "no network");
  EXPECT_EQ(refused.error, "not an http address");
  EXPECT_EQ(http.pending(), 0u);
}

// Rules are looked up at each poll rather than fixed when the request is made, so a request nobody
// answered yet can still be served.
TEST_F(HttpScripted, ALaterRuleAnswersWaitingRequests) {
  Recorder& waiting = ask("http://pub.test/pictures/dress.png");
  http.poll();
  EXPECT_TRUE(waiting.untouched());
  EXPECT_EQ(http.pending(), 1u);
  http.addBody("dress.png", "PNG");
  EXPECT_TRUE(waiting.untouched()) << "answers wait for the next poll";
  http.poll();
  EXPECT_EQ(waiting.body, "PNG");
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpScripted, TheLastMatchingRuleWins) {
  http.addBody(".xml", "any xml");
  http.addFailure("/menu.xml", "menu down");
  http.addBody("/pub.test/menu.xml", "the menu");
  // This address matches all three rules, and the newest gives the body. The one on other.test
  // matches the first two and so gets the failure; hats.xml matches only ".xml".
  Recorder& menu = ask("http://pub.test/menu.xml");
  Recorder& other = ask("http://other.test/menu.xml");
  Recorder& any = ask("http://pub.test/hats.xml");
  http.poll();
  EXPECT_EQ(menu.body, "the menu");
  EXPECT_EQ(other.error, "menu down");
  EXPECT_EQ(any.body, "any xml");
}

TEST_F(HttpScripted, HangingAndUnansweredRequestsTimeOutAtTheirVirtualTimeOut) {
  http.addHang("/hang");
  // Time-outs count from the clock at the moment of the request, so it is set first: the deadlines
  // are 1000 + 500 = 1500 and 1000 + 800 = 1800.
  http.setNow(1000);
  Recorder& hang = ask("http://pub.test/hang", 500);
  Recorder& nobody = ask("http://pub.test/nothing", 800);
  http.setNow(1499);
  http.poll();
  EXPECT_TRUE(hang.untouched()) << "not before start + time-out";
  // The deadline itself already counts as timed out.
  http.setNow(1500);
  http.poll();
  EXPECT_EQ(hang.error, "timed out");
  EXPECT_TRUE(nobody.untouched());
  http.setNow(1800);
  http.poll();
  EXPECT_EQ(nobody.error, "timed out");
  EXPECT_EQ(hang.finishes, 1);
}

// The cap is inclusive: 10 bytes pass a cap of 10. With a cap of 9 a fixed body fails before any
// chunk is handed over, unlike a stream, which delivers up to the cap first.
TEST_F(HttpScripted, EnforcesTheBodyCap) {
  http.addBody("/text", std::string(10, 't'));
  Recorder& fits = ask("http://pub.test/text", 1000, 10);
  Recorder& over = ask("http://pub.test/text", 1000, 9);
  http.poll();
  EXPECT_EQ(fits.body, std::string(10, 't'));
  EXPECT_EQ(over.error, "body over cap");
  EXPECT_TRUE(over.chunks.empty());
}

// Drip's pieces fall due at 1000, 2000, 3000 and 4000; the next, at 5000, lies past the 4500
// time-out. Flood gains 10 bytes a millisecond, so its tenth piece crosses the cap of 95 and only
// 5 of its bytes are delivered.
TEST_F(HttpScripted, AStreamHandsOverItsPiecesAsTheyComeUntilTheCapOrTheTimeOut) {
  http.addStream("/drip", "ab", 1000);
  http.addStream("/flood", "0123456789", 1);
  Recorder& drip = ask("http://pub.test/drip", 4500);
  Recorder& flood = ask("http://pub.test/flood", 4500, 95);
  http.setNow(999);
  http.poll();
  EXPECT_TRUE(drip.untouched()) << "the first piece comes after its gap";
  EXPECT_EQ(flood.error, "body over cap");
  std::string firstBytes;
  while (firstBytes.size() < 95) firstBytes += "0123456789";
  firstBytes.resize(95);
  EXPECT_EQ(flood.joinedChunks(), firstBytes) << "every byte up to the cap, none past it";
  EXPECT_FALSE(flood.body);
  http.setNow(2000);
  http.poll();
  EXPECT_EQ(drip.joinedChunks(), "abab");
  EXPECT_EQ(drip.finishes, 0);
  // One jump over several due times must still deliver the pieces of 3000 and 4000 before
  // reporting the time-out.
  http.setNow(9000);
  http.poll();
  EXPECT_EQ(drip.joinedChunks(), "abababab") << "only the pieces due before the time-out";
  EXPECT_EQ(drip.error, "timed out");
  EXPECT_EQ(drip.finishes, 1);
  EXPECT_EQ(flood.finishes, 1);
  EXPECT_EQ(http.pending(), 0u);
}

// The log keeps the query, repeats, and addresses that are refused or match no rule.
TEST_F(HttpScripted, RecordsEveryRequestedAddressInOrder) {
  http.addBody("/a", "A");
  ask("http://pub.test/a?x=1");
  ask("garbage");
  ask("http://pub.test/b");
  ask("http://pub.test/a");
  http.poll();
  EXPECT_EQ(http.requested(), (std::vector<std::string>{"http://pub.test/a?x=1", "garbage",
                                                        "http://pub.test/b", "http://pub.test/a"}));
}

// A script that answers the same address again and again (a soak replaying its set-up) keeps
// one rule for it, the newest; a shorter suffix added later still wins over a longer one.
TEST_F(HttpScripted, ARuleForTheSameSuffixReplacesTheOldOne) {
  for (int i = 0; i < 1000; ++i) http.addBody("/a.txt", "A" + std::to_string(i));
  EXPECT_EQ(http.rules(), 1u);
  http.addBody(".txt", "any");
  http.addFailure("/b.txt");
  Recorder& a = ask("http://pub.test/a.txt");
  Recorder& b = ask("http://pub.test/b.txt");
  http.poll();
  EXPECT_EQ(a.body, "any");
  EXPECT_EQ(b.error, "scripted failure");
  // Adding a suffix again also makes it the newest rule: it now beats ".txt", while the count
  // stays at three.
  http.addBody("/a.txt", "A again");
  Recorder& again = ask("http://pub.test/a.txt");
  http.poll();
  EXPECT_EQ(again.body, "A again");
  EXPECT_EQ(http.rules(), 3u);
}

TEST_F(HttpScripted, CallbacksMayCancelAndStartRequests) {
  http.addBody("/a", "A");
  http.addBody("/b", "B");
  Recorder dropped, first, victim, selfCancelled, chained;
  http.cancel(http.get("http://pub.test/a", 1000, kTextCapBytes, dropped.callbacks()));

  // Captured by reference because the id is known only after the request that cancels it has been
  // made. That request goes first so that it is answered before its victim.
  HttpClient::RequestId victimId = 0;
  HttpCallbacks cancelsTheNext = first.callbacks();
  // Replaces the recorder's own handler, so the body has to be stored by hand.
  cancelsTheNext.onDone = [&](const std::string& body) {
    first.body = body;
    http.cancel(victimId);
    http.get("http://pub.test/b", 1000, kTextCapBytes, chained.callbacks());
  };
  http.get("http://pub.test/a", 1000, kTextCapBytes, std::move(cancelsTheNext));
  victimId = http.get("http://pub.test/b", 1000, kTextCapBytes, victim.callbacks());

  HttpClient::RequestId selfId = 0;
  HttpCallbacks cancelsItself = selfCancelled.callbacks();
  // Cancels between the chunk and the completion, so the chunk is kept but no finish may follow.
  cancelsItself.onChunk = [&](std::string_view chunk) {
    selfCancelled.chunks.emplace_back(chunk);
    http.cancel(selfId);
  };
  selfId = http.get("http://pub.test/a", 1000, kTextCapBytes, std::move(cancelsItself));

  http.poll();
  EXPECT_TRUE(dropped.untouched());
  EXPECT_EQ(first.body, "A");
  EXPECT_TRUE(victim.untouched());
  EXPECT_EQ(selfCancelled.chunks.size(), 1u);
  EXPECT_EQ(selfCancelled.finishes, 0);
  EXPECT_TRUE(chained.untouched()) << "a request started from a callback answers on the next poll";
  http.poll();
  EXPECT_EQ(chained.body, "B");
  EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
}  // namespace velmora::platform
