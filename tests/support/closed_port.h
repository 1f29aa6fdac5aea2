#pragma once
// A loopback port that is bound but never listens, so connecting to it is refused at once.
// Holding the port keeps anything else from taking it while a test runs.

namespace velmora::testsupport {

class ClosedPort {
 public:
  ClosedPort();  // throws std::runtime_error when no port can be bound
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace velmora::testsupport
