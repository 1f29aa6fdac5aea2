#pragma once
// Text fields in the game's font. The rasteriser turns text into a picture; the node keeps
// the box, wraps words, grows to fit from the left and counts its lines.
#include <memory>
#include <optional>
#include <string>

#include "stage/clip_library.h"
#include "stage/node.h"
#include "stage/picture.h"

namespace velmora::stage {

class TextRasterizer {
 public:
  struct Result {
    PicturePtr picture;  // may be null for empty text
    float width = 0, height = 0;  // size of the text in units
    int lines = 0;
    float lineHeight = 0;
  };
  virtual ~TextRasterizer() = default;
  // wrapWidth <= 0: one line per "\n"-separated line, no wrapping.
  virtual Result render(const TextStyle& style, const std::string& text, float wrapWidth) = 0;
};

// SDL_ttf with one font file, rasterised at `pixelsPerUnit` for sharp text when stretched.
class TtfTextRasterizer final : public TextRasterizer {
 public:
  TtfTextRasterizer(std::string fontPath, float pixelsPerUnit);
  ~TtfTextRasterizer() override;
  // What keeps the font from being used (missing, not a font), or nullopt when it opens.
  static std::optional<std::string> fontProblem(const std::string& fontPath);
  bool ok() const { return ok_; }
  Result render(const TextStyle& style, const std::string& text, float wrapWidth) override;

 private:
  struct Fonts;
  std::string path_;
  float ppu_;
  bool ok_ = false;
  std::unique_ptr<Fonts> fonts_;
};

class TextNode final : public Node {
 public:
  TextNode(Stage& stage, std::string name, TextStyle style);

  const std::string& text() const { return style_.text; }
  void setText(std::string text);
  const TextStyle& style() const { return style_; }
  void setSize(float size);
  int numLines() const;
  // The drawn text and where its top-left corner sits in the node.
  const TextRasterizer::Result& layout() const;
  Point textOrigin() const;

  Rect contentBounds() const override;
  bool hitsLocal(Point p) const override { return contentBounds().contains(p); }

 private:
  TextStyle style_;
  mutable bool dirty_ = true;
  mutable TextRasterizer::Result layout_;
};

}  // namespace velmora::stage
