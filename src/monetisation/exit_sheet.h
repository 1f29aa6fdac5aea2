#pragma once
// The exit sheet: two of the publisher's games drawn at random from the sprite sheet, each
// opening its store page, a rate button, and yes (leave the app) or no.
#include <array>
#include <memory>
#include <string>

#include "monetisation/adverts.h"
#include "monetisation/config.h"
#include "monetisation/more_games.h"
#include "monetisation/rating.h"
#include "shell/shell_context.h"
#include "stage/picture.h"

namespace velmora::monetisation {

class ExitSheet {
 public:
  struct State {
    std::string more_url1, more_url2;
    std::unique_ptr<stage::Picture> sheetWorkPicture;  // where tiles are cut out of the sheet
  };

  ExitSheet(const shell::ShellContext& ctx, const PublisherConfig& config, const MoreGamesList& list, Adverts& adverts,
            RatingPrompt& rating)
      : ctx_(ctx), config_(config), list_(list), adverts_(adverts), rating_(rating) {}
  void registerNames(stage::Registry& r);

  // Each title entry: a fresh work picture, both links at the publisher search.
  void resetForEntry();
  // The rate button (wired at each title entry, and again at each opening).
  void wireRateButton();
  void open();
  bool shown() const;
  void yesPress();
  void nPress();
  void xPress();

  // The store link of tile t (1..4): the publisher search for a missing id or the app's own.
  std::string linkOf(int tile) const;
  // Two different tiles, drawn at random.
  std::array<int, 2> drawTiles() const;

 private:
  void showImage(int tile, const std::string& slot);

  const shell::ShellContext& ctx_;
  const PublisherConfig& config_;
  const MoreGamesList& list_;
  Adverts& adverts_;
  RatingPrompt& rating_;
  State state_;
};

}  // namespace velmora::monetisation
