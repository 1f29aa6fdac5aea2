#pragma once
// The two settings texts, fetched at every entry of the title screen and handed on as they
// arrive: the privacy switches and the advert timing to their owners, the promo pictures'
// ids and addresses to theirs.
#include <string>

#include "monetisation/config.h"
#include "monetisation/loading_screen.h"
#include "monetisation/privacy_notice.h"
#include "monetisation/promo.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class SettingsTexts {
 public:
  struct State {
    std::string priacyStringData, priacyStringData2;  // the texts as received so far
  };

  SettingsTexts(const shell::ShellContext& ctx, const PublisherConfig& config, PrivacyNotice& privacy,
                LoadingScreen& loading, PromoPictures& promo)
      : ctx_(ctx), config_(config), privacy_(privacy), loading_(loading), promo_(promo) {}
  void registerNames(stage::Registry& r);

  void reset() { state_ = {}; }
  // loadPrivacy, then loadPrivacy2.
  void fetch();

 private:
  void priacyLoadingComplete();
  void priacyLoadingComplete2();

  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  PrivacyNotice& privacy_;
  LoadingScreen& loading_;
  PromoPictures& promo_;
  State state_;
};

}  // namespace velmora::monetisation
