/*
 * Fetches a text list of ids with a sheet address, then the sheet picture itself, and keeps the
 * results in state_. resetAndFetch starts the chain: it clears state_, requests the list and hands
 * the parsed address to loadSheet, which downloads and decodes the picture. Each callback carries
 * the visit number it began with and gives up once visit_ has moved on. A failed step ends the
 * chain quietly, with sprite_img_loaded still false.
 */
#include "monetisation/more_games.h"

#include <pugixml.hpp>

#include "monetisation/settings_texts.h"
#include "monetisation/tuning.h"
#include "shell/field_text.h"

namespace velmora::monetisation {

void MoreGamesList::registerNames(stage::Registry& r) {
  r.addField("sprite_img_loaded", [this] { return shell::fieldText(state_.sprite_img_loaded); });
  r.addField("sprite_ids", [this] {
    std::string out;
    for (const std::string& id : state_.sprite_ids) out += (out.empty() ? "" : ",") + id;
    return out;
  });
}

int MoreGamesList::randomRange(int min, int max) const {
  // Both ends can be drawn thanks to the + 1: for 1 to 4 a uniform value of 0.5 gives 1 + int(0.5
  // * 4) = 3.
  return min + int(ctx_.services.random.uniform() * double(max - min + 1));
}

bool MoreGamesList::processXML(const std::string& text, Parsed& out) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return false;
  const pugi::xml_node top = doc.document_element();
  if (!top) return false;
  // Only the sheet's tiles have a use for an id; a longer list is not kept.
  out.ids = splitAt(top.child("ids").text().get(), ',', tuning::kSheetTiles);
  out.img = top.child("img").text().get();
  // An empty address counts as failure although out.ids is already filled, so out is only meant
  // for use after true.
  return !out.img.empty();
}

void MoreGamesList::resetAndFetch() {
  state_ = {};
  const std::uint64_t visit = ++visit_;
  const std::string address = config_.more_games_u_r_l + "?rnd=" +
                              std::to_string(randomRange(tuning::kRandomMin, tuning::kRandomMax));
  ctx_.services.http.get(address, tuning::kFetchTimeoutMs, platform::kTextCapBytes,
                         {nullptr,
                          [this, visit](const std::string& body) {
                            if (visit != visit_) return;
                            Parsed list;
                            // errorData: a list that does not parse leaves the sheet unusable.
                            if (!processXML(body, list)) return;
                            // Stored before the sheet is requested, so ids can be present while
                            // sprite_img_loaded is still false.
                            state_.sprite_ids = std::move(list.ids);
                            loadSheet(list.img);
                          },
                          [](const std::string&) {}});
}

void MoreGamesList::loadSheet(const std::string& img) {
  const std::uint64_t visit = visit_;
  const std::string address = img + "?rnd=" + std::to_string(randomRange(tuning::kRandomMin, tuning::kRandomMax));
  ctx_.services.http.get(address, tuning::kFetchTimeoutMs, platform::kPictureCapBytes,
                         {nullptr,
                          [this, visit](std::string body) {
                            if (visit != visit_) return;
                            // handleLoadCompleted; a picture that does not decode, or is not the
                            // sheet's size (refused from its header), is as good as none (errorDataImg).
                            const auto size = stage::SizeRange::exactly(tuning::kSheetSide, tuning::kSheetSide);
                            ctx_.stage.decodeLater(std::move(body), size, [this, visit](std::optional<stage::Picture> pic) {
                              // Checked a second time because the decode ends later, and another
                              // resetAndFetch may have run since the download arrived.
                              if (visit != visit_ || !pic) return;
                              state_.image_sprite = std::make_shared<stage::Picture>(std::move(*pic));
                              // Set after image_sprite, so a true flag means the picture is there.
                              state_.sprite_img_loaded = true;
                            });
                          },
                          [](const std::string&) {}});
}

}  // namespace velmora::monetisation
