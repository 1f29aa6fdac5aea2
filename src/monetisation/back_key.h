#pragma once
// The device's back key and the more-games list that feeds the exit sheet.
#include <memory>
#include <string>

#include "monetisation/config.h"
#include "monetisation/privacy_notice.h"
#include "monetisation/promo.h"
#include "shell/shell_context.h"
#include "stage/picture.h"

namespace velmora::monetisation {

class BackKey {
 public:
  struct State {
    bool sprite_img_loaded = false;
    std::string more_url1, more_url2;
    std::unique_ptr<stage::Picture> sheetWorkPicture;
  };

  BackKey(const shell::ShellContext& ctx, const PublisherConfig& config, PrivacyNotice& privacy, PromoPictures& promo)
      : ctx_(ctx), config_(config), privacy_(privacy), promo_(promo) {}
  void registerNames(stage::Registry& r);

  // Each title entry: the sheet unusable until its list and picture arrive again.
  void resetForEntry();
  // Listens for keys at application level (once, however many entries).
  void listen();
  void fetchMoreGames();
  void onKeyDown(stage::KeyEvent& e);

 private:
  int randomRange(int min, int max);

  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  PrivacyNotice& privacy_;
  PromoPictures& promo_;
  State state_;
};

}  // namespace velmora::monetisation
