#include "stage/snapshot.h"

#include <SDL.h>

#include <algorithm>

#include "stage/stage.h"
#include "stage/worker_thread.h"

namespace velmora::stage {
namespace {

Transform snapshotBase(const SnapshotForm& form) {
  return Transform{form.width / Stage::kWidth, form.height / Stage::kHeight, 0, 0};
}

// A software renderer of its own on a surface of its own: not tied to any thread or window.
std::vector<std::uint8_t> drawJpeg(const DrawRecord& record, const SnapshotForm& form) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, form.width, form.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::uint8_t> jpeg;
  if (sdl) {
    {
      Renderer renderer(sdl);
      renderer.clear(form.background);
      renderer.draw(record);
      SDL_RenderFlush(sdl);
      jpeg = encodeJpeg(readTarget(sdl), form.quality);
    }
    SDL_DestroyRenderer(sdl);
  }
  SDL_FreeSurface(surface);
  return jpeg;
}

}  // namespace

std::vector<std::uint8_t> snapshotJpeg(const Node& node, int width, int height, Rgba background, int quality) {
  const SnapshotForm form{width, height, background, quality};
  return drawJpeg(Renderer::record(node, snapshotBase(form), width, height, /*ownTransform=*/false), form);
}

SnapshotMaker::~SnapshotMaker() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SnapshotMaker::take(const Node& node, SnapshotForm form, Done done) {
  const std::uint64_t ticket = nextTicket_++;
  // The only part on the game thread: one walk of the node's tree.
  DrawRecord record = Renderer::record(node, snapshotBase(form), form.width, form.height, /*ownTransform=*/false);
  asked_.emplace_back(ticket, std::move(done));
  {
    std::lock_guard lock(m_);
    todo_.push_back({ticket, std::move(record), form});
    if (!worker_.joinable()) worker_ = std::thread([this] { runWorker([this] { work(); }); });
  }
  wake_.notify_one();
}

void SnapshotMaker::deliver() {
  std::vector<Made> made;
  {
    std::lock_guard lock(m_);
    if (made_.empty()) return;
    made.swap(made_);
  }
  // In the order asked: the worker makes them in that order too.
  std::sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.ticket < b.ticket; });
  for (Made& m : made) {
    const auto it = std::find_if(asked_.begin(), asked_.end(), [&](const auto& a) { return a.first == m.ticket; });
    if (it == asked_.end()) continue;
    Done done = std::move(it->second);
    asked_.erase(it);
    // A handler may ask for another picture: it is not among these.
    if (done) done(std::move(m.jpeg));
  }
}

void SnapshotMaker::finish() {
  {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return todo_.empty() && !busy_; });
  }
  deliver();
}

void SnapshotMaker::work() {
  std::unique_lock lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
    if (stop_) return;
    Job job = std::move(todo_.front());
    todo_.pop_front();
    busy_ = true;
    lock.unlock();
    std::vector<std::uint8_t> jpeg = drawJpeg(job.record, job.form);
    // Its pictures, and their pixels, are let go before the picture counts as made.
    job.record = DrawRecord();
    lock.lock();
    busy_ = false;
    made_.push_back({job.ticket, std::move(jpeg)});
    if (todo_.empty()) idle_.notify_all();
  }
}

}  // namespace velmora::stage
