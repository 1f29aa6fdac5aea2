#pragma once
// The device's back key never leaves the app by itself: it closes whatever is open, and
// otherwise opens the exit sheet or, without one, the exit question.
#include "monetisation/adverts.h"
#include "monetisation/exit_question.h"
#include "monetisation/exit_sheet.h"
#include "monetisation/more_games.h"
#include "monetisation/privacy_notice.h"
#include "monetisation/promo.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class BackKey {
 public:
  BackKey(const shell::ShellContext& ctx, PrivacyNotice& privacy, PromoPictures& promo, ExitQuestion& question,
          ExitSheet& sheet, const MoreGamesList& list, Adverts& adverts)
      : ctx_(ctx), privacy_(privacy), promo_(promo), question_(question), sheet_(sheet), list_(list), adverts_(adverts) {}

  // Listens for keys at application level (once, however many entries).
  void listen();
  void onKeyDown(stage::KeyEvent& e);

 private:
  const shell::ShellContext& ctx_;
  PrivacyNotice& privacy_;
  PromoPictures& promo_;
  ExitQuestion& question_;
  ExitSheet& sheet_;
  const MoreGamesList& list_;
  Adverts& adverts_;
};

}  // namespace velmora::monetisation
