#pragma once
// What a screen or subsystem may use of the shell: the stage, the platform services, the
// shopping record, the interaction kit, sound, navigation by label, the name registry, the
// shared scene and the publisher's hooks. Handed over in constructors; there are no globals.
#include <string>

#include "platform/platform.h"
#include "stage/registry.h"
#include "stage/stage.h"

namespace velmora::shell {

class Clips;
class GrownUp;
class InteractionKit;
class Sound;
class SharedScene;
struct ShoppingRecord;
struct ScreenRow;
class Screen;

// Settings of the build (not secrets: ids that identify this app to the publisher's services).
struct BuildSettings {
  std::string bannerUnitId, interstitialUnitId, trackingId, storeId, publisherHost;
  int deviceWidth = 800, deviceHeight = 600;  // the device screen in pixels
  float artScale = 2;                          // drawings and text are rasterised at this scale
  bool parentalGate = false;                   // every address waits for a grown-up's answer
};

class Navigation {
 public:
  virtual ~Navigation() = default;
  virtual void goTo(const std::string& label) = 0;
  // Leaves the current screen the usual way: click cue, its stage handlers disarmed, what it
  // records written, then its next label. `withClickCue` false when the press already spoke.
  virtual void leave(bool withClickCue = true) = 0;
  virtual const ScreenRow* current() const = 0;
  virtual Screen* currentScreen() const = 0;
  // Removes the current screen's stage handlers (those its row names).
  virtual void disarm() = 0;
};

// The four places where the publisher's shell touches the game, and the app's lifecycle.
class PublisherHooks {
 public:
  virtual ~PublisherHooks() = default;
  virtual void titleEntry() = 0;            // settings texts, adverts, lists, keys
  virtual void startLoadingRun(int level) = 0;
  virtual void finalScreenOverlays() = 0;   // the banner held hidden, the overlays gone
  virtual void finalScreenPromo() = 0;      // end promo, then the pop-up or the rating prompt
  virtual void hideStartPromo() = 0;
  virtual void lifecycle(bool background) = 0;
};

// The album of the looks she saved, a subsystem of its own: the album button of the screens
// that show one, and what a save adds.
class AlbumHooks {
 public:
  virtual ~AlbumHooks() = default;
  // The screen's album button `albumBut`: shown while a look is kept; a press opens the album
  // over the screen.
  virtual void armButton() = 0;
  // A look was saved just now (these are its picture's bytes): the camera flashes over the
  // screen, the picture flies into the album button, which shows from now on, and the look is
  // the album's first.
  virtual void lookSaved(std::string picture) = 0;
  // The album is open over the screen.
  virtual bool showing() const = 0;
  // The screen goes: the album closes with it.
  virtual void close() = 0;
};

// The app itself: the player may choose to leave it (the exit sheet's or question's yes).
class AppControl {
 public:
  virtual ~AppControl() = default;
  virtual void leave() = 0;
};

struct ShellContext {
  stage::Stage& stage;
  stage::Node& root;  // GameRoot's own node: the banner squeeze scales it
  const platform::Platform& services;
  const BuildSettings& build;
  stage::Registry& registry;
  Clips& clips;
  ShoppingRecord& record;
  InteractionKit& kit;
  Sound& sound;
  Navigation& nav;
  SharedScene& scene;
  PublisherHooks& publisher;
  AppControl& app;
  AlbumHooks& album;
  GrownUp& grownUp;  // printing and the album's grown-up's acts go through it
};

}  // namespace velmora::shell
