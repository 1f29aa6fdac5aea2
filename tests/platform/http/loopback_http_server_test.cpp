// The loopback server's own duties: serving a folder safely and stopping promptly.
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "http_recorder.h"
#include "platform/http/curl_global.h"
#include "platform/http/curl_http_client.h"

namespace velmora::testsupport {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One answer as it came off the wire. The head keeps the status line and header lines without the
// blank line that ends them, and the body is left undecoded. A status of 0 means no complete
// HTTP/1.1 head arrived.
struct RawAnswer {
  int status = 0;
  std::string head;
  std::string body;
};

// The caller owns the returned descriptor and must close it. A failed connect is recorded as a
// test failure, but the descriptor still comes back.
int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Two seconds for each receive, not for the whole answer: a server that goes quiet makes recv
  // fail instead of hanging the test run.
  timeval limit{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// Sends the request target exactly as written (an http client would tidy away the ".."),
// with these header lines ("Name: value\r\n" each).
RawAnswer rawAsk(int port, const std::string& method, const std::string& target, const std::string& headers = {}) {
  const int fd = connectTo(port);
  // The last "\r\n" is the blank line that ends the request, so every line passed in headers must
  // bring its own line end, or it would run into that one.
  const std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string all;
  char buffer[4096];
  // Reads until the server closes the connection, or until an error or the receive limit. The
  // length of the body is not worked out from the headers, and appending by count keeps zero
  // bytes.
  for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  RawAnswer answer;
  const auto headEnd = all.find("\r\n\r\n");
  if (all.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) return answer;
  // "HTTP/1.1 " is nine characters, so in "HTTP/1.1 404 ..." the three digits start at index 9.
  answer.status = std::stoi(all.substr(9, 3));
  answer.head = all.substr(0, headEnd);
  answer.body = all.substr(headEnd + 4);
  return answer;
}

RawAnswer rawGet(int port, const std::string& target) { return rawAsk(port, "GET", target); }

// The value of a header line of an answer's head, "" when it has none.
std::string headerOf(const RawAnswer& answer, const std::string& name) {
  // The leading line end ties the match to the start of a header line, so a name inside another
  // header's value is not found. The match is case-sensitive.
  const auto at = answer.head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return "";
  // Skips the two-character line end, the name and the ": ". For "ETag" that is 4 + 4 = 8
  // characters past the match.
  const auto start = at + name.size() + 4;
  // The last header has no line end after it, because the head is cut before the blank line. find
  // then gives npos, and substr stops at the end of the head.
  return answer.head.substr(start, answer.head.find("\r\n", start) - start);
}

// Gives each test a folder of its own on disk and a server that serves only its demo subfolder.
// The process id and test name in the path keep runs side by side from sharing files.
class HttpLoopbackServerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("velmora-http-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::create_directories(root_ / "demo" / "pictures");
    // A real file one level above the served folder, so a request that did climb out would get 200
    // and these words rather than a harmless 404.
    write(root_ / "secret.txt", "outside the folder");
    write(root_ / "demo" / "menu.xml", "<menu/>");
    // The explicit length 6 is needed because the bytes contain a zero; without it the string
    // would end after four.
    write(root_ / "demo" / "pictures" / "dress.png", std::string("\x89PNG\0\1", 6));
    server.serveDirectory("/demo/", root_ / "demo");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  static void write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next step can ask for it.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  LoopbackHttpServer server;

 private:
  std::filesystem::path root_;
};

TEST_F(HttpLoopbackServerFolder, ServesFilesAndRefusesToClimbOut) {
  struct Case {
    const char* target;
    int status;
    std::string body;
  };
  // Queries are ignored, and "." and doubled slashes fall away. Escapes count as the characters
  // they stand for, so "%2e%2e" is refused like "..". The escaped "/etc/hostname" must be looked
  // up below the folder, not as an absolute path, hence 404 and not the machine's own file.
  const Case cases[] = {
      {"/demo/menu.xml", 200, "<menu/>"},
      {"/demo/menu.xml?v=3", 200, "<menu/>"},
      {"/demo/pictures/dress.png", 200, std::string("\x89PNG\0\1", 6)},
      {"/demo/./pictures//dress.png", 200, std::string("\x89PNG\0\1", 6)},
      {"/demo/pictures/missing.png", 404, "not found"},
      {"/demo/pictures", 404, "not found"},
      {"/demo/../secret.txt", 403, "refused"},
      {"/demo/pictures/../../secret.txt", 403, "refused"},
      {"/demo/%2e%2e/secret.txt", 403, "refused"},
      {"/demo/..%2fsecret.txt", 403, "refused"},
      {"/demo/%2Fetc%2Fhostname", 404, "not found"},
      {"/elsewhere/menu.xml", 404, "not found"},
  };
  for (const Case& c : cases) {
    const RawAnswer answer = rawGet(server.port(), c.target);
    EXPECT_EQ(answer.status, c.status) << c.target;
    EXPECT_EQ(answer.body, c.body) << c.target;
  }
  EXPECT_NE(rawGet(server.port(), "/demo/menu.xml").head.find("Content-Type: application/xml"),
            std::string::npos);
}

// The browser build's folder, served as a real host serves it: the browser keeps what it got
// and asks again cheaply, takes compressed copies, and finds the page without its slash.
TEST_F(HttpLoopbackServerFolder, ServesASiteAsAHostDoes) {
  // Lies beside the fixture's folder, not inside it, so TearDown does not remove it and the test
  // does so itself at the end.
  const auto site = std::filesystem::temp_directory_path() / ("velmora-site-" + std::to_string(::getpid()));
  std::filesystem::create_directories(site / "icons");
  write(site / "index.html", "<p>page</p>");
  // The three copies hold different plain words instead of real compressed data, so the body alone
  // tells which file the server picked.
  write(site / "velmora.0123456789ab.wasm", "wasm bytes");
  write(site / "velmora.0123456789ab.wasm.br", "brotli bytes");
  write(site / "velmora.0123456789ab.wasm.gz", "gzip bytes");
  write(site / "manifest.webmanifest", "{}");
  server.serveSite("/web/", site, "Cross-Origin-Opener-Policy: same-origin\r\n");
  const int port = server.port();

  struct Case {
    const char* method;
    const char* target;
    std::string headers;
    int status;
    std::string body, encoding, caching;
  };
  // 365 days of 86,400 seconds. It is expected for the file with a hash in its name, while the
  // page itself must be checked again on each use.
  const std::string year = "public, max-age=31536000, immutable";
  // With both gzip and br on offer, br wins, and a header name in lower case works the same. HEAD
  // must give the same status and headers as GET with an empty body.
  const Case cases[] = {
      {"GET", "/web/", "", 200, "<p>page</p>", "", "no-cache"},
      {"GET", "/web/index.html", "", 200, "<p>page</p>", "", "no-cache"},
      {"GET", "/web", "", 301, "moved", "", ""},
      {"GET", "/web/icons", "", 301, "moved", "", ""},
      {"HEAD", "/web/", "", 200, "", "", "no-cache"},
      {"GET", "/web/velmora.0123456789ab.wasm", "", 200, "wasm bytes", "", year},
      {"GET", "/web/velmora.0123456789ab.wasm", "Accept-Encoding: gzip, deflate, br\r\n", 200, "brotli bytes", "br", year},
      {"GET", "/web/velmora.0123456789ab.wasm", "accept-encoding: gzip\r\n", 200, "gzip bytes", "gzip", year},
      {"HEAD", "/web/velmora.0123456789ab.wasm", "Accept-Encoding: br\r\n", 200, "", "br", year},
      {"GET", "/web/missing.js", "", 404, "not found", "", ""},
      {"GET", "/web/../secret.txt", "", 403, "refused", "", ""},
      {"POST", "/web/", "", 405, "only GET and HEAD", "", ""},
  };
  for (const Case& c : cases) {
    const RawAnswer answer = rawAsk(port, c.method, c.target, c.headers);
    const std::string what = std::string(c.method) + " " + c.target + " " + c.headers;
    EXPECT_EQ(answer.status, c.status) << what;
    EXPECT_EQ(answer.body, c.body) << what;
    EXPECT_EQ(headerOf(answer, "Content-Encoding"), c.encoding) << what;
    EXPECT_EQ(headerOf(answer, "Cache-Control"), c.caching) << what;
    if (c.status == 200) {
      EXPECT_EQ(headerOf(answer, "Cross-Origin-Opener-Policy"), "same-origin") << what;
    }
  }
  // The slash matters to a browser: from "/web" a relative link would resolve against "/", from
  // "/web/" against the folder.
  EXPECT_EQ(headerOf(rawGet(port, "/web"), "Location"), "/web/");
  EXPECT_EQ(headerOf(rawGet(port, "/web/icons"), "Location"), "/web/icons/");
  // "<p>page</p>" is 3 + 4 + 4 = 11 bytes.
  EXPECT_EQ(headerOf(rawAsk(port, "HEAD", "/web/"), "Content-Length"), "11") << "the length of what GET sends";
  EXPECT_EQ(headerOf(rawGet(port, "/web/manifest.webmanifest"), "Content-Type"), "application/manifest+json");

  // A copy the browser still has is not sent again, by its tag or by its date; each
  // compressed copy has a tag of its own.
  const RawAnswer page = rawGet(port, "/web/");
  const std::string tag = headerOf(page, "ETag"), date = headerOf(page, "Last-Modified");
  // Without a tag and a date, the conditional requests below would carry empty values and prove
  // nothing.
  ASSERT_FALSE(tag.empty());
  ASSERT_FALSE(date.empty());
  const RawAnswer byTag = rawAsk(port, "GET", "/web/", "If-None-Match: " + tag + "\r\n");
  EXPECT_EQ(byTag.status, 304);
  EXPECT_EQ(byTag.body, "");
  EXPECT_EQ(rawAsk(port, "GET", "/web/", "If-Modified-Since: " + date + "\r\n").status, 304);
  EXPECT_EQ(rawAsk(port, "GET", "/web/", "If-None-Match: \"other\"\r\n").status, 200);
  // If both copies shared a tag, a cache holding the br bytes could be told they are still good
  // for a client that asked for the plain file.
  const std::string brTag = headerOf(rawAsk(port, "GET", "/web/velmora.0123456789ab.wasm", "Accept-Encoding: br\r\n"), "ETag");
  EXPECT_NE(brTag, headerOf(rawGet(port, "/web/velmora.0123456789ab.wasm"), "ETag"));
  std::filesystem::remove_all(site);
}

// The three connections catch the server in different states: holding back an answer, partway
// through sending one, and waiting for a request.
TEST(HttpLoopbackServer, StopsPromptlyWhileConnectionsHangOrTrickle) {
  auto server = std::make_unique<LoopbackHttpServer>();
  server->serveHang("/hang");
  server->serveTrickle("/slow", std::string(1000, 's'), milliseconds(500));
  const int hanging = connectTo(server->port());
  const int trickling = connectTo(server->port());
  const int silent = connectTo(server->port());  // never even sends its request
  for (const auto& [fd, target] : {std::pair{hanging, "/hang"}, std::pair{trickling, "/slow"}}) {
    const std::string request = std::string("GET ") + target + " HTTP/1.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  }
  while (server->requestedPaths().size() < 2) std::this_thread::sleep_for(milliseconds(5));

  // The clock starts only once both requests have been recorded, so the stop really meets them in
  // progress. The silent connection never adds a path, which is why the wait is for two.
  const auto start = Clock::now();
  server.reset();
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  // The client ends stay open until after the timing, so the server cannot be freed by its clients
  // leaving.
  for (const int fd : {hanging, trickling, silent}) ::close(fd);
}

// The misbehaviours the chaos tests lean on are what they claim, on the wire and to a client.
TEST(HttpLoopbackServer, MisbehavesAsAsked) {
  LoopbackHttpServer server;
  // The inflated size is 4 x 1,048,576 = 4,194,304 bytes, so the wire limit of a 200th, checked
  // below, is 20,971 bytes.
  constexpr std::size_t kFiller = 300'000, kInflated = 4u << 20;
  server.serveFiller("/long", kFiller, true);
  server.serveFiller("/unannounced", kFiller, false);
  server.serveGzipBomb("/bomb", kInflated);
  std::string piece;
  // Makes a piece of 5,000 bytes. Against the 65,536-byte cap given to the client below, thirteen
  // pieces fit (65,000) and the fourteenth goes over.
  for (int i = 0; i < 1000; ++i) piece += "chunk";
  server.serveEndlessChunks("/endless", piece);

  const RawAnswer announced = rawGet(server.port(), "/long");
  EXPECT_NE(announced.head.find("Content-Length: " + std::to_string(kFiller)), std::string::npos);
  EXPECT_EQ(announced.body, std::string(kFiller, 'f'));
  const RawAnswer unannounced = rawGet(server.port(), "/unannounced");
  // With neither a length nor chunked framing, only the close marks the end of the body, which
  // rawGet reads up to.
  EXPECT_EQ(unannounced.head.find("Content-Length"), std::string::npos);
  EXPECT_EQ(unannounced.head.find("chunked"), std::string::npos) << "it ends at the close";
  EXPECT_EQ(unannounced.body.size(), kFiller);
  const RawAnswer bomb = rawGet(server.port(), "/bomb");
  EXPECT_NE(bomb.head.find("Content-Encoding: gzip"), std::string::npos);
  EXPECT_LT(bomb.body.size(), kInflated / 200) << "small on the wire";

  const platform::CurlGlobal curl;
  platform::CurlHttpClient http;
  // The callbacks point into these recorders, so both must stay in place until their requests have
  // ended.
  platform::Recorder inflated, endless;
  http.get(server.url("/bomb"), 5000, platform::kPictureCapBytes, inflated.callbacks());
  http.get(server.url("/endless"), 5000, 64 * 1024, endless.callbacks());
  ASSERT_TRUE(platform::pollUntil(http, [&] { return inflated.finished() && endless.finished(); }));
  // Stops here if the request ended in an error, since the next line reads the optional body.
  ASSERT_TRUE(inflated.body);
  EXPECT_EQ(*inflated.body, std::string(kInflated, '\0')) << "it inflates to every byte it claims";
  EXPECT_EQ(endless.error, "body over cap") << "it never ends by itself";
  // Chunks delivered before the cap was hit stay in the recorder although the request ended in an
  // error.
  EXPECT_EQ(endless.joinedChunks().substr(0, 10), "chunkchunk");
}

}  // namespace
}  // namespace velmora::testsupport
