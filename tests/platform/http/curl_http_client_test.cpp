// The libcurl client against the loopback server: every behaviour the game relies on when it
// downloads its settings texts and pictures.
#include "platform/http/curl_http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <chrono>
#include <optional>
#include <string>

#include <zlib.h>

#include "http_recorder.h"
#include "platform/http/curl_global.h"
#include "support/closed_port.h"
#include "support/loopback_http_server.h"

namespace velmora::platform {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Runs a real client against a local server over real sockets and compares what the callbacks saw
// with what was served. Requests are started with get() and make progress only while the test
// calls poll(), so the tests either use fetch() for one request or drive several through
// pollUntil(). Each Recorder collects pieces, final body or error, and the number of final
// callbacks, which is how the tests catch doubled, missing or late calls. The last test stands
// outside the fixture because it needs to control when the client is destroyed.
class HttpCurlClient : public ::testing::Test {
 protected:
  // Runs one request to its end (or five seconds) and returns what the callbacks saw.
  Recorder fetch(const std::string& url, std::size_t cap = kTextCapBytes, int timeoutMs = 5000) {
    // The callbacks hold the address of this recorder, so the request has to be over before the
    // function returns it.
    Recorder seen;
    http.get(url, timeoutMs, cap, seen.callbacks());
    EXPECT_TRUE(pollUntil(http, [&] { return seen.finished(); })) << url;
    return seen;
  }

  // Members are destroyed in reverse order: the client, then the server, then the global libcurl
  // state. Reordering them would take something away from under a live client.
  CurlGlobal curl;
  LoopbackHttpServer server;
  CurlHttpClient http;  // after curl and server, so it goes first
};

TEST_F(HttpCurlClient, BodiesArriveWholeAndPieceByPiece) {
  const std::string large(3u << 20, 'p');  // a picture-sized body, many pieces
  server.serveBody("/menu.xml", "<menu/>", "application/xml");
  server.serveBody("/large.png", large, "image/png");
  server.serveChunked("/chunked", {"Velmora ", "dresses ", "up"});

  struct Case {
    const char* path;
    std::string body;
    // A lower bound, because how a body is split depends on the sockets; only the joined content
    // is fixed.
    std::size_t minPieces;
  };
  for (const Case& c : {Case{"/menu.xml", "<menu/>", 1}, Case{"/large.png", large, 2},
                        Case{"/chunked", "Velmora dresses up", 2}}) {
    const Recorder seen = fetch(server.url(c.path), kPictureCapBytes);
    EXPECT_EQ(seen.error, std::nullopt) << c.path;
    EXPECT_EQ(seen.body, c.body) << c.path;
    EXPECT_EQ(seen.finishes, 1) << c.path;
    EXPECT_GE(seen.chunks.size(), c.minPieces) << c.path;
    EXPECT_EQ(seen.joinedChunks(), c.body) << c.path;
  }
}

TEST_F(HttpCurlClient, BodyArrivingOneByteAtATime) {
  // Four bytes sent 30 ms apart span many polls that are 2 ms apart, so the pieces cannot all
  // arrive in one.
  server.serveTrickle("/slow", "tiny", milliseconds(30));
  const Recorder seen = fetch(server.url("/slow"));
  EXPECT_EQ(seen.body, "tiny");
  EXPECT_GE(seen.chunks.size(), 2u);
  EXPECT_EQ(seen.joinedChunks(), "tiny");
}

TEST_F(HttpCurlClient, TimesOutAtItsTimeOut) {
  server.serveHang("/hang");
  // Thirteen bytes at 100 ms each need over a second, far beyond the 300 ms limit. This shows that
  // the limit covers the whole transfer and is not restarted by each byte that arrives.
  server.serveTrickle("/crawl", "much too slow", milliseconds(100));  // answers, never finishes in time
  for (const char* path : {"/hang", "/crawl"}) {
    const auto start = Clock::now();
    const Recorder seen = fetch(server.url(path), kTextCapBytes, 300);
    const auto took = Clock::now() - start;
    EXPECT_EQ(seen.error, "timed out") << path;
    EXPECT_EQ(seen.body, std::nullopt) << path;
    // The lower bound shows that the request was not given up early, with 50 ms allowed for timer
    // slack. The upper one shows that the 300 ms limit ended it, not the five seconds of
    // pollUntil().
    EXPECT_GE(took, milliseconds(250)) << path;
    EXPECT_LT(took, milliseconds(3000)) << path;
  }
}

TEST_F(HttpCurlClient, StatusOutsideTwoHundredsIsAnError) {
  // 304 is included because it is neither a success nor a client or server error, yet it must not
  // be reported as an empty body.
  for (const int status : {404, 500, 304}) {
    const std::string path = "/status" + std::to_string(status);
    server.serveStatus(path, status, "a page about the error");
    const Recorder seen = fetch(server.url(path));
    EXPECT_EQ(seen.error, "status " + std::to_string(status));
    EXPECT_EQ(seen.body, std::nullopt) << status;
  }
  server.serveStatus("/empty", 204);
  // A success without content still finishes through onDone with an empty string, which differs
  // from the nullopt that an error leaves behind.
  EXPECT_EQ(fetch(server.url("/empty")).body, "");
}

TEST_F(HttpCurlClient, BodyOverTheCapIsAnErrorWithOrWithoutALength) {
  server.serveBody("/fixed", std::string(1000, 'f'));
  // Ten chunks of 100 bytes make the same 1000 bytes as the fixed body, but with no length
  // announced, so the client can only find the excess by counting as it reads.
  server.serveChunked("/chunked", std::vector<std::string>(10, std::string(100, 'c')), milliseconds(2));
  struct Case {
    const char* path;
    std::size_t cap;
    bool fits;
  };
  // The cap is inclusive: 1000 bytes pass at 1000 and fail at 999. At cap 150 the first chunk fits
  // and the second would bring the total to 200, so the failure comes in the middle of the body.
  const Case cases[] = {{"/fixed", 999, false},   {"/fixed", 1000, true},  {"/fixed", 0, false},
                        {"/chunked", 999, false}, {"/chunked", 1000, true}, {"/chunked", 150, false}};
  for (const Case& c : cases) {
    const Recorder seen = fetch(server.url(c.path), c.cap);
    const std::string label = std::string(c.path) + " cap " + std::to_string(c.cap);
    if (c.fits) {
      // A missing body counts as size 0 here, so it fails the comparison instead of being
      // dereferenced.
      EXPECT_EQ(seen.body.value_or("").size(), 1000u) << label;
    } else {
      EXPECT_EQ(seen.error, "body over cap") << label;
      EXPECT_EQ(seen.body, std::nullopt) << label;
      // Pieces may have been handed out before the excess was noticed, but together they must not
      // pass the cap.
      EXPECT_LE(seen.joinedChunks().size(), c.cap) << label;
    }
  }
}

TEST_F(HttpCurlClient, RefusedConnectionIsAnError) {
  const testsupport::ClosedPort nobody;
  const auto start = Clock::now();
  const Recorder seen = fetch("http://127.0.0.1:" + std::to_string(nobody.port()) + "/menu.xml");
  EXPECT_TRUE(seen.error.has_value());
  EXPECT_EQ(seen.body, std::nullopt);
  // Well below the request's own 5000 ms time-out, so the error has to come from the refusal and
  // not from waiting.
  EXPECT_LT(Clock::now() - start, milliseconds(3000));
}

TEST_F(HttpCurlClient, OtherSchemesAreRefusedWithoutTouchingTheNetwork) {
  server.serveBody("/body", "should never be read");
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
  // The addresses with a host and port point at the running server, so an attempt to fetch one
  // would show up in its connection count.
  const std::vector<std::string> urls = {"file:///etc/hostname",        "ftp://" + hostPort + "/body",
                                         "gopher://" + hostPort + "/body", "FILE://" + hostPort + "/body",
                                         "garbage",                     "http://",
                                         ""};
  for (const std::string& url : urls) {
    Recorder seen;
    http.get(url, 1000, kTextCapBytes, seen.callbacks());
    // The refusal is held back until the next poll, so a caller has the request id in hand before
    // a callback can run. One poll is enough to deliver it.
    EXPECT_TRUE(seen.untouched()) << "reported from inside get(): " << url;
    http.poll();
    EXPECT_EQ(seen.error, "not an http address") << url;
    EXPECT_EQ(seen.finishes, 1) << url;
  }
  EXPECT_EQ(http.pending(), 0u);
  // Proves the refusal comes before a connection is made, not after a failed exchange.
  EXPECT_EQ(server.connectionsAccepted(), 0);
}

TEST_F(HttpCurlClient, FollowsRedirectsOnlyToWebAddressesAndOnlyFiveTimes) {
  server.serveBody("/body", "moved here");
  server.serveRedirect("/old", server.url("/body"));
  server.serveRedirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/body");
  server.serveRedirect("/to-file", "file:///etc/hostname");
  server.serveRedirect("/loop", server.url("/loop"));

  EXPECT_EQ(fetch(server.url("/old")).body, "moved here");
  struct Case {
    const char* path;
    int connections;  // only the loopback server's own http answers count
  };
  // A redirect to another scheme costs one connection, for the redirect answer itself. The ftp
  // target names the server's own port, so following it would raise the count to 2.
  for (const Case& c : {Case{"/to-ftp", 1}, Case{"/to-file", 1}, Case{"/loop", 6}}) {
    const int before = server.connectionsAccepted();
    const Recorder seen = fetch(server.url(c.path));
    EXPECT_TRUE(seen.error.has_value()) << c.path;
    EXPECT_EQ(seen.body, std::nullopt) << c.path;
    EXPECT_EQ(server.connectionsAccepted() - before, c.connections) << c.path;  // 6: first ask + 5
  }
}

TEST_F(HttpCurlClient, CancelledRequestsNeverCallBack) {
  server.serveBody("/body", "answer");
  server.serveTrickle("/slow", "abcdefgh", milliseconds(20));
  // Many small chunks at once, so one poll usually brings several pieces to hand out.
  server.serveChunked("/burst", std::vector<std::string>(200, "0123456789"), milliseconds(0));

  Recorder early, unfetchable, midway, witness;
  http.cancel(http.get(server.url("/body"), 2000, kTextCapBytes, early.callbacks()));
  // The address is refused, but its error is still waiting for a poll; cancelling must discard
  // that queued error too.
  http.cancel(http.get("garbage", 2000, kTextCapBytes, unfetchable.callbacks()));
  HttpCallbacks stopAfterOnePiece = midway.callbacks();
  // Declared before the callback that captures it by reference and assigned when get() returns.
  // That works because no callback runs inside get(), so the 0 is never the id being cancelled.
  HttpClient::RequestId midwayId = 0;
  stopAfterOnePiece.onChunk = [&](std::string_view chunk) {
    midway.chunks.emplace_back(chunk);
    http.cancel(midwayId);
  };
  midwayId = http.get(server.url("/burst"), 2000, kTextCapBytes, std::move(stopAfterOnePiece));
  // Eight bytes at 20 ms keep this request going for well over 100 ms, long after the others would
  // have been answered.
  http.get(server.url("/slow"), 2000, kTextCapBytes, witness.callbacks());

  // Once the witness has its whole trickle, the cancelled ones had every chance to call back.
  ASSERT_TRUE(pollUntil(http, [&] { return witness.finished(); }));
  EXPECT_EQ(witness.body, "abcdefgh");
  EXPECT_TRUE(early.untouched());
  EXPECT_TRUE(unfetchable.untouched());
  // The cancel comes from inside the first onChunk, so pieces already received in the same poll
  // must be dropped as well.
  EXPECT_EQ(midway.chunks.size(), 1u);
  EXPECT_EQ(midway.finishes, 0);
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpCurlClient, CallbacksMayStartAndCancelRequests) {
  server.serveBody("/first", "1");
  server.serveBody("/second", "2");
  server.serveHang("/hang");

  Recorder first, second, hanging, refused;
  bool refusedInsideGet = false;
  const auto hangId = http.get(server.url("/hang"), 2000, kTextCapBytes, hanging.callbacks());
  HttpCallbacks chain = first.callbacks();
  // Replaces the recorder's own onDone, so it has to fill in body and finishes itself before it
  // starts and cancels other requests.
  chain.onDone = [&](const std::string& body) {
    first.body = body;
    ++first.finishes;
    http.cancel(hangId);
    http.get(server.url("/second"), 2000, kTextCapBytes, second.callbacks());
    http.get("ftp://127.0.0.1/", 2000, kTextCapBytes, refused.callbacks());
    // Taken straight after get() returns: a refusal must wait for a later delivery even when the
    // request is made from inside a callback.
    refusedInsideGet = refused.finished();
  };
  http.get(server.url("/first"), 2000, kTextCapBytes, std::move(chain));

  ASSERT_TRUE(pollUntil(http, [&] { return second.finished() && refused.finished(); }));
  EXPECT_EQ(first.body, "1");
  EXPECT_EQ(second.body, "2");
  EXPECT_EQ(refused.error, "not an http address");
  EXPECT_FALSE(refusedInsideGet);
  // Cancelled from another request's callback long before its 2000 ms limit, so neither a piece
  // nor a time-out may reach it.
  EXPECT_TRUE(hanging.untouched());
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpCurlClient, AFinishedRequestMayCancelOneFinishedInTheSamePoll) {
  // Empty answers: nothing for onChunk, so only the final callback is left to suppress.
  server.serveStatus("/a", 204);
  server.serveStatus("/b", 204);
  Recorder a, b;
  // Both ids are captured by reference and filled in before the first poll, so whichever callback
  // runs first has the other's real id.
  HttpClient::RequestId idA = 0, idB = 0;
  HttpCallbacks cancelsB = a.callbacks(), cancelsA = b.callbacks();
  cancelsB.onDone = [&](const std::string& body) {
    a.body = body;
    ++a.finishes;
    http.cancel(idB);
  };
  cancelsA.onDone = [&](const std::string& body) {
    b.body = body;
    ++b.finishes;
    http.cancel(idA);
  };
  idA = http.get(server.url("/a"), 2000, kTextCapBytes, std::move(cancelsB));
  idB = http.get(server.url("/b"), 2000, kTextCapBytes, std::move(cancelsA));
  // Long pauses between polls let both answers land before the poll that finishes them.
  ASSERT_TRUE(pollUntil(http, [&] {
    std::this_thread::sleep_for(milliseconds(50));
    return http.pending() == 0;
  }));
  // Either request may win. The winner cancels the loser, so the sum is 1 in both orders; 2 would
  // mean a finished request still called back after its cancel.
  EXPECT_EQ(a.finishes + b.finishes, 1);
}

TEST_F(HttpCurlClient, PendingCountsUnfinishedRequests) {
  server.serveBody("/body", "b");
  server.serveHang("/hang");
  Recorder body, hang;
  http.get(server.url("/body"), 2000, kTextCapBytes, body.callbacks());
  const auto hangId = http.get(server.url("/hang"), 2000, kTextCapBytes, hang.callbacks());
  // Requests count from the moment get() returns, before a poll has run.
  EXPECT_EQ(http.pending(), 2u);
  ASSERT_TRUE(pollUntil(http, [&] { return body.finished(); }));
  EXPECT_EQ(http.pending(), 1u);
  http.cancel(hangId);
  // Cancelling lowers the count at once, with no poll in between.
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpCurlClient, ThePollNeverWaits) {
  // A hanging request and a trickling one keep the client busy; each poll must still return at
  // once. Any real wait would last about the 300 ms time-out, so the limits leave room for a
  // busy machine without letting a wait through.
  server.serveHang("/hang");
  server.serveTrickle("/slow", "abcdefghij", milliseconds(10));
  Recorder hang, slow;
  http.get(server.url("/hang"), 300, kTextCapBytes, hang.callbacks());
  http.get(server.url("/slow"), 2000, kTextCapBytes, slow.callbacks());

  std::vector<Clock::duration> polls;
  const auto deadline = Clock::now() + milliseconds(5000);
  // The deadline turns a request that never finishes into a failed assertion below instead of an
  // endless loop.
  while (!(hang.finished() && slow.finished()) && Clock::now() < deadline) {
    // Only poll() is timed; the sleep between rounds stays outside the measurement.
    const auto start = Clock::now();
    http.poll();
    polls.push_back(Clock::now() - start);
    std::this_thread::sleep_for(milliseconds(2));
  }
  ASSERT_EQ(hang.error, "timed out");
  ASSERT_EQ(slow.body, "abcdefghij");
  // Sorting gives the slowest poll at the back and the median in the middle. The median has the
  // tighter limit because a single delay by the system barely moves it.
  std::sort(polls.begin(), polls.end());
  EXPECT_LT(polls.back(), milliseconds(50)) << "slowest of " << polls.size() << " polls";
  EXPECT_LT(polls[polls.size() / 2], milliseconds(5)) << "median of " << polls.size() << " polls";
}

// `text` compressed with zlib: windowBits 31 gives gzip, 15 zlib-wrapped deflate, -15 bare.
std::string squeezed(const std::string& text, int windowBits) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound() gives the worst-case size for these settings, so one deflate() call with
  // Z_FINISH has room to complete and must return Z_STREAM_END.
  std::string out(deflateBound(&z, uLong(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = uInt(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Cuts the worst-case buffer to the bytes really written; leftover zeros would otherwise be
  // served as part of the body.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST_F(HttpCurlClient, CompressedBodiesAreInflatedASliceAPollUnderTheSameCap) {
  // A few kB that inflate to megabytes: the work of one poll is bounded by what it inflates,
  // whatever a body inflates to, and the cap holds for the inflated body.
  const std::string text = "small_id=com.a|small_img=http://h/s.png|xml_img_id=com.b|img_img_url=http://h/p.png";
  // Long runs of one byte compress to very little, so these are tiny on the wire yet end 1000
  // bytes below and 1 byte above the picture cap once inflated.
  const std::string underCap(kPictureCapBytes - 1000, 'v'), overCap(kPictureCapBytes + 1, '\0');
  // A gzip stream has a 10-byte header here and an 8-byte trailer of checksum and length. The cut
  // case loses only the trailer, so the whole text still comes out, while the scrambled case keeps
  // a valid header and breaks the data after it.
  const std::string gzipText = squeezed(text, 31);
  struct Case {
    const char* path;
    std::string sent, encoding;
    std::size_t cap;
    // Exactly one of the two is set in each case, and both are compared, so a request that reports
    // the wrong kind of ending fails.
    std::optional<std::string> body, error;
  } cases[] = {
      {"/text.gz", gzipText, "gzip", kTextCapBytes, text, std::nullopt},
      {"/text.xgz", gzipText, "x-gzip", kTextCapBytes, text, std::nullopt},
      {"/text.zlib", squeezed(text, 15), "deflate", kTextCapBytes, text, std::nullopt},
      {"/text.deflate", squeezed(text, -15), "deflate", kTextCapBytes, text, std::nullopt},
      {"/plain", text, "identity", kTextCapBytes, text, std::nullopt},
      {"/under.gz", squeezed(underCap, 31), "gzip", kPictureCapBytes, underCap, std::nullopt},
      {"/over.gz", squeezed(overCap, 31), "gzip", kPictureCapBytes, std::nullopt, "body over cap"},
      {"/text-over.gz", squeezed(std::string(kTextCapBytes + 1, 'x'), 31), "gzip", kTextCapBytes, std::nullopt, "body over cap"},
      // Cut short, a body is what it holds so far; an encoding not read here, or data that
      // is not deflate, fails as libcurl fails it.
      {"/cut.gz", gzipText.substr(0, gzipText.size() - 8), "gzip", kTextCapBytes, text, std::nullopt},
      {"/scrambled.gz", gzipText.substr(0, 10) + "\x07" + std::string(40, '\x5a'), "gzip", kTextCapBytes, std::nullopt,
       curl_easy_strerror(CURLE_BAD_CONTENT_ENCODING)},
      {"/text.br", text, "br", kTextCapBytes, std::nullopt, curl_easy_strerror(CURLE_BAD_CONTENT_ENCODING)},
  };
  for (const Case& c : cases) server.serveEncoded(c.path, c.sent, c.encoding);
  // All at once, as the game starts its downloads: the slice is shared by every transfer.
  std::vector<Recorder> seen(std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) http.get(server.url(cases[i].path), 5000, cases[i].cap, seen[i].callbacks());
  // The identity case is left out because its bytes are never inflated and do not count against
  // the slice.
  auto inflated = [&] {  // bytes of compressed bodies handed on so far
    std::size_t n = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (cases[i].encoding != "identity")
        for (const auto& chunk : seen[i].chunks) n += chunk.size();
    return n;
  };
  std::size_t most = 0;
  const auto deadline = Clock::now() + milliseconds(10000);
  while (http.pending() > 0 && Clock::now() < deadline) {
    const std::size_t before = inflated();
    http.poll();
    // The growth over one poll, summed over all compressed transfers, is what that poll handed on.
    // Keeping the largest lets a single check cover the whole run.
    most = std::max(most, inflated() - before);
    std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_LE(most, CurlHttpClient::kInflateBytesPerPoll);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(seen[i].finishes, 1) << c.path;
    EXPECT_EQ(seen[i].error, c.error) << c.path;
    EXPECT_EQ(seen[i].body.has_value(), c.body.has_value()) << c.path;
    if (c.body && seen[i].body) {
      // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of body.
      EXPECT_TRUE(*seen[i].body == *c.body) << c.path;
      EXPECT_TRUE(seen[i].joinedChunks() == *c.body) << c.path;
    }
  }
}

TEST(HttpCurlClientLifetime, DestroyingTheClientDropsEverythingSilently) {
  const CurlGlobal curl;
  LoopbackHttpServer server;
  server.serveHang("/hang");
  server.serveTrickle("/slow", "abc", milliseconds(20));
  Recorder hang, slow, unfetchable;
  {
    CurlHttpClient http;
    http.get(server.url("/hang"), 5000, kTextCapBytes, hang.callbacks());
    http.get(server.url("/slow"), 5000, kTextCapBytes, slow.callbacks());
    // Waits until both requests have reached the server, so the client is destroyed with live
    // transfers and not just queued ones.
    pollUntil(http, [&] { return server.connectionsAccepted() == 2; }, milliseconds(2000));
    http.get("garbage", 5000, kTextCapBytes, unfetchable.callbacks());  // due at the next poll
  }
  EXPECT_TRUE(hang.untouched());
  EXPECT_TRUE(unfetchable.untouched());
  // Only the final callback is ruled out: bytes of the trickle may properly have arrived during
  // the polls above.
  EXPECT_EQ(slow.finishes, 0);
}

}  // namespace
}  // namespace velmora::platform
