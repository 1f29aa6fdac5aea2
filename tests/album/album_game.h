#pragma once
// The real game with the test doubles and a save folder of the test's own, filled with looks
// before the game starts: what the album finds there, and how it shows and changes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "platform/desktop/temp_folder.h"
#include "stage/picture.h"
#include "stage/picture_node.h"

namespace velmora::testing {

// A look of one flat colour, each its own, so that what a page shows can be told apart.
inline stage::Rgba lookColour(int n) {
  auto step = [](int digit) { return std::uint8_t(30 + 20 * (digit % 10)); };
  return {step(n), step(n / 10), step(n / 100), 255};
}

inline std::string lookJpeg(int n, int width = 800, int height = 600) {
  const std::vector<std::uint8_t> jpeg = stage::encodeJpeg(stage::Picture(width, height, lookColour(n)), 90);
  return std::string(jpeg.begin(), jpeg.end());
}

// Whether two colours are the same but for what a JPEG and a shrink change.
inline bool near(stage::Rgba a, stage::Rgba b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= 6 && d(a.g, b.g) <= 6 && d(a.b, b.b) <= 6;
}

struct AlbumGame : ::testing::Test {
  TempFolder saves;
  std::unique_ptr<app::ServiceSet> services;
  std::unique_ptr<app::VelmoraGame> game;
  std::ostringstream out;
  std::unique_ptr<app::ScenarioRunner> runner;

  // Written `secondsAgo` before a fixed moment, so that the newest is known.
  void writeLook(const std::string& name, const std::string& bytes, int secondsAgo) {
    const std::filesystem::path path = saves.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000 - secondsAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // Looks 1..n saved one after the other: look n is the newest.
  void writeLooks(int n) {
    for (int i = 1; i <= n; ++i) writeLook(i == 1 ? "Velmora.jpg" : "Velmora (" + std::to_string(i) + ").jpg", lookJpeg(i), 1000 - i);
  }
  // The game, started on the title screen with its fetches settled.
  void start(bool gate = false) {
    app::CommandLine cl;
    cl.saveDir = saves.path().string();
    cl.seed = 4;
    services = std::make_unique<app::ServiceSet>(app::makeScriptedServices(cl));
    shell::BuildSettings build = app::buildSettings(800, 600, "");
    build.parentalGate = gate;
    game = std::make_unique<app::VelmoraGame>(services->bundle(), build, VELMORA_DATA, VELMORA_FONT);
    runner = std::make_unique<app::ScenarioRunner>(*game, *services,
                                                   app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS}, out);
    run("wait 4500\n");
  }
  void run(const std::string& text) { ASSERT_EQ(runner->runText(text), 0) << out.str(); }
  std::string field(const std::string& name) { return game->field(name).value_or("(none)"); }
  stage::Node* find(const std::string& path) { return game->stage().root().findPath(path); }
  bool shown(const std::string& path) {
    stage::Node* n = find(path);
    return n && n->visible;
  }
  // The colour in the middle of the small look in a page's slot (1..6), or nothing shown there.
  std::optional<stage::Rgba> slotColour(int slot) {
    auto* pic = dynamic_cast<stage::PictureNode*>(find("albumMc.albumThumb" + std::to_string(slot) + ".pic"));
    if (!shown("albumMc.albumThumb" + std::to_string(slot)) || !pic || !pic->visible || !pic->picture())
      return std::nullopt;
    const stage::PicturePtr& p = pic->picture();
    return p->at(p->width() / 2, p->height() / 2);
  }
  // The looks the page shows, by the colour of each (0 for an empty slot or one still coming).
  std::vector<int> page(int looks) {
    std::vector<int> seen;
    for (int slot = 1; slot <= 6; ++slot) {
      const auto c = slotColour(slot);
      int which = 0;
      for (int n = 1; c && n <= looks && !which; ++n)
        if (near(*c, lookColour(n))) which = n;
      seen.push_back(which);
    }
    return seen;
  }
};

// The gate's sum in words ("fifty plus ninety-seven") worked out, as a grown-up would.
inline int gateAnswer(const std::string& question) {
  static const char* const kUnits[] = {"zero",    "one",     "two",       "three",    "four",
                                       "five",    "six",     "seven",     "eight",    "nine",
                                       "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  auto number = [](const std::string& words) {
    const auto dash = words.find('-');
    const std::string tens = words.substr(0, dash), units = dash == std::string::npos ? "" : words.substr(dash + 1);
    int n = -1;
    for (int i = 0; i < 20; ++i)
      if (words == kUnits[i]) n = i;
    for (int t = 2; t < 10; ++t)
      if (tens == kTens[t]) {
        n = t * 10;
        for (int u = 1; u < 10 && !units.empty(); ++u)
          if (units == kUnits[u]) n += u;
      }
    return n;
  };
  const auto plus = question.find(" plus ");
  return number(question.substr(0, plus)) + number(question.substr(plus + 6));
}

}  // namespace velmora::testing
