#include "app/scenario/runner.h"

#include "app/press_point.h"
#include "app/shown_word.h"

#include <optional>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/desktop/desktop_print_job.h"
#include "platform/desktop/folder_album_store.h"
#include "platform/desktop/doubles/recording_analytics.h"
#include "platform/desktop/doubles/recording_print_job.h"
#include "platform/desktop/doubles/recording_rating_prompt.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "platform/desktop/doubles/scripted_adverts.h"
#include "platform/http/scripted_http.h"
#include "platform/sound/doubles/recording_sound.h"
#include "stage/data_files.h"
#include "stage/picture_node.h"
#include "stage/renderer.h"
#include "stage/snapshot.h"
#include "stage/text.h"

namespace velmora::app {
namespace {
// The longest step advance() takes in one go.
constexpr double kStepMs = kScenarioStepMs;

// Ends the script from any depth of calls. Code 1 means the game was not as the script expected,
// code 2 that the script itself could not be carried out.
struct Stop {
  int code;
  std::string message;
};

// Uses the stream's default of six significant digits, so a third prints as 0.333333.
std::string fmt(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// The off-screen target that screenshots are drawn into, at the device size.
struct ScenarioRunner::Screen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  // The renderer draws into the surface, so it goes first.
  ~Screen() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

ScenarioRunner::ScenarioRunner(GameApi& game, ServiceSet& services, ScenarioOptions options, std::ostream& out)
    : game_(game), services_(services), options_(std::move(options)), out_(out) {
  // Screenshots are taken at the device size: pictures from outside are kept for that scale.
  game_.stage().setDisplayScale(std::max(float(options_.screenWidth) / stage::Stage::kWidth,
                                         float(options_.screenHeight) / stage::Stage::kHeight));
}

// renderer_ was made on screen_'s SDL renderer and must be gone before that is destroyed.
ScenarioRunner::~ScenarioRunner() {
  renderer_.reset();
  screen_.reset();
}

// Nothing is run until the whole script has been parsed and its includes expanded, so a mistake in
// the last line is reported before the game is touched.
int ScenarioRunner::runText(const std::string& text) {
  std::vector<Command> commands;
  if (auto err = parseScript(text, commands)) {
    out_ << err->text() << "\n";
    return 2;
  }
  if (auto err = expandIncludes(commands, options_.scriptDir, 0)) {
    out_ << *err << "\n";
    return 2;
  }
  return run(commands);
}

// `include FILE` runs the commands of FILE (relative to the file that names it) in its place: a long
// stretch of play, such as the whole spa facial, written once for every script that passes.
std::optional<std::string> ScenarioRunner::expandIncludes(std::vector<Command>& commands, const std::string& dir,
                                                           int depth) const {
  constexpr int kMaxDepth = 4;
  std::vector<Command> out;
  for (Command& c : commands) {
    if (c.verb() != "include") {
      out.push_back(std::move(c));
      continue;
    }
    const std::string where = "line " + std::to_string(c.line) + ": include " + shownWord(c.arg(0));
    if (depth >= kMaxDepth) return where + ": includes nest too deep";
    const std::filesystem::path file = std::filesystem::path(dir) / c.arg(0);
    std::string text;
    if (auto problem = stage::readBoundedFile(file.string(), kMostScriptBytes, text)) return where + ": " + *problem;
    std::vector<Command> inner;
    if (auto err = parseScript(text, inner)) return where + ": " + err->text();
    if (auto err = expandIncludes(inner, file.parent_path().string(), depth + 1)) return where + ": " + *err;
    for (Command& ic : inner) {
      if (ic.from.empty()) ic.from = shownWord(c.arg(0)) + ":" + std::to_string(ic.line);
      ic.line = c.line;
      out.push_back(std::move(ic));
    }
  }
  commands = std::move(out);
  return std::nullopt;
}

int ScenarioRunner::run(const std::vector<Command>& commands) {
  try {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const Command& c = commands[i];
      current_ = &c;
      execute(c);
      if (game_.leftApp() || backLeft_) {
        out_ << "left the app at line " << c.line << "\n";
        // The app is gone: a script that goes on expected it to stay.
        if (i + 1 < commands.size())
          throw Stop{1, "the app left here, yet the script goes on at line " + std::to_string(commands[i + 1].line)};
        return 0;
      }
    }
  } catch (const Stop& stop) {
    // One line, however long the words of the script it names.
    out_ << "line " << current_->line << ": " << (current_->from.empty() ? "" : current_->from + ": ")
         << shownWord(stop.message, 1000) << "\n";
    return stop.code;
  }
  return 0;
}

// Does not return: number(), whole() and pressPoint() rely on the throw before they read their
// optional value.
void ScenarioRunner::scriptError(const std::string& why) const { throw Stop{2, why}; }

double ScenarioRunner::number(const std::string& text) const {
  const auto v = scriptNumber(text);
  if (!v) scriptError("'" + text + "' is not a number the script can use");
  return *v;
}

int ScenarioRunner::whole(const std::string& text) const {
  const auto v = scriptWhole(text);
  if (!v) scriptError("'" + text + "' is not a whole number the script can use");
  return *v;
}

stage::Point ScenarioRunner::point(const Command& c) const {
  return {float(number(c.arg(0))), float(number(c.arg(1)))};
}

void ScenarioRunner::check(bool ok, const std::string& what, const std::string& want, const std::string& got) const {
  if (!ok) throw Stop{1, "expected " + shownWord(what, 200) + " " + shownWord(want, 200) + ", got " + shownWord(got, 200)};
}

// The pump lets requests made during launch get their answers before the first command acts.
void ScenarioRunner::launchIfNeeded() {
  if (launched_) return;
  launched_ = true;
  game_.launch();
  pump();
}

void ScenarioRunner::pump() {
  const double now = game_.stage().nowMs();
  if (services_.scriptedHttp) services_.scriptedHttp->setNow(now);
  services_.http->poll();
  services_.adverts->poll(now);
  // In real time the workers' answers come when they come, as in a window.
  if (!options_.realTime && options_.waitForWorkers) return settle();
  game_.stage().snapshots().deliver();
  services_.save->poll();
  services_.print->poll();
  services_.album->poll();
}

void ScenarioRunner::settle() {
  // The pictures being made first: each made one is handed to the save or the print job.
  game_.stage().snapshots().finish();
  if (services_.recordingSave) services_.recordingSave->settle();
  if (services_.desktopPrint) services_.desktopPrint->waitIdle();
  if (services_.folderAlbum) services_.folderAlbum->waitIdle();
  services_.save->poll();
  services_.print->poll();
  services_.album->poll();
}

void ScenarioRunner::advance(double ms) {
  using clock = std::chrono::steady_clock;
  // Real-time sleeps are measured from this one start rather than from the previous step, so slow
  // steps do not add up to a drift.
  const auto start = clock::now();
  stage::Stage& st = game_.stage();
  const double from = st.nowMs(), end = from + ms;
  // Frame by frame, to an exact end: timers due at the end of the wait have fired.
  while (st.nowMs() < end && !game_.leftApp()) {
    // The last step is cut short to land on the end: a wait of 50 ms from 0 goes to 33.3 and then
    // to 50. A wait of 0 takes no step at all.
    const double to = std::min(end, st.nowMs() + kStepMs);
    if (options_.realTime) {
      // Real answers need real time: keep pace with the wall clock.
      std::this_thread::sleep_until(start + std::chrono::microseconds(std::int64_t((to - from) * 1000.0)));
    } else {
      // On the virtual clock a picture asked for arrives on the next step, as fast as the
      // worker may be: the same step every run.
      st.finishDecodes();
    }
    st.advanceTo(to);
    pump();
  }
}

stage::Node* ScenarioRunner::node(const std::string& path) const { return game_.stage().root().findPath(path); }

stage::Node& ScenarioRunner::needNode(const std::string& path) const {
  stage::Node* n = node(path);
  if (!n) throw Stop{1, "expected " + shownWord(path) + " to exist, it does not"};
  return *n;
}

stage::Point ScenarioRunner::pressPoint(const std::string& path) const {
  const PressPoint found = findPressPoint(game_.stage(), path);
  if (!found.point) scriptError("press " + shownWord(path) + ": " + found.whyNot);
  return *found.point;
}

void ScenarioRunner::screenshot(const std::string& file) {
  const int w = options_.screenWidth, h = options_.screenHeight;
  if (!screen_) {
    screen_ = std::make_unique<Screen>();
    screen_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (screen_->surface) screen_->sdl = SDL_CreateSoftwareRenderer(screen_->surface);
    if (!screen_->sdl) scriptError("screenshot: cannot draw off-screen");
    renderer_ = std::make_unique<stage::Renderer>(screen_->sdl);
  }
  renderer_->clear(stage::Rgba::hex(0x000000));
  renderer_->draw(game_.stage().root(), stage::Transform{w / stage::Stage::kWidth, h / stage::Stage::kHeight, 0, 0});
  SDL_RenderFlush(screen_->sdl);
  // Screenshots are far apart: what this one did not draw is not kept for the next.
  renderer_->endFrame(0);
  const stage::Picture pic = stage::readTarget(screen_->sdl);
  std::error_code ec;
  const auto parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // A .jpg name gets a JPEG (small enough for the docs), anything else a PNG.
  const std::string ext = std::filesystem::path(file).extension().string();
  bool ok = false;
  if (ext == ".jpg" || ext == ".jpeg") {
    const std::vector<std::uint8_t> jpeg = stage::encodeJpeg(pic, 90);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    ok = !jpeg.empty() && bool(out);
  } else {
    ok = stage::savePng(pic, file);
  }
  if (!ok) scriptError("screenshot: cannot write " + shownWord(file));
}

void ScenarioRunner::pointer(const char* kind, stage::Point p) {
  stage::Stage& st = game_.stage();
  if (!options_.inputTrace.empty() && !trace_) trace_ = std::make_unique<std::ofstream>(options_.inputTrace);
  // "<ms since launch> down|up|move <x> <y>", in stage units.
  // The time to the microsecond: a replay holds the window's clock at exactly this moment.
  if (trace_) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", st.nowMs());
    *trace_ << ms << ' ' << kind << ' ' << p.x << ' ' << p.y << '\n' << std::flush;
  }
  // An interstitial on show is the advert network's own screen: the game under it gets
  // nothing, presses and moves alike, until the script closes it.
  if (services_.scriptedAds && services_.scriptedAds->interstitialShowing()) return;
  const std::string k = kind;
  if (k == "down") st.pointerDown(p);
  else if (k == "up") st.pointerUp(p);
  else st.pointerMove(p);
}

void ScenarioRunner::execute(const Command& c) {
  const std::string& v = c.verb();
  // The doubles' lines before the first other command set them up from launch.
  if (v == "http") {
    if (!services_.scriptedHttp) return;  // a real server answers instead
    const std::string& suffix = c.arg(0);
    const std::string& how = c.arg(1);
    if (how == "body") services_.scriptedHttp->addBody(suffix, c.arg(2));
    else if (how == "fail") services_.scriptedHttp->addFailure(suffix);
    else if (how == "hang") services_.scriptedHttp->addHang(suffix);
    else if (how == "stream") services_.scriptedHttp->addStream(suffix, c.arg(2), number(c.arg(3)));
    else {
      std::string body;
      const std::string file = (std::filesystem::path(options_.scriptDir) / c.arg(2)).string();
      if (auto problem = stage::readBoundedFile(file, kMostServedFileBytes, body))
        scriptError("http file " + shownWord(c.arg(2)) + ": " + *problem);
      services_.scriptedHttp->addBody(suffix, body);
    }
    if (launched_) pump();
    return;
  }
  if (v == "printer") {
    // Whether there is a printer: jobs then start (on a page of the width given, if any).
    if (auto* print = services_.recordingPrint) {
      print->setResult(c.arg(0) == "ready");
      print->setPageWidth(c.argc() == 2 ? number(c.arg(1)) : 0);
    }
    if (launched_) pump();
    return;
  }
  if (v == "ads") {
    auto* ads = services_.scriptedAds;
    if (!ads) return;
    const std::string& what = c.arg(0);
    if (what == "interstitial") ads->setInterstitialReady(c.arg(1) == "ready");
    else if (what == "banner" || what == "banner-fail") {
      platform::ScriptedAdverts::BannerAnswer answer{what == "banner-fail",
                                                    what == "banner" ? whole(c.arg(1)) : 0,
                                                    what == "banner" ? whole(c.arg(2)) : 0};
      if (!launched_) ads->answerBannerRequests(answer);
      else if (answer.fail) ads->failBanner();
      else ads->deliverBanner(answer.widthPx, answer.heightPx);
    } else if (what == "dismiss") {
      ads->dismiss(c.arg(1) == "interstitial");
    }
    if (launched_) pump();
    return;
  }
  launchIfNeeded();
  auto& st = game_.stage();
  if (v == "wait") advance(number(c.arg(0)));
  else if (v == "press") {
    const stage::Point p = pressPoint(c.arg(0));
    pointer("down", p);
    pointer("up", p);
  } else if (v == "tap") {
    const stage::Point p = point(c);
    pointer("down", p);
    pointer("up", p);
  } else if (v == "down") {
    pointer("down", c.argc() == 1 ? pressPoint(c.arg(0)) : point(c));
  } else if (v == "up") {
    pointer("up", st.pointer());  // the finger lifts where it is now, after any moves
  } else if (v == "move") {
    pointer("move", c.argc() == 1 ? pressPoint(c.arg(0)) : point(c));
  } else if (v == "key") {
    const bool back = c.arg(0) == "back";
    // A back key the game does not take goes to the device, which leaves the app.
    if (!st.keyDown(back ? stage::KeyCode::Back : stage::KeyCode::Other) && back) backLeft_ = true;
  } else if (v == "background") {
    game_.onBackground();
  } else if (v == "foreground") {
    game_.onForeground();
  } else if (v == "call") {
    if (!game_.call(c.arg(0))) scriptError("call " + shownWord(c.arg(0)) + ": the game has no such function");
  } else if (v == "clear") {
    if (services_.recordingSound) services_.recordingSound->clearLog();
    if (services_.recordingAnalytics) services_.recordingAnalytics->clear();
    if (services_.recordingUrls) services_.recordingUrls->clear();
    if (services_.scriptedAds) services_.scriptedAds->clear();
    if (services_.recordingRating) services_.recordingRating->clear();
    if (services_.recordingPrint) services_.recordingPrint->clear();
    if (services_.recordingSave) services_.recordingSave->clear();
    if (services_.scriptedHttp) services_.scriptedHttp->forgetRequested();
    game_.stage().registry().forgetCalls();
  } else if (v == "screenshot") {
    screenshot(c.arg(0));
  } else if (v == "taps") {
    randomTaps(c);
  } else if (v == "expect") {
    expect(c);
  }
  pump();
}

void ScenarioRunner::randomTaps(const Command& c) {
  // A child's fingers: points drawn evenly from the part of the stage, each press held 0 to
  // 400 ms and 0 to 400 ms apart. The raw engine output is the same on every library.
  const int taps = whole(c.arg(0));
  // The same seed gives the same taps and pauses on every run, so a failure found this way can be
  // repeated.
  std::mt19937 rng(std::uint32_t(whole(c.arg(1))));
  // The engine yields 0 to 4294967295, so the quotient is at least 0 and below 1: an output of
  // 2147483648 gives 0.5, which is a pause of 200 ms below.
  auto unit = [&rng] { return double(rng()) / 4294967296.0; };
  const bool part = c.argc() == 6;
  const double x = part ? number(c.arg(2)) : 0, y = part ? number(c.arg(3)) : 0;
  const double w = part ? number(c.arg(4)) : stage::Stage::kWidth, h = part ? number(c.arg(5)) : stage::Stage::kHeight;
  for (int i = 0; i < taps && !game_.leftApp(); ++i) {
    // Braces evaluate their items from left to right, so x takes the first random number and y the
    // second. Function arguments would not promise that order.
    const stage::Point p{float(x + unit() * w), float(y + unit() * h)};
    pointer("down", p);
    advance(std::floor(unit() * 400));
    pointer("up", p);
    advance(std::floor(unit() * 400));
  }
}

// `expect saved NAME` holds when a JPEG proposed as NAME is in the save folder, whole, under
// NAME or its numbered copy's name; `expect save-failed NAME` when a save of NAME failed.
// Both since the last clear, once every save asked for is done.
void ScenarioRunner::expectSave(const Command& c) {
  const std::string& name = c.arg(1);
  if (!services_.recordingSave) scriptError("expect " + c.arg(0) + ": saves are not watched in this run");
  settle();
  const RecordingSaveDialog& saves = *services_.recordingSave;
  std::string seen = "none";
  bool saved = false, refused = false;
  for (const RecordingSaveDialog::Attempt& a : saves.attempts()) {
    if (a.proposedName != name || !a.outcome) continue;
    if (!a.outcome->saved) {
      refused = true;
      seen = "a failed save (" + a.outcome->failure + ")";
      continue;
    }
    const std::filesystem::path file = saves.folder() / a.outcome->savedAs;
    std::error_code ec;
    const bool whole = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == a.size;
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[3] = {};
    in.read(reinterpret_cast<char*>(magic), 3);
    const bool jpeg = a.jpeg && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF;
    if (whole && jpeg) saved = true;
    else seen = file.string() + (whole ? " not a JPEG" : " missing or not whole");
  }
  if (c.arg(0) == "saved") check(saved, "a JPEG saved as", name, seen);
  else check(refused, "a failed save of", name, saved ? "saves that worked" : "none");
}

// `expect picture PATH NAME` holds when the picture PATH shows is, pixel for pixel, the picture
// saved as NAME in the save folder.
void ScenarioRunner::expectPicture(const Command& c) {
  if (!services_.recordingSave) scriptError("expect picture: saves are not watched in this run");
  settle();
  stage::Node& n = needNode(c.arg(1));
  const auto* shown = dynamic_cast<const stage::PictureNode*>(&n);
  const stage::PicturePtr picture = shown ? shown->picture() : nullptr;
  if (!picture) throw Stop{1, "expected " + c.arg(1) + " to show a picture, it shows none"};
  std::string bytes;
  constexpr std::size_t kMostPictureBytes = 16u << 20;
  if (auto problem = stage::readBoundedFile((services_.recordingSave->folder() / c.arg(2)).string(), kMostPictureBytes, bytes))
    throw Stop{1, "expected a picture saved as " + c.arg(2) + ", it " + *problem};
  const auto saved =
      stage::decodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  if (!saved) throw Stop{1, "expected " + c.arg(2) + " to be a picture, it does not decode"};
  auto size = [](const stage::Picture& p) { return std::to_string(p.width()) + " x " + std::to_string(p.height()); };
  check(picture->width() == saved->width() && picture->height() == saved->height(), c.arg(1) + " to show a picture of",
        size(*saved), size(*picture));
  std::size_t differ = 0;
  for (std::size_t i = 0; i < saved->pixelBytes(); ++i) differ += picture->bytes()[i] != saved->bytes()[i];
  check(differ == 0, c.arg(1) + " to show " + c.arg(2) + " with", "no byte changed", std::to_string(differ) + " bytes changed");
}

void ScenarioRunner::expect(const Command& c) {
  const std::string& what = c.arg(0);
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  auto near = [](double a, double b) { return std::abs(a - b) <= 0.01; };
  if (what == "screen") {
    check(game_.screenLabel() == c.arg(1), "screen", c.arg(1), game_.screenLabel());
  } else if (what == "exists") {
    const bool there = node(c.arg(1)) != nullptr;
    check(flag(there) == c.arg(2), c.arg(1) + " to exist", c.arg(2), flag(there));
  } else if (what == "pose") {
    stage::Node& n = needNode(c.arg(1));
    const int pose = n.asClip() ? n.asClip()->pose() : 1;
    check(pose == whole(c.arg(2)), "pose of " + c.arg(1), c.arg(2), std::to_string(pose));
  } else if (what == "visible" || what == "clickable" || what == "tinted") {
    stage::Node& n = needNode(c.arg(1));
    const bool got = what == "visible"     ? n.visible
                     : what == "clickable" ? n.clickable
                                           : (n.filters.size() == 1 && n.filters[0] == game_.greyTint());
    check(flag(got) == c.arg(2), what + " " + c.arg(1), c.arg(2), flag(got));
  } else if (what == "text") {
    stage::Node& n = needNode(c.arg(1));
    if (n.kind() != stage::Node::Kind::Text) throw Stop{1, "expected " + c.arg(1) + " to be a text field"};
    const std::string& got = static_cast<stage::TextNode&>(n).text();
    check(got == c.arg(2), "text of " + c.arg(1), "\"" + c.arg(2) + "\"", "\"" + got + "\"");
  } else if (what == "x" || what == "y") {
    stage::Node& n = needNode(c.arg(1));
    const double got = what == "x" ? n.x : n.y;
    check(near(got, number(c.arg(2))), what + " of " + c.arg(1), c.arg(2), fmt(got));
  } else if (what == "scale") {
    stage::Node& n = needNode(c.arg(1));
    check(near(n.scaleX, number(c.arg(2))) && near(n.scaleY, number(c.arg(3))), "scale of " + c.arg(1),
          c.arg(2) + " " + c.arg(3), fmt(n.scaleX) + " " + fmt(n.scaleY));
  } else if (what == "field") {
    const auto got = game_.field(c.arg(1));
    if (!got) scriptError("expect field " + shownWord(c.arg(1)) + ": the game has no such field");
    check(*got == c.arg(2), "field " + c.arg(1), "\"" + c.arg(2) + "\"", "\"" + *got + "\"");
  } else if (what == "saved" || what == "save-failed") {
    expectSave(c);
  } else if (what == "picture") {
    expectPicture(c);
  } else {
    // The counted calls since the last clear.
    int got = 0;
    const bool one = what == "rate" || what == "printed";
    const int want = whole(c.arg(one ? 1 : 2));
    std::string label = what == "rate" ? "rate prompt" : what == "printed" ? "print jobs" : what + " " + c.arg(1);
    if (what == "cue") {
      const auto asset = game_.cueAsset(c.arg(1));
      if (!asset) scriptError("expect cue " + shownWord(c.arg(1)) + ": no such cue");
      got = services_.recordingSound ? int(services_.recordingSound->countPlays(*asset)) : 0;
    } else if (what == "called") {
      if (!game_.stage().registry().hasFunction(c.arg(1))) scriptError("expect called " + shownWord(c.arg(1)) + ": no such function");
      got = game_.stage().registry().timesCalled(c.arg(1));
    } else if (what == "view") {
      if (services_.recordingAnalytics) got = int(services_.recordingAnalytics->count(c.arg(1)));
    } else if (what == "opened") {
      if (services_.recordingUrls) got = int(services_.recordingUrls->count(c.arg(1)));
    } else if (what == "ad") {
      got = services_.scriptedAds ? services_.scriptedAds->count(c.arg(1)) : 0;
    } else if (what == "rate") {
      got = services_.recordingRating ? services_.recordingRating->timesShown() : 0;
    } else if (what == "printed") {
      // A job is handed over once its picture is made.
      game_.stage().snapshots().finish();
      got = services_.recordingPrint ? services_.recordingPrint->calls() : 0;
    }
    check(got == want, label, std::to_string(want) + " time" + (want == 1 ? "" : "s"), std::to_string(got));
  }
}

}  // namespace velmora::app
