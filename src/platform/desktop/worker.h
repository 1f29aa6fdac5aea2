#pragma once
// One thread for a service's slow work (writing files, asking the print system), so that the
// game's thread never waits on a disk or a spooler. Jobs run one at a time, in the order
// given; what a job hands back runs on the game's thread, in the first poll() after it ended.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace velmora::platform {

class Worker {
 public:
  // What a finished job leaves for the game's thread.
  using Reply = std::function<void()>;
  // Runs on the worker. `stop` is asked for when the worker goes (the game is closing): a job
  // that waits on something outside gives up then.
  using Job = std::function<Reply(std::stop_token stop)>;

  // What becomes of the jobs not yet begun when the worker goes: a picture being saved is
  // written all the same, a print job no one waits for any more is dropped.
  enum class AtClose { Finish, Drop };

  explicit Worker(AtClose atClose = AtClose::Drop) : atClose_(atClose) {}
  // Asks the running job to stop and waits for it, and for the jobs not yet begun when they
  // are to be finished; replies not yet polled are dropped.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // The thread starts with the first job: a game that never saves never has it.
  void post(Job job);
  // The game's thread: runs the replies of the jobs that ended, oldest first.
  void poll();
  // Blocks until every job posted so far has ended (a scripted run, stepping an exact clock,
  // has each answer by its next step).
  void waitIdle();

 private:
  void run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::deque<Reply> replies_;
  bool busy_ = false;  // a job is running
  const AtClose atClose_;
  std::jthread thread_;
};

}  // namespace velmora::platform
