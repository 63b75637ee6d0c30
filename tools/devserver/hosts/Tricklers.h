#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace devserver::testing {

// Clients that connect to a loopback port from one address (any of the
// loopback's 127.0.0.0/8, so a test can stand for another machine) and send
// their request a byte at a time, one byte on each connection every
// `inEvery`, and hold on once it is out, until they are destroyed.
class Tricklers {
 public:
  Tricklers(int inPort, int inCount, std::string inRequest, const char* inFrom = "127.0.0.1",
            std::chrono::milliseconds inEvery = std::chrono::milliseconds(100))
      : request_(std::move(inRequest)) {
    for (int i = 0; i < inCount; ++i) {
      const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in from{};
      from.sin_family = AF_INET;
      inet_pton(AF_INET, inFrom, &from.sin_addr);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<std::uint16_t>(inPort));
      if (client >= 0 && bind(client, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
          connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        sockets_.push_back(client);
      else if (client >= 0)
        ::close(client);
    }
    thread_ = std::thread([this, inEvery] {
      for (std::size_t sent = 0; !stopping_; ++sent) {
        if (sent < request_.size())
          for (int client : sockets_) ::send(client, request_.data() + sent, 1, MSG_NOSIGNAL);
        for (auto slept = std::chrono::milliseconds(0); slept < inEvery && !stopping_; slept += kStep)
          std::this_thread::sleep_for(kStep);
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
  // How many of them the host has closed (whatever it answered first).
  std::size_t ClosedByHost() const {
    std::size_t closed = 0;
    for (int client : sockets_) {
      char buffer[512];
      ssize_t got = 0;
      while ((got = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
      }
      if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ++closed;
    }
    return closed;
  }

 private:
  static constexpr std::chrono::milliseconds kStep{50};

  std::string request_;
  std::vector<int> sockets_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace devserver::testing
