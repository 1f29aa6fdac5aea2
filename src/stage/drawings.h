#pragma once
// The drawings of the game: SVG files, each with the offset of its top-left corner from the
// registration point of whatever shows it. A drawing is rasterised ("decoded") on first use,
// at the display's scale times the largest it is shown at, and kept while a clip shows it,
// while the scope it was decoded in is open, or for good when it is pinned (the shell's clips
// on every screen). The screens open a scope each, so a screen's pictures go when the screen
// goes. Rasters are kept in the raster store between runs.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "stage/picture.h"
#include "stage/raster_cache.h"
#include "stage/svg_raster.h"

namespace velmora::stage {

class DrawingSet {
 public:
  DrawingSet();
  ~DrawingSet();
  DrawingSet(DrawingSet&& other) noexcept;
  DrawingSet& operator=(DrawingSet&&) = delete;
  DrawingSet(const DrawingSet&) = delete;

  struct Drawing {
    std::string file;   // its SVG; empty for drawings added in memory
    float x = 0, y = 0; // offset of the top-left corner, in stage units
    float w = 0, h = 0; // size in stage units (0 = from the picture)
    float shown = 1;    // the largest scale the game shows it at, which it is rasterised for
    bool opaque = false;  // it covers its whole box
    bool stretch = false;  // shown larger than its raster, it is stretched, not drawn again
    mutable std::weak_ptr<const Picture> decoded;
    PicturePtr kept;  // drawings added in memory, and pinned ones once decoded
    bool pinned = false;
  };

  // Reads the opening tag of every NAME.svg below the folder; the name is the path below the
  // folder without the extension, e.g. "title/logo". A drawing whose file is damaged is left
  // out and named in problems(); false when there is any.
  bool loadFolder(const std::string& folder);
  // "FILE: what is wrong with it", one line a drawing, from loadFolder.
  const std::vector<std::string>& problems() const { return problems_; }
  void add(const std::string& name, Picture picture, float offsetX, float offsetY);
  // The picture (decoded now if need be), or null when it is missing or unreadable.
  PicturePtr picture(const std::string& name, float* offsetX = nullptr, float* offsetY = nullptr) const;
  // The drawing's place and size without decoding it (null when missing).
  const Drawing* info(const std::string& name) const;
  // Whether the drawing is decoded now (nothing is decoded by asking).
  bool isDecoded(const std::string& name) const;
  // Whether picture() would hand it over at once: decoded now, or decoded ahead.
  bool isReady(const std::string& name) const;
  // Whether every pixel of the drawing covers what is under it, as its file says (the build
  // found so): a window shows such a drawing as a plain fill for the frame or two before it is
  // decoded. False when unsure.
  bool isOpaque(const std::string& name) const;
  // Has the worker decode the drawing next (before what is decoded ahead for later), for a
  // screen showing now that does not wait for it; picture() then takes it when it is ready.
  void decodeSoon(const std::string& name) const;
  std::set<std::string> names() const;

  // Where rasters are kept between runs (nothing is kept until one is given).
  void setRasterStore(RasterStore store) { store_ = std::make_shared<const RasterStore>(std::move(store)); }
  // Display pixels to a stage unit (the window's, or a screenshot's): drawings decoded from
  // now on are rasterised at it times the scale they are shown at.
  void setDisplayScale(float pixelsPerUnit) const;
  float displayScale() const { return displayScale_.load(); }
  // The size a drawing is rasterised at now.
  PixelSize rasterSizeOf(const Drawing& d) const;
  // Drawings rasterised and rasters read back from the store, since the start.
  const RasterCounts& rasterCounts() const { return *counts_; }
  bool contains(const std::string& name) const { return drawings_.count(name) > 0; }

  // Kept for the whole run once decoded.
  void pin(const std::string& name);
  // Pictures decoded or used from now on are held by the new scope until it is dropped; the
  // one before is handed back, for the caller to drop once its clips are gone.
  using Scope = std::shared_ptr<std::vector<PicturePtr>>;
  Scope beginScope();
  // How many scopes have begun: a screen showing now has the latest.
  std::uint64_t scopesBegun() const { return scopesBegun_; }
  // Decodes these drawings on a worker thread ahead of their first use (the next screen's),
  // so that showing them does not stall a frame. Drawings that are decoded now (the screen
  // showing shares them) are held for the next screen instead of being freed with this one.
  // When the next scope begins, what was made ready for it moves into that scope; what an
  // earlier screen was promised and never used is dropped then. At most kAheadBytes of
  // pixels are made ready so (opaque drawings first, then the smallest); the rest are
  // decoded when shown.
  static constexpr std::size_t kAheadBytes = 48u * 1024u * 1024u;
  void prefetch(const std::set<std::string>& names);
  // How many drawings decoded ahead wait for their first use, and their pixels in bytes.
  std::size_t readyAhead() const;
  std::size_t readyAheadBytes() const;
  // Decodes the pinned drawings not decoded yet on the worker, for good (a window asks, so
  // that the shell's loading screen and covers never stall a frame; a headless run does not).
  void decodePinnedAhead() const;
  // The pinned drawings decoded so far (their looks are worth keeping ready).
  std::vector<PicturePtr> pinnedPictures() const;
  // The pictures made ready ahead since the last call (for the renderer to prepare).
  std::vector<PicturePtr> takeDecodedAhead() const;
  // Drawings decoded on the game thread because they were not ready ahead.
  std::size_t decodedOnDemand() const { return onDemand_; }
  // Pictures from outside (picture bytes, no file) decoded on the same worker, so that the
  // game thread never decodes them; one larger than keepW x keepH pixels (when given) is
  // resampled down to fit within them there, keeping its size on the stage. decodeBytes
  // queues them and returns a ticket;
  // takeDecoded hands a finished one over (false while it is not ready); forget drops one
  // that is no longer wanted, queued, decoding or done.
  std::uint64_t decodeBytes(std::string bytes, SizeRange size, int keepW = 0, int keepH = 0) const;
  bool takeDecoded(std::uint64_t ticket, std::optional<Picture>& out) const;
  void forget(std::uint64_t ticket) const;
  // Blocks until every picture queued so far is decoded (tests and scripted runs, which
  // want it on the same step every run; a window never waits for it).
  void finishDecodes() const;
  // Pictures from outside the worker has decoded (or tried to).
  std::size_t bytesDecoded() const;

  // How many drawings are decoded now, and their pixels in bytes.
  std::size_t decodedCount() const;
  std::size_t decodedBytes() const;

 private:
  PicturePtr decode(const Drawing& d) const;
  PicturePtr takeAhead(const std::string& name) const;
  void work() const;
  // Asks the worker for a drawing unless it waits already or is ready (the lock is held).
  void queueAhead(std::string name, std::uint64_t generation) const;
  void startWorker() const;  // the lock is held

  std::map<std::string, Drawing> drawings_;
  std::vector<std::string> problems_;
  // The pinned ones, looked at on every frame of a window (map entries never move).
  std::vector<std::pair<const std::string, Drawing>*> pinned_;
  mutable Scope scope_ = std::make_shared<std::vector<PicturePtr>>();
  // The worker that decodes ahead; it only reads the drawings' files and places.
  struct Ahead {
    std::mutex m;
    std::condition_variable wake;
    struct Wanted {
      std::string name;
      std::uint64_t generation;
    };
    std::vector<Wanted> wanted;  // still to decode, in order
    struct Ready {
      PicturePtr picture;
      std::uint64_t generation;
    };
    std::map<std::string, Ready> ready;  // decoded, waiting for their first use
    std::vector<std::weak_ptr<const Picture>> fresh;  // made ready since takeDecodedAhead ran
    std::uint64_t generation = 0;        // of the latest prefetch
    struct BytesJob {
      std::uint64_t ticket;
      std::string bytes;  // the only copy of the download; dropped once decoded
      SizeRange size;
      int keepW = 0, keepH = 0;
    };
    std::vector<BytesJob> bytesWanted;                           // still to decode, in order
    std::map<std::uint64_t, std::optional<Picture>> bytesReady;  // decoded, not yet taken
    std::uint64_t nextTicket = 1;
    std::uint64_t bytesDecoding = 0;  // the ticket the worker decodes now
    bool bytesForgotten = false;      // ...and nobody wants it any more
    std::size_t bytesDone = 0;
    std::condition_variable idle;     // the worker finished a picture from outside
    std::string decoding;                // what the worker decodes now
    bool decodingTaken = false;          // ...and the game thread decoded it meanwhile
    bool stop = false;
    std::thread worker;
  };
  mutable std::size_t onDemand_ = 0;
  std::uint64_t scopesBegun_ = 0;
  std::shared_ptr<const RasterStore> store_ = std::make_shared<const RasterStore>();
  std::shared_ptr<RasterCounts> counts_ = std::make_shared<RasterCounts>();
  mutable std::atomic<float> displayScale_{1.0f};
  std::unique_ptr<Ahead> ahead_;
};

}  // namespace velmora::stage
