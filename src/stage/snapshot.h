#pragma once
// A picture of one node drawn in its own coordinates (its own place and scale on the stage are
// not applied) onto an opaque background, encoded as JPEG: what a child saves or prints.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "stage/node.h"
#include "stage/picture.h"
#include "stage/renderer.h"

namespace velmora::stage {

struct SnapshotForm {
  int width = 0, height = 0;  // in pixels: the stage's 800 x 600 fills it
  Rgba background;
  int quality = 100;  // JPEG, 1 to 100
};

// Drawn now, on the calling thread. Empty when the picture cannot be made.
std::vector<std::uint8_t> snapshotJpeg(const Node& node, int width, int height, Rgba background, int quality);

// Pictures made off the game thread, so that the frame that asks for one does not wait for
// the drawing and the encoding (tens of milliseconds, more on a large display, whose pictures
// are read back or drawn again at the picture's scale). take() records at once what the node
// shows, so the picture is the scene at that moment however it moves on; a worker draws the
// record and encodes it; deliver() hands the bytes over on the game thread, in the order
// asked, each as soon as it is ready. Byte for byte what snapshotJpeg would have made then.
class SnapshotMaker {
 public:
  // The JPEG, or empty when it could not be made.
  using Done = std::function<void(std::vector<std::uint8_t> jpeg)>;

  SnapshotMaker() = default;
  // Waits for the picture being drawn, if any; the others are never made nor handed over.
  ~SnapshotMaker();
  SnapshotMaker(const SnapshotMaker&) = delete;
  SnapshotMaker& operator=(const SnapshotMaker&) = delete;

  void take(const Node& node, SnapshotForm form, Done done);
  // Hands over the pictures that are ready (the game thread, once a step).
  void deliver();
  // Waits until every picture asked for so far is made, then hands them over (tests and
  // scripted runs, so that a picture is there on the same line every run).
  void finish();
  // Pictures asked for and not handed over yet.
  std::size_t waiting() const { return asked_.size(); }

 private:
  struct Job {
    std::uint64_t ticket;
    DrawRecord record;
    SnapshotForm form;
  };
  struct Made {
    std::uint64_t ticket;
    std::vector<std::uint8_t> jpeg;
  };
  void work();

  // The game thread's own: what each ticket's bytes are for.
  std::deque<std::pair<std::uint64_t, Done>> asked_;
  std::uint64_t nextTicket_ = 1;

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Job> todo_;
  std::vector<Made> made_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
};

}  // namespace velmora::stage
