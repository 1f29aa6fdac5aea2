#pragma once
// Promotional pictures of the publisher's other games: a small promo picture on the title
// and the final screen, and a larger pop-up on each, named by the settings texts. The start
// and the end have one type each, used twice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monetisation/config.h"
#include "monetisation/rating.h"
#include "shell/clips.h"
#include "shell/shell_context.h"
#include "stage/picture.h"

namespace velmora::monetisation {

// A small promo picture: the promoted app's store id, the picture's address and picture.
struct PromoSlot {
  std::string remoteId, remoteImg;
  stage::PicturePtr picture;
  bool loaded = false;
};

// A pop-up picture: its store link, address and picture.
struct PopupSlot {
  std::string clickLink, imageUrl;
  stage::PicturePtr picture;
  bool loaded = false;
};

class PromoPictures {
 public:
  PromoPictures(const shell::ShellContext& ctx, const PublisherConfig& config, RatingPrompt& rating)
      : ctx_(ctx), config_(config), rating_(rating) {}
  void registerNames(stage::Registry& r);

  // Title entry: the promo ids, addresses and downloads emptied...
  void resetPromos();
  // ...the pop-up flags cleared...
  void clearPopupFlags() { startPopup_.loaded = endPopup_.loaded = false; }
  // ...and the pop-up links cleared with fresh holders: downloads of an earlier visit are
  // dropped when they arrive.
  void resetPopups();

  // From the settings texts.
  void setStartPromo(const std::string& id, const std::optional<std::string>& img);
  void setEndPromo(const std::string& id, const std::optional<std::string>& img);
  void imageReady(const std::string& id, const std::string& url);
  void imageReady2(const std::string& id, const std::string& url);

  void hideStartPromo();
  // The final screen's part: the end promo, then the end pop-up or the rating prompt.
  void showEndPromo();
  void showPopUp();
  // closeHolder: the pop-up's close button or the back key.
  void closeHolder();
  bool popupShown() const;

 private:
  // `place`: the stage units the picture is fitted into when shown; it is kept that large.
  void download(const std::string& url, stage::Point place, std::function<void(stage::PicturePtr)> decoded,
                std::function<void()> failed);
  void loadPromo(PromoSlot& slot, const std::string& id, const std::optional<std::string>& img,
                 std::function<void()> whenLoaded);
  void loadPopup(PopupSlot& slot, const std::string& id, const std::string& url, std::function<void()> whenLoaded);
  void showPromoFrame(const std::string& frame, const PromoSlot& slot, const char* handler);
  void showPopupPicture(const PopupSlot& slot, bool endPopup);
  void error_image_index();

  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  RatingPrompt& rating_;
  PromoSlot start_, end_;
  PopupSlot startPopup_, endPopup_;
  std::uint64_t visit_ = 0;  // which visit of the title screen downloads belong to
};

}  // namespace velmora::monetisation
