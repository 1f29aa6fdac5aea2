// The publisher's web server for demos: serves a folder on 127.0.0.1 until it is stopped.
//   velmora_demo_server [--port N] [--root DIR] [--web DIR]    (--port 0: any free port, printed on start)
// --web serves the browser build's folder to upload (scripts/web-build.sh makes it in build-web/www) at /web/, on the
// publisher's own origin, so the game's requests need no cross-origin rules.
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "support/loopback_http_server.h"

namespace {
const std::string kDefaultAddress = "http://127.0.0.1:8765";
volatile std::sig_atomic_t gStop = 0;  // set by the signal handler only
void onSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  std::string root = VELMORA_DEMO_ROOT;
  std::string web;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--port") port = std::atoi(argv[i + 1]);
    else if (a == "--root") root = argv[i + 1];
    else if (a == "--web") web = argv[i + 1];
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  try {
    velmora::testsupport::LoopbackHttpServer server(port);
    // The texts name their pictures at the default address; on any other port they are
    // sent with this server's own address in its place, so the pictures come from here.
    const std::string own = server.url("");
    server.serveDirectory("/", root, [own](const std::filesystem::path& file, std::string bytes) {
      const std::string ext = file.extension().string();
      if (own == kDefaultAddress || !(ext == ".txt" || ext == ".xml" || ext.empty())) return bytes;
      for (std::size_t at = bytes.find(kDefaultAddress); at != std::string::npos; at = bytes.find(kDefaultAddress, at)) {
        bytes.replace(at, kDefaultAddress.size(), own);
        at += own.size();
      }
      return bytes;
    });
    // Its threads share memory, which a browser allows only to a page isolated from others.
    if (!web.empty())
      server.serveSite("/web/", web,
                       "Cross-Origin-Opener-Policy: same-origin\r\nCross-Origin-Embedder-Policy: require-corp\r\n");
    std::cout << "publisher demo server on " << server.url("/") << " serving " << root << std::endl;
    if (!web.empty()) std::cout << "the game in a browser: " << server.url("/web/") << std::endl;
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } catch (const std::exception& e) {
    std::cerr << "velmora_demo_server: " << e.what() << " (port " << port << ")\n";
    return 1;
  }
  return 0;
}
