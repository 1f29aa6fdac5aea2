#include "stage/drawings.h"

#include "stage/drawing_file.h"
#include "stage/look.h"
#include "stage/worker_thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace velmora::stage {

DrawingSet::DrawingSet() : ahead_(std::make_unique<Ahead>()) {}

DrawingSet::DrawingSet(DrawingSet&& other) noexcept
    : drawings_(std::move(other.drawings_)),
      problems_(std::move(other.problems_)),
      pinned_(std::move(other.pinned_)),
      scope_(std::move(other.scope_)),
      store_(std::move(other.store_)),
      counts_(std::move(other.counts_)),
      displayScale_(other.displayScale_.load()),
      ahead_(std::make_unique<Ahead>()) {
  other.store_ = std::make_shared<const RasterStore>();
  other.counts_ = std::make_shared<RasterCounts>();
  other.scope_ = std::make_shared<std::vector<PicturePtr>>();
}

DrawingSet::~DrawingSet() {
  {
    // Set under the lock, or the worker could test stop, miss the change and then sleep through
    // the notify.
    std::lock_guard lock(ahead_->m);
    ahead_->stop = true;
  }
  ahead_->wake.notify_all();
  if (ahead_->worker.joinable()) ahead_->worker.join();
}

bool DrawingSet::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    problems_.push_back(folder + (fs::exists(folder, ec) ? ": is not a folder" : ": is missing"));
    return false;
  }
  const std::size_t before = problems_.size();
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".svg") continue;
    Drawing d;
    if (auto problem = readDrawingFile(path.string(), d)) {
      problems_.push_back(std::move(*problem));
      continue;
    }
    // The walk's paths begin with the folder as given: the name is what follows it, found
    // without asking the file system about every part of the path (hundreds of drawings).
    fs::path rel = path.lexically_relative(folder);
    rel.replace_extension();
    drawings_[rel.generic_string()] = std::move(d);
  }
  if (ec) problems_.push_back(folder + ": cannot be read: " + ec.message());
  return problems_.size() == before;
}

void DrawingSet::add(const std::string& name, Picture picture, float offsetX, float offsetY) {
  Drawing d;
  d.x = offsetX, d.y = offsetY;
  // There is no file to read again, so the entry itself owns the picture.
  d.kept = std::make_shared<Picture>(std::move(picture));
  d.decoded = d.kept;
  drawings_[name] = std::move(d);
}

namespace {
// What drawing a drawing again needs: its file, size and store, nothing that holds the picture.
struct Source {
  SvgDrawing svg;
  std::shared_ptr<const RasterStore> store;
  std::shared_ptr<RasterCounts> counts;
  std::optional<Picture> at(PixelSize size, bool keep) const {
    return rasteriseDrawing(svg, size, *store, counts.get(), keep);
  }
};
}  // namespace

void DrawingSet::setDisplayScale(float pixelsPerUnit) const {
  displayScale_ = std::clamp(pixelsPerUnit, 0.01f, 16.0f);
}

PixelSize DrawingSet::rasterSizeOf(const Drawing& d) const { return rasterSize(d.w, d.h, displayScale_.load() * d.shown); }

PicturePtr DrawingSet::decode(const Drawing& d) const {
  if (d.file.empty()) return nullptr;
  Source source{{d.file, d.w, d.h, d.opaque}, store_, counts_};
  const PixelSize size = rasterSizeOf(d);
  std::optional<Picture> pic = source.at(size, true);
  if (!pic) return nullptr;
  // Once drawn, a large picture may give its pixels up and read them again from the store.
  pic->setReload([source, size] { return source.at(size, true); });
  // A look larger than this raster is drawn from the vector; those sizes come and go (a
  // zoom passes through many), so they are not kept.
  if (!d.stretch)
    pic->setRedraw([source](float pixelsPerUnit) {
      return source.at(rasterSize(source.svg.w, source.svg.h, pixelsPerUnit), false);
    });
  return std::make_shared<Picture>(std::move(*pic));
}

PicturePtr DrawingSet::picture(const std::string& name, float* offsetX, float* offsetY) const {
  auto it = drawings_.find(name);
  if (it == drawings_.end()) return nullptr;
  const Drawing& d = it->second;
  if (offsetX) *offsetX = d.x;
  if (offsetY) *offsetY = d.y;
  if (d.kept) return d.kept;
  PicturePtr pic = d.decoded.lock();
  if (!pic) pic = takeAhead(name);
  if (!pic) {
    pic = decode(d);
    if (!pic) return nullptr;
    ++onDemand_;
  }
  d.decoded = pic;
  // A pinned drawing is held by its own entry from now on; any other joins the open scope once,
  // however often it is asked for.
  if (d.pinned) const_cast<Drawing&>(d).kept = pic;
  else if (std::find(scope_->begin(), scope_->end(), pic) == scope_->end()) scope_->push_back(pic);
  return pic;
}

bool DrawingSet::isDecoded(const std::string& name) const {
  auto it = drawings_.find(name);
  return it != drawings_.end() && !it->second.decoded.expired();
}

bool DrawingSet::isOpaque(const std::string& name) const {
  auto it = drawings_.find(name);
  return it != drawings_.end() && it->second.opaque;
}

bool DrawingSet::isReady(const std::string& name) const {
  auto it = drawings_.find(name);
  if (it == drawings_.end()) return false;
  if (it->second.kept || !it->second.decoded.expired()) return true;
  std::lock_guard lock(ahead_->m);
  return ahead_->ready.count(name) > 0;
}

void DrawingSet::decodeSoon(const std::string& name) const {
  if (!drawings_.count(name)) return;
  {
    std::lock_guard lock(ahead_->m);
    if (ahead_->ready.count(name) || ahead_->decoding == name) return;
    if (!ahead_->wanted.empty() && ahead_->wanted.front().name == name) return;
    std::erase_if(ahead_->wanted, [&](const Ahead::Wanted& w) { return w.name == name; });
    ahead_->wanted.insert(ahead_->wanted.begin(), {name, ahead_->generation});
    startWorker();
  }
  ahead_->wake.notify_all();
}

// Unknown names are ignored. The picture is held at once if it is alive, otherwise as soon as
// picture() or beginScope gets hold of it.
void DrawingSet::pin(const std::string& name) {
  auto it = drawings_.find(name);
  if (it == drawings_.end()) return;
  if (!it->second.pinned) pinned_.push_back(&*it);
  it->second.pinned = true;
  if (PicturePtr pic = it->second.decoded.lock()) it->second.kept = pic;
}

DrawingSet::Scope DrawingSet::beginScope() {
  Scope old = std::move(scope_);
  scope_ = std::make_shared<std::vector<PicturePtr>>();
  ++scopesBegun_;
  // What was made ready for the screen that begins now belongs to it from here on.
  std::lock_guard lock(ahead_->m);
  for (auto it = ahead_->ready.begin(); it != ahead_->ready.end();) {
    auto d = drawings_.find(it->first);
    if (d != drawings_.end() && d->second.pinned && !d->second.kept) {
      d->second.decoded = d->second.kept = it->second.picture;  // the shell's, for good
    } else if (d != drawings_.end() && it->second.generation == ahead_->generation) {
      d->second.decoded = it->second.picture;
      scope_->push_back(std::move(it->second.picture));
    }
    it = ahead_->ready.erase(it);
  }
  std::erase_if(ahead_->wanted, [&](const Ahead::Wanted& w) {
    return w.generation != ahead_->generation && !drawings_.at(w.name).pinned;
  });
  std::erase_if(ahead_->fresh, [](const std::weak_ptr<const Picture>& w) { return w.expired(); });
  return old;
}

PicturePtr DrawingSet::takeAhead(const std::string& name) const {
  std::lock_guard lock(ahead_->m);
  // Decoded ahead: take it. Not yet: the caller decodes it now and the worker skips it.
  std::erase_if(ahead_->wanted, [&](const Ahead::Wanted& w) { return w.name == name; });
  auto it = ahead_->ready.find(name);
  if (it == ahead_->ready.end()) {
    // The worker is on this drawing right now; the flag makes it discard its result, while the
    // caller decodes its own instead of waiting.
    if (ahead_->decoding == name) ahead_->decodingTaken = true;
    return nullptr;
  }
  PicturePtr pic = std::move(it->second.picture);
  ahead_->ready.erase(it);
  return pic;
}

void DrawingSet::prefetch(const std::set<std::string>& names) {
  // What is made ready ahead lives beside the screen showing now, as pixels and then as
  // textures: on a large display it is bounded, and what does not fit is decoded when its
  // screen shows it (under the cover that opens it). Opaque drawings come first: a backdrop
  // seen as a plain fill is what a child would notice.
  struct Candidate {
    const std::pair<const std::string, Drawing>* entry;
    std::size_t bytes;  // its raster's pixels at the display's scale
  };
  std::vector<Candidate> order;
  for (const std::string& n : names)
    if (auto it = drawings_.find(n); it != drawings_.end() && !it->second.kept) {
      const PixelSize size = rasterSizeOf(it->second);
      order.push_back({&*it, std::size_t(size.width) * std::size_t(size.height) * 4});
    }
  // Then the smallest: many small pieces (a prop, a pose still to come) against one large
  // figure, which is drawn (and so decoded on the worker) the moment its screen shows.
  std::stable_sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
    if (a.entry->second.opaque != b.entry->second.opaque) return a.entry->second.opaque;
    return a.bytes < b.bytes;
  });
  std::vector<std::string> wanted;
  std::vector<std::pair<std::string, PicturePtr>> shared;
  std::size_t bytes = 0;
  for (const Candidate& c : order) {
    // One the screen showing now shares is in memory already.
    if (PicturePtr alive = c.entry->second.decoded.lock()) {
      shared.emplace_back(c.entry->first, std::move(alive));
      continue;
    }
    if (bytes + c.bytes > kAheadBytes) continue;
    bytes += c.bytes;
    wanted.push_back(c.entry->first);
  }
  {
    std::lock_guard lock(ahead_->m);
    const std::uint64_t g = ++ahead_->generation;
    for (auto& [n, pic] : shared) {
      ahead_->fresh.push_back(pic);  // its look may not be made yet
      ahead_->ready[n] = {std::move(pic), g};
    }
    for (std::string& n : wanted) queueAhead(std::move(n), g);
    if (!ahead_->wanted.empty()) startWorker();
  }
  ahead_->wake.notify_all();
}

void DrawingSet::startWorker() const {
  if (!ahead_->worker.joinable()) ahead_->worker = std::thread([this] { runWorker([this] { work(); }); });
}

void DrawingSet::queueAhead(std::string name, std::uint64_t generation) const {
  const bool queued = std::any_of(ahead_->wanted.begin(), ahead_->wanted.end(),
                                  [&](const Ahead::Wanted& w) { return w.name == name; });
  if (!queued && !ahead_->ready.count(name)) ahead_->wanted.push_back({std::move(name), generation});
}

void DrawingSet::decodePinnedAhead() const {
  std::vector<std::string> wanted;
  for (const auto* entry : pinned_)
    if (!entry->second.kept && entry->second.decoded.expired()) wanted.push_back(entry->first);
  // Once the pinned drawings are held, a call ends here without locking. Until then one waiting in
  // ready can still get past, and queueAhead turns it away.
  if (wanted.empty()) return;
  {
    std::lock_guard lock(ahead_->m);
    for (std::string& n : wanted)
      if (ahead_->decoding != n) queueAhead(std::move(n), ahead_->generation);
    if (!ahead_->wanted.empty()) startWorker();
  }
  ahead_->wake.notify_all();
}

std::vector<PicturePtr> DrawingSet::pinnedPictures() const {
  std::vector<PicturePtr> out;
  for (const auto* entry : pinned_)
    if (entry->second.kept) out.push_back(entry->second.kept);
  return out;
}

std::size_t DrawingSet::readyAhead() const {
  std::lock_guard lock(ahead_->m);
  return ahead_->ready.size();
}

std::size_t DrawingSet::readyAheadBytes() const {
  std::lock_guard lock(ahead_->m);
  std::size_t n = 0;
  for (auto& [name, r] : ahead_->ready)
    if (r.picture) n += r.picture->pixelBytes();
  return n;
}

std::vector<PicturePtr> DrawingSet::takeDecodedAhead() const {
  std::lock_guard lock(ahead_->m);
  std::vector<PicturePtr> out;
  for (auto& w : ahead_->fresh)
    if (PicturePtr p = w.lock()) out.push_back(std::move(p));
  ahead_->fresh.clear();
  return out;
}

std::uint64_t DrawingSet::decodeBytes(std::string bytes, SizeRange size, int keepW, int keepH) const {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(ahead_->m);
    ticket = ahead_->nextTicket++;
    ahead_->bytesWanted.push_back({ticket, std::move(bytes), size, keepW, keepH});
    startWorker();
  }
  ahead_->wake.notify_all();
  return ticket;
}

// True with an empty out means the bytes could not be decoded; false also covers tickets forgotten
// or already taken.
bool DrawingSet::takeDecoded(std::uint64_t ticket, std::optional<Picture>& out) const {
  std::lock_guard lock(ahead_->m);
  auto it = ahead_->bytesReady.find(ticket);
  if (it == ahead_->bytesReady.end()) return false;
  out = std::move(it->second);
  ahead_->bytesReady.erase(it);
  return true;
}

void DrawingSet::forget(std::uint64_t ticket) const {
  std::lock_guard lock(ahead_->m);
  std::erase_if(ahead_->bytesWanted, [&](const Ahead::BytesJob& j) { return j.ticket == ticket; });
  ahead_->bytesReady.erase(ticket);
  // A running decode is not interrupted, so it is marked and work() drops the result.
  if (ahead_->bytesDecoding == ticket) ahead_->bytesForgotten = true;
}

void DrawingSet::finishDecodes() const {
  std::unique_lock lock(ahead_->m);
  // Both tests are needed because a job leaves the queue before its decode starts.
  ahead_->idle.wait(lock, [this] { return ahead_->bytesWanted.empty() && ahead_->bytesDecoding == 0; });
}

std::size_t DrawingSet::bytesDecoded() const {
  std::lock_guard lock(ahead_->m);
  return ahead_->bytesDone;
}

void DrawingSet::work() const {
  std::unique_lock lock(ahead_->m);
  for (;;) {
    ahead_->wake.wait(lock, [this] { return ahead_->stop || !ahead_->wanted.empty() || !ahead_->bytesWanted.empty(); });
    if (ahead_->stop) return;
    // The next screen's drawings first: the game thread decodes any it needs before they are
    // ready, while a picture from outside simply shows a little later.
    if (ahead_->wanted.empty()) {
      Ahead::BytesJob job = std::move(ahead_->bytesWanted.front());
      ahead_->bytesWanted.erase(ahead_->bytesWanted.begin());
      ahead_->bytesDecoding = job.ticket, ahead_->bytesForgotten = false;
      lock.unlock();
      std::optional<Picture> pic = decodePicture(
          std::span(reinterpret_cast<const std::uint8_t*>(job.bytes.data()), job.bytes.size()), job.size);
      std::string().swap(job.bytes);
      if (pic && job.keepW > 0 && job.keepH > 0 && (pic->width() > job.keepW || pic->height() > job.keepH)) {
        const double s = std::min(double(job.keepW) / pic->width(), double(job.keepH) / pic->height());
        pic = resample(*pic, std::max(1, int(std::lround(pic->width() * s))), std::max(1, int(std::lround(pic->height() * s))));
      }
      lock.lock();
      if (!ahead_->bytesForgotten) ahead_->bytesReady[job.ticket] = std::move(pic);
      ahead_->bytesDecoding = 0;
      ++ahead_->bytesDone;
      ahead_->idle.notify_all();
      continue;
    }
    const Ahead::Wanted next = ahead_->wanted.front();
    ahead_->wanted.erase(ahead_->wanted.begin());
    auto it = drawings_.find(next.name);
    if (it == drawings_.end()) continue;
    const Drawing& d = it->second;  // its file and place never change once loaded
    ahead_->decoding = next.name, ahead_->decodingTaken = false;
    lock.unlock();
    PicturePtr pic = decode(d);
    lock.lock();
    const bool taken = ahead_->decodingTaken;
    ahead_->decoding.clear();
    // Still wanted: not taken on the game thread meanwhile, nor promised to a screen long gone.
    const bool current = next.generation + 1 >= ahead_->generation || d.pinned;
    if (pic && current && !taken && !ahead_->ready.count(next.name)) {
      ahead_->fresh.push_back(pic);
      ahead_->ready[next.name] = {std::move(pic), next.generation};
    }
  }
}

std::size_t DrawingSet::decodedCount() const {
  std::size_t n = 0;
  for (auto& [k, d] : drawings_) n += !d.decoded.expired();
  return n;
}

std::size_t DrawingSet::decodedBytes() const {
  std::size_t n = 0;
  for (auto& [k, d] : drawings_)
    if (PicturePtr p = d.decoded.lock()) n += p->pixelBytes();
  return n;
}

const DrawingSet::Drawing* DrawingSet::info(const std::string& name) const {
  auto it = drawings_.find(name);
  return it == drawings_.end() ? nullptr : &it->second;
}

std::set<std::string> DrawingSet::names() const {
  std::set<std::string> out;
  for (auto& [k, v] : drawings_) out.insert(k);
  return out;
}

}  // namespace velmora::stage
