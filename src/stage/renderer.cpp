#include "stage/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include <unordered_map>

#include "stage/node.h"
#include "stage/picture_node.h"
#include "stage/text.h"

namespace velmora::stage {
namespace {
// No texture wider or taller than this: larger pictures are uploaded in pieces.
constexpr int kMaxTextureSide = 2048;

struct Piece {
  SDL_Texture* texture;
  PixelRect from;  // the part of the picture it holds
};

struct Look {
  std::vector<Piece> pieces;
  std::weak_ptr<const Picture> source;  // the look goes with its picture
  std::uint64_t version = 0;
  std::uint64_t lastFrame = 0;
  void release() {
    for (auto& p : pieces) SDL_DestroyTexture(p.texture);
    pieces.clear();
  }
};

std::uint64_t lookKey(std::uint64_t pictureId, std::uint64_t matrixKey) {
  return pictureId * 0x9E3779B97F4A7C15ull ^ matrixKey;
}

// The matrix of a node's own filters and exposure: filters in order, then the exposure.
ColorMatrix ownMatrix(const Node& n) {
  ColorMatrix m;
  for (const ColorMatrix& f : n.filters) m = f.after(m);
  if (n.exposure) m = n.exposure->after(m);
  return m;
}
}  // namespace

struct Renderer::Cache {
  std::unordered_map<std::uint64_t, Look> looks;
  std::uint64_t frame = 1;
  RenderStats stats;
  SDL_Texture* lastTexture = nullptr;
};

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), cache_(std::make_unique<Cache>()) {}

Renderer::~Renderer() {
  for (auto& [k, look] : cache_->looks) look.release();
}

std::size_t Renderer::cachedLooks() const { return cache_->looks.size(); }

const RenderStats& Renderer::stats() const { return cache_->stats; }

void Renderer::clear(Rgba c) {
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

void Renderer::present() { SDL_RenderPresent(sdl_); }

void Renderer::endFrame(int keepFrames) {
  const std::uint64_t now = cache_->frame++;
  for (auto it = cache_->looks.begin(); it != cache_->looks.end();) {
    if (now - it->second.lastFrame > std::uint64_t(keepFrames) || it->second.source.expired()) {
      it->second.release();
      it = cache_->looks.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {
SDL_Texture* uploadPart(SDL_Renderer* sdl, const std::uint8_t* rows, int pitch, int w, int h) {
  SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(tex, nullptr, rows, pitch);
  return tex;
}

std::vector<Piece> upload(SDL_Renderer* sdl, const Picture& pic, const ColorMatrix& m) {
  const std::uint8_t* src = pic.bytes();
  std::vector<std::uint8_t> tinted;
  if (!m.isIdentity()) {
    tinted.assign(pic.bytes(), pic.bytes() + std::size_t(pic.pitch()) * pic.height());
    for (std::size_t i = 0; i < tinted.size(); i += 4)
      if (tinted[i + 3]) m.apply(&tinted[i]);
    src = tinted.data();
  }
  std::vector<Piece> pieces;
  for (int y = 0; y < pic.height(); y += kMaxTextureSide)
    for (int x = 0; x < pic.width(); x += kMaxTextureSide) {
      const PixelRect r{x, y, std::min(kMaxTextureSide, pic.width() - x), std::min(kMaxTextureSide, pic.height() - y)};
      if (SDL_Texture* t = uploadPart(sdl, src + std::size_t(r.y) * pic.pitch() + std::size_t(r.x) * 4, pic.pitch(), r.w, r.h))
        pieces.push_back({t, r});
    }
  return pieces;
}

}  // namespace

// Walks the tree once; keeps the matrices and alpha of the holders on the way down.
static void drawNode(SDL_Renderer* sdl, Renderer::Cache& cache, const Node& n, const Transform& t, float alpha,
                     const ColorMatrix& matrix) {
  if (!n.visible || alpha <= 0.0f) return;
  const ColorMatrix m = (n.filters.empty() && !n.exposure) ? matrix : matrix.after(ownMatrix(n));
  const Picture* pic = nullptr;
  float ox = 0, oy = 0;
  PicturePtr hold;
  if (n.kind() == Node::Kind::Picture) {
    const auto& pn = static_cast<const PictureNode&>(n);
    hold = pn.picture();
    pic = hold.get();
    ox = pn.offsetX(), oy = pn.offsetY();
  } else if (n.kind() == Node::Kind::Text) {
    const auto& tn = static_cast<const TextNode&>(n);
    hold = tn.layout().picture;
    pic = hold.get();
    const Point o = tn.textOrigin();
    ox = o.x, oy = o.y;
  }
  if (pic && pic->width() > 0 && pic->height() > 0) {
    const std::uint64_t key = lookKey(pic->id(), m.key());
    Look& look = cache.looks[key];
    if (look.pieces.empty() || look.version != pic->version()) {
      look.release();
      look.pieces = upload(sdl, *pic, m);
      cache.stats.uploads += int(look.pieces.size());
      look.version = pic->version();
      look.source = hold;
    }
    look.lastFrame = cache.frame;
    const float u = pic->unitsPerPixel();
    const Uint8 alphaMod = Uint8(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    const SDL_RendererFlip flip = SDL_RendererFlip((t.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                   (t.sy < 0 ? SDL_FLIP_VERTICAL : 0));
    for (const Piece& piece : look.pieces) {
      const Rect r = t.apply(Rect{ox + piece.from.x * u, oy + piece.from.y * u, piece.from.w * u, piece.from.h * u});
      const SDL_FRect dst{r.x, r.y, r.w, r.h};
      SDL_SetTextureAlphaMod(piece.texture, alphaMod);
      ++cache.stats.drawCalls;
      if (piece.texture != cache.lastTexture) ++cache.stats.textureChanges, cache.lastTexture = piece.texture;
      // The plain copy is much faster in the software renderer; flipping needs the other one.
      if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, piece.texture, nullptr, &dst);
      else SDL_RenderCopyExF(sdl, piece.texture, nullptr, &dst, 0.0, nullptr, flip);
    }
  }
  for (auto& c : n.children())
    drawNode(sdl, cache, *c, t.then(c->x, c->y, c->scaleX, c->scaleY), alpha * c->alpha, m);
}

void Renderer::draw(const Node& root, const Transform& base, bool ownTransform) {
  // Textures of pictures that no longer exist (a screen that was left) go before new ones come.
  for (auto it = cache_->looks.begin(); it != cache_->looks.end();) {
    if (it->second.source.expired()) {
      it->second.release();
      it = cache_->looks.erase(it);
    } else {
      ++it;
    }
  }
  const Transform t = ownTransform ? base.then(root.x, root.y, root.scaleX, root.scaleY) : base;
  const float alpha = ownTransform ? root.alpha : 1.0f;
  cache_->stats = {};
  cache_->lastTexture = nullptr;
  drawNode(sdl_, *cache_, root, t, alpha, ColorMatrix{});
  for (auto& [k, look] : cache_->looks)
    for (const Piece& p : look.pieces) cache_->stats.textureBytes += std::size_t(p.from.w) * std::size_t(p.from.h) * 4;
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
