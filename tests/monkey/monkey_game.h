#pragma once
// One game with the test doubles, for the monkey and the soak: the real game driven through
// the scenario runner, its network watched so that a frame never waits on it.
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "platform/http.h"

namespace velmora::monkey {

// Stands between the game and the network double: callbacks may only run from poll(), the
// loop's poll never comes from inside game code, and get() and cancel() return at once.
class WatchedHttp final : public platform::HttpClient {
 public:
  explicit WatchedHttp(std::unique_ptr<platform::HttpClient> inner) : inner_(std::move(inner)) {}
  void watch(const stage::Stage& stage) { stage_ = &stage; }

  RequestId get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                platform::HttpCallbacks callbacks) override;
  void cancel(RequestId id) override;
  void poll() override;
  std::size_t pending() const override { return inner_->pending(); }

  // What went wrong so far, empty when nothing did.
  const std::string& fault() const { return fault_; }
  double slowestCallMs() const { return slowestMs_; }
  std::size_t requests() const { return requests_; }

 private:
  void timed(std::chrono::steady_clock::time_point start, const char* what);
  std::unique_ptr<platform::HttpClient> inner_;
  const stage::Stage* stage_ = nullptr;
  bool polling_ = false;
  std::string fault_;
  double slowestMs_ = 0;
  std::size_t requests_ = 0;
};

struct Game {
  // Saved pictures go into saveDir (a fresh temp folder when empty).
  explicit Game(const std::string& saveDir = "");
  app::ServiceSet services;
  WatchedHttp* http = nullptr;
  std::unique_ptr<app::VelmoraGame> game;
  std::ostringstream out;
  std::unique_ptr<app::ScenarioRunner> runner;
  bool left = false;  // the app was left: this game takes no more input

  // Runs scenario text; the runner's code, with its message in `why` when it is not 0.
  int run(const std::string& text, std::string* why = nullptr);
  stage::Stage& stage() { return game->stage(); }
  std::string screen() const { return game->screenLabel(); }
};

// The time a callable takes, in milliseconds of the wall clock.
template <class F>
double wallMs(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Resident memory of this process in bytes (VmRSS), 0 where it cannot be read.
std::size_t residentBytes();

}  // namespace velmora::monkey
