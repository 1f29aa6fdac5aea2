// What the publisher's server can do to a frame and to memory, run by hand:
//   velmora_remote_probe pictures N SIDE   N PNGs of SIDE x SIDE through the stage's decode
//   velmora_remote_probe gzip URL N        N downloads of URL (say, a gzip bomb) polled a frame apart
//   velmora_remote_probe settings BYTES    a settings text of BYTES separators read
// Each prints the longest step (a frame's stage step, a poll, the parse) and the process's
// memory: its peak and what it holds at the end (the pictures' peak includes making the
// PNG). With PROBE_EACH=1 the gzip run also prints every poll over 2 ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "monetisation/settings_texts.h"
#include "platform/http/curl_global.h"
#include "platform/http/curl_http_client.h"
#include "stage/drawings.h"
#include "stage/registry.h"
#include "stage/stage.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// VmHWM and VmRSS of this process, in MB.
std::pair<double, double> memoryMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  double peak = 0, now = 0;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024;
    if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) / 1024;
  }
  return {peak, now};
}

void printMemory() {
  const auto [peak, now] = memoryMb();
  std::printf("memory: peak %.0f MB, at the end %.0f MB\n", peak, now);
}

// A striped picture, as a promo picture might be, saved as PNG.
std::string pngBytes(int side) {
  using namespace velmora::stage;
  Picture p(side, side, Rgba::hex(0xFFD1E3));
  for (int y = 0; y < side; y += 64)
    for (int x = 0; x < side; ++x)
      for (int k = 0; k < 8 && y + k < side; ++k) p.set(x, y + k, Rgba::hex(0x8A5CF6));
  const std::string path = "/tmp/velmora_probe_" + std::to_string(::getpid()) + ".png";
  savePng(p, path);
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  return bytes;
}

int pictures(int n, int side) {
  using namespace velmora::stage;
  ClipLibrary library;
  Registry registry;
  DrawingSet drawings;
  Stage stage(library, registry, drawings);
  const std::string png = pngBytes(side);
  std::printf("%d PNGs of %d x %d, %zu bytes each\n", n, side, side, png.size());
  const auto start = memoryMb();
  std::vector<PicturePtr> kept;  // as the promos keep what they show
  int answered = 0;
  for (int i = 0; i < n; ++i)
    stage.decodeLater(std::string(png), SizeRange::upTo(2048, 2048), [&](std::optional<Picture> pic) {
      ++answered;
      if (pic) kept.push_back(std::make_shared<Picture>(std::move(*pic)));
    });
  double longest = 0;
  int frames = 0;
  const auto began = Clock::now();
  while (answered < n && msSince(began) < 20000) {
    const auto t = Clock::now();
    stage.advance(1000.0 / 60.0);
    longest = std::max(longest, msSince(t));
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  std::printf("%d answered (%zu pictures) after %d frames; longest frame step %.1f ms\n", answered, kept.size(),
              frames, longest);
  std::printf("memory at the start: %.0f MB\n", start.second);
  printMemory();
  return 0;
}

int gzip(const std::string& url, int n) {
  using namespace velmora::platform;
  CurlGlobal curl;
  CurlHttpClient http;
  int done = 0, failed = 0;
  std::string why;
  for (int i = 0; i < n; ++i)
    http.get(url, 10000, kPictureCapBytes,
             {nullptr, [&](const std::string&) { ++done; },
              [&](const std::string& w) {
                ++failed;
                why = w;
              }});
  double longest = 0;
  int polls = 0;
  const auto began = Clock::now();
  while (http.pending() > 0 && msSince(began) < 20000) {
    const auto t = Clock::now();
    http.poll();
    const double took = msSince(t);
    if (std::getenv("PROBE_EACH") && took > 2) std::printf("poll %d: %.1f ms\n", polls, took);
    longest = std::max(longest, took);
    ++polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  std::printf("%d done, %d failed (%s) after %d polls, %.0f ms; longest poll %.1f ms\n", done, failed, why.c_str(),
              polls, msSince(began), longest);
  printMemory();
  return 0;
}

int settings(std::size_t bytes) {
  const std::string text(bytes, '|');
  const auto before = memoryMb();
  const auto t = Clock::now();
  const auto parsed = velmora::monetisation::parseStartText(text);
  const double took = msSince(t);
  std::printf("%zu separators read in %.1f ms (valid %d); memory at the start %.0f MB\n", bytes, took,
              int(parsed.valid), before.second);
  printMemory();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 3 && a[0] == "pictures") return pictures(std::stoi(a[1]), std::stoi(a[2]));
  if (a.size() == 3 && a[0] == "gzip") return gzip(a[1], std::stoi(a[2]));
  if (a.size() == 2 && a[0] == "settings") return settings(std::stoul(a[1]));
  std::cerr << "usage: velmora_remote_probe pictures N SIDE | gzip URL N | settings BYTES\n";
  return 2;
}
