#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace devserver::testing {

// Clients that connect to a loopback port and send their request a byte at
// a time, one byte on each connection every 100 ms, and hold on once it is
// out, until they are destroyed.
class Tricklers {
 public:
  Tricklers(int inPort, int inCount, std::string inRequest) : request_(std::move(inRequest)) {
    for (int i = 0; i < inCount; ++i) {
      const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<std::uint16_t>(inPort));
      if (client >= 0 && connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        sockets_.push_back(client);
      else if (client >= 0)
        ::close(client);
    }
    thread_ = std::thread([this] {
      for (std::size_t sent = 0; !stopping_; ++sent) {
        if (sent < request_.size())
          for (int client : sockets_) ::send(client, request_.data() + sent, 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
  ~Tricklers() {
    stopping_ = true;
    thread_.join();
    for (int client : sockets_) ::close(client);
  }
  Tricklers(const Tricklers&) = delete;
  Tricklers& operator=(const Tricklers&) = delete;

  std::size_t connected() const { return sockets_.size(); }

 private:
  std::string request_;
  std::vector<int> sockets_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace devserver::testing
