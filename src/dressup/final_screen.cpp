/*
 * Stages the closing scene and turns it into a JPEG for saving or printing. enter() parks the
 * model and buttons off the stage, then slides in only the model and the replay button. The save
 * and print buttons are still wired, and their clicks call savePicture() and print() directly;
 * both render the same scene node at the same picture size.
 */
#include "dressup/final_screen.h"

#include "dressup/tuning.h"
#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "stage/snapshot.h"

namespace velmora::dressup {
namespace {

constexpr const char* kScene = "bgMc";
constexpr const char* kModel = "bgMc.ModelMc";

}  // namespace

void FinalScreen::enter() {
  const shell::Clips& clips = ctx_.clips;
  for (const char* b : {"replayBut", "saveBut", "printBut"})
    if (stage::Node* n = clips.find(b)) n->clickable = true;
  clips.setVisible(std::string(kModel) + ".bubbleMc", true);
  // The save and print buttons are parked off the stage: out of a child's reach.
  const std::pair<const char*, float> parked[] = {
      {"replayBut", tuning::kOffRightX}, {"saveBut", tuning::kOffRightX}, {"printBut", tuning::kOffLeftX}, {kModel, tuning::kOffRightX}};
  // Parking comes before the slides below, which start from wherever each node stands.
  for (auto [path, x] : parked)
    if (stage::Node* n = clips.find(path)) n->x = x;
  ctx_.sound.cue("clapsound");
  auto slide = [&](const char* path, float to, double delayMs) {
    if (stage::Node* n = clips.find(path))
      ctx_.stage.animator().tween(*n, stage::Prop::X, n->x, to, tuning::kSlideMs, stage::Ease::QuintOut, delayMs);
  };
  slide(kModel, tuning::kModelX, tuning::kFinalModelDelayMs);
  slide("replayBut", tuning::kReplayX, tuning::kReplayDelayMs);
  ctx_.sound.cue("effectsound2");
  for (const char* b : {"saveBut", "printBut"})
    if (stage::Node* n = clips.find(b)) {
      ctx_.kit.wireHover(*n);
      const bool save = std::string(b) == "saveBut";
      // The listener holds a weak handle to the screen and locks it before touching this, so a
      // click arriving after the screen is gone does nothing.
      n->listen(stage::PointerType::Click, save ? "onSavePictureButtonClicked" : "printFunc",
                [this, alive = alive(), save](stage::PointerEvent&) {
                  if (alive.lock()) save ? savePicture() : print();
                });
    }
}

void FinalScreen::savePicture() {
  ctx_.sound.cue("rollsound1");
  stage::Node* scene = ctx_.clips.find(kScene);
  if (!scene) return;
  const std::vector<std::uint8_t> jpeg =
      stage::snapshotJpeg(*scene, tuning::kPictureWidth, tuning::kPictureHeight, stage::Rgba::hex(0xFFFFFF), 100);
  // An empty result means there is no picture, so nothing is handed to the save service.
  if (!jpeg.empty()) ctx_.services.save.save(jpeg, tuning::kPictureName);
}

void FinalScreen::print() {
  ctx_.sound.cue("rollsound1");
  platform::PrintJob& job = ctx_.services.print;
  stage::Node* scene = ctx_.clips.find(kScene);
  // Checked before the scaling below, so a printer that is not ready leaves the scene on the
  // screen unchanged.
  if (!scene || !job.ready()) return;
  // A page narrower than the scene shrinks it, on the screen too, keeping its proportions.
  const double page = job.pageWidth();
  const double width = scene->stageBounds().w;
  // A page of 600 against a scene 800 wide gives a factor of 0.75, so a scale of 1 becomes 0.75. A
  // page width of 0 is skipped, as it would shrink the scene to nothing.
  if (page > 0 && width > page) scene->scaleX = scene->scaleY = float(page / width) * scene->scaleX;
  const std::vector<std::uint8_t> jpeg =
      stage::snapshotJpeg(*scene, tuning::kPictureWidth, tuning::kPictureHeight, stage::Rgba::hex(0xFFFFFF), 100);
  if (!jpeg.empty()) job.start(jpeg);
}

std::unique_ptr<shell::Screen> makeFinalScreen(const shell::ShellContext& ctx, const shell::ScreenRow&) {
  return std::make_unique<FinalScreen>(ctx);
}

}  // namespace velmora::dressup
