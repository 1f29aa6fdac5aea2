/*
 * Takes the player from screen to screen by following the rows of a table. goTo clears away the
 * old screen, builds the new one and passes its row to enter, which runs the entry steps the row
 * asks for and arms the leave control. A click on that control calls leave, which does the exit
 * steps and goes to the row's `next` label, closing the circle. row_ and screen_ describe what is
 * shown now, and screen_ may be empty for a row without a `make`.
 */
#include "shell/navigator.h"

#include <set>

#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/shared_scene.h"
#include "shell/sound.h"

namespace velmora::shell {

using stage::PointerType;

Navigator::Navigator(const ScreenTable& table, stage::Node& screenLayer, stage::DrawingSet& drawings)
    : table_(table), screenLayer_(screenLayer), drawings_(drawings) {}

// The first match wins if labels repeat. The result points into the table, and row_ and the cursor
// handler hold on to such pointers, so the rows must not move or change during play.
const ScreenRow* Navigator::rowOf(const std::string& label) const {
  for (const ScreenRow& r : table_)
    if (r.label == label) return &r;
  return nullptr;
}

void Navigator::goTo(const std::string& label) {
  const ScreenRow* row = rowOf(label);
  // An unknown label leaves the current screen untouched, since nothing has been taken down yet.
  if (!row || !ctx_) return;
  ctx_->album.close();
  if (screen_) {
    screen_->leave();
    screen_->retire();
    // The old screen is kept until a later move replaces it, because this call may have come from
    // its own code, which must still return into a live object.
    previous_ = std::move(screen_);
  }
  screenLayer_.removeAllChildren();
  if (!row->keepsSharedScene) ctx_->scene.release();
  // The pictures of the screen that was left go once its clips are gone (the shared scene's
  // clips keep what they show).
  drawings_.beginScope();
  row_ = row;
  std::unique_ptr<stage::Node> clip = ctx_->stage.makeClip(row->clipClass(), row->label);
  // A plain node with the same name stands in, so the layer holds a node for the label even
  // without artwork.
  if (!clip) clip = std::make_unique<stage::Node>(ctx_->stage, row->label);
  screenLayer_.addChild(std::move(clip));
  // Made after its clip is on the layer, so the screen can already find its parts by name.
  if (row->make) screen_ = row->make(*ctx_, *row);
  enter(*row);
  // In a window the next screen's pictures are decoded while this one is shown.
  if (const ScreenRow* next = rowOf(row->next); next && ctx_->stage.windowed()) {
    std::set<std::string> ahead = ctx_->stage.library().drawingsOf(next->clipClass());
    // A scene the next screen builds: what it shows as it is made (her whole figure, say).
    if (!next->sharedScene.empty()) ahead.merge(ctx_->stage.library().drawingsAtStart(next->sharedScene));
    drawings_.prefetch(ahead);
  }
}

void Navigator::hideOverlays() {
  for (const char* o : {"progressBar", "loadedholder", "alertMC", "xmlImageHolder"}) ctx_->clips.setVisible(o, false);
}

void Navigator::enter(const ScreenRow& row) {
  const ShellContext& c = *ctx_;
  switch (row.overlays) {
    case Overlays::Hide: hideOverlays(); break;
    case Overlays::LoadingScreen: c.publisher.startLoadingRun(1); break;
    case Overlays::FinalScreen: c.publisher.finalScreenOverlays(); break;
  }
  if (row.reportsView) c.services.analytics.sendView("frame " + std::to_string(row.number));
  if (row.hidesStartPromoOnEntry) c.publisher.hideStartPromo();
  if (row.overlays == Overlays::FinalScreen) c.publisher.finalScreenPromo();
  c.kit.fadeCover();
  if (row.entryAnimation) c.kit.playEntryAnimation();
  if (row.iconCue) c.sound.cue("iconsound");
  if (screen_) screen_->enter();
  if (row.albumButton) c.album.armButton();
  if (row.hintPageOnEntry) c.kit.showHint(row.hintPageOnEntry);
  armLeaveControl(row);
  c.kit.armMoreGames();
  // Has to follow armMoreGames, which resets the button's x.
  if (row.moreGamesSlideIn) c.kit.slideInMoreGames(row.moreGamesSlideIn->toX, row.moreGamesSlideIn->delayMs);
  // Points at the list in the table row, which outlasts this call, unlike a local copy.
  const std::vector<std::string>* buttons = &row.cursorButtons;
  c.stage.root().listen(PointerType::Move, row.cursorHandler,
                        [this, buttons](stage::PointerEvent&) { ctx_->kit.cursorMove(*buttons); });
}

void Navigator::armLeaveControl(const ScreenRow& row) {
  stage::Node* control = row.leaveControl.empty() ? nullptr : ctx_->clips.find(row.leaveControl);
  if (!control) return;
  control->clickable = true;
  // Both branches give the roll-over cue; wireHover plays it as part of the growth.
  if (row.leaveControlGrows) ctx_->kit.wireHover(*control);
  else control->listen(PointerType::Over, "rollsound", [this](stage::PointerEvent&) { ctx_->sound.cue("rollsound"); });
  control->listen(PointerType::Click, row.leaveHandler, [this](stage::PointerEvent&) { leave(); });
}

// Works from the row's own list, so a handler on the stage root, the cursor's included, is removed
// here only if the row names it. Over and Out are not touched.
void Navigator::disarm() {
  if (!row_) return;
  for (const std::string& h : row_->removedHandlers)
    for (PointerType t : {PointerType::Down, PointerType::Up, PointerType::Click, PointerType::Move})
      ctx_->stage.root().unlisten(t, h);
}

void Navigator::leave(bool withClickCue) {
  if (!row_) return;
  const ScreenRow& row = *row_;
  if (row.hidesStartPromoOnLeave) ctx_->publisher.hideStartPromo();
  if (withClickCue) ctx_->sound.cue("rollsound1");
  disarm();
  // The screen records its result before goTo, which calls its leave and retire and puts it aside.
  if (screen_) screen_->record();
  goTo(row.next);
}

}  // namespace velmora::shell
