#pragma once
// The newest entries of a test double's log and the count of every entry since the last
// clear. A run of hours (a soak, a monkey) would otherwise grow the doubles without bound and
// measure them instead of the game; a test that looks at a few recent entries sees them all.
#include <cstddef>
#include <deque>
#include <vector>

namespace velmora::platform {

template <class T>
class RecentLog {
 public:
  static constexpr std::size_t kDefaultKeep = 4096;
  explicit RecentLog(std::size_t keep = kDefaultKeep) : keep_(keep ? keep : 1) {}

  void push(T entry) {
    if (entries_.size() == keep_) entries_.pop_front();
    entries_.push_back(std::move(entry));
    ++total_;
  }
  // The kept entries, oldest first.
  std::vector<T> entries() const { return {entries_.begin(), entries_.end()}; }
  std::size_t kept() const { return entries_.size(); }
  std::size_t total() const { return total_; }  // every entry since the last clear
  std::size_t keep() const { return keep_; }
  void clear() {
    entries_.clear();
    total_ = 0;
  }
  typename std::deque<T>::const_iterator begin() const { return entries_.begin(); }
  typename std::deque<T>::const_iterator end() const { return entries_.end(); }

 private:
  std::size_t keep_;
  std::deque<T> entries_;
  std::size_t total_ = 0;
};

}  // namespace velmora::platform
