#pragma once
// A worker thread that makes looks (tinted, resampled pictures) away from the game thread.
// Pictures handed to it are never written once shared, so it only reads them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "stage/look.h"

namespace velmora::stage {

class LookMaker {
 public:
  struct Job {
    std::uint64_t key = 0;
    PicturePtr source;
    ColorMatrix matrix;
    LookForm form;
    bool ahead = false;  // for a screen still to come, not for this frame
    std::uint8_t shapeAlpha = 0;  // > 0: also make the picture's shape, so it can let go
  };
  struct Done {
    Job job;
    LookPixels look;
    std::vector<std::uint8_t> shape;
  };

  // `bgra`: looks are handed over with their bytes in B, G, R, A order (toBgra), the order of
  // the window they are copied into.
  // A picture that needs no change for its look is handed over as it is when `bgra` too
  // (LookPixels::shared): the band compositor copies from it.
  explicit LookMaker(bool bgra = false) : bgra_(bgra) { keeper_.setSharing(bgra); }
  ~LookMaker();
  LookMaker(const LookMaker&) = delete;
  LookMaker& operator=(const LookMaker&) = delete;

  // Queues the job unless one with the same key waits or is being made.
  void post(Job job);
  bool pending(std::uint64_t key) const;
  // Whether a job waiting or being made reads this picture's pixels.
  bool reads(std::uint64_t pictureId) const;
  // Takes back the jobs still waiting (not begun) of one kind: made ahead, or for the frame.
  std::vector<Job> takeWaiting(bool ahead);
  // Drops the jobs for the frame still waiting whose looks are not among `wanted` any more (a
  // size the window passed through, a tint a reveal has gone past).
  void keepOnly(const std::unordered_set<std::uint64_t>& wanted);
  // What was finished since the last call.
  std::vector<Done> collect();
  // Blocks until every queued job is finished.
  void drain();

 private:
  void work();

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Job> todo_;
  std::unordered_set<std::uint64_t> pending_;
  std::vector<Done> done_;
  int busy_ = 0;
  std::uint64_t busyPicture_ = 0;
  // Only the worker touches these.
  PicturePtr lastRead_;
  std::uint64_t lastReadId_ = 0;
  LookKeeper keeper_;
  bool stop_ = false;
  const bool bgra_;
  std::thread worker_;
};

}  // namespace velmora::stage
