#include "monetisation/promo.h"

#include <algorithm>

#include "platform/url_text.h"
#include "shell/clips.h"
#include "shell/screen.h"
#include "shell/field_text.h"
#include "stage/picture_node.h"
#include "stage/stage.h"

namespace velmora::monetisation {

using shell::fieldText;
using stage::PointerType;

namespace {
float pictureWidth(const stage::Picture& p) { return float(p.width()) * p.unitsPerPixel(); }
float pictureHeight(const stage::Picture& p) { return float(p.height()) * p.unitsPerPixel(); }
// The scale that brings a picture within w x h stage units: 1 for one that fits already.
float fitScale(const stage::Picture& p, float w, float h) {
  const float pw = pictureWidth(p), ph = pictureHeight(p);
  if (pw <= 0 || ph <= 0) return 1;
  return std::min({1.0f, w / pw, h / ph});
}
}  // namespace

void PromoPictures::registerNames(stage::Registry& r) {
  r.addField("start_remote_id", [this] { return start_.remoteId; });
  r.addField("start_remote_img", [this] { return start_.remoteImg; });
  r.addField("end_remote_id", [this] { return end_.remoteId; });
  r.addField("end_remote_img", [this] { return end_.remoteImg; });
  r.addField("end_img_loaded", [this] { return fieldText(end_.loaded); });
  r.addField("xmlClickLink", [this] { return startPopup_.clickLink; });
  r.addField("xmlClickLink2", [this] { return endPopup_.clickLink; });
  r.addField("xmlImageUrl", [this] { return startPopup_.imageUrl; });
  r.addField("xmlImageUrl2", [this] { return endPopup_.imageUrl; });
  r.addField("xmlImageLoaded", [this] { return fieldText(startPopup_.loaded); });
  r.addField("xmlImageLoaded2", [this] { return fieldText(endPopup_.loaded); });
}

void PromoPictures::resetPromos() {
  start_ = {};
  end_ = {};
}

void PromoPictures::resetPopups() {
  ++visit_;
  startPopup_ = {};
  endPopup_ = {};
}

void PromoPictures::download(const std::string& url, stage::Point place, std::function<void(stage::PicturePtr)> decoded,
                             std::function<void()> failed) {
  const std::uint64_t visit = visit_;
  ctx_.services.http.get(
      url, tuning::kFetchTimeoutMs, platform::kPictureCapBytes,
      {nullptr,
       [this, visit, place, decoded](std::string body) {
         // A picture of an earlier visit of the title screen is not wanted any more.
         if (visit != visit_) return;
         // The body moves into the decode: it is held once, and decoded off the game thread.
         // However large it came (up to 2048 pixels a side), it is kept at the size it is shown.
         const auto size = stage::SizeRange::upTo(tuning::kRemotePictureSide, tuning::kRemotePictureSide);
         ctx_.stage.decodeLater(
             std::move(body), size,
             [this, visit, decoded](std::optional<stage::Picture> pic) {
               if (visit != visit_ || !pic) return;  // a picture that does not decode shows nothing
               decoded(std::make_shared<stage::Picture>(std::move(*pic)));
             },
             place);
       },
       [this, visit, failed](const std::string&) {
         if (visit == visit_ && failed) failed();
       }});
}

void PromoPictures::loadPromo(PromoSlot& slot, const std::string& id, const std::optional<std::string>& img,
                              std::function<void()> whenLoaded) {
  slot.remoteId = id;
  if (!img) return;
  slot.remoteImg = *img;
  download(*img, {tuning::kPromoPictureW, tuning::kPromoPictureH}, [&slot, whenLoaded](stage::PicturePtr pic) {
    slot.picture = pic;
    slot.loaded = true;
    if (whenLoaded) whenLoaded();
  }, [this] { error_image_index(); });
}

// laodImage_START: shown as soon as it is decoded (loaderCompleteIndex).
void PromoPictures::setStartPromo(const std::string& id, const std::optional<std::string>& img) {
  loadPromo(start_, id, img, [this] { showPromoFrame("play_more_x", start_, "navigateStart"); });
}

// laodImage_END: kept for the final screen (loaderCompleteEND).
void PromoPictures::setEndPromo(const std::string& id, const std::optional<std::string>& img) {
  loadPromo(end_, id, img, {});
}

void PromoPictures::error_image_index() {
  ctx_.clips.setVisible("loadedholder", false);
  ctx_.clips.setVisible("loadedholder.xbutton", false);
}

void PromoPictures::showPromoFrame(const std::string& path, const PromoSlot& slot, const char* handler) {
  stage::Node* frame = ctx_.clips.find(path);
  if (!frame || !slot.picture) return;
  frame->visible = true;
  if (stage::Node* old = frame->childByName("promoPicture")) frame->removeChild(old);
  auto node = std::make_unique<stage::PictureNode>(ctx_.stage, "promoPicture", slot.picture);
  node->x = tuning::kPromoPictureX, node->y = tuning::kPromoPictureY;
  // A picture larger than its place is scaled down into it: the frame is what a tap opens.
  node->scaleX = node->scaleY = fitScale(*slot.picture, tuning::kPromoPictureW, tuning::kPromoPictureH);
  frame->addChild(std::move(node));
  // The id is read at the press (navigateStart, navigateEnd): a later text may change it.
  const std::string* id = &slot.remoteId;
  frame->listen(PointerType::Click, handler, [this, id](stage::PointerEvent&) {
    if (id->size() >= tuning::kMinStoreIdLength)
      ctx_.services.urls.open(std::string(tuning::kStoreDetailsLink) + platform::percentEncode(*id));
  });
}

void PromoPictures::loadPopup(PopupSlot& slot, const std::string& id, const std::string& url,
                              std::function<void()> whenLoaded) {
  slot.clickLink = id;
  slot.imageUrl = url;
  download(url, {tuning::kPopupPictureW, tuning::kPopupPictureH}, [&slot, whenLoaded](stage::PicturePtr pic) {
    slot.picture = pic;
    slot.loaded = true;
    if (whenLoaded) whenLoaded();
  }, [&slot] { slot.loaded = false; });
}

void PromoPictures::imageReady(const std::string& id, const std::string& url) {
  loadPopup(startPopup_, id, url, [this] {
    // showImageXml: only on the title screen.
    const shell::ScreenRow* row = ctx_.nav.current();
    if (row && row->number == config_.startFrame) showPopupPicture(startPopup_, false);
    else ctx_.clips.setVisible("xmlImageHolder", false);
  });
}

void PromoPictures::imageReady2(const std::string& id, const std::string& url) { loadPopup(endPopup_, id, url, {}); }

void PromoPictures::showPopupPicture(const PopupSlot& slot, bool endPopup) {
  const shell::Clips& clips = ctx_.clips;
  stage::Node* popup = clips.find("xmlImageHolder");
  stage::Node* holder = clips.find("xmlImageHolder.holderholder");
  stage::Node* close = clips.find("xmlImageHolder.closebtn");
  if (!popup || !holder || !close || !slot.picture) return;
  popup->visible = true;
  close->listen(PointerType::Down, "closeHolder", [this](stage::PointerEvent&) { closeHolder(); });
  holder->unlisten(PointerType::Down, endPopup ? "holderClikc" : "holderClikc2");
  const std::string* link = &slot.clickLink;
  holder->listen(PointerType::Down, endPopup ? "holderClikc2" : "holderClikc", [this, link](stage::PointerEvent&) {
    ctx_.clips.setVisible("xmlImageHolder", false);
    const std::string address = std::string(tuning::kStoreDetailsLink) + platform::percentEncode(*link);
    ctx_.stage.animator().after(tuning::kStoreLinkDelayMs, [this, address] { ctx_.services.urls.open(address); });
  });
  // The picture sits in the middle of the pop-up's frame; one larger than the frame is
  // scaled down to fit it, so that it never covers the stage nor moves the close button.
  if (stage::Node* old = holder->childByName("promoPicture")) holder->removeChild(old);
  const stage::Rect frame = holder->localBounds();
  auto node = std::make_unique<stage::PictureNode>(ctx_.stage, "promoPicture", slot.picture);
  const float fit = fitScale(*slot.picture, tuning::kPopupPictureW, tuning::kPopupPictureH);
  const float pw = pictureWidth(*slot.picture) * fit, ph = pictureHeight(*slot.picture) * fit;
  node->scaleX = node->scaleY = fit;
  node->x = frame.empty() ? 0 : std::max(0.0f, frame.x + (frame.w - pw) / 2);
  node->y = frame.empty() ? 0 : std::max(0.0f, frame.y + (frame.h - ph) / 2);
  holder->addChild(std::move(node));
  // Centred on the stage, the close button over the picture's top-right corner.
  const stage::Rect hb = holder->localBounds(), cb = close->localBounds();
  holder->x = stage::Stage::kWidth / 2 - hb.w / 2 - hb.x;
  holder->y = stage::Stage::kHeight / 2 - hb.h / 2 - hb.y;
  close->x = holder->x + hb.w - 0.7f * cb.w - cb.x;
  close->y = holder->y - 0.4f * cb.h - cb.y;
}

void PromoPictures::hideStartPromo() { ctx_.clips.setVisible("play_more_x", false); }

bool PromoPictures::popupShown() const { return ctx_.clips.shown("xmlImageHolder"); }

void PromoPictures::closeHolder() {
  if (rating_.asksOnClose()) rating_.callRatePrompt2();
  ctx_.clips.setVisible("xmlImageHolder", false);
}

void PromoPictures::showEndPromo() {
  ctx_.clips.setVisible("play_more_end", false);
  if (end_.loaded) showPromoFrame("play_more_end", end_, "navigateEnd");
}

void PromoPictures::showPopUp() {
  if (endPopup_.loaded) {
    rating_.askOnNextClose();
    showPopupPicture(endPopup_, true);  // showImageXml2
  } else {
    rating_.callRatePrompt2();
  }
}

}  // namespace velmora::monetisation
