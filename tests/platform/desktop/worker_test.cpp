// The services' worker: jobs run one at a time off the caller's thread, in order; their
// replies wait for the caller's poll; going away stops the running job and drops the rest,
// or, for the save, finishes them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/worker.h"

namespace velmora::platform {
namespace {

TEST(DesktopWorker, RunsJobsInOrderOffTheCallersThreadAndRepliesOnlyInPoll) {
  Worker worker;
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<int> ran;
  std::vector<std::thread::id> ranOn;
  std::vector<int> replied;
  for (int i = 0; i < 3; ++i)
    worker.post([&, i](std::stop_token) -> Worker::Reply {
      {
        std::lock_guard lock(mutex);
        ran.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      }
      return [&, i] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        replied.push_back(i);
      };
    });
  worker.waitIdle();
  EXPECT_TRUE(replied.empty()) << "a reply waits for the poll";
  worker.poll();

  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (std::thread::id id : ranOn) EXPECT_NE(id, caller);
  EXPECT_EQ(replied, (std::vector<int>{0, 1, 2}));
  worker.poll();
  EXPECT_EQ(replied.size(), 3u) << "each reply runs once";
}

TEST(DesktopWorker, GoingAwayStopsTheRunningJobAndDropsTheOthers) {
  std::atomic<bool> started{false}, stopped{false}, laterRan{false};
  {
    Worker worker;
    // A job stuck on something outside, that gives up when asked to stop.
    worker.post([&](std::stop_token stop) -> Worker::Reply {
      started = true;
      while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stopped = true;
      return [] { ADD_FAILURE() << "a stopped job's reply never runs"; };
    });
    worker.post([&](std::stop_token) -> Worker::Reply {
      laterRan = true;
      return {};
    });
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(laterRan);
}

// A picture handed to the save as the game closes is written all the same.
TEST(DesktopWorker, OneThatFinishesAtCloseRunsEveryJobHandedOver) {
  std::atomic<int> ran{0};
  {
    Worker worker(Worker::AtClose::Finish);
    for (int i = 0; i < 3; ++i)
      worker.post([&](std::stop_token) -> Worker::Reply {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++ran;
        return [] { ADD_FAILURE() << "no poll comes after the close"; };
      });
  }
  EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace velmora::platform
