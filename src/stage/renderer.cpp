#include "stage/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "stage/band_compositor.h"
#include "stage/drawings.h"
#include "stage/look_maker.h"
#include "stage/node.h"
#include "stage/picture_node.h"
#include "stage/stage.h"
#include "stage/text.h"

namespace velmora::stage {
namespace {
// No texture wider or taller than this: larger looks are uploaded in pieces.
constexpr int kMaxTextureSide = 2048;
// A look is never made more than this many times larger than its picture per side (but for a
// drawing, which is drawn again from its vector), nor over this many pixels per side; past
// that the picture is stretched by the renderer.
constexpr float kMaxGrowth = 2.0f;
constexpr int kMaxLookSide = 4096;
// Pixels of finished looks made ahead uploaded per frame, so no frame carries them all.
constexpr std::size_t kAheadUploadBytesPerFrame = 4u * 1024u * 1024u;
// Looks used on so few frames (a size a zoom passed through) go sooner.
constexpr int kBriefUses = 2, kBriefKeepFrames = 3;

// Bytes R, G, B and an unused fourth, as RGBA32 has them in memory.
constexpr Uint32 kRgbxFormat = SDL_BYTEORDER == SDL_BIG_ENDIAN ? Uint32(SDL_PIXELFORMAT_RGBX8888) : Uint32(SDL_PIXELFORMAT_XBGR8888);
// Flat colours over this many pixels that let what is under them show are copied from a
// texture of their own rather than filled: the renderer fades a copy faster than it blends a fill.
constexpr long kFlatTextureFromPixels = 64L * 64L;
// Pictures of at least this many pixels give theirs up once drawn in a window: their texture
// holds them, and another look of them reads them again on the worker. Only the smallest
// (icons, a tablet's few hundred kilobytes in all) keep them, as they are quick to tint.
constexpr long kReleaseFromPixels = 128L * 128L;

struct Piece {
  SDL_Texture* texture;  // on a renderer that draws its own copies
  PixelRect from;        // the part of the look it holds, in look pixels
  BandCompositor::Source* source = nullptr;  // ...or its pixels, where the bands draw them
  const void* id() const { return texture ? static_cast<const void*>(texture) : source; }
};

struct Look {
  std::vector<Piece> pieces;  // none for a flat look
  bool flat = false;
  Rgba colour;        // of a flat look
  bool solid = false;    // its textures have no alpha of their own
  bool opaque = false;
  int width = 0, height = 0;
  std::weak_ptr<const Picture> source;
  std::uint64_t version = 0;
  std::uint64_t key = 0;
  std::uint64_t lastFrame = 0;
  int framesUsed = 0;
  bool ahead = false;  // made for a screen still to come and not drawn yet
  bool ownPixels = false;  // copied from its picture's own pixels (holding the picture)
  // Its picture is gone but for what this look holds of it (a screen that was left).
  bool orphaned() const { return source.use_count() <= (ownPixels ? 1 : 0); }
  std::size_t bytes() const {
    return (flat ? 0 : std::size_t(width) * std::size_t(height) * 4) + std::size_t(fillW) * std::size_t(fillH) * 4;
  }
  // A flat colour that lets what is under it show, over a large area: one opaque texture of
  // its colour, faded when copied (the renderer fades a copy faster than it blends a fill).
  SDL_Texture* fill = nullptr;
  int fillW = 0, fillH = 0;
  void release() {
    for (auto& p : pieces) {
      if (p.texture) SDL_DestroyTexture(p.texture);
      delete p.source;
    }
    pieces.clear();
    if (fill) SDL_DestroyTexture(fill);
    fill = nullptr;
  }
};

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull; }

// The family of looks of one picture under one matrix and flip, any size.
std::uint64_t familyKey(std::uint64_t pictureId, std::uint64_t matrixKey, bool fx, bool fy) {
  return mix(mix(pictureId * 0x9E3779B97F4A7C15ull, matrixKey), std::uint64_t(fx) | std::uint64_t(fy) << 1);
}
// All looks of one picture flipped one way, whatever their tint and size: stand-ins for each other.
std::uint64_t pictureKey(std::uint64_t pictureId, bool fx, bool fy) { return familyKey(pictureId, ~0ull, fx, fy); }
std::uint64_t lookKey(std::uint64_t family, int w, int h) {
  return mix(mix(family, std::uint64_t(std::uint32_t(w))), std::uint64_t(std::uint32_t(h)));
}

// The matrix of a node's own filters and exposure: filters in order, then the exposure.
ColorMatrix ownMatrix(const Node& n) {
  ColorMatrix m;
  for (const ColorMatrix& f : n.filters) m = f.after(m);
  if (n.exposure) m = n.exposure->after(m);
  return m;
}

// One picture to draw this frame.
struct Op {
  PicturePtr picture;  // null for a drawing not decoded yet (in a window)
  bool plain = false;  // ...that is opaque: a plain fill stands in for it
  ColorMatrix matrix;
  std::uint64_t family = 0, key = 0;
  LookForm form;
  Rect dst;         // where the whole picture lands, in target pixels
  SDL_Rect exact{};  // the same, snapped to whole pixels, for a copy pixel for pixel
  Uint8 alpha = 255;
  Look* look = nullptr;  // the look drawn (exact, or the nearest until it is made)
  bool final = false;     // ...and it is the one wanted (or one colour, which fills any size)
  bool covered = false;
};

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

struct Renderer::Cache {
  std::unordered_map<std::uint64_t, Look> looks;
  std::unordered_map<std::uint64_t, std::uint64_t> latest;  // family -> key of its newest look
  std::unordered_map<std::uint64_t, std::uint64_t> latestOfPicture;  // pictureKey -> key of its newest look
  std::uint64_t frame = 1;
  RenderStats stats;
  bool standIns = false;
  bool whole = true;  // every picture on show has a look of its own or of another size or tint
  Look plain;         // the fill an opaque drawing not decoded yet is shown as
  const void* lastTexture = nullptr;
  // Opaque looks are textures in the target's own layout without alpha: copied plainly they
  // are a memory copy, faded they take the renderer's one-alpha path.
  Uint32 opaqueFormat = kRgbxFormat;
  std::unique_ptr<LookMaker> maker;
  // Without a graphics processor, a window's frame is drawn in bands, a thread a band, into
  // the window's own pixels (or an off-screen target's, given): `softwareTarget` or the window's.
  std::unique_ptr<BandCompositor> bands;
  SDL_Surface* softwareTarget = nullptr;
  SDL_Window* window = nullptr;
  bool bgra = false;  // the bands' target is B, G, R, A in memory (XRGB), and so are the looks
  SDL_Surface* bandTarget() const { return softwareTarget ? softwareTarget : SDL_GetWindowSurface(window); }
  std::vector<LookMaker::Done> finishedAhead;  // waiting for their turn to be uploaded
  // The display scale the looks made ahead are for: a window of another size wants others.
  float aheadSx = 0, aheadSy = 0;
  // The screen the looks made ahead were made for has come once the drawings begin a scope.
  std::uint64_t aheadScopes = 0;
  // The looks the last frame asked the worker for: one that comes in later is stored only if
  // it is still wanted (a window being resized passes through many sizes).
  std::unordered_set<std::uint64_t> wanted;
  std::vector<Op> ops;
  LookKeeper keeper;  // looks made on this thread (without a worker)

  // Lets go of the looks `gone` picks, and of what pointed at them.
  template <class Gone>
  void dropLooks(Gone gone) {
    const std::size_t before = looks.size();
    for (auto it = looks.begin(); it != looks.end();) {
      if (gone(it->second)) {
        it->second.release();
        it = looks.erase(it);
      } else {
        ++it;
      }
    }
    if (looks.size() == before) return;
    const auto dangling = [this](const auto& entry) { return !looks.count(entry.second); };
    std::erase_if(latest, dangling);
    std::erase_if(latestOfPicture, dangling);
  }
  Look* find(std::uint64_t key) {
    auto it = looks.find(key);
    return it == looks.end() ? nullptr : &it->second;
  }
  // The newest look of a family (another size), or of the picture (another tint), if any.
  Look* newest(const std::unordered_map<std::uint64_t, std::uint64_t>& of, std::uint64_t key) {
    auto it = of.find(key);
    return it == of.end() ? nullptr : find(it->second);
  }
};

Renderer::Renderer(SDL_Renderer* sdl, bool background, SDL_Surface* softwareTarget)
    : sdl_(sdl), cache_(std::make_unique<Cache>()) {
  Cache& c = *cache_;
  // Off screen the target is RGBA32; a window's surface is most often XRGB.
  c.window = SDL_RenderGetWindow(sdl);
  const auto xrgb = [](Uint32 f) { return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888; };
  const Uint32 windowFormat = c.window ? SDL_GetWindowPixelFormat(c.window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
  if (xrgb(windowFormat)) c.opaqueFormat = SDL_PIXELFORMAT_RGB888;
  if (!background) return;
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software && (softwareTarget || c.window)) {
    c.softwareTarget = softwareTarget;
    c.bands = std::make_unique<BandCompositor>(BandCompositor::bandsForThisMachine());
    // The looks are made in the target's own order, so that a copy is SDL's quickest blit.
    c.bgra = xrgb(softwareTarget ? softwareTarget->format->format : windowFormat);
  }
  c.maker = std::make_unique<LookMaker>(c.bgra);
}

Renderer::~Renderer() {
  cache_->maker.reset();  // the worker stops before the textures go
  for (auto& [k, look] : cache_->looks) look.release();
  cache_->plain.release();
}

std::size_t Renderer::cachedLooks() const { return cache_->looks.size(); }

bool Renderer::drewStandIns() const { return cache_->standIns; }

const RenderStats& Renderer::stats() const { return cache_->stats; }

void Renderer::clear(Rgba c) {
  if (cache_->bands) {
    cache_->bands->clear(c);
    return;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

void Renderer::present() { SDL_RenderPresent(sdl_); }

void Renderer::endFrame(int keepFrames) {
  const std::uint64_t now = cache_->frame++;
  cache_->dropLooks([&](const Look& l) {
    const std::uint64_t idle = now - l.lastFrame;
    return l.orphaned() ||
           (!l.ahead && (idle > std::uint64_t(keepFrames) || (l.framesUsed <= kBriefUses && idle > kBriefKeepFrames)));
  });
}

namespace {
std::vector<Piece> upload(SDL_Renderer* sdl, const Picture& pic, bool opaque, Uint32 opaqueFormat) {
  std::vector<Piece> pieces;
  std::vector<std::uint8_t> converted;
  const std::uint8_t* bytes = pic.bytes();
  if (opaque && opaqueFormat != kRgbxFormat) {
    converted.resize(std::size_t(pic.pitch()) * std::size_t(pic.height()));
    SDL_ConvertPixels(pic.width(), pic.height(), SDL_PIXELFORMAT_RGBA32, pic.bytes(), pic.pitch(), opaqueFormat,
                      converted.data(), pic.pitch());
    bytes = converted.data();
  }
  for (int y = 0; y < pic.height(); y += kMaxTextureSide)
    for (int x = 0; x < pic.width(); x += kMaxTextureSide) {
      const PixelRect r{x, y, std::min(kMaxTextureSide, pic.width() - x), std::min(kMaxTextureSide, pic.height() - y)};
      const std::uint8_t* from = bytes + std::size_t(r.y) * std::size_t(pic.pitch()) + std::size_t(r.x) * 4;
      // An opaque look has no alpha to blend: faded, it takes the renderer's quick path for
      // one alpha over the whole copy.
      SDL_Texture* t = SDL_CreateTexture(sdl, opaque ? opaqueFormat : Uint32(SDL_PIXELFORMAT_RGBA32),
                                         SDL_TEXTUREACCESS_STATIC, r.w, r.h);
      if (!t) continue;
      SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_UpdateTexture(t, nullptr, from, pic.pitch());
      pieces.push_back({t, r});
    }
  return pieces;
}

// In a window, looks of pictures this small with nothing to stand in for them are made on
// the drawing thread (a tenth of a millisecond or so): a text just laid out shows at once.
constexpr long kMadeAtOncePixels = 128L * 256L;

// Whether a picture gives its pixels up once a look of it is uploaded (in a window).
bool lets(const Picture& pic) { return pic.canRelease() && long(pic.width()) * pic.height() >= kReleaseFromPixels; }

// Puts a finished look in the cache under its key (replacing an older version).
Look& store(SDL_Renderer* sdl, Renderer::Cache& c, const LookMaker::Job& job, std::uint64_t family, LookPixels pixels,
            RenderStats& stats, std::vector<std::uint8_t> shape = {}) {
  Look& look = c.looks[job.key];
  look.release();
  look.flat = !pixels.pixels && !pixels.shared;
  look.colour = pixels.flat;
  look.opaque = pixels.opaque;
  look.width = job.form.width, look.height = job.form.height;
  look.source = job.source;
  look.version = job.source->version();
  look.key = job.key;
  look.framesUsed = 0;
  look.ahead = job.ahead;
  look.solid = pixels.opaque;
  look.ownPixels = pixels.shared == job.source;
  if (pixels.shared && c.bands) {
    // A picture at its size as it is: copied from where it lies, in its own order.
    const PixelRect all{0, 0, pixels.shared->width(), pixels.shared->height()};
    look.pieces.push_back({nullptr, all, new BandCompositor::Source(pixels.shared, SDL_PIXELFORMAT_RGBA32, c.bands->bands())});
    ++stats.uploads;
  } else if (pixels.shared) {
    look.pieces = upload(sdl, *pixels.shared, false, c.opaqueFormat);
    stats.uploads += int(look.pieces.size());
  } else if (pixels.pixels && c.bands) {
    // The bands copy from the look's own pixels: nothing to upload.
    if (c.bgra) toBgra(pixels);
    const Uint32 format = c.bgra ? (pixels.opaque ? Uint32(SDL_PIXELFORMAT_RGB888) : Uint32(SDL_PIXELFORMAT_ARGB8888))
                                 : (pixels.opaque ? kRgbxFormat : Uint32(SDL_PIXELFORMAT_RGBA32));
    const PixelRect all{0, 0, pixels.pixels->width(), pixels.pixels->height()};
    look.pieces.push_back({nullptr, all, new BandCompositor::Source(std::move(*pixels.pixels), format, c.bands->bands())});
    ++stats.uploads;
  } else if (pixels.pixels) {
    look.pieces = upload(sdl, *pixels.pixels, pixels.opaque, c.opaqueFormat);
    stats.uploads += int(look.pieces.size());
  }
  // In a window a large picture's pixels live on in its texture: the picture keeps only its
  // shape for hit tests until another look of it is wanted.
  const Picture& source = *job.source;
  if (c.maker && lets(source) && !c.maker->reads(source.id()))
    source.releasePixels(PictureNode::kHitAlpha, std::move(shape));
  c.latest[family] = job.key;
  c.latestOfPicture[pictureKey(source.id(), job.form.flipX, job.form.flipY)] = job.key;
  return look;
}

// Whether anything but the finished look itself still holds its picture.
bool heldElsewhere(const LookMaker::Done& d) {
  return d.job.source.use_count() > 1 + long(d.look.shared == d.job.source);
}

std::uint64_t familyOf(const LookMaker::Job& j) {
  return familyKey(j.source->id(), j.matrix.key(), j.form.flipX, j.form.flipY);
}

// The size a picture is made ahead at: as shown unscaled on a display of scale `base`.
LookForm aheadForm(const Picture& pic, const Transform& base) {
  const float u = pic.unitsPerPixel();
  return {int(std::lround(pic.width() * u * std::abs(base.sx))), int(std::lround(pic.height() * u * std::abs(base.sy))),
          false, false};
}

// Stores what the worker finished for the frame, when its picture lives and it is still wanted.
void storeFinished(SDL_Renderer* sdl, Renderer::Cache& c, LookMaker::Done& d) {
  if (heldElsewhere(d) && c.wanted.count(d.job.key) && !c.looks.count(d.job.key))
    store(sdl, c, d.job, familyOf(d.job), std::move(d.look), c.stats, std::move(d.shape));
}

// What the worker finished: looks for the frame are stored now, looks made ahead wait for
// their turn to be uploaded.
void takeFinished(SDL_Renderer* sdl, Renderer::Cache& c) {
  for (LookMaker::Done& d : c.maker->collect()) {
    if (d.job.ahead) c.finishedAhead.push_back(std::move(d));
    else storeFinished(sdl, c, d);
  }
}

// Finds or makes the look an op is drawn with this frame.
void resolve(SDL_Renderer* sdl, Renderer::Cache& c, Op& op) {
  const std::uint64_t version = op.picture->version();
  Look* near = c.newest(c.latest, op.family);
  if (near && near->version != version) near = nullptr;
  if (near && near->flat) {
    op.look = near, op.final = true;  // one colour fills any size
    return;
  }
  LookMaker::Job job{op.key, op.picture, op.matrix, op.form, false};
  // One draw gives the finished picture (a screenshot, a saved picture): made now, but for
  // what nothing would show. So is a small picture that nothing of its own could stand in
  // for (a text just laid out, say): quicker made than waited for.
  // (A drawing larger than its raster is drawn from its vector, never on this thread.)
  const bool fromVector = op.picture->canRedraw() &&
                          (op.form.width > op.picture->width() || op.form.height > op.picture->height());
  const bool small = long(op.picture->width()) * op.picture->height() <= kMadeAtOncePixels &&
                     !op.picture->released() && !fromVector &&
                     !c.newest(c.latestOfPicture, pictureKey(op.picture->id(), op.form.flipX, op.form.flipY));
  if (!c.maker || small) {
    if (op.covered) return;
    const PicturePtr& pic = op.picture;
    op.look = &store(sdl, c, job, op.family,
                     c.keeper.make(pic, [&] { return Picture::withPixels(pic); }, op.matrix, op.form, !c.maker),
                     c.stats);
    op.final = true;
    return;
  }
  // In a window no look is made on this thread: the worker makes it, and meanwhile the
  // nearest one stands in, of another size or else of another tint (the plain picture while a
  // reveal begins); with none at all the picture waits a frame or two, on a screen that is
  // still under its cover as a rule. Under an opaque look it is made by the time it shows.
  job.shapeAlpha = lets(*op.picture) ? PictureNode::kHitAlpha : std::uint8_t(0);
  c.maker->post(std::move(job));
  c.wanted.insert(op.key);
  if (op.covered) return;
  op.look = near ? near : c.newest(c.latestOfPicture, pictureKey(op.picture->id(), op.form.flipX, op.form.flipY));
}

// Walks the tree once; keeps the matrices and alpha of the holders on the way down. In a
// window a drawing not decoded yet is left out (and decoded soon on the drawings' worker).
void collect(std::vector<Op>& ops, const Node& n, const Transform& t, float alpha, const ColorMatrix& matrix,
             const SDL_Rect& target, bool window) {
  if (!n.visible || alpha <= 0.0f) return;
  const ColorMatrix m = (n.filters.empty() && !n.exposure) ? matrix : matrix.after(ownMatrix(n));
  PicturePtr pic;
  float ox = 0, oy = 0;
  if (n.kind() == Node::Kind::Picture) {
    const auto& pn = static_cast<const PictureNode&>(n);
    pic = window ? pn.readyPicture() : pn.picture();
    ox = pn.offsetX(), oy = pn.offsetY();
    if (!pic && window) {
      // Decoded soon on the worker: until then its place is known, and an opaque one is
      // shown as a plain fill (so that what it covers stays covered).
      const Rect r = t.apply(pn.contentBounds());
      Op op;
      op.exact = {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
      op.dst = r;
      op.plain = pn.opaqueUntilDecoded();
      op.alpha = Uint8(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
      if (op.exact.w > 0 && op.exact.h > 0) ops.push_back(std::move(op));
    }
  } else if (n.kind() == Node::Kind::Text) {
    const auto& tn = static_cast<const TextNode&>(n);
    pic = tn.layout().picture;
    const Point o = tn.textOrigin();
    ox = o.x, oy = o.y;
  }
  if (pic && pic->width() > 0 && pic->height() > 0) {
    const float u = pic->unitsPerPixel();
    const Rect r = t.apply(Rect{ox, oy, pic->width() * u, pic->height() * u});
    // The size is rounded on its own so that a picture sliding across keeps one look.
    const SDL_Rect exact{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
    const bool onTarget = exact.x < target.x + target.w && exact.y < target.y + target.h &&
                          exact.x + exact.w > target.x && exact.y + exact.h > target.y;
    if (exact.w > 0 && exact.h > 0 && onTarget) {
      Op op;
      op.form = {exact.w, exact.h, t.sx < 0, t.sy < 0};
      // Beyond the growth limit the picture's own pixels are stretched.
      const float growth = pic->canRedraw() ? float(kMaxLookSide) : kMaxGrowth;
      if (exact.w > std::min<float>(kMaxLookSide, pic->width() * growth) ||
          exact.h > std::min<float>(kMaxLookSide, pic->height() * growth))
        op.form.width = pic->width(), op.form.height = pic->height();
      op.matrix = m;
      op.family = familyKey(pic->id(), m.key(), op.form.flipX, op.form.flipY);
      op.key = lookKey(op.family, op.form.width, op.form.height);
      op.dst = r;
      op.exact = exact;
      op.alpha = Uint8(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
      op.picture = std::move(pic);
      ops.push_back(std::move(op));
    }
  }
  for (auto& c : n.children())
    collect(ops, *c, t.then(c->x, c->y, c->scaleX, c->scaleY), alpha * c->alpha, m, target, window);
}

// The ops of one draw of the tree under `root`, in painting order.
void collectTree(std::vector<Op>& ops, const Node& root, const Transform& base, bool ownTransform,
                 const SDL_Rect& target, bool window) {
  const Transform t = ownTransform ? base.then(root.x, root.y, root.scaleX, root.scaleY) : base;
  const float alpha = ownTransform ? root.alpha : 1.0f;
  ops.clear();
  collect(ops, root, t, alpha, ColorMatrix{}, target, window);
}
}  // namespace

// A record's ops hold their pictures, and the pixels of those that had them, until it goes.
struct DrawRecord::Ops {
  std::vector<Op> list;
  Rgba standIn;
  std::vector<PicturePtr> held;
  Ops() = default;
  Ops(const Ops&) = delete;
  Ops& operator=(const Ops&) = delete;
  ~Ops() {
    for (const PicturePtr& p : held) p->letGoOfPixels();
  }
};

DrawRecord::DrawRecord() = default;
DrawRecord::~DrawRecord() = default;
DrawRecord::DrawRecord(DrawRecord&&) noexcept = default;
DrawRecord& DrawRecord::operator=(DrawRecord&&) noexcept = default;

bool Renderer::prepare(const Node& root, const Transform& base, bool ownTransform) {
  SDL_Rect target{0, 0, 0, 0};
  SDL_GetRendererOutputSize(sdl_, &target.w, &target.h);
  collectTree(cache_->ops, root, base, ownTransform, target, cache_->maker != nullptr);
  return prepareOps(root.stage().standInColour());
}

DrawRecord Renderer::record(const Node& root, const Transform& base, int widthPx, int heightPx, bool ownTransform) {
  DrawRecord record;
  record.ops_ = std::make_unique<DrawRecord::Ops>();
  DrawRecord::Ops& r = *record.ops_;
  // As a draw without a worker takes them: every picture, a drawing not decoded yet decoded now.
  collectTree(r.list, root, base, ownTransform, SDL_Rect{0, 0, widthPx, heightPx}, false);
  r.standIn = root.stage().standInColour();
  // Pixels a window would let go once their look is uploaded stay until the record is drawn.
  for (const Op& op : r.list)
    if (op.picture && !op.picture->released()) {
      op.picture->holdPixels();
      r.held.push_back(op.picture);
    }
  return record;
}

void Renderer::draw(const DrawRecord& record) {
  cache_->ops = record.ops_ ? record.ops_->list : std::vector<Op>{};
  prepareOps(record.ops_ ? record.ops_->standIn : Rgba{});
  render();
}

bool Renderer::prepareOps(Rgba plain) {
  Cache& c = *cache_;
  // Textures of pictures that no longer exist (a screen that was left) go before new ones come.
  c.dropLooks([](const Look& l) { return l.orphaned(); });
  c.stats = {};
  c.standIns = false;
  c.whole = true;
  c.lastTexture = nullptr;
  // Looks the worker finished for the last frame come in first.
  if (c.maker) takeFinished(sdl_, c);
  c.wanted.clear();
  if (!(c.plain.colour == plain)) c.plain.release();
  c.plain.flat = true, c.plain.colour = plain, c.plain.opaque = plain.a == 255;
  std::vector<Op>& ops = c.ops;

  // Front to back: whatever lies wholly under an opaque look drawn later is not drawn, and
  // gets no look made for it.
  std::vector<SDL_Rect> covers;
  for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
    Op& op = *it;
    for (const SDL_Rect& cover : covers)
      if (contains(cover, op.exact)) op.covered = true;
    if (!op.picture) {
      if (op.plain) op.look = &c.plain;
    } else if (Look* found = c.find(op.key); found && found->version == op.picture->version()) {
      op.look = found, op.final = true;
    } else {
      resolve(sdl_, c, op);
    }
    if (op.covered) continue;
    // A picture drawn with a stand-in, or not at all yet, is drawn again when its look is in;
    // one without a look of its own or of another size or tint leaves the frame not whole.
    if (!op.final) c.standIns = true;
    if (!op.picture || !op.look) c.whole = false;
    if (!op.look) continue;
    const bool exactSize = op.look->width == op.exact.w && op.look->height == op.exact.h;
    if ((op.final || op.plain) && op.look->opaque && op.alpha == 255 && (exactSize || op.look->flat)) {
      covers.push_back(op.exact);
      // Only the largest few are worth testing against.
      if (covers.size() > 4) {
        std::sort(covers.begin(), covers.end(),
                  [](const SDL_Rect& a, const SDL_Rect& b) { return long(a.w) * a.h > long(b.w) * b.h; });
        covers.pop_back();
      }
    }
  }
  // A look asked for in an earlier frame and not wanted in this one is not made.
  if (c.maker) c.maker->keepOnly(c.wanted);
  return c.whole;
}

void Renderer::draw(const Node& root, const Transform& base, bool ownTransform) {
  prepare(root, base, ownTransform);
  render();
}

void Renderer::render() {
  Cache& c = *cache_;
  std::vector<Op>& ops = c.ops;
  for (Op& op : ops) {
    if (!op.look) continue;
    Look& look = *op.look;
    if (look.lastFrame != c.frame) look.lastFrame = c.frame, ++look.framesUsed;
    look.ahead = false;
    if (op.covered) continue;
    if (look.flat) {
      const Uint8 a = Uint8((unsigned(look.colour.a) * op.alpha + 127) / 255);
      if (a == 0) continue;
      if (c.bands) {
        // Blended by every band at once: as quick as fading a copy of the colour.
        c.bands->fill(op.exact, {look.colour.r, look.colour.g, look.colour.b, a});
        ++c.stats.drawCalls;
        continue;
      }
      const bool oneTexture = op.exact.w <= kMaxTextureSide && op.exact.h <= kMaxTextureSide;
      // A stand-in for a frame or two is not worth a texture of its own.
      const bool lasting = &look != &c.plain;
      if (a < 255 && oneTexture && lasting && long(op.exact.w) * op.exact.h >= kFlatTextureFromPixels) {
        if (!look.fill || look.fillW != op.exact.w || look.fillH != op.exact.h) {
          if (look.fill) SDL_DestroyTexture(look.fill);
          const Rgba solid{look.colour.r, look.colour.g, look.colour.b, 255};
          std::vector<Piece> p = upload(sdl_, Picture(op.exact.w, op.exact.h, solid), true, c.opaqueFormat);
          look.fill = p.empty() ? nullptr : p.front().texture;
          look.fillW = look.fill ? op.exact.w : 0;
          look.fillH = look.fill ? op.exact.h : 0;
          ++c.stats.uploads;
        }
        if (look.fill) {
          SDL_SetTextureBlendMode(look.fill, SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(look.fill, a);
          SDL_RenderCopy(sdl_, look.fill, nullptr, &op.exact);
          ++c.stats.drawCalls;
          if (look.fill != c.lastTexture) ++c.stats.textureChanges, c.lastTexture = look.fill;
          continue;
        }
      }
      SDL_SetRenderDrawBlendMode(sdl_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl_, look.colour.r, look.colour.g, look.colour.b, a);
      SDL_RenderFillRect(sdl_, &op.exact);
      ++c.stats.drawCalls;
      continue;
    }
    const bool exactSize = look.width == op.exact.w && look.height == op.exact.h;
    const float sx = op.dst.w / float(look.width), sy = op.dst.h / float(look.height);
    for (const Piece& piece : look.pieces) {
      ++c.stats.drawCalls;
      if (piece.id() != c.lastTexture) ++c.stats.textureChanges, c.lastTexture = piece.id();
      if (piece.source) {
        SDL_Rect dst{op.exact.x + piece.from.x, op.exact.y + piece.from.y, piece.from.w, piece.from.h};
        if (!exactSize) {
          // Rounded at both edges, so that the pieces of a stretched look meet.
          const float x0 = op.dst.x + float(piece.from.x) * sx, y0 = op.dst.y + float(piece.from.y) * sy;
          const float x1 = x0 + float(piece.from.w) * sx, y1 = y0 + float(piece.from.h) * sy;
          dst = {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1) - std::lround(x0)),
                 int(std::lround(y1) - std::lround(y0))};
        }
        c.bands->copy(*piece.source, dst, op.alpha, !look.solid);
        continue;
      }
      SDL_SetTextureAlphaMod(piece.texture, op.alpha);
      SDL_SetTextureBlendMode(piece.texture, look.solid && op.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (exactSize) {
        // Pixel for pixel: the fast copy.
        const SDL_Rect dst{op.exact.x + piece.from.x, op.exact.y + piece.from.y, piece.from.w, piece.from.h};
        SDL_RenderCopy(sdl_, piece.texture, nullptr, &dst);
        continue;
      }
      // A look of another size (flipped like this one), stretched until the right one is made.
      const SDL_FRect dst{op.dst.x + float(piece.from.x) * sx, op.dst.y + float(piece.from.y) * sy,
                          float(piece.from.w) * sx, float(piece.from.h) * sy};
      SDL_RenderCopyF(sdl_, piece.texture, nullptr, &dst);
    }
  }
  if (c.bands) {
    SDL_RenderFlush(sdl_);  // whatever SDL was asked to draw before lies under the frame
    c.bands->draw(c.bandTarget());
  }
  for (auto& [k, look] : c.looks) c.stats.textureBytes += look.bytes();
}

void Renderer::prepareAhead(const DrawingSet& drawings, const Transform& base) {
  Cache& c = *cache_;
  if (!c.maker) return;
  // The next screen's pictures, and the shell's, whose looks every screen may need at once.
  drawings.decodePinnedAhead();
  if (drawings.scopesBegun() != c.aheadScopes) {
    // The screen they were made for shows now: a look it does not draw (a picture it shows at
    // another size only) goes like any look not drawn, instead of waiting for good. The
    // shell's are made ahead again below, and stay.
    c.aheadScopes = drawings.scopesBegun();
    for (auto& [key, look] : c.looks)
      if (std::exchange(look.ahead, false)) look.lastFrame = c.frame;
  }
  std::vector<PicturePtr> wanted = drawings.takeDecodedAhead();
  if (base.sx != c.aheadSx || base.sy != c.aheadSy) {
    // The window changed size (a phone turned, a browser window dragged): what was made ahead
    // for the old size and not shown yet is made again at the new one, and the old looks are
    // kept no longer than any other look that is not drawn.
    for (auto& [key, look] : c.looks)
      if (std::exchange(look.ahead, false))
        if (PicturePtr pic = look.source.lock()) wanted.push_back(std::move(pic));
    for (LookMaker::Done& d : c.finishedAhead) wanted.push_back(std::move(d.job.source));
    c.finishedAhead.clear();
    for (LookMaker::Job& j : c.maker->takeWaiting(true)) wanted.push_back(std::move(j.source));
    c.aheadSx = base.sx, c.aheadSy = base.sy;
  }
  for (PicturePtr& pic : drawings.pinnedPictures()) wanted.push_back(std::move(pic));
  for (PicturePtr& pic : wanted) {
    if (!pic || pic->width() <= 0 || pic->height() <= 0) continue;
    const LookForm form = aheadForm(*pic, base);
    if (form.width <= 0 || form.height <= 0) continue;
    const std::uint64_t family = familyKey(pic->id(), ColorMatrix{}.key(), false, false);
    const std::uint64_t key = lookKey(family, form.width, form.height);
    const bool waiting = std::any_of(c.finishedAhead.begin(), c.finishedAhead.end(),
                                     [&](const LookMaker::Done& d) { return d.job.key == key; });
    // A look already made stays for the screen that will show it again.
    if (Look* l = c.find(key)) {
      l->ahead = true;
      continue;
    }
    if (waiting || c.maker->pending(key)) continue;
    const std::uint8_t shape = lets(*pic) ? PictureNode::kHitAlpha : std::uint8_t(0);
    c.maker->post({key, std::move(pic), ColorMatrix{}, form, true, shape});
  }
  takeFinished(sdl_, c);
  // A few at a time: the screen showing now keeps its pace.
  std::size_t bytes = 0;
  auto it = c.finishedAhead.begin();
  // (The bands copy straight from a look's pixels: storing one costs nothing.)
  const std::size_t most = c.bands ? SIZE_MAX : kAheadUploadBytesPerFrame;
  for (; it != c.finishedAhead.end() && bytes < most; ++it) {
    // A picture that nobody holds any more, or made for a size the window has left, is not
    // worth a texture.
    const LookForm form = aheadForm(*it->job.source, base);
    if (!heldElsewhere(*it) || c.looks.count(it->job.key) || form.width != it->job.form.width ||
        form.height != it->job.form.height)
      continue;
    if (it->look.pixels) bytes += it->look.pixels->pixelBytes();
    Look& look = store(sdl_, c, it->job, familyOf(it->job), std::move(it->look), c.stats, std::move(it->shape));
    look.lastFrame = c.frame;
  }
  c.finishedAhead.erase(c.finishedAhead.begin(), it);
}

void Renderer::finishBackgroundWork() {
  Cache& c = *cache_;
  if (!c.maker) return;
  c.maker->drain();
  takeFinished(sdl_, c);
  for (LookMaker::Done& d : c.finishedAhead)
    if (heldElsewhere(d) && !c.looks.count(d.job.key))
      store(sdl_, c, d.job, familyOf(d.job), std::move(d.look), c.stats, std::move(d.shape));
  c.finishedAhead.clear();
}

Picture drawToPicture(const Node& node, int widthPx, int heightPx, float ppu, Rgba bg) {
  Picture out(widthPx, heightPx);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return out;
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  if (sdl) {
    {
      Renderer r(sdl);
      r.clear(bg);
      r.draw(node, Transform{ppu, ppu, 0, 0}, false);
    }
    SDL_RenderFlush(sdl);
    std::uint8_t* dst = out.mutableBytes();
    for (int y = 0; y < heightPx; ++y)
      std::memcpy(dst + y * out.pitch(), static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                  std::size_t(out.pitch()));
    SDL_DestroyRenderer(sdl);
  }
  SDL_FreeSurface(s);
  return out;
}

Picture readTarget(SDL_Renderer* sdl) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  Picture out(w, h);
  SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.mutableBytes(), out.pitch());
  return out;
}

}  // namespace velmora::stage
