#include "album/album.h"

#include <algorithm>
#include <utility>

#include "album/book.h"
#include "album/tuning.h"
#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "stage/picture_node.h"

namespace velmora::album {

using platform::AlbumLook;
using stage::PointerType;

namespace {
constexpr const char* kButton = "albumBut";
}  // namespace

Album::Album(const shell::ShellContext& ctx) : ctx_(ctx) { registerNames(ctx.registry); }

Album::~Album() = default;

void Album::registerNames(stage::Registry& r) {
  r.addFunction("openAlbum", [this] { open(); });
  r.addField("albumLooks", [this] { return std::to_string(looks_.size()); });
  // "" while the album is closed, "pages" or "look" while it shows.
  r.addField("albumView", [this] {
    if (!book_) return std::string();
    return std::string(book_->view() == Book::View::Pages ? "pages" : "look");
  });
  r.addField("albumPage", [this] { return book_ ? std::to_string(book_->page() + 1) : std::string(); });
  r.addField("albumLook", [this] {
    const auto shown = book_ ? book_->lookShown() : std::nullopt;
    return shown ? shown->id : std::string();
  });
  // What the open album shows: the small copies on its page, the picture of a look full size.
  r.addField("albumPageShown", [this] { return book_ ? std::to_string(book_->copiesShown()) : std::string(); });
  r.addField("albumLookShown", [this] { return book_ ? book_->lookPicture() : std::string(); });
  // The small copies kept now, and their pixels in bytes.
  r.addField("albumThumbnails", [this] { return std::to_string(book_ ? book_->thumbnails().count() : 0); });
  r.addField("albumThumbnailBytes", [this] { return std::to_string(book_ ? book_->thumbnails().bytes() : 0); });
}

void Album::armButton() {
  stage::Node* b = ctx_.clips.find(kButton);
  if (!b) return;
  // As the album was last known, until the store answers.
  b->visible = !looks_.empty();
  b->clickable = true;
  ctx_.kit.wireHover(*b);
  b->listen(PointerType::Click, "openAlbum", [this, alive = std::weak_ptr<bool>(alive_)](stage::PointerEvent& e) {
    if (!alive.lock() || !e.currentTarget->clickable) return;
    ctx_.sound.cue("rollsound1");
    open();
  });
  relist();
}

void Album::relist() {
  ctx_.services.album.list([this, alive = std::weak_ptr<bool>(alive_)](std::vector<AlbumLook> looks) {
    if (alive.lock()) listed(std::move(looks));
  });
}

void Album::listed(std::vector<AlbumLook> looks) {
  looks_ = std::move(looks);
  updateButton(true);
  if (book_) book_->looksChanged();
  closeIfEmpty();
}

void Album::closeIfEmpty() {
  // On the next step, not now: whoever told the album (the book itself, its small copies) may
  // still be running.
  if (book_ && looks_.empty())
    ctx_.stage.animator().after(0, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock() && looks_.empty()) close();
    });
}

void Album::updateButton(bool pop) {
  stage::Node* b = ctx_.clips.find(kButton);
  if (!b) return;
  const bool show = !looks_.empty();
  if (show && !b->visible && pop)
    ctx_.stage.animator().transition(*b, stage::TransitionKind::Zoom, stage::Direction::In, tuning::kButtonPopMs,
                                     stage::Ease::QuintOut);
  b->visible = show;
}

void Album::open() {
  if (book_ || looks_.empty()) return;
  book_ = std::make_unique<Book>(*this);
}

void Album::close() { book_.reset(); }

void Album::forget(const AlbumLook& look) {
  const auto before = looks_.size();
  std::erase(looks_, look);
  if (looks_.size() == before) return;
  updateButton(false);
  if (book_) book_->looksChanged();
  closeIfEmpty();
}

void Album::lookSaved(std::string picture) {
  const shell::ShellContext& c = ctx_;
  // The camera flashes over the whole screen.
  if (std::unique_ptr<stage::Node> flash = c.stage.makeClip("album_flash", "albumSaveFlash")) {
    stage::Node& f = c.root.addChild(std::move(flash));
    c.stage.animator().tween(f, stage::Prop::Alpha, 1, 0, tuning::kFlashMs, stage::Ease::QuadOut, tuning::kFlashHoldMs,
                             [ref = stage::NodeRef(&f)] {
                               if (stage::Node* n = ref.get(); n && n->parent()) n->parent()->removeChild(n);
                             });
  }
  c.sound.cue("camerasound");
  // The album has a look now: its button comes up for the picture to fly into.
  stage::Node* button = c.clips.find(kButton);
  if (button && !button->visible) {
    button->visible = true;
    c.stage.animator().transition(*button, stage::TransitionKind::Zoom, stage::Direction::In, tuning::kButtonPopMs,
                                  stage::Ease::QuintOut);
  }
  relist();
  if (!button) return;
  c.stage.decodeLater(
      std::move(picture), stage::SizeRange::exactly(shell::tuning::kLookWidth, shell::tuning::kLookHeight),
      [this, alive = std::weak_ptr<bool>(alive_)](std::optional<stage::Picture> decoded) {
        if (!alive.lock() || !decoded) return;
        stage::Node* target = ctx_.clips.find(kButton);
        std::unique_ptr<stage::Node> clip = ctx_.stage.makeClip("album_flight", "albumFlight");
        if (!target || !clip) return;
        stage::Node& flight = ctx_.root.addChild(std::move(clip));
        const float w = shell::tuning::kLookWidth, h = shell::tuning::kLookHeight;
        auto pic = std::make_unique<stage::PictureNode>(
            ctx_.stage, "pic", std::make_shared<const stage::Picture>(std::move(*decoded)), -w / 2, -h / 2);
        pic->mouseEnabled = false;
        flight.addChild(std::move(pic));
        // From the middle of the scene into the button, shrinking all the way.
        const stage::Point to = ctx_.root.stageToLocal(target->localToStage({0, 0}));
        stage::Animator& a = ctx_.stage.animator();
        const double delay = tuning::kFlightDelayMs, ms = tuning::kFlightMs;
        flight.x = w / 2, flight.y = h / 2;
        a.tween(flight, stage::Prop::X, w / 2, to.x, ms, stage::Ease::QuintOut, delay);
        a.tween(flight, stage::Prop::Y, h / 2, to.y, ms, stage::Ease::QuadOut, delay);
        a.tween(flight, stage::Prop::ScaleX, tuning::kFlightStartScale, tuning::kFlightEndScale, ms,
                stage::Ease::QuintOut, delay);
        a.tween(flight, stage::Prop::ScaleY, tuning::kFlightStartScale, tuning::kFlightEndScale, ms,
                stage::Ease::QuintOut, delay, [this, alive = std::weak_ptr<bool>(alive_), ref = stage::NodeRef(&flight)] {
                  if (stage::Node* n = ref.get(); n && n->parent()) n->parent()->removeChild(n);
                  if (alive.lock()) bounceButton();
                });
      },
      // No larger than it is shown at the start of its flight.
      stage::Point{shell::tuning::kLookWidth * tuning::kFlightStartScale,
                   shell::tuning::kLookHeight * tuning::kFlightStartScale});
}

void Album::bounceButton() {
  // Its drawing bounces, not the button, whose scale is the hover growth's.
  stage::Node* art = ctx_.clips.find(std::string(kButton) + ".art");
  if (!art) return;
  for (stage::Prop p : {stage::Prop::ScaleX, stage::Prop::ScaleY})
    ctx_.stage.animator().tween(*art, p, tuning::kButtonBounceScale, 1, tuning::kButtonBounceMs, stage::Ease::QuadOut);
}

}  // namespace velmora::album
