#pragma once
// The small copies of her looks that the album's pages show. Each is read from the album
// store and decoded on the stage's picture worker, shrunk there to the size the display shows
// it at, never on the game's thread, and kept for a while: the looks most recently shown are kept up to a size in bytes, so paging back and
// forth is instant and a large album holds no more than that. A look that cannot be read, is
// not a picture of the game's size or does not decode is reported broken and never kept.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "platform/album_store.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace velmora::album {

// A look as the save writes it is a whole JPEG; one cut short (the disk filled, the file was
// copied in part) still decodes, grey where it ends, and is no look to show.
bool wholeLook(const std::string& bytes);

class Thumbnails {
 public:
  using Ready = std::function<void(const platform::AlbumLook&, stage::PicturePtr)>;
  using Broken = std::function<void(const platform::AlbumLook&)>;

  // `ready` runs as each small copy comes, `broken` for each look that cannot be shown.
  Thumbnails(stage::Stage& stage, platform::AlbumStore& store, Ready ready, Broken broken);
  ~Thumbnails();
  Thumbnails(const Thumbnails&) = delete;
  Thumbnails& operator=(const Thumbnails&) = delete;

  // The small copy when it is kept (it counts as just shown), else null.
  stage::PicturePtr find(const platform::AlbumLook& look);
  // The looks wanted now, the most wanted first (the page shown, then its neighbours). Those
  // not kept are asked for in that order, a few at a time; what was asked for earlier and is
  // no longer wanted is dropped before it is read. The first `keep` are never let go; beyond
  // them the most recently shown are kept up to tuning::kThumbnailBytes.
  void want(std::vector<platform::AlbumLook> looks, std::size_t keep);

  std::size_t count() const { return kept_.size(); }
  std::size_t bytes() const { return bytes_; }
  // Looks asked of the store and not answered yet.
  std::size_t reading() const { return reading_.size(); }

 private:
  struct Kept {
    platform::AlbumLook look;
    stage::PicturePtr picture;
  };
  void askMore();
  void arrived(const platform::AlbumLook& look, std::optional<stage::Picture> picture);
  void trim();
  bool isWanted(const platform::AlbumLook& look) const;
  bool isAsked(const platform::AlbumLook& look) const;

  stage::Stage& stage_;
  platform::AlbumStore& store_;
  Ready ready_;
  Broken broken_;
  std::list<Kept> kept_;  // the most recently shown first
  std::size_t bytes_ = 0;
  std::vector<platform::AlbumLook> wanted_;
  std::size_t keep_ = 0;
  std::vector<platform::AlbumLook> reading_;   // asked of the store
  std::vector<platform::AlbumLook> decoding_;  // handed to the picture worker
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::album
