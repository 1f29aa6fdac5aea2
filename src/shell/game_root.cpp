/*
 * Loads the artwork, then builds and joins up the objects that the screens share. Assets::load
 * fills the library and the drawings and gathers their problems as text instead of failing. The
 * constructor works from the bottom up: stage, layers, gate, clips, sound, kit, scene, navigator,
 * and last the context that refers to them. Names are registered after that, because the screen
 * families need the finished context. launch then hands control to the navigator, and the
 * destructor takes the parts down in an order of its own.
 */
#include "shell/game_root.h"

#include <algorithm>
#include <filesystem>

#include "shell/shared_clips.h"

namespace velmora::shell {
namespace {
// The braces fill the Platform by position, so this list must follow the order of its fields; only
// the opener differs from `p`.
platform::Platform withUrls(const platform::Platform& p, platform::UrlOpener& urls) {
  return {p.http, p.sound, p.adverts, p.analytics, p.rating, urls, p.save, p.print, p.random, p.cache, p.album};
}
}  // namespace

// An empty path gives empty assets and no problem line, while a path that is no folder gives
// exactly one.
Assets Assets::load(const std::string& dataDir) {
  Assets a;
  if (dataDir.empty()) return a;
  std::error_code ec;
  // With the error_code form a failed lookup counts as "not a directory" instead of throwing.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    a.problems.push_back(dataDir + ": the game's data folder is missing (it belongs beside the game)");
    return a;
  }
  // The clips name the table's colours: without it every text would be reported again.
  if (a.library.loadColours(dataDir + "/colours.json")) a.library.loadFolder(dataDir + "/clips");
  // The drawings do not depend on the colour table, so they are read even when it failed.
  a.drawings.loadFolder(dataDir + "/drawings");
  a.problems = a.library.errors();
  a.problems.insert(a.problems.end(), a.drawings.problems().begin(), a.drawings.problems().end());
  return a;
}

GameRoot::GameRoot(platform::Platform services, BuildSettings build, Assets assets, ScreenTable table,
                   const std::string& fontPath)
    : gatedUrls_(services.urls),
      services_(withUrls(services, gatedUrls_)),
      build_(std::move(build)),
      assets_(std::move(assets)),
      table_(std::move(table)) {
  // The rasters of the drawings are kept in the platform's cache between runs.
  platform::FileCache& cache = services_.cache;
  assets_.drawings.setRasterStore({[&cache](const std::string& name) { return cache.load(name); },
                                   [&cache](const std::string& name, const std::string& bytes) { cache.save(name, bytes); }});
  // The stage gets a bare pointer while text_ keeps ownership, so the rasterizer has to outlive
  // the stage.
  text_ = std::make_unique<stage::TtfTextRasterizer>(fontPath, build_.artScale);
  stage_ = std::make_unique<stage::Stage>(assets_.library, registry_, assets_.drawings, text_.get());
  // A background not decoded yet shows as the palette's lightest wall colour for a frame.
  if (auto c = assets_.library.colours().find("blushWhite"); c != assets_.library.colours().end())
    stage_->setStandInColour(c->second);
  root_ = &stage_->root().addChild(std::make_unique<stage::Node>(*stage_, "GameRoot"));
  // Bottom to top: the shared scene, the current screen, the shell's clips.
  stage::Node& sceneLayer = root_->addChild(std::make_unique<stage::Node>(*stage_, "scene"));
  stage::Node& screenLayer = root_->addChild(std::make_unique<stage::Node>(*stage_, "screens"));
  addSharedClips(*stage_, *root_, assets_.drawings);
  // Without the setting gate_ stays null, and GrownUp::ask then runs an act at once.
  if (build_.parentalGate) {
    gate_ = std::make_unique<ParentalGate>(*stage_, *root_, assets_.drawings, services_.random);
    gatedUrls_.setGate(gate_.get());
    grownUp_.setGate(gate_.get());
  }

  clips_ = std::make_unique<Clips>(*stage_);
  sound_ = std::make_unique<Sound>(services_.sound, *clips_);
  kit_ = std::make_unique<InteractionKit>(*stage_, *clips_, *sound_, services_.urls);
  scene_ = std::make_unique<SharedScene>(sceneLayer);
  nav_ = std::make_unique<Navigator>(table_, screenLayer, assets_.drawings);
  context_ = std::make_unique<ShellContext>(ShellContext{*stage_, *root_, services_, build_, registry_, *clips_,
                                                         record_, *kit_, *sound_, *nav_, *scene_, publisher_, app_, album_, grownUp_});
  // The context refers to the navigator and the navigator needs the context, so this link can only
  // be made now; goTo does nothing without it.
  nav_->bind(*context_);

  record_.registerNames(registry_);
  sound_->registerNames(registry_);
  kit_->registerNames(registry_);
  // Each screen family adds its names once, however many rows it has.
  std::vector<NameRegistration> done;
  for (const ScreenRow& row : table_) {
    // Families are told apart by their function: rows with A, A, none and B leave `done` as A, B
    // and make two calls.
    if (!row.registerNames || std::find(done.begin(), done.end(), row.registerNames) != done.end()) continue;
    done.push_back(row.registerNames);
    row.registerNames(*context_);
  }
}

GameRoot::~GameRoot() {
  // Screens hold handlers into the stage; the stage goes last.
  nav_.reset();
  // Both holders drop their pointer before the gate is destroyed, so neither is left pointing at a
  // dead one.
  gatedUrls_.setGate(nullptr);
  grownUp_.setGate(nullptr);
  gate_.reset();
  stage_.reset();
}

// Names added through registry() after a call count only in the next one.
std::vector<std::string> GameRoot::checkAssets() const {
  return assets_.library.validate(assets_.drawings.names(), registry_.names());
}

// The first row of the table is the opening screen. An empty table gives an empty label, which
// matches no row, so nothing is shown.
void GameRoot::launch() { nav_->goTo(table_.empty() ? std::string() : table_.front().label); }

std::string GameRoot::currentLabel() const { return nav_->current() ? nav_->current()->label : std::string(); }

int GameRoot::currentScreen() const { return nav_->current() ? nav_->current()->number : 0; }

void GameRoot::handleDeactivate() {
  sound_->setBackground(true);
  publisher_.lifecycle(true);
}

void GameRoot::handleActivate() {
  sound_->setBackground(false);
  publisher_.lifecycle(false);
}

}  // namespace velmora::shell
