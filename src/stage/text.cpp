/*
 * Turns text into pictures with SDL_ttf and places them in a node's box. A setter only marks the
 * node dirty; the next call of layout() has the stage's rasteriser draw the text, and the line
 * count, bounds and origin are all worked out from that kept result. Sizes are multiplied by ppu_
 * on the way into SDL_ttf and divided by it on the way out, so the node works in stage units
 * throughout.
 */
#include "stage/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <map>

#include "stage/data_files.h"
#include "stage/stage.h"

namespace velmora::stage {

// One open font per pixel size, kept for later renders and closed in the destructor.
struct TtfTextRasterizer::Fonts {
  std::map<int, TTF_Font*> bySize;
};

TtfTextRasterizer::TtfTextRasterizer(std::string fontPath, float pixelsPerUnit)
    : path_(std::move(fontPath)), ppu_(pixelsPerUnit), fonts_(std::make_unique<Fonts>()) {
  ok_ = TTF_WasInit() || TTF_Init() == 0;
}

std::optional<std::string> TtfTextRasterizer::fontProblem(const std::string& fontPath) {
  // A font file is a few hundred kB; the cap only stops a wrong path from being read whole.
  constexpr std::size_t kMostFontBytes = 64u << 20;
  std::string bytes;
  if (auto problem = readBoundedFile(fontPath, kMostFontBytes, bytes)) return problem;
  if (bytes.empty()) return std::string("is empty");
  if (!TTF_WasInit() && TTF_Init() != 0) return "cannot be opened: " + std::string(TTF_GetError());
  // SDL reads straight from `bytes` without copying, so they must outlive the font. The 1 below
  // hands the reader over to SDL_ttf, which frees it even when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, 24) : nullptr;
  if (!font) return "is not a font the game can use (" + std::string(TTF_GetError()) + ")";
  // A font whose tables are cut short may still open; it has to draw a letter too.
  SDL_Surface* letter = TTF_RenderUTF8_Blended(font, "Ag", SDL_Color{0, 0, 0, 255});
  TTF_CloseFont(font);
  if (!letter) return "draws no letters (" + std::string(TTF_GetError()) + ")";
  SDL_FreeSurface(letter);
  return std::nullopt;
}

TtfTextRasterizer::~TtfTextRasterizer() {
  for (auto& [size, font] : fonts_->bySize) TTF_CloseFont(font);
}

TextRasterizer::Result TtfTextRasterizer::render(const TextStyle& style, const std::string& text,
                                                 float wrapWidth) {
  Result out;
  if (!ok_) return out;
  // Size 12 at 2 pixels a unit opens the font at 24 pixels; a tiny size still gets 1.
  const int px = std::max(1, int(std::lround(style.size * ppu_)));
  // A reference to the map's slot: a new size starts as null and is filled in place. A failed open
  // leaves null there, so the next render tries again.
  TTF_Font*& font = fonts_->bySize[px];
  if (!font) font = TTF_OpenFont(path_.c_str(), px);
  if (!font) return out;
  // Set before the return for empty text, so that an empty field still knows how tall a line is.
  out.lineHeight = TTF_FontLineSkip(font) / ppu_;
  if (text.empty()) return out;

  const int align = style.align == TextStyle::Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                    : style.align == TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT;
  TTF_SetFontWrappedAlign(font, align);
  const SDL_Color colour{style.color.r, style.color.g, style.color.b, 255};
  // Wrapping at 0 pixels breaks only at line breaks.
  const Uint32 wrapPx = wrapWidth > 0 ? Uint32(std::lround(wrapWidth * ppu_)) : 0;
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, wrapPx);
  if (!s) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return out;
  auto pic = std::make_shared<Picture>(rgba->w, rgba->h, Rgba{}, 1.0f / ppu_);
  std::uint8_t* dst = pic->mutableBytes();
  // Copied row by row because SDL may pad its rows, making the two pitches differ.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(dst + y * pic->pitch(), static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                std::size_t(pic->pitch()));
  out.width = rgba->w / ppu_;
  out.height = rgba->h / ppu_;
  // Rounded, as the height need not be an exact multiple of the line skip: 74 pixels at a skip of
  // 25 count as 3 lines.
  out.lines = std::max(1, int(std::lround(double(rgba->h) / TTF_FontLineSkip(font))));
  SDL_FreeSurface(rgba);
  out.picture = std::move(pic);
  return out;
}

TextNode::TextNode(Stage& stage, std::string name, TextStyle style)
    : Node(stage, std::move(name), Kind::Text), style_(std::move(style)) {}

void TextNode::setText(std::string text) {
  if (text == style_.text) return;
  style_.text = std::move(text);
  dirty_ = true;
}

void TextNode::setSize(float size) {
  style_.size = size;
  dirty_ = true;
}

const TextRasterizer::Result& TextNode::layout() const {
  if (dirty_) {
    dirty_ = false;
    layout_ = {};
    if (TextRasterizer* r = stage().text())
      layout_ = r->render(style_, style_.text, style_.wrap ? style_.width : 0.0f);
    if (layout_.lineHeight <= 0) layout_.lineHeight = style_.size * 1.25f;
  }
  return layout_;
}

int TextNode::numLines() const {
  const auto& l = layout();
  return style_.text.empty() ? 1 : std::max(1, l.lines);
}

Rect TextNode::contentBounds() const {
  const auto& l = layout();
  float w = style_.width;
  // A box with no height of its own takes that of its lines: 3 lines of 25 make 75.
  float h = style_.height > 0 ? style_.height : l.lineHeight * float(numLines());
  if (style_.autoSize) {
    if (!style_.wrap) w = l.width;
    h = std::max(l.height, l.lineHeight);
  }
  return {0, 0, w, h};
}

Point TextNode::textOrigin() const {
  const auto& l = layout();
  if (style_.autoSize && !style_.wrap) return {0, 0};  // the box is the text
  // Negative when the text is wider than the box: 120 in a centred box of 100 starts at -10 and
  // sticks out equally on both sides.
  const float spare = style_.width - l.width;
  if (style_.align == TextStyle::Align::Center) return {spare / 2, 0};
  if (style_.align == TextStyle::Align::Right) return {spare, 0};
  return {0, 0};
}

}  // namespace velmora::stage
