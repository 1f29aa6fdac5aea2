#include "monetisation/exit_sheet.h"

#include <vector>

#include "monetisation/tuning.h"
#include "platform/url_text.h"
#include "shell/clips.h"
#include "stage/picture_node.h"

namespace velmora::monetisation {

using stage::PointerType;

namespace {
// The tiles' top-left corners in the sheet, tile 1 to 4.
constexpr std::array<std::array<int, 2>, 4> kTileCorner = {{{0, 0}, {tuning::kTileSide, 0}, {0, tuning::kTileSide},
                                                            {tuning::kTileSide, tuning::kTileSide}}};
}  // namespace

void ExitSheet::registerNames(stage::Registry& r) {
  r.addField("more_url1", [this] { return state_.more_url1; });
  r.addField("more_url2", [this] { return state_.more_url2; });
}

void ExitSheet::resetForEntry() {
  state_ = {};
  state_.sheetWorkPicture = std::make_unique<stage::Picture>(tuning::kSheetSide, tuning::kSheetSide);
  state_.more_url1 = state_.more_url2 = config_.searchLink();
}

void ExitSheet::wireRateButton() {
  if (stage::Node* b = ctx_.clips.find("loadedholder.exitEndBtn"))
    b->listen(PointerType::Down, "showrateprompt", [this](stage::PointerEvent&) { rating_.callRatePrompt(); });
}

bool ExitSheet::shown() const { return ctx_.clips.shown("loadedholder"); }

std::string ExitSheet::linkOf(int tile) const {
  const auto& ids = list_.state().sprite_ids;
  const std::size_t i = std::size_t(tile - 1);
  // A tile without an id (or with an empty one) and a tile of this very app show the
  // publisher's page; an id goes into the link encoded, so it cannot change what it does.
  if (i >= ids.size() || ids[i].empty() || ids[i] == config_.thisIDapp) return config_.searchLink();
  return std::string(tuning::kStoreDetailsLink) + platform::percentEncode(ids[i]);
}

std::array<int, 2> ExitSheet::drawTiles() const {
  std::vector<int> left = {1, 2, 3, 4}, drawn;
  while (!left.empty()) {
    const std::size_t i = std::min(left.size() - 1, std::size_t(ctx_.services.random.uniform() * double(left.size())));
    drawn.push_back(left[i]);
    left.erase(left.begin() + std::ptrdiff_t(i));
  }
  return {drawn[0], drawn[1]};
}

void ExitSheet::open() {
  const shell::Clips& clips = ctx_.clips;
  adverts_.hideForDialog();
  clips.setVisible("loadedholder", true);
  clips.raise("loadedholder");
  auto onClick = [&](const char* path, const char* handler, std::function<void()> fn) {
    if (stage::Node* n = clips.find(path)) n->listen(PointerType::Click, handler, [fn](stage::PointerEvent&) { fn(); });
  };
  onClick("loadedholder.yesB", "yesPress", [this] { yesPress(); });
  onClick("loadedholder.yes_modal", "yesPress", [this] { yesPress(); });
  onClick("loadedholder.noB", "nPress", [this] { nPress(); });
  onClick("loadedholder.no_modal", "nPress", [this] { nPress(); });
  wireRateButton();
  const auto [a, b] = drawTiles();
  state_.more_url1 = linkOf(a);
  state_.more_url2 = linkOf(b);
  showImage(a, "pngaaa");
  showImage(b, "pngbbb");
  onClick("loadedholder.pngaaa", "navigateWhereMore1", [this] { ctx_.services.urls.open(state_.more_url1); });
  onClick("loadedholder.pngbbb", "navigateWhereMore2", [this] { ctx_.services.urls.open(state_.more_url2); });
}

void ExitSheet::showImage(int tile, const std::string& slot) {
  stage::Node* place = ctx_.clips.find("loadedholder." + slot);
  const stage::PicturePtr& sheet = list_.state().image_sprite;
  if (!place || !sheet || !state_.sheetWorkPicture) return;
  // The whole sheet goes onto the work picture, and the tile's square is cut out of it as an
  // opaque picture of its own.
  stage::Picture& work = *state_.sheetWorkPicture;
  work.writeRect({0, 0, sheet->width(), sheet->height()},
                 std::span(sheet->bytes(), std::size_t(sheet->pitch()) * std::size_t(sheet->height())));
  const auto [tx, ty] = kTileCorner[std::size_t(tile - 1)];
  stage::Picture cut(tuning::kTileSide, tuning::kTileSide);
  cut.writeRect({0, 0, tuning::kTileSide, tuning::kTileSide},
                work.readRect({tx, ty, tuning::kTileSide, tuning::kTileSide}));
  auto picture = std::make_shared<stage::Picture>(cut.opaqueCopy(stage::Rgba::hex(0x000000)));
  // The new tile covers the place whole; the one of an earlier opening is not kept under it.
  if (stage::Node* old = place->childByName("tile")) place->removeChild(old);
  place->addChild(std::make_unique<stage::PictureNode>(ctx_.stage, "tile", picture));
}

void ExitSheet::yesPress() {
  ctx_.clips.setVisible("loadedholder", false);
  ctx_.app.leave();
}

void ExitSheet::nPress() {
  const shell::Clips& clips = ctx_.clips;
  if (stage::Node* n = clips.find("loadedholder.yesB")) n->unlisten(PointerType::Click, "yesPress");
  if (stage::Node* n = clips.find("loadedholder.noB")) n->unlisten(PointerType::Click, "nPress");
  if (stage::Node* n = clips.find("loadedholder.exitEndBtn")) n->unlisten(PointerType::Down, "showrateprompt");
  clips.setVisible("loadedholder", false);
  adverts_.toggleAdVisibility();
}

void ExitSheet::xPress() {
  ctx_.clips.setVisible("loadedholder", false);
  adverts_.toggleAdVisibility();
}

}  // namespace velmora::monetisation
