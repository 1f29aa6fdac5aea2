/*
 * A small game of two screens, run on the platform services it is given. The constructor loads the
 * clips and drawings and registers the names before it makes the stage from them; launch() then
 * sets up the services, shows the first screen and starts a fetch. Presses on that screen lead to
 * pick() or to goTo(), which swaps the screen, while call() and field() let a caller act on the
 * game and read its state by name.
 */
#include "fixture_game.h"

#include <map>

#include "stage/renderer.h"

namespace velmora::app {
namespace {
// From a cue's name to the sound played for it. The cues registered, cue() and cueAsset() all use
// this one table, so a new cue needs only a row here, and its sound a place in launch()'s load
// list.
const std::map<std::string, std::string> kCues = {{"rollsound1", "btn"}, {"rollsound", "btns"}, {"clapsound", "clap"}};
}

FixtureGame::FixtureGame(platform::Platform services, const std::string& assetDir, const std::string& fontPath)
    : p_(services) {
  library_.loadFolder(assetDir + "/clips");
  drawings_.loadFolder(assetDir + "/drawings");
  // The callback holds its own copy of the name, so it does not depend on the loop's variables.
  for (auto& [cueName, asset] : kCues) registry_.addCue(cueName, [this, name = cueName] { cue(name); });
  for (const char* f : {"onThree", "onLast", "childReady"}) registry_.addFunction(f, [] {});
  registry_.addChannel("cryChannel", [] {});
  registry_.addNumberField("colorMk1", [this] { return picked_; });
  registry_.addBehaviour("hideAfter4s", [](stage::Clip&) {});
  // Two pixels to a stage unit: text of size 20 is drawn from a 40 pixel font.
  text_ = std::make_unique<stage::TtfTextRasterizer>(fontPath, 2.0f);
  stage_ = std::make_unique<stage::Stage>(library_, registry_, drawings_, text_.get());
}

// The stage goes first, while the rasteriser it was given as a plain pointer still exists,
// whatever order the members are declared in.
FixtureGame::~FixtureGame() { stage_.reset(); }

// `at` throws for a name that is not in the table, so only names from kCues may come here;
// cueAsset() answers nullopt for others.
void FixtureGame::cue(const std::string& name) { p_.sound.play(kCues.at(name), 0, 1); }

std::optional<std::string> FixtureGame::cueAsset(const std::string& cueName) const {
  auto it = kCues.find(cueName);
  if (it == kCues.end()) return std::nullopt;
  return it->second;
}

void FixtureGame::launch() {
  p_.analytics.createTracker("fixture");
  // Set before the adverts start, so that the first banner event already finds its listener. The
  // height becomes -1 when the second callback runs.
  p_.adverts.setListener({[this](int, int h) { bannerHeight_ = h; }, [this] { bannerHeight_ = -1; }, [](bool) {}});
  p_.adverts.init("fixture-banner", true);
  p_.adverts.showSmartBanner();
  for (const char* s : {"btn", "btns", "clap"}) p_.sound.load(s);
  goTo("fixtureOne");
  // The settings text arrives whenever it does; the game never waits for it.
  p_.http.get("http://127.0.0.1:1/fixture/settings.txt?rnd=7", 2000, platform::kTextCapBytes,
              {nullptr, [this](const std::string& body) {
                 // The body is kept whatever is on the stage. The title is looked up only now, and
                 // the cast gives null if there is none or it is not a text node, so nothing is
                 // set then.
                 settings_ = body;
                 if (auto* t = dynamic_cast<stage::TextNode*>(stage_->root().findPath("title"))) t->setText(body);
               },
               [this](const std::string&) { settings_ = "(none)"; }});
  // Back from the second screen returns to the first; on the first the key is not taken,
  // so it goes to the device, which leaves the app.
  stage_->listenKey("back", [this](stage::KeyEvent& e) {
    if (e.code != stage::KeyCode::Back || label_ != "fixtureTwo") return;
    e.preventDefault();
    goTo("fixtureOne");
  });
  // The cursor follows the pointer and never takes a press.
  auto cursor = stage_->makeClip("Cursor", "dragMc");
  // The cursor hangs from the root and not from the screen, so it stays when goTo() removes the
  // old screen.
  stage::Node& c = stage_->root().addChild(std::move(cursor));
  stage_->startDrag(c);
  stage_->setSystemPointerVisible(false);
}

void FixtureGame::goTo(const std::string& label) {
  label_ = label;
  stage::Node& root = stage_->root();
  if (stage::Node* old = root.childByName("screen")) root.removeChild(old);
  const bool one = label == "fixtureOne";
  auto screen = stage_->makeClip(one ? "FixtureScreen" : "Holder", "screen");
  // Put in at index 0, under the cursor that is already among the root's children.
  stage::Node& s = root.addChildAt(std::move(screen), 0);
  // The holder sits at the middle of the 800 by 600 area that saveSnapshot draws.
  if (!one) s.x = 400, s.y = 300;
  p_.analytics.sendView(one ? "frame 1" : "frame 2");
  if (one) {
    for (const char* name : {"star1", "star2", "star3"}) {
      // The first screen's clip must hold these three stars, the button, the ring and the panel,
      // as what `find` gives is used without a check.
      stage::Node* star = s.find(name);
      star->clickable = true;
      star->listen(stage::PointerType::Down, "pick", [this, star](stage::PointerEvent&) { pick(*star); });
    }
    s.find("playBut")->listen(stage::PointerType::Click, "play", [this](stage::PointerEvent&) {
      cue("rollsound1");
      goTo("fixtureTwo");
    });
    s.find("ring")->listen(stage::PointerType::Click, "open", [this](stage::PointerEvent&) {
      p_.urls.open("market://search?q=pub:Tarnwick");
    });
    stage_->animator().transition(*s.find("panel"), stage::TransitionKind::Fly, stage::Direction::In, 1000,
                                  stage::Ease::QuintOut, 2);
  }
}

void FixtureGame::pick(stage::Node& star) {
  if (!star.clickable) return;
  cue("rollsound");
  stage::Node* screen = stage_->root().childByName("screen");
  // The filters of all three are cleared before the tint is set, so one star at most is marked as
  // picked.
  for (const char* name : {"star1", "star2", "star3"}) screen->find(name)->filters.clear();
  star.filters = {tint_};
  // The number is the last character of the name: "star2" ends in '2', and '2' - '0' is 2. The
  // colorMk1 field reads it from here.
  picked_ = star.name().back() - '0';
  stage_->animator().transition(star, stage::TransitionKind::Photo, stage::Direction::In, 1000, stage::Ease::Linear);
}

// True means that the name is known, not that something happened: showInterstitial returns it even
// when no advert is ready.
bool FixtureGame::call(const std::string& name) {
  if (name == "saveSnapshot") {
    // Drawn at one pixel to a unit over white, since a JPEG has no transparency to keep.
    const stage::Picture pic = stage::drawToPicture(stage_->root(), 800, 600, 1.0f, stage::Rgba::hex(0xFFFFFF));
    p_.save.save(stage::encodeJpeg(pic, 100), "Velmora.jpg", {});
    return true;
  }
  if (name == "askRating") {
    p_.rating.show("Do you like the game?", "Give us five stars!");
    return true;
  }
  if (name == "showInterstitial") {
    if (p_.adverts.isInterstitialReady()) p_.adverts.showInterstitial();
    return true;
  }
  return false;
}

std::optional<std::string> FixtureGame::field(const std::string& name) const {
  if (name == "picked") return std::to_string(picked_);
  if (name == "bannerHeight") return std::to_string(bannerHeight_);
  if (name == "minimized") return minimized_ ? "true" : "false";
  if (name == "settings") return settings_;
  return std::nullopt;
}

void FixtureGame::onBackground() {
  minimized_ = true;
  p_.sound.setGlobalVolume(0);
}

// The volume goes back to full, not to an earlier value.
void FixtureGame::onForeground() {
  minimized_ = false;
  p_.sound.setGlobalVolume(1);
}

}  // namespace velmora::app
