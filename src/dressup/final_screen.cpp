#include "dressup/final_screen.h"

#include "dressup/tuning.h"
#include "shell/clips.h"
#include "shell/grown_up.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "stage/snapshot.h"
#include "stage/stage.h"

namespace velmora::dressup {
namespace {

constexpr const char* kScene = "bgMc";
constexpr const char* kModel = "bgMc.ModelMc";

// The picture is the scene in its own place and scale (the same before and after a print
// shrank it), on white, at full quality.
constexpr stage::SnapshotForm kPicture{tuning::kPictureWidth, tuning::kPictureHeight, stage::Rgba{255, 255, 255, 255}, 100};

}  // namespace

void FinalScreen::enter() {
  const shell::Clips& clips = ctx_.clips;
  for (const char* b : {"replayBut", "saveBut", "printBut"})
    if (stage::Node* n = clips.find(b)) n->clickable = true;
  clips.setVisible(std::string(kModel) + ".bubbleMc", true);
  // Everything that comes in waits off the stage: the buttons on the side they come from.
  const std::pair<const char*, float> parked[] = {{"replayBut", tuning::kOffRightX}, {"saveBut", tuning::kOffRightX},
                                                  {"albumBut", tuning::kOffRightX},  {"printBut", tuning::kOffLeftX},
                                                  {kModel, tuning::kOffRightX}};
  for (auto [path, x] : parked)
    if (stage::Node* n = clips.find(path)) n->x = x;
  ctx_.sound.cue("clapsound");
  auto slide = [&](const char* path, float to, double delayMs) {
    if (stage::Node* n = clips.find(path))
      ctx_.stage.animator().tween(*n, stage::Prop::X, n->x, to, tuning::kSlideMs, stage::Ease::QuintOut, delayMs);
  };
  slide(kModel, tuning::kModelX, tuning::kFinalModelDelayMs);
  slide("replayBut", tuning::kReplayX, tuning::kReplayDelayMs);
  slide("saveBut", tuning::kSaveX, tuning::kSaveDelayMs);
  slide("printBut", tuning::kPrintX, tuning::kPrintDelayMs);
  slide("albumBut", tuning::kAlbumX, tuning::kAlbumDelayMs);
  ctx_.sound.cue("effectsound2");
  for (const char* b : {"saveBut", "printBut"})
    if (stage::Node* n = clips.find(b)) {
      ctx_.kit.wireHover(*n);
      const bool save = std::string(b) == "saveBut";
      n->listen(stage::PointerType::Click, save ? "onSavePictureButtonClicked" : "printFunc",
                [this, alive = alive(), save](stage::PointerEvent&) {
                  if (alive.lock()) save ? savePicture() : print();
                });
    }
  askForPrinter();
}

void FinalScreen::askForPrinter() {
  ctx_.services.print.canPrint([this, alive = alive()](bool able) {
    if (!alive.lock()) return;
    // With nowhere to print the print button is greyed and takes no press.
    stage::Node* button = ctx_.clips.find("printBut");
    if (!button) return;
    button->clickable = able;
    if (able) {
      ctx_.kit.untint(*button);
      ctx_.kit.wireHover(*button);
    } else {
      ctx_.kit.tint(*button);
      ctx_.kit.unwireHover(*button);
    }
  });
}

void FinalScreen::savePicture() {
  ctx_.sound.cue("rollsound1");
  stage::Node* scene = ctx_.clips.find(kScene);
  if (!scene || save_ == Handover::Waiting) return;
  save_ = Handover::Waiting;
  // The scene as it is at the press, drawn and encoded off the game thread. A picture she
  // asked for is saved even when she has left the screen by the time it is made.
  const platform::Platform& services = ctx_.services;
  shell::AlbumHooks& album = ctx_.album;
  ctx_.stage.snapshots().take(*scene, kPicture, [this, alive = alive(), &services, &album](std::vector<std::uint8_t> jpeg) {
    if (jpeg.empty()) {
      if (alive.lock()) save_ = Handover::Failed;
      return;
    }
    // Kept until the save answers: a saved picture flies into the album.
    std::string picture(jpeg.begin(), jpeg.end());
    services.save.save(std::move(jpeg), tuning::kPictureName,
                       [this, alive, &album, picture = std::move(picture)](const platform::SaveOutcome& outcome) {
                         if (!alive.lock()) return;
                         save_ = outcome.saved ? Handover::Done : Handover::Failed;
                         // A failed save shows nothing: the child never sees a save that did
                         // not happen.
                         if (outcome.saved) album.lookSaved(picture);
                       });
  });
}

const char* FinalScreen::savedPicture() const {
  switch (save_) {
    case Handover::Waiting: return "saving";
    case Handover::Done: return "saved";
    case Handover::Failed: return "failed";
    case Handover::None: break;
  }
  return "";
}

void FinalScreen::print() {
  stage::Node* button = ctx_.clips.find("printBut");
  // A greyed print button (no printer) does nothing.
  if (button && !button->clickable) return;
  ctx_.sound.cue("rollsound1");
  if (printing_) return;
  // Printing is a grown-up's act: behind the gate when it is on.
  ctx_.grownUp.ask([this, alive = alive()] {
    if (alive.lock()) printScene();
  });
}

void FinalScreen::printScene() {
  stage::Node* scene = ctx_.clips.find(kScene);
  if (!scene || printing_) return;
  printing_ = true;
  // As the save: the scene at the press, made off the game thread, printed even when she has
  // left the screen meanwhile.
  const platform::Platform& services = ctx_.services;
  ctx_.stage.snapshots().take(*scene, kPicture, [this, alive = alive(), &services](std::vector<std::uint8_t> jpeg) {
    if (jpeg.empty()) {
      if (alive.lock()) printing_ = false;
      return;
    }
    services.print.start(std::move(jpeg), [this, alive](const platform::PrintOutcome& job) {
      if (!alive.lock()) return;
      printing_ = false;
      // A job that did not start may mean the printer has gone: the button shows it if so.
      if (!job.started) return askForPrinter();
      // Once the job has started, a page narrower than the scene shrinks it, on the screen
      // too, keeping its proportions.
      stage::Node* printed = ctx_.clips.find(kScene);
      if (!printed) return;
      const double width = printed->stageBounds().w;
      if (job.pageWidthPt > 0 && width > job.pageWidthPt)
        printed->scaleX = printed->scaleY = float(job.pageWidthPt / width) * printed->scaleX;
    });
  });
}

std::unique_ptr<shell::Screen> makeFinalScreen(const shell::ShellContext& ctx, const shell::ScreenRow&) {
  return std::make_unique<FinalScreen>(ctx);
}

}  // namespace velmora::dressup
