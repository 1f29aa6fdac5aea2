/*
 * A small HTTP/1.1 server on the loopback interface that gives answers set up in advance,
 * including slow, endless, oversized and silent ones. The serve functions store handlers in two
 * tables, one by exact path and one by prefix. One thread accepts connections and starts another
 * for each, which reads a request head, notes the path, looks up a handler, lets it write to the
 * socket and then closes it. The mutex guards the tables and the noted paths, so handlers can be
 * added while requests run. The stop flag is shared by the waits, which is what lets the
 * destructor join the threads.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace velmora::testsupport {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kSliceMs = 20;                  // the longest any loop goes without looking at stop
// Looked at between reads while the end of the head is still missing, so a complete head may run
// over it by up to one 4096-byte read.
constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr milliseconds kHeadDeadline{5000};   // a client that never finishes its request

const char* reasonFor(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Extensions are matched exactly, case included, so "a.PNG" goes out as application/octet-stream
// like any extension not in the table.
std::string contentTypeFor(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".xml", "application/xml"}, {".json", "application/json"}, {".png", "image/png"},
      {".jpg", "image/jpeg"},      {".jpeg", "image/jpeg"},       {".svg", "image/svg+xml"},
      {".txt", "text/plain"},      {".html", "text/html"},
      {".js", "text/javascript"},  {".wasm", "application/wasm"},  {".webmanifest", "application/manifest+json"},
      {".ico", "image/x-icon"},    {".css", "text/css"}};
  const auto found = kTypes.find(file.extension().string());
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

// Turns %XX escapes into bytes, so "a%20b" becomes "a b". A '%' with fewer than two characters
// after it gives nullopt, and so does one that no hex digit follows.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= text.size() || std::sscanf(std::string(text.substr(i + 1, 2)).c_str(), "%2x", &value) != 1) {
      return std::nullopt;
    }
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

// The file a request under a served folder names, or nullopt when it climbs out (403).
std::optional<std::filesystem::path> fileUnder(const std::filesystem::path& dir, std::string_view rest) {
  // Decoding comes before the split into segments, so an escaped "%2e%2e" is seen as ".." and an
  // escaped "%2F" divides segments like a plain slash. A NUL byte is refused because it would cut
  // the name short where the path is handed on as a C string.
  const auto decoded = percentDecoded(rest);
  if (!decoded || decoded->find('\0') != std::string::npos) return std::nullopt;
  std::filesystem::path file = dir;
  std::istringstream segments(*decoded);
  for (std::string segment; std::getline(segments, segment, '/');) {
    if (segment == "..") return std::nullopt;
    // Empty segments are dropped, so the rest may begin with a slash or not, depending on how the
    // prefix was written: "/a//./b.png" gives dir/a/b.png, and an empty rest gives dir itself.
    if (!segment.empty() && segment != ".") file /= segment;  // never absolute: no '/' in it
  }
  return file;
}

}  // namespace

// One accepted socket. Sends and pauses give up when the server stops or the client leaves.
class LoopbackHttpServer::Connection {
 public:
  // The send timeout makes a blocked send return after about 20 ms, so a client that stops reading
  // can't keep its thread from seeing the stop flag. The flag is held by reference and must
  // outlive the connection.
  Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {
    timeval slice{0, kSliceMs * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
  }

  // The request's head, for the handlers that read its header lines; a HEAD request gets
  // every answer's head and none of its body.
  void setRequest(std::string head, bool headOnly) { request_ = std::move(head), headOnly_ = headOnly; }
  // The value of a request header (the name in any case), "" when it was not sent.
  std::string header(std::string_view name) const {
    std::istringstream lines(request_);
    std::string line;
    std::getline(lines, line);  // the request line
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto colon = line.find(':');
      // Equal lengths are required first, which also keeps the comparison below inside the line.
      if (colon == std::string::npos || colon != name.size()) continue;
      if (!std::equal(name.begin(), name.end(), line.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
        continue;
      const auto start = line.find_first_not_of(' ', colon + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
    return "";
  }

  // Reads until the blank line that ends a request head; false when the server stops, the client
  // leaves, or the deadline or size limit is passed. Bytes that arrive in the same read after the
  // blank line stay in `head`.
  bool readHead(std::string& head) {
    const auto deadline = Clock::now() + kHeadDeadline;
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (stopping_ || Clock::now() > deadline || head.size() > kMaxHeadBytes) return false;
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, kSliceMs) <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      head.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }

  // Sends all of `data`, going on from where a partial send stopped. After a HEAD request's head
  // has gone out it reports success without sending, so handlers need no case of their own for
  // HEAD.
  bool send(std::string_view data) {
    if (headOnly_ && headSent_) return true;
    while (!data.empty()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
      // would end the whole process.
      const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent > 0) {
        data.remove_prefix(static_cast<std::size_t>(sent));
      } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        // EAGAIN here means that the 20 ms send timeout ran out with the buffer still full. Unless
        // the server is stopping, the same bytes are tried again.
        if (stopping_) return false;
      } else {
        return false;
      }
    }
    return true;
  }

  // Waits `time`; false (early) when the server stops or the client hangs up.
  bool pause(milliseconds time) {
    const auto until = Clock::now() + time;
    while (Clock::now() < until) {
      if (stopping_) return false;
      const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
      pollfd ready{fd_, POLLIN, 0};
      // Waits in slices of at most 20 ms: a 50 ms pause takes about 20, 20 and 10. The lower bound
      // of 1 keeps a remainder that rounds down to 0 ms from becoming a busy loop.
      if (::poll(&ready, 1, static_cast<int>(std::clamp<long long>(left, 1, kSliceMs))) > 0) {
        char scratch[512];
        // Readable with nothing to read means that the client has closed its side. Bytes that do
        // arrive are thrown away, since a connection answers one request.
        if (::recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT) <= 0) return false;
      }
    }
    return !stopping_;
  }

  // Writes the status line and headers and closes the head with a blank line. Each line in
  // `headers` must bring its own "\r\n", or it would run into the Connection header.
  bool head(int status, const std::string& headers) {
    const bool sent = send("HTTP/1.1 " + std::to_string(status) + " " + reasonFor(status) + "\r\n" + headers +
                           "Connection: close\r\n\r\n");
    // Set after the send, not before: otherwise a HEAD request would have its head held back along
    // with the body.
    headSent_ = true;
    return sent;
  }

  void respond(int status, std::string_view body, const std::string& contentType = "text/plain",
               const std::string& extraHeaders = {}) {
    // The length is that of the body even for a HEAD request, which is told the size it would have
    // got.
    if (head(status, "Content-Type: " + contentType + "\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n" + extraHeaders)) {
      send(body);
    }
  }

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
  std::string request_;
  bool headOnly_ = false, headSent_ = false;
};

// Port 0 lets the system pick a free port. Throws std::runtime_error when any step of the setup
// fails.
LoopbackHttpServer::LoopbackHttpServer(int port) : listenFd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  if (listenFd_ >= 0 && port != 0) {
    const int yes = 1;  // a demo server restarted at once may take its port back
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  }
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, never another interface
  socklen_t length = sizeof address;
  // getsockname reads back the port the system chose. The listening socket is non-blocking because
  // a client can vanish between poll and accept, and a blocking accept would then hold the accept
  // thread past a stop.
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 64) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::fcntl(listenFd_, F_SETFL, O_NONBLOCK) != 0) {
    // The destructor doesn't run when a constructor throws, so the socket is closed here.
    if (listenFd_ >= 0) ::close(listenFd_);
    throw std::runtime_error("loopback server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the socket listens and port_ is set, since the thread uses this object at
  // once.
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The order matters: the flag ends the loops, and the accept thread is joined before workers_ is
  // walked because it adds to and erases from that list without a lock. The listening socket is
  // closed once nothing polls it.
  stopping_ = true;
  acceptThread_.join();
  for (auto& worker : workers_) worker.thread.join();
  ::close(listenFd_);
}

std::string LoopbackHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Returns a copy in the order the requests were noted, without their queries. Paths that were
// answered 404 or 405 are in it too.
std::vector<std::string> LoopbackHttpServer::requestedPaths() const {
  const std::lock_guard lock(mutex_);
  return paths_;
}

// A second handler for the same path replaces the first; a request already being answered keeps
// the copy it was given.
void LoopbackHttpServer::on(const std::string& path, Handler handler) {
  const std::lock_guard lock(mutex_);
  exact_[path] = std::move(handler);
}

void LoopbackHttpServer::serveBody(const std::string& path, std::string body, std::string contentType) {
  on(path, [body = std::move(body), contentType = std::move(contentType)](Connection& c, const std::string&) {
    c.respond(200, body, contentType);
  });
}

// The body is sent as it is and the encoding is merely named in the header, so a caller who wants
// a readable answer passes bytes already encoded.
void LoopbackHttpServer::serveEncoded(const std::string& path, std::string body, std::string encoding) {
  on(path, [body = std::move(body), encoding = std::move(encoding)](Connection& c, const std::string&) {
    c.respond(200, body, "application/octet-stream", "Content-Encoding: " + encoding + "\r\n");
  });
}

// Each chunk goes out as its size in hex, its bytes and a line end, so 26 bytes are announced as
// "1a". The gap follows every chunk sent, the last one included, before the zero-size chunk that
// ends the body.
void LoopbackHttpServer::serveChunked(const std::string& path, std::vector<std::string> chunks,
                                      milliseconds gap) {
  on(path, [chunks = std::move(chunks), gap](Connection& c, const std::string&) {
    // If the client leaves or the server stops on the way, the closing chunk is not sent and the
    // body stays visibly unfinished.
    if (!c.head(200, "Content-Type: text/plain\r\nTransfer-Encoding: chunked\r\n")) return;
    for (const auto& chunk : chunks) {
      if (chunk.empty()) continue;  // an empty chunk would end the body early
      char size[32];
      std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
      if (!c.send(size) || !c.send(chunk) || !c.send("\r\n") || !c.pause(gap)) return;
    }
    c.send("0\r\n\r\n");
  });
}

void LoopbackHttpServer::serveStatus(const std::string& path, int status, std::string body) {
  on(path, [status, body = std::move(body)](Connection& c, const std::string&) { c.respond(status, body); });
}

// The location is written into the header unchanged, so it may be a full address or a path.
void LoopbackHttpServer::serveRedirect(const std::string& path, std::string location, int status) {
  on(path, [status, location = std::move(location)](Connection& c, const std::string&) {
    c.respond(status, {}, "text/plain", "Location: " + location + "\r\n");
  });
}

// The head with the full length goes out at once, then one byte after each gap: 10 bytes with a
// 100 ms gap take about a second.
void LoopbackHttpServer::serveTrickle(const std::string& path, std::string body, milliseconds gap) {
  on(path, [body = std::move(body), gap](Connection& c, const std::string&) {
    if (!c.head(200, "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n")) {
      return;
    }
    for (const char byte : body) {
      if (!c.pause(gap) || !c.send(std::string_view(&byte, 1))) return;
    }
  });
}

void LoopbackHttpServer::serveHang(const std::string& path) {
  on(path, [](Connection& c, const std::string&) {
    // Nothing is ever sent. The one-second pause is just repeated; it ends early when the client
    // hangs up or the server stops, and that ends the loop.
    while (c.pause(milliseconds(1000))) {
    }
  });
}

void LoopbackHttpServer::serveEndlessChunks(const std::string& path, std::string piece, milliseconds gap) {
  if (piece.empty()) piece = " ";  // an empty chunk would end the body
  on(path, [piece = std::move(piece), gap](Connection& c, const std::string&) {
    if (!c.head(200, "Content-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n")) return;
    char size[32];
    // The size line is the same for every chunk, so it is made once. No closing chunk follows the
    // loop, so the body never ends properly.
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    while (c.send(size) && c.send(piece) && c.send("\r\n") && c.pause(gap)) {
    }
  });
}

// Sends `bytes` letters in blocks of 64 KiB, so 150000 go as 65536, 65536 and 18928 and a large
// body needs no large buffer. Without a length the client learns the end of the body from the
// close of the connection.
void LoopbackHttpServer::serveFiller(const std::string& path, std::size_t bytes, bool withLength) {
  on(path, [bytes, withLength](Connection& c, const std::string&) {
    const std::string length = withLength ? "Content-Length: " + std::to_string(bytes) + "\r\n" : "";
    if (!c.head(200, "Content-Type: application/octet-stream\r\n" + length)) return;
    const std::string block(64 * 1024, 'f');
    for (std::size_t left = bytes; left > 0;) {
      const std::size_t n = std::min(left, block.size());
      if (!c.send(std::string_view(block).substr(0, n))) return;
      left -= n;
    }
  });
}

void LoopbackHttpServer::serveGzipBomb(const std::string& path, std::size_t inflatedBytes) {
  // Deflated once, here, from a block of zeros fed in over and over.
  std::string body;
  z_stream z{};
  // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer in place of
  // its own, to match the Content-Encoding sent below.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("zlib cannot deflate");
  }
  std::vector<unsigned char> zeros(1 << 20, 0), out(1 << 16);
  for (std::size_t left = inflatedBytes;;) {
    // For 2.5 MiB the rounds feed 1 MiB, 1 MiB and 0.5 MiB, and the last is the one that passes
    // Z_FINISH. A size of 0 goes straight to Z_FINISH and makes a valid empty gzip stream.
    const std::size_t n = std::min(left, zeros.size());
    left -= n;
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(n);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    // A full output buffer means deflate may have more to give, so it is called again until it
    // leaves room. By then it has taken all its input, and next_in can be set anew.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      result = deflate(&z, flush);
      body.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (flush == Z_FINISH && result == Z_STREAM_END) break;
  }
  deflateEnd(&z);
  on(path, [body = std::move(body)](Connection& c, const std::string&) {
    c.respond(200, body, "application/octet-stream", "Content-Encoding: gzip\r\n");
  });
}

// Files are read anew for each request, so changes on disk show at once. `rewrite`, when given,
// gets the file's path and bytes and returns what is sent; it runs on the connection's thread, so
// two requests may be in it together.
void LoopbackHttpServer::serveDirectory(const std::string& prefix, std::filesystem::path dir, Rewrite rewrite) {
  const std::lock_guard lock(mutex_);
  prefixes_.emplace_back(prefix, [prefix, dir = std::move(dir), rewrite = std::move(rewrite)](Connection& c,
                                                                                                const std::string& path) {
    auto file = fileUnder(dir, std::string_view(path).substr(prefix.size()));
    if (!file) return c.respond(403, "refused");
    if (std::filesystem::is_directory(*file)) *file /= "index.html";  // a folder's page
    std::ifstream in(*file, std::ios::binary);
    // Being a regular file is checked as well as the stream, because opening something else, such
    // as a folder, can succeed on some systems.
    if (!std::filesystem::is_regular_file(*file) || !in) return c.respond(404, "not found");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (rewrite) bytes = rewrite(*file, std::move(bytes));
    c.respond(200, bytes, contentTypeFor(*file));
  });
}

namespace {

// "Tue, 05 Jan 2027 10:00:00 GMT"
std::string httpDate(std::time_t t) {
  // gmtime_r fills a local struct; gmtime's shared one could be overwritten by another
  // connection's thread.
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// A file named by its contents ("velmora.3f9a0c1b2d4e.wasm") never changes under its name.
bool namedByContents(const std::string& name) {
  // In "velmora.3f9a0c1b2d4e.wasm" the dots are at 7 and 20, which leaves 20 - 7 - 1 = 12
  // characters between them. All must be digits or a to f in lower case, so "app.min.js" doesn't
  // count. The test for a dot at 0 keeps last - 1 from wrapping round.
  const auto last = name.rfind('.');
  const auto before = last == std::string::npos || last == 0 ? std::string::npos : name.rfind('.', last - 1);
  if (before == std::string::npos || last - before - 1 != 12) return false;
  return std::all_of(name.begin() + long(before) + 1, name.begin() + long(last),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// Serves a folder the way a web host would, with compressed copies, validators and cache rules.
// Each line of `headers` must end in "\r\n"; they go with the file answers and the 304s, not with
// the redirects, 403s or 404s.
void LoopbackHttpServer::serveSite(const std::string& prefix, std::filesystem::path dir, std::string headers) {
  const std::lock_guard lock(mutex_);
  // The folder itself, asked for without its slash, is sent to its page.
  if (prefix.size() > 1 && prefix.ends_with('/'))
    exact_[prefix.substr(0, prefix.size() - 1)] = [prefix](Connection& c, const std::string&) {
      c.respond(301, "moved", "text/plain", "Location: " + prefix + "\r\n");
    };
  prefixes_.emplace_back(prefix, [prefix, dir = std::move(dir), headers = std::move(headers)](Connection& c,
                                                                                               const std::string& path) {
    auto file = fileUnder(dir, std::string_view(path).substr(prefix.size()));
    if (!file) return c.respond(403, "refused");
    std::error_code ec;
    if (std::filesystem::is_directory(*file, ec)) {
      // Without the final slash a browser would resolve the page's relative links against the
      // parent folder, so it is sent to the address with the slash first.
      if (!path.ends_with('/')) return c.respond(301, "moved", "text/plain", "Location: " + path + "/\r\n");
      *file /= "index.html";
    }
    if (!std::filesystem::is_regular_file(*file, ec)) return c.respond(404, "not found");
    // A copy compressed ahead of time, when the browser takes it.
    const std::string accepts = c.header("Accept-Encoding");
    std::filesystem::path sent = *file;
    std::string encoding;
    // Brotli is tried before gzip. For "app.js" the copies looked for are "app.js.br" and
    // "app.js.gz"; with neither there, or neither accepted, the file itself is sent.
    for (const char* e : {"br", "gzip"}) {
      std::filesystem::path copy = *file;
      copy += std::string(".") + (std::string(e) == "br" ? "br" : "gz");
      if (accepts.find(e) != std::string::npos && std::filesystem::is_regular_file(copy, ec)) {
        sent = copy, encoding = e;
        break;
      }
    }
    struct stat info {};
    // The copy that will be sent is the one examined, so the tag and date change when that copy
    // does.
    if (::stat(sent.c_str(), &info) != 0) return c.respond(404, "not found");
    char tag[96];
    // Size, seconds and nanoseconds in hex, then the encoding: 4096 bytes changed at second 255
    // and sent as gzip give "1000-ff.0-gzip", quotes included. The encoding keeps the plain and
    // compressed forms from sharing a tag.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx.%lx%s%s\"", static_cast<unsigned long long>(info.st_size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec), static_cast<long>(info.st_mtim.tv_nsec),
                  encoding.empty() ? "" : "-", encoding.c_str());
    const std::string lastModified = httpDate(info.st_mtim.tv_sec);
    // The cache rule goes by the name asked for, not the compressed copy's. A name made from the
    // contents may be kept for a year without asking; other files must be checked with the server
    // before each reuse. Vary keeps caches from giving a compressed copy to a client that can't
    // read it.
    std::string extra = headers + "ETag: " + tag + "\r\nLast-Modified: " + lastModified + "\r\n" +
                        "Cache-Control: " +
                        (namedByContents(file->filename().string()) ? "public, max-age=31536000, immutable" : "no-cache") +
                        "\r\nVary: Accept-Encoding\r\n";
    if (!encoding.empty()) extra += "Content-Encoding: " + encoding + "\r\n";
    // The browser's copy is still this one.
    const std::string match = c.header("If-None-Match");
    // A tag, when sent, decides alone, and the date counts only without one. Dates are compared as
    // text, so one that differs in any way gets the full answer.
    if (match.empty() ? c.header("If-Modified-Since") == lastModified : match.find(tag) != std::string::npos)
      return void(c.head(304, extra));
    std::ifstream in(sent, std::ios::binary);
    if (!in) return c.respond(404, "not found");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The type comes from the file asked for: the compressed copy's own extension would make it
    // application/octet-stream.
    c.respond(200, bytes, contentTypeFor(*file), extra);
  });
}

// Returns a copy, so the lock is released before the handler runs; a handler that hangs would
// otherwise block all other requests. An exact path wins over a folder, and an empty handler means
// that nothing is served there.
LoopbackHttpServer::Handler LoopbackHttpServer::handlerFor(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  if (const auto found = exact_.find(path); found != exact_.end()) return found->second;
  // The longest served folder whose prefix ends at a '/' boundary of the path.
  const Handler* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, handler] : prefixes_) {
    const bool boundary = prefix.ends_with('/') || path.size() == prefix.size() || path[prefix.size()] == '/';
    // With >=, the later of two folders served under the same prefix wins, just as a repeated
    // exact path replaces the earlier one.
    if (path.starts_with(prefix) && boundary && prefix.size() >= bestLength) {
      best = &handler;
      bestLength = prefix.size();
    }
  }
  return best != nullptr ? *best : Handler{};
}

void LoopbackHttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd ready{listenFd_, POLLIN, 0};
    if (::poll(&ready, 1, kSliceMs) <= 0) continue;
    // Close-on-exec, so a program started meanwhile doesn't inherit the socket and keep the
    // connection open after this side has closed it.
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Counted on accept, so clients that never send a request are included.
    ++accepted_;
    // Join the connections that have finished, so a long-running server doesn't pile them up.
    std::erase_if(workers_, [](Worker& worker) {
      // The flag is the last thing a worker sets, so joining here hardly waits. Joining one still
      // at work would hold up new connections.
      if (!worker.done->load()) return false;
      worker.thread.join();
      return true;
    });
    // Shared between the worker's thread and its entry in the list, because entries move when the
    // list grows or is cleaned.
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([this, fd, done] {
                          serveConnection(fd);
                          ::close(fd);
                          *done = true;
                        }),
                        done});
  }
}

void LoopbackHttpServer::serveConnection(int fd) {
  Connection connection(fd, stopping_);
  std::string head;
  // A head that never came in full gets no answer; the caller just closes the socket.
  if (!connection.readHead(head)) return;
  answer(connection, head);
  // Tell the client we're done, then give it a moment to read everything before the close.
  ::shutdown(fd, SHUT_WR);
  // Closing with unread input can reset the connection and lose the end of the answer. The pause
  // reads what still comes in and ends early once the client closes.
  connection.pause(milliseconds(200));
}

void LoopbackHttpServer::answer(Connection& connection, const std::string& head) {
  // "GET /path?query HTTP/1.1"
  const auto methodEnd = head.find(' ');
  // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the target "/a?b=1" and the
  // path "/a". If the first search fails, adding 1 to npos wraps to 0 and the second fails too.
  const auto targetEnd = head.find(' ', methodEnd + 1);
  if (methodEnd == std::string::npos || targetEnd == std::string::npos) {
    return connection.respond(400, "bad request");
  }
  const std::string target = head.substr(methodEnd + 1, targetEnd - methodEnd - 1);
  const std::string path = target.substr(0, target.find('?'));
  {
    const std::lock_guard lock(mutex_);
    // Noted before the method and the handler are looked at, so a test also sees requests that
    // were turned down.
    paths_.push_back(path);
  }
  const std::string method = head.substr(0, methodEnd);
  if (method != "GET" && method != "HEAD") return connection.respond(405, "only GET and HEAD", "text/plain", "Allow: GET, HEAD\r\n");
  // Must come before the handler runs: header() reads the stored head, and the HEAD flag is what
  // keeps bodies back, that of the 404 below included.
  connection.setRequest(head, method == "HEAD");
  if (const Handler handler = handlerFor(path)) return handler(connection, path);
  connection.respond(404, "not found");
}

}  // namespace velmora::testsupport
