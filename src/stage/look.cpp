#include "stage/look.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstring>
#include <vector>

namespace velmora::stage {
namespace {
// Resampled pictures kept for looks whose tint changes: enough for every picture of a palette
// revealed at once.
constexpr std::size_t kResampledKept = 64, kResampledBytes = 8u * 1024u * 1024u;

// The source pixels that make one output pixel along an axis, with weights summing to 256.
struct Taps {
  std::vector<int> first;            // first source index of each output pixel
  std::vector<int> count;            // how many source pixels it takes
  std::vector<std::uint16_t> weight; // count[i] weights per output pixel, in order
  std::vector<int> offset;           // where output pixel i's weights start
};

// Both sizes must be above 0. For 5 source pixels to 2, the first output pixel covers 0 to 2.5 and
// gets 1, 1 and 0.5, which round to 102, 102 and 51 of 256. For 2 to 4, the second output pixel
// sits at 0.25 and gets 192 and 64.
Taps tapsFor(int from, int to) {
  Taps t;
  t.first.resize(std::size_t(to));
  t.count.resize(std::size_t(to));
  t.offset.resize(std::size_t(to));
  const double s = double(from) / double(to);
  std::vector<double> w;
  for (int i = 0; i < to; ++i) {
    w.clear();
    int first = 0;
    if (s >= 1.0) {
      // Shrinking: the average over the source span the output pixel covers.
      const double a = i * s, b = (i + 1) * s;
      first = int(std::floor(a));
      for (int j = first; j < from && j < b; ++j) w.push_back(std::min<double>(j + 1, b) - std::max<double>(j, a));
    } else {
      // Growing: bilinear between the two nearest source pixel centres.
      const double x = std::clamp((i + 0.5) * s - 0.5, 0.0, double(from - 1));
      first = int(std::floor(x));
      const double f = x - first;
      w.push_back(1.0 - f);
      if (first + 1 < from) w.push_back(f);
    }
    double sum = 0;
    for (double v : w) sum += v;
    t.first[i] = first;
    t.count[i] = int(w.size());
    t.offset[i] = int(t.weight.size());
    int given = 0, biggest = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
      const int q = int(std::lround(w[k] / sum * 256.0));
      t.weight.push_back(std::uint16_t(q));
      given += q;
      if (w[k] > w[std::size_t(biggest)]) biggest = int(k);
    }
    // Rounding can miss 256, as in 102 + 102 + 51 = 255, so the largest weight takes the
    // difference. Any other sum would shift the brightness of flat areas.
    t.weight[std::size_t(t.offset[i] + biggest)] = std::uint16_t(int(t.weight[std::size_t(t.offset[i] + biggest)]) + 256 - given);
  }
  return t;
}
}  // namespace

Picture resample(const Picture& src, int width, int height) {
  const int sw = src.width(), sh = src.height();
  Picture out(width, height, {}, src.unitsPerPixel() * float(sw) / float(std::max(1, width)));
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return out;
  const Taps tx = tapsFor(sw, width), ty = tapsFor(sh, height);
  // Rows resampled across first, premultiplied, 8.8 fixed point; only the few that the output
  // row being made takes are kept (a ring of them), not the whole picture resampled across:
  // a tablet's backdrop would want tens of megabytes for it.
  int ringRows = 1;
  for (int c : ty.count) ringRows = std::max(ringRows, c);
  const std::size_t rowValues = std::size_t(width) * 4;
  std::vector<std::uint16_t> ring(rowValues * std::size_t(ringRows));
  const std::uint8_t* s = src.bytes();
  std::vector<std::uint16_t> pre(std::size_t(sw) * 4);
  const auto across = [&](int y) {
    const std::uint8_t* row = s + std::size_t(y) * std::size_t(src.pitch());
    for (int x = 0; x < sw; ++x) {
      const unsigned a = row[x * 4 + 3];
      pre[std::size_t(x) * 4 + 0] = std::uint16_t((row[x * 4 + 0] * a + 127) / 255);
      pre[std::size_t(x) * 4 + 1] = std::uint16_t((row[x * 4 + 1] * a + 127) / 255);
      pre[std::size_t(x) * 4 + 2] = std::uint16_t((row[x * 4 + 2] * a + 127) / 255);
      pre[std::size_t(x) * 4 + 3] = std::uint16_t(a);
    }
    std::uint16_t* o = &ring[std::size_t(y % ringRows) * rowValues];
    for (int i = 0; i < width; ++i) {
      unsigned acc[4] = {0, 0, 0, 0};
      const std::uint16_t* w = &tx.weight[std::size_t(tx.offset[i])];
      const std::uint16_t* p = &pre[std::size_t(tx.first[i]) * 4];
      for (int k = 0; k < tx.count[i]; ++k, p += 4)
        for (int c = 0; c < 4; ++c) acc[c] += unsigned(w[k]) * p[c];
      for (int c = 0; c < 4; ++c) o[i * 4 + c] = std::uint16_t(acc[c]);
    }
  };
  // The source rows an output row takes only move down the picture, never back: each is
  // resampled across once, when first taken.
  int made = 0;
  std::uint8_t* d = out.mutableBytes();
  for (int j = 0; j < height; ++j) {
    for (const int last = ty.first[j] + ty.count[j]; made < last; ++made) across(made);
    std::uint8_t* drow = d + std::size_t(j) * std::size_t(out.pitch());
    const std::uint16_t* w = &ty.weight[std::size_t(ty.offset[j])];
    for (int i = 0; i < width; ++i) {
      std::uint32_t acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < ty.count[j]; ++k) {
        const std::uint16_t* p = &ring[std::size_t((ty.first[j] + k) % ringRows) * rowValues + std::size_t(i) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += std::uint32_t(w[k]) * p[c];
      }
      const std::uint32_t a = (acc[3] + 32768) >> 16;
      std::uint8_t* px = drow + i * 4;
      px[3] = std::uint8_t(std::min<std::uint32_t>(a, 255));
      if (a == 0) {
        px[0] = px[1] = px[2] = 0;
        continue;
      }
      // Back to straight alpha, by the cover before it was rounded.
      for (int c = 0; c < 3; ++c) {
        const std::uint64_t v = (std::uint64_t(acc[c]) * 255u + acc[3] / 2) / acc[3];
        px[c] = std::uint8_t(std::min<std::uint64_t>(v, 255));
      }
    }
  }
  return out;
}

// Stops early once both traits are ruled out. It reads the pixels as one run, so rows must follow
// each other without padding; an empty picture gets the default traits.
PictureTraits traitsOf(const Picture& pic) {
  PictureTraits t;
  const std::size_t n = std::size_t(pic.width()) * std::size_t(pic.height());
  if (n == 0) return t;
  const std::uint8_t* p = pic.bytes();
  std::uint32_t first;
  std::memcpy(&first, p, 4);
  bool uniform = true, opaque = true;
  for (std::size_t i = 0; i < n && (uniform || opaque); ++i) {
    std::uint32_t v;
    std::memcpy(&v, p + i * 4, 4);
    uniform = uniform && v == first;
    opaque = opaque && p[i * 4 + 3] == 255;
  }
  t.uniform = uniform, t.opaque = opaque;
  if (uniform) t.colour = {p[0], p[1], p[2], p[3]};
  return t;
}

namespace {
// Leaves fully transparent pixels alone, even where the matrix would raise their alpha.
void tint(Picture& pic, const ColorMatrix& m) {
  std::uint8_t* b = pic.mutableBytes();
  const std::size_t n = std::size_t(pic.pitch()) * std::size_t(pic.height());
  for (std::size_t i = 0; i < n; i += 4)
    if (b[i + 3]) m.apply(&b[i]);
}

void flip(Picture& pic, bool fx, bool fy) {
  const int w = pic.width(), h = pic.height();
  std::uint8_t* b = pic.mutableBytes();
  if (fx)
    for (int y = 0; y < h; ++y) {
      std::uint32_t* row = reinterpret_cast<std::uint32_t*>(b + std::size_t(y) * std::size_t(pic.pitch()));
      std::reverse(row, row + w);
    }
  // Half the rows are enough: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
  if (fy)
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(b + std::size_t(y) * std::size_t(pic.pitch()), b + std::size_t(y + 1) * std::size_t(pic.pitch()),
                       b + std::size_t(h - 1 - y) * std::size_t(pic.pitch()));
}
}  // namespace

void toBgra(LookPixels& look) {
  if (!look.pixels || look.bgra) return;
  std::uint8_t* p = look.pixels->mutableBytes();
  for (std::size_t i = 0, n = look.pixels->pixelBytes(); i < n; i += 4) std::swap(p[i], p[i + 2]);
  look.bgra = true;
}

LookPixels makeLook(const Picture& source, const ColorMatrix& m, LookForm form) {
  LookPixels look;
  const PictureTraits src = traitsOf(source);
  if (src.uniform) {
    // A flat cover or dim: one colour, whatever its size.
    Rgba c = src.colour;
    if (c.a && !m.isIdentity()) {
      std::uint8_t px[4] = {c.r, c.g, c.b, c.a};
      m.apply(px);
      c = {px[0], px[1], px[2], px[3]};
    }
    look.flat = c;
    look.opaque = c.a == 255;
    return look;
  }
  const bool sameSize = form.width == source.width() && form.height == source.height();
  // Compares pixel counts, so 400 by 100 to 100 by 300 counts as shrinking, 30000 against 40000.
  const bool shrinking = long(form.width) * form.height < long(source.width()) * source.height();
  Picture out(0, 0);
  if (sameSize) {
    out = Picture(source.width(), source.height(), {}, source.unitsPerPixel());
    std::memcpy(out.mutableBytes(), source.bytes(), std::size_t(source.pitch()) * std::size_t(source.height()));
    if (!m.isIdentity()) tint(out, m);
  } else if (shrinking || m.isIdentity()) {
    // Fewer pixels to tint after shrinking.
    out = resample(source, form.width, form.height);
    if (!m.isIdentity()) tint(out, m);
  } else {
    // The source has no more pixels than the result here, so a copy of it is tinted before
    // resizing.
    Picture tinted(source.width(), source.height(), {}, source.unitsPerPixel());
    std::memcpy(tinted.mutableBytes(), source.bytes(), std::size_t(source.pitch()) * std::size_t(source.height()));
    tint(tinted, m);
    out = resample(tinted, form.width, form.height);
  }
  if (form.flipX || form.flipY) flip(out, form.flipX, form.flipY);
  // Measured on the finished pixels, since the matrix can change alpha, and before out is moved
  // away.
  look.opaque = traitsOf(out).opaque;
  look.pixels = std::move(out);
  return look;
}

namespace {
// The vector's raster, drawn at a scale a hair off the picture's extent, as `width` x `height`
// pixels of that extent: copied where the two are within a pixel or two of each other (the
// rounding of either), resampled where the vector's was held to the largest raster.
Picture toExtent(const Picture& v, int width, int height) {
  if (std::abs(v.width() - width) > 2 || std::abs(v.height() - height) > 2) return resample(v, width, height);
  if (v.width() == width && v.height() == height) return v;
  Picture out(width, height, {}, v.unitsPerPixel());
  std::uint8_t* d = out.mutableBytes();
  const std::uint8_t* s = v.bytes();
  for (int y = 0; y < height; ++y) {
    const int sy = std::min(y, v.height() - 1);
    for (int x = 0; x < width; ++x) {
      const int sx = std::min(x, v.width() - 1);
      std::memcpy(d + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4,
                  s + (std::size_t(sy) * std::size_t(v.width()) + std::size_t(sx)) * 4, 4);
    }
  }
  return out;
}
}  // namespace

PicturePtr LookKeeper::kept(const PicturePtr& source, LookForm form) {
  std::erase_if(kept_, [](const Kept& k) { return k.source.expired(); });
  for (const Kept& k : kept_)
    if (k.source.lock() == source && k.version == source->version() && k.width == form.width && k.height == form.height)
      return k.pixels;
  return nullptr;
}

void LookKeeper::keep(const PicturePtr& source, LookForm form, PicturePtr pixels) {
  // The oldest go first.
  std::size_t bytes = pixels->pixelBytes();
  for (const Kept& k : kept_) bytes += k.pixels->pixelBytes();
  while (!kept_.empty() && (kept_.size() >= kResampledKept || bytes > kResampledBytes)) {
    bytes -= kept_.front().pixels->pixelBytes();
    kept_.erase(kept_.begin());
  }
  kept_.push_back({source, source->version(), form.width, form.height, std::move(pixels)});
}

namespace {
// The look of a picture that needs no change: the picture itself, when it is neither one
// colour (a fill) nor opaque (copied into the window's own order, in which a fade is quick).
LookPixels asItIs(const PicturePtr& p, const ColorMatrix& m, LookForm form, bool share) {
  if (!share || !m.isIdentity() || form.flipX || form.flipY || p->width() != form.width || p->height() != form.height)
    return makeLook(*p, m, form);
  const PictureTraits t = traitsOf(*p);
  if (t.uniform || t.opaque) return makeLook(*p, m, form);
  // Its pixels are held from here, while this thread still reads them (nothing lets them go
  // meanwhile), for as long as the look lasts.
  p->holdPixels();
  LookPixels look;
  look.shared = PicturePtr(p.get(), [keep = p](const Picture*) { keep->letGoOfPixels(); });
  return look;
}
}  // namespace

LookPixels LookKeeper::make(const PicturePtr& source, const std::function<PicturePtr()>& pixels,
                            const ColorMatrix& m, LookForm form, bool fromVector) {
  const Picture& pic = *source;
  const bool shrinking = long(form.width) * form.height < long(pic.width()) * pic.height();
  const bool growing = form.width > pic.width() || form.height > pic.height();
  // Larger than its raster: drawn again from the vector at that size, and kept, so that a
  // tint that changes from frame to frame at this size only tints. (One colour is one colour
  // at any size.)
  if (growing && fromVector && pic.canRedraw() && !(!pic.released() && traitsOf(pic).uniform)) {
    if (PicturePtr k = kept(source, form)) return makeLook(*k, m, form);
    const float u = pic.unitsPerPixel();
    const float ew = float(pic.width()) * u, eh = float(pic.height()) * u;
    const float z = std::max(float(form.width) / ew, float(form.height) / eh);
    if (std::optional<Picture> v = pic.redrawn(z)) {
      Picture extent = toExtent(*v, std::max(1, int(std::lround(ew * z))), std::max(1, int(std::lround(eh * z))));
      auto atForm = std::make_shared<const Picture>(extent.width() == form.width && extent.height() == form.height
                                                        ? std::move(extent)
                                                        : resample(extent, form.width, form.height));
      keep(source, form, atForm);
      return asItIs(atForm, m, form, share_);
    }
  }
  // Tinted as it shrinks: the picture is resampled once and each new tint starts from that.
  if (m.isIdentity() || !shrinking) {
    const PicturePtr p = pixels();
    return p ? asItIs(p, m, form, share_) : LookPixels{};
  }
  if (PicturePtr k = kept(source, form)) return makeLook(*k, m, form);
  const PicturePtr p = pixels();
  if (!p) return LookPixels{};
  auto resampled = std::make_shared<const Picture>(resample(*p, form.width, form.height));
  keep(source, form, resampled);
  return makeLook(*resampled, m, form);
}

}  // namespace velmora::stage
