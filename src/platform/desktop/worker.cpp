#include "platform/desktop/worker.h"

#include <utility>

namespace velmora::platform {

Worker::~Worker() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void Worker::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
  }
  wake_.notify_one();
}

void Worker::poll() {
  std::deque<Reply> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(replies_);
  }
  // Outside the lock: a reply may post the next job.
  for (Reply& reply : ready)
    if (reply) reply();
}

void Worker::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Worker::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
    if (stop.stop_requested() && (atClose_ == AtClose::Drop || jobs_.empty())) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    Reply reply = job(stop);
    job = nullptr;  // what the job held (the picture's bytes) goes now, not with the next one
    lock.lock();
    busy_ = false;
    if (stop.stop_requested() && atClose_ == AtClose::Drop) break;
    replies_.push_back(std::move(reply));
    idle_.notify_all();
  }
  // Whoever waits for the worker to be idle is not left waiting for jobs that never run.
  jobs_.clear();
  busy_ = false;
  idle_.notify_all();
}

}  // namespace velmora::platform
