// The browser's HTTP client against a server with every behaviour it must survive (run by
// http_check.js under node, whose fetch is the browser's): what each request ends with, one
// line each, compared there with what the desktop client gives for the same case.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_http_client.h"

namespace {

struct Case {
  const char* name;
  std::string path;
  int timeoutMs;
  std::size_t cap;
  bool cancel = false;
};

struct Run {
  std::string base;
  velmora::platform::WebHttpClient http;
  std::vector<std::string> results;
  int left = 0;
  int polls = 0;
};

// On the heap and reached through a global, because step() takes no argument and still needs it
// after main has returned.
Run* run = nullptr;

void step() {
  run->http.poll();
  ++run->polls;
  // At 60 polls a second the limit of 1200 is about 20 seconds; requests still open then make the
  // exit code 1.
  if (run->left == 0 || run->polls > 60 * 20) {
    // Lines come out in the order the requests ended, not in the order of the cases.
    for (const std::string& r : run->results) std::printf("%s\n", r.c_str());
    std::printf("pending %zu\n", run->http.pending());
    std::fflush(stdout);
    emscripten_cancel_main_loop();
    emscripten_force_exit(run->left == 0 ? 0 : 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  run = new Run;
  run->base = argv[1];
  const std::vector<Case> cases = {
      {"ok", run->base + "/ok", 5000, 1024},
      {"status", run->base + "/missing", 5000, 1024},
      {"over-cap-chunked", run->base + "/big", 5000, 100000},
      {"over-cap-announced", run->base + "/big-announced", 5000, 100000},
      {"cap-exact", run->base + "/ok", 5000, 11},
      {"cap-one-short", run->base + "/ok", 5000, 10},
      {"hang", run->base + "/hang", 400, 1024},
      {"trickle-past-timeout", run->base + "/trickle", 400, 1024},
      {"not-web", "ftp://127.0.0.1/x", 5000, 1024},
      {"cancelled", run->base + "/ok", 5000, 1024, true},
  };
  for (const Case& c : cases) {
    auto chunks = std::make_shared<int>(0);
    const std::string name = c.name;
    // Counted before the request starts, so a callback that ran inside get() would still balance.
    ++run->left;
    const auto id = run->http.get(c.path, c.timeoutMs, c.cap,
                                  {[chunks](std::string_view) { ++*chunks; },
                                   [name, chunks](const std::string& body) {
                                     // A body that came in one chunk or none counts as one piece;
                                     // two or more chunks count as pieces.
                                     run->results.push_back(name + " done " + body + " in " +
                                                            (*chunks > 1 ? "pieces" : "one piece"));
                                     --run->left;
                                   },
                                   [name](const std::string& why) {
                                     run->results.push_back(name + " error " + why);
                                     --run->left;
                                   }});
    // The cancelled case settles its own count and result here. This relies on neither callback
    // running after cancel(): one that did would lower left twice and add a second line.
    if (c.cancel) run->http.cancel(id), --run->left, run->results.push_back(name + " cancelled");
  }
  // With 0 as the last argument this call returns and main ends, while the loop goes on calling
  // step() until it cancels it.
  emscripten_set_main_loop(step, 60, 0);
  return 0;
}
