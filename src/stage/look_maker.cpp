#include "stage/look_maker.h"

#include "stage/worker_thread.h"

#include <algorithm>
#include <chrono>

namespace velmora::stage {

LookMaker::~LookMaker() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LookMaker::post(Job job) {
  {
    std::lock_guard lock(m_);
    if (!pending_.insert(job.key).second) return;
    // Looks wanted on screen now go before those made ahead.
    if (job.ahead) todo_.push_back(std::move(job));
    else todo_.push_front(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { runWorker([this] { work(); }); });
  }
  wake_.notify_one();
}

bool LookMaker::reads(std::uint64_t pictureId) const {
  std::lock_guard lock(m_);
  if (busyPicture_ == pictureId) return true;
  return std::any_of(todo_.begin(), todo_.end(), [&](const Job& j) { return j.source->id() == pictureId; });
}

bool LookMaker::pending(std::uint64_t key) const {
  std::lock_guard lock(m_);
  return pending_.count(key) > 0;
}

std::vector<LookMaker::Job> LookMaker::takeWaiting(bool ahead) {
  std::lock_guard lock(m_);
  std::vector<Job> out;
  for (auto it = todo_.begin(); it != todo_.end();) {
    if (it->ahead != ahead) {
      ++it;
      continue;
    }
    pending_.erase(it->key);
    out.push_back(std::move(*it));
    it = todo_.erase(it);
  }
  if (todo_.empty() && busy_ == 0) idle_.notify_all();
  return out;
}

void LookMaker::keepOnly(const std::unordered_set<std::uint64_t>& wanted) {
  std::lock_guard lock(m_);
  std::erase_if(todo_, [&](const Job& j) {
    const bool drop = !j.ahead && !wanted.count(j.key);
    if (drop) pending_.erase(j.key);
    return drop;
  });
  if (todo_.empty() && busy_ == 0) idle_.notify_all();
}

std::vector<LookMaker::Done> LookMaker::collect() {
  std::lock_guard lock(m_);
  std::vector<Done> out = std::move(done_);
  done_.clear();
  for (const Done& d : out) pending_.erase(d.job.key);
  return out;
}

void LookMaker::drain() {
  std::unique_lock lock(m_);
  idle_.wait(lock, [this] { return todo_.empty() && busy_ == 0; });
}

void LookMaker::work() {
  std::unique_lock lock(m_);
  for (;;) {
    const auto ready = [this] { return stop_ || !todo_.empty(); };
    // Idle for a while: a zoom or a reveal is over, the pictures read again or resampled go.
    if (!wake_.wait_for(lock, std::chrono::milliseconds(500), ready)) {
      lastRead_.reset();
      keeper_.clear();
      wake_.wait(lock, ready);
    }
    if (stop_) return;
    Job job = std::move(todo_.front());
    todo_.pop_front();
    ++busy_;
    busyPicture_ = job.source->id();
    lock.unlock();
    // A picture that gave its pixels up is read again here, off the game thread, and only
    // when its look needs them; the last one read stays for the sizes a zoom passes through.
    const auto pixels = [&]() -> PicturePtr {
      if (!job.source->released()) return job.source;
      if (lastReadId_ != job.source->id() || !lastRead_) lastRead_ = Picture::withPixels(job.source);
      lastReadId_ = job.source->id();
      return lastRead_;
    };
    LookPixels look = keeper_.make(job.source, pixels, job.matrix, job.form);
    if (bgra_) toBgra(look);
    std::vector<std::uint8_t> shape;
    if (job.shapeAlpha && !job.source->released()) shape = job.source->shapeOf(job.shapeAlpha);
    lock.lock();
    --busy_;
    busyPicture_ = 0;
    done_.push_back({std::move(job), std::move(look), std::move(shape)});
    if (todo_.empty() && busy_ == 0) idle_.notify_all();
  }
}

}  // namespace velmora::stage
