#pragma once
// Draws a frame's copies and fills into a surface in horizontal bands, a thread a band: for a
// display without a graphics processor, where every pixel of a frame is the processor's. A
// tablet's 2048 x 1536 frame is six and a half times an 800 x 600 one; drawn by one thread it
// takes longer than a frame lasts.
//
// Each band draws every queued step, in order, clipped to its own rows, with SDL's own
// blitters: a band's pixels come out as one thread drawing the whole frame would make them.
// The surfaces a band touches are its own views of the pixels (SDL keeps the settings and the
// blitter chosen for a copy on the surface copied from), so no two threads share one.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "stage/picture.h"

namespace velmora::stage {

class BandCompositor {
 public:
  // A frame is drawn in a band for each this many pixels of it, up to `bands`: a small window
  // is drawn on the caller's thread alone, quicker than threads are woken for it.
  static constexpr long kPixelsPerBand = 256L * 1024L;
  // `bands` of at least one; the caller's thread draws the first, a thread of ours each other.
  explicit BandCompositor(int bands, long pixelsPerBand = kPixelsPerBand);
  ~BandCompositor();
  BandCompositor(const BandCompositor&) = delete;
  BandCompositor& operator=(const BandCompositor&) = delete;

  // As many bands as the processor has cores, up to four (past that the memory's pace, not
  // the cores', sets a frame's).
  static int bandsForThisMachine();
  int bands() const { return int(threads_.size()) + 1; }

  // Pixels to copy from, and a view of them for each band.
  class Source {
   public:
    // Copies straight from the picture's own pixels, laid out as `format` says.
    Source(Picture pixels, Uint32 format, int bands);
    // ...or from a picture's pixels, which stay while this lasts (LookPixels::shared).
    Source(PicturePtr shared, Uint32 format, int bands);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    SDL_Surface* surface() const { return surface_; }

   private:
    friend class BandCompositor;
    void makeViews(int bands);
    std::optional<Picture> pixels_;
    PicturePtr shared_;
    SDL_Surface* surface_;
    std::vector<SDL_Surface*> views_;
  };

  // Steps drawn by the next draw(), in order.
  void clear(Rgba colour);
  // Copies the whole source onto `dst`, stretched when its size differs; faded by `alpha`;
  // blended by the source's own alpha when `blend`.
  void copy(const Source& source, const SDL_Rect& dst, std::uint8_t alpha, bool blend);
  // A plain colour, blended when its alpha is under 255.
  void fill(const SDL_Rect& dst, Rgba colour);
  // Draws what was queued into `target` (a 32-bit surface) and returns when every band is
  // done; the queue is empty after.
  void draw(SDL_Surface* target);
  std::size_t queued() const { return steps_.size(); }

 private:
  struct Step {
    enum class Kind { Clear, Copy, Fill } kind;
    const Source* source = nullptr;
    SDL_Rect dst{};
    Rgba colour;
    std::uint8_t alpha = 255;
    bool blend = false;
  };
  struct Band {
    SDL_Surface* rows = nullptr;  // a view of the target's rows
    int top = 0;                  // where they start in the target
  };

  void drawBand(int band);
  void fitBands(SDL_Surface* target, int active);
  void work(int band);

  std::vector<Step> steps_;
  std::vector<Band> bands_;
  const long pixelsPerBand_;
  int active_ = 0;  // the bands the target is drawn in
  // The target the band views were made for: a new one (a window of a new size) gets new views.
  void* targetPixels_ = nullptr;
  int targetW_ = 0, targetH_ = 0, targetPitch_ = 0;
  Uint32 targetFormat_ = 0;

  std::mutex m_;
  std::condition_variable start_, done_;
  std::uint64_t generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velmora::stage
