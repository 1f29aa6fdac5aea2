#include "album/book.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "album/album.h"
#include "album/tuning.h"
#include "shell/clips.h"
#include "shell/grown_up.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "stage/picture_node.h"
#include "stage/text.h"

namespace velmora::album {

using platform::AlbumLook;
using stage::PointerType;

namespace {
constexpr const char* kBookClass = "album_book";
constexpr const char* kBookName = "albumMc";
constexpr const char* kKeyHandler = "albumKeys";
constexpr const char* kPicture = "pic";

std::string slotName(int slot) { return "albumThumb" + std::to_string(slot + 1); }

// The look a holder shows, centred on it, made the first time: just above the holder's first
// drawing (a photo frame), under the rest (its corners).
stage::PictureNode& pictureIn(stage::Node& holder, float scale) {
  if (auto* p = dynamic_cast<stage::PictureNode*>(holder.childByName(kPicture))) return *p;
  const float w = shell::tuning::kLookWidth, h = shell::tuning::kLookHeight;
  auto node = std::make_unique<stage::PictureNode>(holder.stage(), kPicture, nullptr, -w / 2, -h / 2);
  node->scaleX = node->scaleY = scale;
  node->mouseEnabled = false;
  const std::size_t at = std::min<std::size_t>(1, holder.children().size());
  return static_cast<stage::PictureNode&>(holder.addChildAt(std::move(node), at));
}
}  // namespace

Book::Book(Album& album) : album_(album) {
  const shell::ShellContext& c = ctx();
  std::unique_ptr<stage::Node> clip = c.stage.makeClip(kBookClass, kBookName);
  if (!clip) return;  // artwork missing: the check of the clip library says so
  book_ = &c.root.addChild(std::move(clip));
  thumbs_ = std::make_unique<Thumbnails>(
      c.stage, c.services.album,
      [this](const AlbumLook& look, const stage::PicturePtr& picture) { slotReady(look, picture); },
      [this](const AlbumLook& look) { album_.forget(look); });
  // A dialog over the screen: no press, move or roll-over reaches what is under it, which waits
  // as it was (the custom cursor where it is, the system pointer showing).
  c.stage.addModal(*book_.get());
  wire();
  c.services.print.canPrint([this, alive = std::weak_ptr<bool>(alive_)](bool able) {
    if (!alive.lock()) return;
    canPrint_ = able;
    if (stage::Node* p = part("albumPrint")) {
      p->clickable = able;
      able ? ctx().kit.untint(*p) : ctx().kit.tint(*p);
    }
  });
  showPages();
  // The album rises onto the stage from below. It moves, it does not fade: a fading album
  // would have every drawing of it and of the screen under it blended, frame after frame.
  if (stage::Node* sheet = part("albumSheet"))
    c.stage.animator().tween(*sheet, stage::Prop::Y, stage::Stage::kHeight, 0, tuning::kOpenMs, stage::Ease::QuintOut);
}

Book::~Book() {
  const shell::ShellContext& c = ctx();
  c.stage.unlistenKey(kKeyHandler);
  thumbs_.reset();
  if (stage::Node* b = book_.get()) {
    c.stage.animator().cancelTweens(*b);
    if (b->parent()) b->parent()->removeChild(b);
  }
}

const shell::ShellContext& Book::ctx() const { return album_.context(); }

stage::Node* Book::part(const std::string& name) const {
  stage::Node* b = book_.get();
  return b ? b->findPath(name) : nullptr;
}

void Book::press(const char* path, const char* handler, void (Book::*act)()) {
  stage::Node* n = part(path);
  if (!n) return;
  n->clickable = true;
  // A button of the album grows while the pointer is on it, like the game's other buttons.
  n->listen(PointerType::Over, "albumGrow", [this](stage::PointerEvent& e) {
    ctx().sound.cue("rollsound");
    e.currentTarget->scaleX = e.currentTarget->scaleY = 1 + shell::tuning::kHoverGrowth;
  });
  n->listen(PointerType::Out, "albumShrink",
            [](stage::PointerEvent& e) { e.currentTarget->scaleX = e.currentTarget->scaleY = 1; });
  n->listen(PointerType::Click, handler, [this, act](stage::PointerEvent& e) {
    if (swiped_ || !e.currentTarget->clickable) return;
    ctx().sound.cue("rollsound1");
    (this->*act)();
  });
}

void Book::wire() {
  stage::Node* b = book_.get();
  b->listen(PointerType::Down, "albumSwipe", [this](stage::PointerEvent& e) { swipeStart({e.stageX, e.stageY}); });
  b->listen(PointerType::Up, "albumSwipeEnd", [this](stage::PointerEvent& e) { swipeEnd({e.stageX, e.stageY}); });
  press("albumClose", "closeAlbum", &Book::back);
  press("albumNext", "albumNext", &Book::next);
  press("albumPrev", "albumPrev", &Book::previous);
  press("albumDelete", "deleteLook", &Book::deleteLook);
  press("albumSave", "saveLookAgain", &Book::saveAgain);
  press("albumPrint", "printLookAgain", &Book::printAgain);
  for (int slot = 0; slot < tuning::kPerPage; ++slot)
    if (stage::Node* s = part(slotName(slot))) {
      s->clickable = true;
      s->listen(PointerType::Click, "openLook", [this, slot](stage::PointerEvent&) {
        if (swiped_) return;
        ctx().sound.cue("rollsound1");
        openLook(slot);
      });
    }
  // The back key closes what is open, one step at a time; other keys do nothing here.
  ctx().stage.listenKeyFirst(kKeyHandler, [this](stage::KeyEvent& e) {
    if (e.code == stage::KeyCode::Back) back();
    e.preventDefault();
    e.stopImmediatePropagation();
  });
}

void Book::swipeStart(stage::Point at) {
  downAt_ = at;
  swiped_ = false;
}

void Book::swipeEnd(stage::Point at) {
  const float dx = at.x - downAt_.x, dy = at.y - downAt_.y;
  if (std::abs(dx) < tuning::kSwipeUnits || std::abs(dx) < tuning::kSwipeSlant * std::abs(dy)) return;
  // The press that ends a swipe is no tap on what it ends on.
  swiped_ = true;
  dx < 0 ? next() : previous();
}

int Book::pages() const {
  const int looks = int(album_.looks().size());
  return std::max(1, (looks + tuning::kPerPage - 1) / tuning::kPerPage);
}

std::optional<AlbumLook> Book::lookShown() const {
  if (view_ != View::Look) return std::nullopt;
  return full_;
}

void Book::next() {
  const int looks = int(album_.looks().size());
  if (view_ == View::Pages && page_ + 1 < pages()) {
    ++page_;
    showPages();
  } else if (view_ == View::Look && look_ + 1 < looks) {
    ++look_;
    showLook();
  }
}

void Book::previous() {
  if (view_ == View::Pages && page_ > 0) {
    --page_;
    showPages();
  } else if (view_ == View::Look && look_ > 0) {
    --look_;
    showLook();
  }
}

void Book::openLook(int slot) {
  const int index = page_ * tuning::kPerPage + slot;
  if (view_ != View::Pages || index >= int(album_.looks().size())) return;
  look_ = index;
  showLook();
}

void Book::back() {
  if (view_ == View::Look) {
    // Back to the page the look is on.
    page_ = look_ / tuning::kPerPage;
    showPages();
    return;
  }
  album_.close();  // this book goes
}

void Book::showArrows(bool previous, bool next) {
  if (stage::Node* p = part("albumPrev")) p->visible = previous;
  if (stage::Node* n = part("albumNext")) n->visible = next;
}

void Book::showPages() {
  view_ = View::Pages;
  page_ = std::clamp(page_, 0, pages() - 1);
  full_.reset();
  fullPicture_.reset();
  fullBytes_.clear();
  // The look full size lets its picture go (its node stays: this may run between frames,
  // where nothing removed from the stage can be freed yet).
  if (stage::Node* f = part("albumFull")) {
    f->visible = false;
    if (auto* pic = dynamic_cast<stage::PictureNode*>(f->childByName(kPicture))) pic->setPicture(nullptr);
  }
  for (const char* grownUps : {"albumDelete", "albumSave", "albumPrint"})
    if (stage::Node* g = part(grownUps)) g->visible = false;
  if (stage::Node* grid = part("albumPages")) grid->visible = true;
  showArrows(page_ > 0, page_ + 1 < pages());
  if (auto* t = dynamic_cast<stage::TextNode*>(part("albumPageTxt")))
    t->setText(pages() > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages()) : std::string());
  fillPage();
}

void Book::fillPage() {
  const std::vector<AlbumLook>& looks = album_.looks();
  std::vector<AlbumLook> wanted;
  auto pageLooks = [&](int page) {
    for (int slot = 0; slot < tuning::kPerPage; ++slot) {
      const std::size_t i = std::size_t(page * tuning::kPerPage + slot);
      if (page >= 0 && i < looks.size()) wanted.push_back(looks[i]);
    }
  };
  for (int slot = 0; slot < tuning::kPerPage; ++slot) {
    stage::Node* s = part(slotName(slot));
    if (!s) continue;
    const std::size_t i = std::size_t(page_ * tuning::kPerPage + slot);
    s->visible = i < looks.size();
    if (!s->visible) continue;
    stage::PictureNode& pic = pictureIn(*s, tuning::kThumbScale);
    pic.setPicture(thumbs_->find(looks[i]));
    pic.visible = pic.picture() != nullptr;
  }
  // The page shown first, then the pages either side of it, ready for a swipe.
  pageLooks(page_);
  pageLooks(page_ + 1);
  pageLooks(page_ - 1);
  const std::size_t keep = wanted.size();
  thumbs_->want(std::move(wanted), keep);
}

int Book::copiesShown() const {
  int shown = 0;
  for (int slot = 0; slot < tuning::kPerPage; ++slot) {
    const stage::Node* s = part(slotName(slot));
    const auto* pic = s && s->visible ? dynamic_cast<const stage::PictureNode*>(s->childByName(kPicture)) : nullptr;
    shown += pic && pic->visible && pic->loadedPicture();
  }
  return view_ == View::Pages ? shown : 0;
}

std::string Book::lookPicture() const {
  if (view_ != View::Look) return "";
  if (fullPicture_) return "whole";
  const stage::Node* f = part("albumFull");
  const auto* pic = f ? dynamic_cast<const stage::PictureNode*>(f->childByName(kPicture)) : nullptr;
  return pic && pic->loadedPicture() ? "small copy" : "";
}

void Book::slotReady(const AlbumLook& look, const stage::PicturePtr& picture) {
  const std::vector<AlbumLook>& looks = album_.looks();
  if (view_ == View::Look) {
    // The small copy stands in for the look full size until the whole picture is there.
    if (full_ == look && !fullPicture_)
      if (stage::Node* f = part("albumFull")) pictureIn(*f, 1).setPicture(picture);
    return;
  }
  for (int slot = 0; slot < tuning::kPerPage; ++slot) {
    const std::size_t i = std::size_t(page_ * tuning::kPerPage + slot);
    if (i >= looks.size() || !(looks[i] == look)) continue;
    if (stage::Node* s = part(slotName(slot))) {
      stage::PictureNode& pic = pictureIn(*s, tuning::kThumbScale);
      pic.setPicture(picture);
      pic.visible = true;
    }
  }
}

void Book::showLook() {
  const std::vector<AlbumLook>& looks = album_.looks();
  if (looks.empty()) return showPages();
  view_ = View::Look;
  look_ = std::clamp(look_, 0, int(looks.size()) - 1);
  if (stage::Node* grid = part("albumPages")) grid->visible = false;
  if (auto* t = dynamic_cast<stage::TextNode*>(part("albumPageTxt"))) t->setText("");
  for (const char* grownUps : {"albumDelete", "albumSave", "albumPrint"})
    if (stage::Node* g = part(grownUps)) g->visible = true;
  showArrows(look_ > 0, look_ + 1 < int(looks.size()));
  if (full_ == looks[std::size_t(look_)] && fullPicture_) return;
  full_ = looks[std::size_t(look_)];
  fullPicture_.reset();
  fullBytes_.clear();
  if (stage::Node* f = part("albumFull")) {
    f->visible = true;
    pictureIn(*f, 1).setPicture(thumbs_->find(*full_));
  }
  // Its neighbours' small copies are what a swipe shows first.
  std::vector<AlbumLook> wanted = {*full_};
  if (look_ + 1 < int(looks.size())) wanted.push_back(looks[std::size_t(look_ + 1)]);
  if (look_ > 0) wanted.push_back(looks[std::size_t(look_ - 1)]);
  thumbs_->want(std::move(wanted), 1);
  readLook();
}

void Book::readLook() {
  if (!full_) return;
  ctx().services.album.read(*full_, [this, alive = std::weak_ptr<bool>(alive_), look = *full_](
                                        std::optional<std::string> bytes) {
    if (alive.lock()) lookArrived(look, std::move(bytes));
  });
}

void Book::lookArrived(const AlbumLook& look, std::optional<std::string> bytes) {
  if (!(full_ == look)) return;  // another look shows by now
  if (!bytes || !wholeLook(*bytes)) return album_.forget(look);
  fullBytes_ = *bytes;
  ctx().stage.decodeLater(std::move(*bytes),
                          stage::SizeRange::exactly(shell::tuning::kLookWidth, shell::tuning::kLookHeight),
                          [this, alive = std::weak_ptr<bool>(alive_), look](std::optional<stage::Picture> picture) {
                            if (!alive.lock() || !(full_ == look)) return;
                            if (!picture) return album_.forget(look);
                            fullPicture_ = std::make_shared<const stage::Picture>(std::move(*picture));
                            if (stage::Node* f = part("albumFull")) pictureIn(*f, 1).setPicture(fullPicture_);
                          });
}

void Book::looksChanged() {
  const std::vector<AlbumLook>& looks = album_.looks();
  if (view_ == View::Look) {
    // The same look stays in view where it is still there; else the one that took its place.
    const auto at = full_ ? std::find(looks.begin(), looks.end(), *full_) : looks.end();
    if (at != looks.end()) look_ = int(at - looks.begin());
    else full_.reset();
    if (looks.empty()) return showPages();
    return showLook();
  }
  showPages();
}

void Book::deleteLook() {
  if (!full_) return;
  ctx().grownUp.ask([this, alive = std::weak_ptr<bool>(alive_), look = *full_] {
    if (!alive.lock()) return;
    ctx().services.album.remove(look, [&album = album_, alive, look](bool removed) {
      if (!alive.lock()) return;
      // Gone, or no longer the look listed: either way the album looks again.
      if (removed) album.forget(look);
      album.relist();
    });
  });
}

void Book::saveAgain() {
  if (fullBytes_.empty()) return;
  ctx().grownUp.ask([this, alive = std::weak_ptr<bool>(alive_), bytes = fullBytes_] {
    if (!alive.lock()) return;
    ctx().services.save.save(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), shell::tuning::kLookName,
                             [this, alive](const platform::SaveOutcome& outcome) {
                               if (!alive.lock() || !outcome.saved) return;
                               flash();
                               album_.relist();
                             });
  });
}

void Book::printAgain() {
  if (fullBytes_.empty() || !canPrint_) return;
  ctx().grownUp.ask([this, alive = std::weak_ptr<bool>(alive_), bytes = fullBytes_] {
    if (!alive.lock()) return;
    ctx().services.print.start(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                               [this, alive](const platform::PrintOutcome& job) {
                                 if (!alive.lock() || job.started) return;
                                 // The printer went: the button says so.
                                 canPrint_ = false;
                                 if (stage::Node* p = part("albumPrint")) {
                                   p->clickable = false;
                                   ctx().kit.tint(*p);
                                 }
                               });
  });
}

void Book::flash() {
  stage::Node* f = part("albumFlash");
  if (!f) return;
  ctx().sound.cue("camerasound");
  f->visible = true;
  ctx().stage.animator().tween(*f, stage::Prop::Alpha, 1, 0, tuning::kFlashMs, stage::Ease::QuadOut, tuning::kFlashHoldMs,
                               [ref = stage::NodeRef(f)] {
                                 if (stage::Node* n = ref.get()) n->visible = false;
                               });
}

}  // namespace velmora::album
