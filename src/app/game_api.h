#pragma once
// What the app loop and the scenario runner need of a game: its stage, its launch, and a
// few ways in for tests (fields and functions by name, the screen label).
#include <optional>
#include <string>

#include "platform/services.h"
#include "stage/color_matrix.h"
#include "stage/stage.h"

namespace velmora::app {

class GameApi {
 public:
  virtual ~GameApi() = default;
  virtual stage::Stage& stage() = 0;
  // Enters the first screen, as at a real launch.
  virtual void launch() = 0;
  virtual std::string screenLabel() const = 0;
  // Runs an argument-less game function by name; false when there is none.
  virtual bool call(const std::string& name) = 0;
  // A game field by name as text: "true"/"false" for flags, numbers in decimal.
  virtual std::optional<std::string> field(const std::string& name) const = 0;
  // The tint that marks chosen and sold items.
  virtual stage::ColorMatrix greyTint() const = 0;
  // The sound asset a cue function plays ("rollsound1" -> "btn").
  virtual std::optional<std::string> cueAsset(const std::string& cue) const = 0;
  virtual void onBackground() = 0;
  virtual void onForeground() = 0;
  // True once the player chose to leave the app.
  virtual bool leftApp() const = 0;
  // Where the game's addresses go (through its gate, when it has one); null: the services'.
  virtual platform::UrlOpener* urls() { return nullptr; }
};

}  // namespace velmora::app
