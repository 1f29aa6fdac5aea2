// Runs the game with its publisher at a loopback port that refuses every connection, so a
// test's game fetches nothing whatever else listens on this machine (a demo server on the
// default port, say). The port is bound here and handed on through exec: the game itself
// holds it while it runs, and keeps this process's id (a test that watches the id sees the
// game).
//   velmora_closed_publisher ARGS...   runs VELMORA_GAME ARGS... --publisher http://127.0.0.1:PORT
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Not close-on-exec: the bound socket is the game's once exec has run.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("velmora_closed_publisher: cannot bind a loopback port");
    return 2;
  }
  const std::string publisher = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  std::vector<char*> args{const_cast<char*>(VELMORA_GAME)};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(const_cast<char*>("--publisher"));
  args.push_back(const_cast<char*>(publisher.c_str()));
  args.push_back(nullptr);
  ::execv(VELMORA_GAME, args.data());
  std::perror("velmora_closed_publisher: cannot run the game");
  return 2;
}
