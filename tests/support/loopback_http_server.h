#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and the demo publisher: each path gets a
// canned behaviour. One request per connection ("Connection: close"), each connection on its
// own thread. Every wait inside is sliced and watches the stop flag, so the destructor returns
// within a fraction of a second whatever the connections are doing.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace velmora::testsupport {

class LoopbackHttpServer {
 public:
  // Listens on 127.0.0.1 at the port (0: an ephemeral one); throws std::runtime_error if it can't.
  explicit LoopbackHttpServer(int port = 0);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path) const;  // "http://127.0.0.1:<port>" + path

  // Paths are matched without their query. Adding a path again replaces its behaviour.
  void serveBody(const std::string& path, std::string body, std::string contentType = "text/plain");
  // A body sent as it is, said to be in `encoding` ("gzip", "deflate", ...).
  void serveEncoded(const std::string& path, std::string body, std::string encoding);
  void serveChunked(const std::string& path, std::vector<std::string> chunks,
                    std::chrono::milliseconds gap = std::chrono::milliseconds(20));
  void serveStatus(const std::string& path, int status, std::string body = {});
  void serveRedirect(const std::string& path, std::string location, int status = 302);
  void serveTrickle(const std::string& path, std::string body, std::chrono::milliseconds gap);
  void serveHang(const std::string& path);  // reads the request, never answers
  // Misbehaviours a publisher's server has been known to show.
  // `piece` as chunk after chunk, a gap apart, until the client hangs up.
  void serveEndlessChunks(const std::string& path, std::string piece,
                          std::chrono::milliseconds gap = std::chrono::milliseconds(1));
  // `bytes` of filler, sent as they go (never held whole), with a length or until the close.
  void serveFiller(const std::string& path, std::size_t bytes, bool withLength);
  // A small gzip body ("Content-Encoding: gzip") that inflates to `inflatedBytes` of zeros.
  void serveGzipBomb(const std::string& path, std::size_t inflatedBytes);
  // Files under `dir` at prefix + relative path; any ".." segment is refused with 403.
  // `rewrite`, when given, turns each file's bytes into the body sent.
  using Rewrite = std::function<std::string(const std::filesystem::path& file, std::string bytes)>;
  void serveDirectory(const std::string& prefix, std::filesystem::path dir, Rewrite rewrite = {});

  int connectionsAccepted() const { return accepted_.load(); }
  std::vector<std::string> requestedPaths() const;
  // A web site's folder as a real host serves it: each answer with these header lines too
  // ("Name: value\r\n" each; the browser build is served isolated from other origins, which
  // its threads need), ETag and Last-Modified with 304 for a copy the browser still has, a
  // year's caching for files named by their contents and revalidation for the others, the
  // brotli or gzip copy beside a file (NAME.br, NAME.gz) when the browser takes it, a folder
  // asked for without its slash sent to it (301), and HEAD.
  void serveSite(const std::string& prefix, std::filesystem::path dir, std::string headers);

 private:
  class Connection;
  using Handler = std::function<void(Connection&, const std::string& path)>;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void on(const std::string& path, Handler handler);
  Handler handlerFor(const std::string& path) const;
  void acceptLoop();
  void serveConnection(int fd);
  void answer(Connection& connection, const std::string& head);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  mutable std::mutex mutex_;  // guards the behaviours and the path log
  std::map<std::string, Handler> exact_;
  std::vector<std::pair<std::string, Handler>> prefixes_;
  std::vector<std::string> paths_;
  std::vector<Worker> workers_;  // only the accept thread touches these until it is joined
  std::thread acceptThread_;
};

}  // namespace velmora::testsupport
