#include "monkey/monkey_game.h"

#include <fstream>

namespace velmora::monkey {

void WatchedHttp::timed(std::chrono::steady_clock::time_point start, const char* what) {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  slowestMs_ = std::max(slowestMs_, ms);
  // The double answers from memory: a call that takes a good part of a second is a wait
  // (the margin is for a loaded machine and a sanitizer's build).
  if (ms > 250 && fault_.empty()) fault_ = std::string(what) + " took " + std::to_string(ms) + " ms";
}

platform::HttpClient::RequestId WatchedHttp::get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                                                 platform::HttpCallbacks callbacks) {
  const auto start = std::chrono::steady_clock::now();
  ++requests_;
  // Each callback checks that it runs from the loop's poll, never from get() or elsewhere.
  auto guard = [this, url](const char* which) {
    if (!polling_ && fault_.empty()) fault_ = std::string(which) + " of " + url + " ran outside poll()";
  };
  platform::HttpCallbacks watched;
  if (callbacks.onChunk)
    watched.onChunk = [guard, f = std::move(callbacks.onChunk)](std::string_view chunk) {
      guard("a chunk");
      f(chunk);
    };
  if (callbacks.onDone)
    watched.onDone = [guard, f = std::move(callbacks.onDone)](const std::string& body) {
      guard("the answer");
      f(body);
    };
  if (callbacks.onError)
    watched.onError = [guard, f = std::move(callbacks.onError)](const std::string& why) {
      guard("the failure");
      f(why);
    };
  const RequestId id = inner_->get(url, timeoutMs, maxBytes, std::move(watched));
  timed(start, "get()");
  return id;
}

void WatchedHttp::cancel(RequestId id) {
  const auto start = std::chrono::steady_clock::now();
  inner_->cancel(id);
  timed(start, "cancel()");
}

void WatchedHttp::poll() {
  // The loop polls between frames; game code that polls is waiting for an answer.
  if (stage_ && stage_->busy() && fault_.empty()) fault_ = "the game polled the network from inside a frame";
  const auto start = std::chrono::steady_clock::now();
  polling_ = true;
  inner_->poll();
  polling_ = false;
  timed(start, "poll()");
}

namespace {
app::CommandLine withSaveDir(const std::string& dir) {
  app::CommandLine cl;
  cl.saveDir = dir;
  return cl;
}
}  // namespace

Game::Game(const std::string& saveDir) : services(app::makeScriptedServices(withSaveDir(saveDir))) {
  auto watched = std::make_unique<WatchedHttp>(std::move(services.http));
  http = watched.get();
  services.http = std::move(watched);
  game = std::make_unique<app::VelmoraGame>(services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA,
                                            VELMORA_FONT);
  http->watch(game->stage());
  // Scripts may include the shared stretches of play under tests/scenarios/files.
  runner = std::make_unique<app::ScenarioRunner>(*game, services, app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS},
                                                 out);
}

int Game::run(const std::string& text, std::string* why) {
  out.str("");
  const int code = runner->runText(text);
  if (out.str().find("left the app") != std::string::npos) left = true;
  if (code != 0 && why) *why = out.str();
  return code;
}

std::size_t residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::size_t(std::stoull(line.substr(6))) * 1024;
  return 0;
}

}  // namespace velmora::monkey
