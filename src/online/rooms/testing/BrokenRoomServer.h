#pragma once

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace room_testing {

// A room server that takes each connection and either closes it at once,
// as one going down would (the client connects, then loses the connection
// before any room can open), or keeps it and never says a word, as a hung
// one would.
class BrokenRoomServer {
 public:
  enum class Mode { Close, Hold };
  explicit BrokenRoomServer(Mode inMode)
      : mode_(inMode), acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    acceptor_.non_blocking(true);
    thread_ = std::thread([this] {
      while (!stopping_) {
        std::error_code ec;
        asio::ip::tcp::socket client = acceptor_.accept(ec);
        if (ec) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
        ++accepted_;
        if (mode_ == Mode::Hold)
          held_.push_back(std::move(client));
        else
          client.close(ec);
      }
    });
  }
  ~BrokenRoomServer() {
    stopping_ = true;
    thread_.join();
  }
  int port() const { return acceptor_.local_endpoint().port(); }
  int accepted() const { return accepted_; }

 private:
  Mode mode_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  // Only the accepting thread touches them.
  std::vector<asio::ip::tcp::socket> held_;
  std::thread thread_;
};

}  // namespace room_testing
