#pragma once
// Runs a scenario script against a game on the virtual clock (or in real time against a real
// publisher server). Exit codes: 0 every expectation held, 1 one failed, 2 the script is wrong.
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_api.h"
#include "app/scenario/frame_step.h"
#include "app/scenario/script.h"
#include "app/service_set.h"

namespace velmora::stage {
class Renderer;
}

namespace velmora::app {

// The largest script, or included file, read (ours are a few kB), and the largest file an
// `http ... file` line serves: twice the largest body the game takes, so that a script can
// still serve one over the cap.
inline constexpr std::size_t kMostScriptBytes = 4u << 20;
inline constexpr std::size_t kMostServedFileBytes = 16u << 20;

struct ScenarioOptions {
  std::string scriptDir;  // `http ... file FILE` is relative to it
  int screenWidth = 800, screenHeight = 600;
  bool realTime = false;  // with a real publisher server, waits pass in real time
  // Whether each line waits for what the game handed to a worker (a picture being made, a
  // save, a print job, the album's store), so that its answer is there by the next line every
  // run alike. Off, answers come when the workers are done, as in a window (a bench drawn at a
  // window's pace); an expectation on them still waits.
  bool waitForWorkers = true;
  std::string inputTrace;  // where to write the pointer events made, with their times
};

class ScenarioRunner {
 public:
  ScenarioRunner(GameApi& game, ServiceSet& services, ScenarioOptions options, std::ostream& out);
  ~ScenarioRunner();
  int run(const std::vector<Command>& commands);
  // Parses and runs script text; parse errors exit 2 before anything runs.
  int runText(const std::string& text);
  // Whether the script got as far as launching the game (a line other than http or ads).
  bool launched() const { return launched_; }

 private:
  void execute(const Command& c);
  // Pointer events go to the stage through these, so that a trace can note them.
  void pointer(const char* kind, stage::Point p);
  std::optional<std::string> expandIncludes(std::vector<Command>& commands, const std::string& dir, int depth) const;
  void expect(const Command& c);
  void advance(double ms);
  void pump();
  // Waits for the services' workers to finish what they were handed (on the virtual clock an
  // answer is there by the next step, every run alike) and polls them.
  void settle();
  void expectSave(const Command& c);
  void expectPicture(const Command& c);
  void launchIfNeeded();
  stage::Node* node(const std::string& path) const;
  stage::Node& needNode(const std::string& path) const;
  stage::Point pressPoint(const std::string& path) const;
  void screenshot(const std::string& file);
  void randomTaps(const Command& c);
  [[noreturn]] void scriptError(const std::string& why) const;
  double number(const std::string& text) const;
  int whole(const std::string& text) const;
  stage::Point point(const Command& c) const;
  void check(bool ok, const std::string& what, const std::string& want, const std::string& got) const;

  GameApi& game_;
  ServiceSet& services_;
  ScenarioOptions options_;
  std::unique_ptr<std::ofstream> trace_;
  std::ostream& out_;
  const Command* current_ = nullptr;
  bool launched_ = false;
  bool backLeft_ = false;  // a back key the game did not take left the app
  std::unique_ptr<stage::Renderer> renderer_;
  struct Screen;
  std::unique_ptr<Screen> screen_;
};

}  // namespace velmora::app
