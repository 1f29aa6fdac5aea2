#pragma once
// GameRoot: the owner of the stage, the navigator, the name registry and the services that
// every screen shares (the shopping record, the interaction kit, sound, the shared scene).
// Behaviour lives in the screens and the subsystems, not here.
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/clips.h"
#include "shell/grown_up.h"
#include "shell/interaction_kit.h"
#include "shell/navigator.h"
#include "shell/parental_gate.h"
#include "shell/shared_scene.h"
#include "shell/shell_context.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "stage/clip_library.h"
#include "stage/drawings.h"
#include "stage/registry.h"
#include "stage/stage.h"
#include "stage/text.h"

namespace velmora::shell {

// The game's artwork: the colour table, the clip library and the drawings, from a data folder.
struct Assets {
  stage::ClipLibrary library;
  stage::DrawingSet drawings;
  // What could not be read, one line a file ("FILE: what is wrong"): a folder or file that
  // is missing, a damaged drawing, a clip file that does not parse. Only the first cause
  // is given where it would bring others after it (no colour table: no clip is read).
  std::vector<std::string> problems;
  static Assets load(const std::string& dataDir);
};

class GameRoot {
 public:
  GameRoot(platform::Platform services, BuildSettings build, Assets assets, ScreenTable table,
           const std::string& fontPath);
  ~GameRoot();
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  stage::Stage& stage() { return *stage_; }
  stage::Node& root() { return *root_; }  // GameRoot's own node: the banner squeeze scales it
  stage::Registry& registry() { return registry_; }
  const stage::Registry& registry() const { return registry_; }
  const ShellContext& context() const { return *context_; }
  // Where the game's addresses go: through the grown-up's gate when the build asks for it.
  platform::UrlOpener& urls() { return gatedUrls_; }
  Navigator& navigator() { return *nav_; }
  const stage::ClipLibrary& library() const { return assets_.library; }
  const stage::DrawingSet& drawings() const { return assets_.drawings; }

  // The publisher's shell, once it exists (the hooks do nothing before).
  void setPublisher(PublisherHooks* hooks) { publisher_.impl = hooks; }
  // The album, once it exists (until then there is none: no button, nothing open).
  void setAlbum(AlbumHooks* hooks) { album_.impl = hooks; }
  // Problems of the clip library against the drawings and every registered name.
  std::vector<std::string> checkAssets() const;

  void launch();
  std::string currentLabel() const;
  int currentScreen() const;

  // The app went to the background / came back.
  void handleDeactivate();
  void handleActivate();
  // The player chose to leave the app.
  bool leftApp() const { return app_.left; }

 private:
  struct PublisherSlot final : PublisherHooks {
    PublisherHooks* impl = nullptr;
    void titleEntry() override { if (impl) impl->titleEntry(); }
    void startLoadingRun(int level) override { if (impl) impl->startLoadingRun(level); }
    void finalScreenOverlays() override { if (impl) impl->finalScreenOverlays(); }
    void finalScreenPromo() override { if (impl) impl->finalScreenPromo(); }
    void hideStartPromo() override { if (impl) impl->hideStartPromo(); }
    void lifecycle(bool background) override { if (impl) impl->lifecycle(background); }
  };

  GatedUrlOpener gatedUrls_;  // before the services, which hand it out as their opener
  platform::Platform services_;
  BuildSettings build_;
  Assets assets_;
  ScreenTable table_;
  stage::Registry registry_;
  std::unique_ptr<stage::TtfTextRasterizer> text_;
  std::unique_ptr<stage::Stage> stage_;
  stage::Node* root_ = nullptr;
  std::unique_ptr<Clips> clips_;
  ShoppingRecord record_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<InteractionKit> kit_;
  std::unique_ptr<SharedScene> scene_;
  std::unique_ptr<Navigator> nav_;
  std::unique_ptr<ParentalGate> gate_;
  struct AlbumSlot final : AlbumHooks {
    AlbumHooks* impl = nullptr;
    void armButton() override { if (impl) impl->armButton(); }
    void lookSaved(std::string picture) override { if (impl) impl->lookSaved(std::move(picture)); }
    bool showing() const override { return impl && impl->showing(); }
    void close() override { if (impl) impl->close(); }
  };
  struct AppSlot final : AppControl {
    bool left = false;
    void leave() override { left = true; }
  };

  PublisherSlot publisher_;
  AppSlot app_;
  AlbumSlot album_;
  GrownUp grownUp_;
  std::unique_ptr<ShellContext> context_;
};

}  // namespace velmora::shell
