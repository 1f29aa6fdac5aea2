#include "stage/draw_signature.h"

#include <bit>

#include "stage/node.h"
#include "stage/picture_node.h"
#include "stage/text.h"

namespace velmora::stage {
namespace {

// One multiply and one xor-shift a word: order matters, so a moved or re-stacked child changes it.
struct Hash {
  std::uint64_t h = 0x6A09E667F3BCC909ull;
  void add(std::uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  void add(float f) { add(std::uint64_t(std::bit_cast<std::uint32_t>(f))); }
};

void addPicture(Hash& hash, const Picture* pic, float ox, float oy) {
  if (!pic) {
    hash.add(std::uint64_t(0));
    return;
  }
  hash.add(pic->id());
  hash.add(pic->version());
  hash.add(pic->unitsPerPixel());
  hash.add(ox);
  hash.add(oy);
}

// Mirrors the renderer's walk: what it skips cannot change the frame.
void walk(Hash& hash, const Node& n, float alpha) {
  if (!n.visible || alpha <= 0.0f) return;
  hash.add(std::uint64_t(n.kind()) + 1);
  hash.add(n.x);
  hash.add(n.y);
  hash.add(n.scaleX);
  hash.add(n.scaleY);
  hash.add(n.alpha);
  hash.add(std::uint64_t(n.filters.size()));
  for (const ColorMatrix& f : n.filters) hash.add(f.key());
  hash.add(n.exposure ? n.exposure->key() : std::uint64_t(0));
  if (n.kind() == Node::Kind::Picture) {
    const auto& pn = static_cast<const PictureNode&>(n);
    addPicture(hash, pn.loadedPicture().get(), pn.offsetX(), pn.offsetY());
  } else if (n.kind() == Node::Kind::Text) {
    const auto& tn = static_cast<const TextNode&>(n);
    const Point o = tn.textOrigin();
    addPicture(hash, tn.layout().picture.get(), o.x, o.y);
  }
  // The count closes the list, so children moving between levels of the tree are told apart.
  for (const auto& c : n.children()) walk(hash, *c, alpha * c->alpha);
  hash.add(std::uint64_t(n.children().size() ^ (std::uint64_t(0xC0FFEE) << 32)));
}

}  // namespace

std::uint64_t drawSignature(const Node& root) {
  Hash hash;
  walk(hash, root, root.alpha);
  return hash.h;
}

}  // namespace velmora::stage
