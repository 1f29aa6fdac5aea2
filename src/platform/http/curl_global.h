#pragma once
// libcurl's process-wide set-up. main() makes one before any CurlHttpClient exists and keeps
// it until the last one is gone; tests make one per fixture (libcurl counts them).

namespace velmora::platform {

class CurlGlobal {
 public:
  CurlGlobal();
  ~CurlGlobal();
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;

  // False when libcurl could not start: the app then plays without the network.
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace velmora::platform
