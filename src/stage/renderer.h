#pragma once
// Draws the display tree with an SDL renderer. Each picture is drawn from a look made for
// the way it appears on the display: tinted by the colour matrices of the node and its
// holders, resampled to the size it has there (the art is drawn larger than the stage, so a
// large display still gets sharp pictures) and flipped as shown, so that every frame copies
// pixel for pixel. Looks of opaque pictures are copied without blending, flat colours are
// filled rectangles, and nothing hidden, off the target or covered by an opaque look is drawn.
//
// With `background` (a window) no look is made on the drawing thread but that of a small
// picture nothing could stand in for (a text just laid out): looks of a new size, tint or
// picture, and those of pictures decoded ahead for the next screen, are made on a worker
// thread and uploaded a few a frame. Until a look is ready the nearest one stands in
// (another size stretched, or another tint); a drawing not decoded yet is decoded soon on the
// drawings' worker and shown meanwhile as a plain fill when it is opaque, else not at all.
// Looks made ahead for a window size it has left are let go like any look not drawn.
// Without `background` everything is made when first drawn, so that one draw gives the
// finished picture (screenshots, saved pictures).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "stage/geometry.h"
#include "stage/picture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace velmora::stage {

class Node;
class DrawingSet;

// What the last draw() cost the renderer: copies and fills issued, how often the texture
// changed between two copies, textures made, and the pixels all cached textures hold.
struct RenderStats {
  int drawCalls = 0;
  int textureChanges = 0;
  int uploads = 0;
  std::size_t textureBytes = 0;
};

// What one draw of a node copies, recorded on the game thread and drawn later on another
// (a picture of the scene made while play goes on): each picture, held so that it lives on
// with its pixels until the record goes, with where it lands, its tint, alpha and flips.
class DrawRecord {
 public:
  DrawRecord();
  ~DrawRecord();
  DrawRecord(DrawRecord&&) noexcept;
  DrawRecord& operator=(DrawRecord&&) noexcept;

 private:
  friend class Renderer;
  struct Ops;
  std::unique_ptr<Ops> ops_;
};

class Renderer {
 public:
  // `background`: looks are made on a worker and ahead, as a window wants. A window without a
  // graphics processor (SDL's software renderer) then has its frames drawn in bands, a thread
  // a band, straight into the window's pixels; `softwareTarget` names the surface a software
  // renderer made for it draws into, for the same off screen.
  explicit Renderer(SDL_Renderer* sdl, bool background = false, SDL_Surface* softwareTarget = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `root` and everything below it; `base` maps stage units to target pixels.
  // With ownTransform false the root is drawn in its own coordinates.
  void draw(const Node& root, const Transform& base, bool ownTransform = true);
  // draw() in two halves. prepare works out what the frame copies (and, with a worker, asks
  // it for the looks missing); it is false when some picture on show has nothing of its own
  // to be drawn with yet, not even a look of another size or tint (a drawing still being
  // decoded), so that a window may keep the frame it shows until it has. render issues the
  // copies prepared.
  bool prepare(const Node& root, const Transform& base, bool ownTransform = true);
  void render();
  // What draw() on a renderer without a worker would copy onto a target of widthPx x heightPx,
  // recorded without drawing, on the game thread: one walk of the tree (a drawing not decoded
  // yet is decoded now, as such a draw does), no look made, nothing uploaded. The record may
  // then be drawn on any thread, by a renderer used only there.
  static DrawRecord record(const Node& root, const Transform& base, int widthPx, int heightPx,
                           bool ownTransform = true);
  // Draws a record as draw() would have drawn its tree when it was recorded.
  void draw(const DrawRecord& record);
  void clear(Rgba colour);
  void present();
  // Drops cached looks unused for this many frames (sooner for looks seen only briefly,
  // such as the sizes a zoom passes through).
  void endFrame(int keepFrames = 90);
  // With a background worker: makes looks of the pictures decoded ahead since the last call,
  // at the size `base` gives them unscaled, and uploads a few finished looks. Call it every
  // iteration of the loop, drawn or not.
  void prepareAhead(const DrawingSet& drawings, const Transform& base);
  // Waits for the worker and uploads everything it finished (tests and benchmarks).
  void finishBackgroundWork();
  // Whether the last draw stretched a look of another size while the right one is made.
  bool drewStandIns() const;
  std::size_t cachedLooks() const;
  const RenderStats& stats() const;

  struct Cache;  // the looks drawn lately and their textures

 private:
  // The second half of prepare: which look each op of the cache's is drawn with.
  bool prepareOps(Rgba standIn);

  SDL_Renderer* sdl_;
  std::unique_ptr<Cache> cache_;
};

// Draws a node in its own coordinates into a picture of the given size in units, scaled by
// `pixelsPerUnit`, on a background (an opaque colour, or transparent).
Picture drawToPicture(const Node& node, int widthPx, int heightPx, float pixelsPerUnit, Rgba background);

// The current target of an SDL renderer as a picture (a screenshot).
Picture readTarget(SDL_Renderer* sdl);

}  // namespace velmora::stage
