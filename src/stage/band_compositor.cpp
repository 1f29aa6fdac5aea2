/*
 * Queues clears, copies and fills, then draws the whole queue into a 32-bit surface whose rows are
 * split into horizontal bands drawn at the same time. The caller's thread draws band 0 and each
 * worker one further band; a generation counter under the mutex starts a frame and a pending count
 * ends it. The queue, the band views and the active count change only between frames, so drawBand
 * reads them without the lock. A queued copy holds a bare pointer to its Source, which has to stay
 * alive until draw() returns.
 */
#include "stage/band_compositor.h"

#include <algorithm>

#include "stage/worker_thread.h"

namespace velmora::stage {
namespace {

// Wraps the pixels without copying them. Freeing such a surface leaves the pixels alone, so they
// have to outlive it.
SDL_Surface* viewOf(void* pixels, int w, int h, int pitch, Uint32 format) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
}

// `dst` moved into the band's own rows (`moved`), and the part of it on them (`cut`); false
// when nothing is left.
bool inBand(const SDL_Rect& dst, int top, const SDL_Surface& rows, SDL_Rect& moved, SDL_Rect& cut) {
  // With top 200, a rectangle at y 150 of height 100 moves to y -50, and its cut is rows 0 to 49
  // of the band.
  moved = {dst.x, dst.y - top, dst.w, dst.h};
  const SDL_Rect all{0, 0, rows.w, rows.h};
  return SDL_IntersectRect(&moved, &all, &cut) == SDL_TRUE;
}

// A colour laid over part of the rows, each channel (c * a + d * (255 - a)) / 255, rounded.
void blendFill(SDL_Surface& rows, const SDL_Rect& area, Rgba colour) {
  const SDL_PixelFormat& f = *rows.format;
  const unsigned a = colour.a, keep = 255 - a;
  const unsigned r = colour.r * a, g = colour.g * a, b = colour.b * a;
  const auto mix = [&](Uint32 px, Uint32 shift, Uint32 mask, unsigned premul) -> Uint32 {
    if (!mask) return 0;
    const unsigned d = (px & mask) >> shift;
    // Adding 127 before the division rounds to nearest: 200 at alpha 128 over 100 gives (25600 +
    // 12700 + 127) / 255 = 150.
    return (((premul + d * keep + 127) / 255) << shift) & mask;
  };
  // The alpha channel is blended towards 255, so an opaque target stays opaque.
  const unsigned alphaPremul = 255 * a;
  for (int y = area.y; y < area.y + area.h; ++y) {
    // The pitch counts bytes, so the row is found on a byte pointer before it is read as 32-bit
    // pixels.
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(rows.pixels) + std::ptrdiff_t(y) * rows.pitch);
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Uint32 px = row[x];
      row[x] = mix(px, f.Rshift, f.Rmask, r) | mix(px, f.Gshift, f.Gmask, g) | mix(px, f.Bshift, f.Bmask, b) |
               mix(px, f.Ashift, f.Amask, alphaPremul);
    }
  }
}

}  // namespace

BandCompositor::Source::Source(Picture pixels, Uint32 format, int bands) : pixels_(std::move(pixels)) {
  surface_ = viewOf(pixels_->mutableBytes(), pixels_->width(), pixels_->height(), pixels_->pitch(), format);
  makeViews(bands);
}

BandCompositor::Source::Source(PicturePtr shared, Uint32 format, int bands) : shared_(std::move(shared)) {
  // Only read: the blitters never write to what they copy from.
  surface_ = viewOf(const_cast<std::uint8_t*>(shared_->bytes()), shared_->width(), shared_->height(),
                    shared_->pitch(), format);
  makeViews(bands);
}

void BandCompositor::Source::makeViews(int bands) {
  // If the surface could not be made there are no views, and copy() then refuses this source.
  for (int i = 0; i < bands && surface_; ++i)
    views_.push_back(viewOf(surface_->pixels, surface_->w, surface_->h, surface_->pitch, surface_->format->format));
}

BandCompositor::Source::~Source() {
  // The surfaces go first, while the pixels they point at are still held by the members.
  for (SDL_Surface* v : views_) SDL_FreeSurface(v);
  SDL_FreeSurface(surface_);
}

int BandCompositor::bandsForThisMachine() {
  // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
  // band.
  return std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
}

BandCompositor::BandCompositor(int bands, long pixelsPerBand) : pixelsPerBand_(std::max(1L, pixelsPerBand)) {
  // SDL works out which blitters the processor can run once, the first time it is asked:
  // asked here, that is done before any band thread blits.
  (void)SDL_HasSSE2();
  for (int i = 1; i < std::max(bands, 1); ++i) threads_.emplace_back([this, i] { runWorker([this, i] { work(i); }); });
  // Workers may already be running here, but they touch bands_ only after a draw() has moved
  // generation_.
  bands_.resize(threads_.size() + 1);
}

BandCompositor::~BandCompositor() {
  {
    // Set under the lock, so a worker that has just tested the condition and is about to sleep
    // cannot miss the wake-up.
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
  for (Band& b : bands_) SDL_FreeSurface(b.rows);
}

void BandCompositor::clear(Rgba colour) {
  steps_.clear();  // nothing drawn before a clear would show
  steps_.push_back({Step::Kind::Clear, nullptr, {}, colour});
}

void BandCompositor::copy(const Source& source, const SDL_Rect& dst, std::uint8_t alpha, bool blend) {
  // drawBand indexes the views by band number, so a source with fewer views than there are bands
  // must not be queued.
  if (dst.w <= 0 || dst.h <= 0 || alpha == 0 || source.views_.size() < bands_.size()) return;
  steps_.push_back({Step::Kind::Copy, &source, dst, {}, alpha, blend});
}

void BandCompositor::fill(const SDL_Rect& dst, Rgba colour) {
  if (dst.w <= 0 || dst.h <= 0 || colour.a == 0) return;
  steps_.push_back({Step::Kind::Fill, nullptr, dst, colour});
}

void BandCompositor::fitBands(SDL_Surface* target, int active) {
  // The same target drawn frame after frame keeps its views; a change in its address, shape,
  // format or band count rebuilds them.
  if (target->pixels == targetPixels_ && target->w == targetW_ && target->h == targetH_ &&
      target->pitch == targetPitch_ && target->format->format == targetFormat_ && active == active_)
    return;
  // Freeing a view also forgets every copy SDL had worked out onto it.
  for (Band& b : bands_) SDL_FreeSurface(std::exchange(b.rows, nullptr));
  active_ = active;
  const int n = active;
  for (int i = 0; i < n; ++i) {
    // Each bottom is computed as the next band's top, so rounding leaves no gap or overlap: 10
    // rows in 4 bands start at 0, 2, 5 and 7.
    const int top = target->h * i / n, bottom = target->h * (i + 1) / n;
    bands_[i].top = top;
    if (bottom > top)
      bands_[i].rows = viewOf(static_cast<std::uint8_t*>(target->pixels) + std::ptrdiff_t(top) * target->pitch,
                              target->w, bottom - top, target->pitch, target->format->format);
  }
  targetPixels_ = target->pixels, targetW_ = target->w, targetH_ = target->h, targetPitch_ = target->pitch;
  targetFormat_ = target->format->format;
}

void BandCompositor::draw(SDL_Surface* target) {
  if (!target || target->format->BytesPerPixel != 4 || steps_.empty()) {
    steps_.clear();
    return;
  }
  // Locked before fitBands, because the pixel pointer of such a surface is only valid while it is
  // locked.
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  const long pixels = long(target->w) * long(target->h);
  // With the default size, 800 x 600 is 480000 pixels, so 1 + 1 = 2 bands, if there are that many.
  fitBands(target, int(std::min<long>(bands(), 1 + pixels / pixelsPerBand_)));
  if (active_ == 1) {
    drawBand(0);
  } else {
    {
      std::lock_guard lock(m_);
      ++generation_;
      // Counts every worker, also those beyond the active bands: they wake too, find no rows and
      // report back.
      pending_ = int(threads_.size());
    }
    start_.notify_all();
    drawBand(0);
    std::unique_lock lock(m_);
    done_.wait(lock, [&] { return pending_ == 0; });
  }
  if (locked) SDL_UnlockSurface(target);
  steps_.clear();
}

void BandCompositor::work(int band) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(m_);
      // Comparing with the last generation seen means a worker that starts late still draws a
      // frame announced before it began waiting.
      start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    drawBand(band);
    {
      std::lock_guard lock(m_);
      --pending_;
    }
    done_.notify_one();
  }
}

void BandCompositor::drawBand(int band) {
  const Band& b = bands_[std::size_t(band)];
  if (!b.rows) return;
  SDL_Surface& rows = *b.rows;
  for (const Step& s : steps_) {
    switch (s.kind) {
      case Step::Kind::Clear:
        SDL_FillRect(&rows, nullptr, SDL_MapRGBA(rows.format, s.colour.r, s.colour.g, s.colour.b, s.colour.a));
        break;
      case Step::Kind::Fill: {
        SDL_Rect r, cut;
        if (!inBand(s.dst, b.top, rows, r, cut)) break;
        if (s.colour.a == 255) SDL_FillRect(&rows, &cut, SDL_MapRGBA(rows.format, s.colour.r, s.colour.g, s.colour.b, 255));
        else blendFill(rows, cut, s.colour);
        break;
      }
      case Step::Kind::Copy: {
        // Given whole, moved into the band: SDL cuts it to the rows, and a stretch keeps its scale.
        SDL_Rect r, cut;
        if (!inBand(s.dst, b.top, rows, r, cut)) break;
        SDL_Surface* from = s.source->views_[std::size_t(band)];
        SDL_SetSurfaceAlphaMod(from, s.alpha);
        // A fade needs blending even when the source is copied without it, or its pixels would
        // simply replace those below.
        SDL_SetSurfaceBlendMode(from, s.blend || s.alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (r.w == from->w && r.h == from->h) SDL_BlitSurface(from, nullptr, &rows, &r);
        else SDL_BlitScaled(from, nullptr, &rows, &r);
        break;
      }
    }
  }
}

}  // namespace velmora::stage
