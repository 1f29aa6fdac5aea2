/*
 * Shows the alert box with a title and an optional message and handles its two buttons. The stored
 * message decides what the buttons do: they act only while it is empty, when the box is a plain
 * question. No hides the box and runs the closed callback; yes hides it and leaves the app.
 */
#include "monetisation/exit_question.h"

#include "monetisation/tuning.h"
#include "shell/clips.h"

namespace velmora::monetisation {

using stage::PointerType;

void ExitQuestion::wire() {
  const shell::Clips& clips = ctx_.clips;
  if (stage::Node* no = clips.find("alertMC.noBtn"))
    no->listen(PointerType::Down, "alertNoClick", [this](stage::PointerEvent&) { alertNoClick(); });
  if (stage::Node* yes = clips.find("alertMC.yesBtn"))
    yes->listen(PointerType::Down, "alertYesClick", [this](stage::PointerEvent&) { alertYesClick(); });
}

bool ExitQuestion::shown() const { return ctx_.clips.shown("alertMC"); }

void ExitQuestion::showCustomAlert(const std::string& title, const std::string& message) {
  const shell::Clips& clips = ctx_.clips;
  wire();
  message_ = message;
  stage::TextNode* titleTxt = clips.text("alertMC.titleTxt1");
  stage::TextNode* messageTxt = clips.text("alertMC.titleTxt2");
  if (titleTxt) titleTxt->setText(title);
  if (messageTxt) messageTxt->setText(message);
  // One line or two decide the sizes, and the message's place.
  if (messageTxt) {
    // The texts must be set before this point, because the line count of the new text picks the
    // size and the place.
    const bool lines = messageTxt->numLines() > 1;
    messageTxt->setSize(lines ? tuning::kAlertMessageSizeLines : tuning::kAlertMessageSize);
    messageTxt->y = lines ? tuning::kAlertMessageYLines : tuning::kAlertMessageY;
  }
  if (titleTxt) {
    titleTxt->setSize(titleTxt->numLines() > 1 ? tuning::kAlertTitleSizeLines : tuning::kAlertTitleSize);
    // A title without a message gets a place of its own.
    titleTxt->y = message.empty() ? tuning::kAlertTitleYAlone : tuning::kAlertTitleY;
  }
  clips.setVisible("alertMC", true);
  if (titleTxt) titleTxt->setText(title);
  if (messageTxt) messageTxt->setText(message);
  clips.show("alertMC.boxMC", message.empty() ? 2 : 1);
  clips.raise("alertMC");
}

void ExitQuestion::alertNoClick() {
  // With a message in the box this returns early, so the box stays open and the callback does not
  // run.
  if (!message_.empty()) return;
  ctx_.clips.setVisible("alertMC", false);
  if (closed_) closed_();
}

void ExitQuestion::alertYesClick() {
  if (!message_.empty()) return;
  ctx_.clips.setVisible("alertMC", false);
  // The closed callback is not run here, since the app is being left.
  ctx_.app.leave();
}

}  // namespace velmora::monetisation
