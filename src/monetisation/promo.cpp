// Promotional pictures of the publisher's other games, the pop-ups and the rating prompt.
#include "shell/game_root.h"
#include <algorithm>

#include "stage/picture_node.h"

namespace velmora::shell {

using stage::PointerType;

namespace {
constexpr int kPictureTimeoutMs = 4000;
}

void GameRoot::downloadPicture(const std::string& url, std::vector<std::uint8_t>& buffer,
                               std::function<void(stage::PicturePtr)> decoded, std::function<void()> failed) {
  buffer.clear();
  std::vector<std::uint8_t>* into = &buffer;
  const std::uint64_t visit = visit_;
  p_.http.get(url, kPictureTimeoutMs, platform::kPictureCapBytes,
              {[this, into, visit](std::string_view chunk) {
                 if (visit == visit_) into->insert(into->end(), chunk.begin(), chunk.end());
               },
               [this, into, visit, decoded](const std::string&) {
                 // A picture of an earlier visit of the title screen is not wanted any more.
                 if (visit != visit_) return;
                 stage_->decodeLater(*into, [this, visit, decoded](std::optional<stage::Picture> pic) {
                   if (visit != visit_ || !pic) return;  // a picture that does not decode shows nothing
                   decoded(std::make_shared<stage::Picture>(std::move(*pic)));
                 });
               },
               [this, visit, failed](const std::string&) {
                 if (visit == visit_ && failed) failed();
               }});
}

void GameRoot::laodImage_START(const std::string& url) {
  downloadPicture(url, startPromoBuffer, [this](stage::PicturePtr pic) {
    imageLoader = pic;
    loaderCompleteIndex();
  }, [this] { error_image_index(); });
}

void GameRoot::laodImage_END(const std::string& url) {
  downloadPicture(url, endPromoBuffer, [this](stage::PicturePtr pic) {
    imageLoader_END = pic;
    end_img_loaded = true;
  }, [this] { error_image_index(); });
}

void GameRoot::placePromo(stage::Node& frame, const stage::PicturePtr& pic) {
  if (stage::Node* old = frame.childByName("promoPicture")) frame.removeChild(old);
  auto node = std::make_unique<stage::PictureNode>(*stage_, "promoPicture", pic);
  node->x = 5, node->y = 25;
  frame.addChild(std::move(node));
}

void GameRoot::showPromoFrame(const std::string& path, const stage::PicturePtr& pic, const char* handler,
                              const std::string& storeId) {
  stage::Node* frame = find(path);
  if (!frame) return;
  frame->visible = true;
  placePromo(*frame, pic);
  // The id is read at the press: a later settings text may have changed it.
  const std::string* id = &storeId;
  frame->listen(PointerType::Click, handler, [this, id](stage::PointerEvent&) {
    if (id->size() > 2) p_.urls.open("market://details?id=" + *id);
  });
}

void GameRoot::loaderCompleteIndex() { showPromoFrame("play_more_x", imageLoader, "navigateStart", start_remote_id); }

void GameRoot::error_image_index() {
  setVisible("loadedholder", false);
  setVisible("loadedholder.xbutton", false);
}

void GameRoot::imageReady(const std::string& id, const std::string& url) {
  xmlClickLink = id;
  xmlImageUrl = url;
  downloadPicture(url, startPopupBuffer, [this](stage::PicturePtr pic) {
    xmlImageLoader = pic;
    xmlImageLoaded = true;
    showImageXml();
  }, [this] { xmlImageLoaded = false; });
}

void GameRoot::imageReady2(const std::string& id, const std::string& url) {
  xmlClickLink2 = id;
  xmlImageUrl2 = url;
  downloadPicture(url, endPopupBuffer, [this](stage::PicturePtr pic) {
    xmlImageLoader2 = pic;
    xmlImageLoaded2 = true;
  }, [this] { xmlImageLoaded2 = false; });
}

void GameRoot::showPopupPicture(const stage::PicturePtr& pic, bool endPopup) {
  stage::Node* popup = find("xmlImageHolder");
  stage::Node* holder = find("xmlImageHolder.holderholder");
  stage::Node* close = find("xmlImageHolder.closebtn");
  if (!popup || !holder || !close) return;
  popup->visible = true;
  close->listen(PointerType::Down, "closeHolder", [this](stage::PointerEvent&) { closeHolder(); });
  const char* mine = endPopup ? "holderClikc2" : "holderClikc";
  holder->unlisten(PointerType::Down, endPopup ? "holderClikc" : "holderClikc2");
  holder->listen(PointerType::Down, mine, [this, endPopup](stage::PointerEvent&) {
    setVisible("xmlImageHolder", false);
    const std::string link = endPopup ? xmlClickLink2 : xmlClickLink;
    stage_->animator().after(50, [this, link] { p_.urls.open("market://details?id=" + link); });
  });
  // The picture sits in the middle of the pop-up's frame (or at its corner when larger).
  const stage::Rect frame = holder->localBounds();
  placePromo(*holder, pic);
  if (stage::Node* picture = holder->childByName("promoPicture")) {
    const float pw = float(pic->width()) * pic->unitsPerPixel(), ph = float(pic->height()) * pic->unitsPerPixel();
    picture->x = frame.empty() ? 0 : std::max(0.0f, frame.x + (frame.w - pw) / 2);
    picture->y = frame.empty() ? 0 : std::max(0.0f, frame.y + (frame.h - ph) / 2);
  }
  // Centred on the stage, the close button over the picture's top-right corner.
  const stage::Rect hb = holder->localBounds(), cb = close->localBounds();
  holder->x = 400 - hb.w / 2 - hb.x;
  holder->y = 300 - hb.h / 2 - hb.y;
  close->x = holder->x + hb.w - 0.7f * cb.w - cb.x;
  close->y = holder->y - 0.4f * cb.h - cb.y;
}

void GameRoot::showImageXml() {
  if (!xmlImageLoaded || currentScreen() != startFrame) {
    setVisible("xmlImageHolder", false);
    return;
  }
  showPopupPicture(xmlImageLoader, false);
}

void GameRoot::showImageXml2() {
  if (!xmlImageLoaded2) {
    setVisible("xmlImageHolder", false);
    return;
  }
  showPopupPicture(xmlImageLoader2, true);
}

void GameRoot::closeHolder() {
  if (shoulItShowRate) callRatePrompt2();
  setVisible("xmlImageHolder", false);
}

void GameRoot::showEndPromo() {
  setVisible("play_more_end", false);
  if (end_img_loaded) showPromoFrame("play_more_end", imageLoader_END, "navigateEnd", end_remote_id);
}

void GameRoot::showPopUp() {
  if (xmlImageLoaded2) {
    shoulItShowRate = true;
    showImageXml2();
  } else {
    callRatePrompt2();
  }
}

void GameRoot::callRatePrompt() {
  shoulItShowRate = false;
  // The prompt service is made once per run, on first use.
  if (ratePromptNr == 0) ratePromptNr = 1;
  p_.rating.show("Rate This App", "Please rate my app if you like it!");
}

void GameRoot::callRatePrompt2() {
  stage_->animator().after(500, [this] { callRatePrompt(); });
}

}  // namespace velmora::shell
