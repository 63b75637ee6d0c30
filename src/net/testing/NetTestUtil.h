#pragma once

#include "net/FrameCodec.h"
#include "net/IConnection.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace net_testing {

// Polls `done` until it holds or the time runs out; waits on other threads
// only, never on a clock the code under test reads.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The bytes of one frame; `length` overrides the length field.
inline std::string FrameBytes(const std::string& body) {
  const auto header = FrameCodec::EncodeHeader(body.size());
  return std::string(header.begin(), header.end()) + body;
}
inline std::string FrameWithLength(std::int32_t length, const std::string& body = "") {
  const auto raw = static_cast<std::uint32_t>(length);
  std::string bytes(1, static_cast<char>(FrameCodec::kMarker));
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((raw >> (8 * i)) & 0xff));
  return bytes + body;
}

// Reads frames until `count` bodies are in, or the peer closes.
inline std::vector<std::string> ReadBodies(asio::ip::tcp::socket& socket, std::size_t count) {
  std::vector<std::string> bodies;
  FrameCodec codec(4096);
  std::array<std::uint8_t, 4096> chunk{};
  while (bodies.size() < count) {
    std::span<const std::uint8_t> body;
    auto status = codec.Next(body);
    if (status == FrameCodec::Status::Frame) {
      bodies.emplace_back(body.begin(), body.end());
      continue;
    }
    if (status != FrameCodec::Status::NeedMore) break;
    std::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    if (ec) break;
    codec.Append(std::span<const std::uint8_t>(chunk.data(), n));
  }
  return bodies;
}

// The other end of a socket under test: plain blocking sockets on a private
// I/O context, bound to 127.0.0.1 on a free port.
class RawPeer {
 public:
  RawPeer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {}

  asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }
  void Accept() {
    socket_ = std::make_unique<asio::ip::tcp::socket>(acceptor_.accept());
    socket_->set_option(asio::ip::tcp::no_delay(true));
  }
  // Connects out as a client instead of accepting.
  void ConnectTo(const asio::ip::tcp::endpoint& to) {
    socket_ = std::make_unique<asio::ip::tcp::socket>(io_);
    socket_->connect(to);
    socket_->set_option(asio::ip::tcp::no_delay(true));
  }
  void Write(const std::string& bytes) { asio::write(*socket_, asio::buffer(bytes)); }
  std::vector<std::string> ReadBodies(std::size_t count) { return net_testing::ReadBodies(*socket_, count); }
  // True when nothing arrives within `wait`.
  bool NothingArrives(std::chrono::milliseconds wait) {
    socket_->non_blocking(true);
    std::array<char, 64> chunk{};
    const auto end = std::chrono::steady_clock::now() + wait;
    bool quiet = true;
    while (std::chrono::steady_clock::now() < end) {
      std::error_code ec;
      socket_->read_some(asio::buffer(chunk), ec);
      if (ec != asio::error::would_block) {
        quiet = false;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    socket_->non_blocking(false);
    return quiet;
  }
  void CloseGracefully() {
    std::error_code ec;
    socket_->shutdown(asio::socket_base::shutdown_both, ec);
    socket_->close(ec);
  }
  // Closes with a reset instead of an orderly end.
  void Reset() {
    std::error_code ec;
    socket_->set_option(asio::socket_base::linger(true, 0), ec);
    socket_->close(ec);
  }
  asio::ip::tcp::socket& socket() { return *socket_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::unique_ptr<asio::ip::tcp::socket> socket_;
};

// A listener whose accept queue is full: the kernel drops further SYNs, so a
// connect to it stays under way, like one to a server that never answers.
class SilentServer {
 public:
  SilentServer() : acceptor_(io_) {
    acceptor_.open(asio::ip::tcp::v4());
    acceptor_.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    acceptor_.listen(0);
    const auto to = acceptor_.local_endpoint();
    for (int i = 0; i < 16 && !full_; ++i) {
      auto& filler = fillers_.emplace_back(io_, asio::ip::tcp::v4());
      filler.non_blocking(true);
      // The plain call: Asio's own connect waits for completion.
      ::connect(filler.native_handle(), to.data(), static_cast<socklen_t>(to.size()));
      pollfd entry{filler.native_handle(), POLLOUT, 0};
      full_ = ::poll(&entry, 1, 200) == 0;
    }
  }
  bool full() const { return full_; }
  asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }
  // Takes the fillers out of the queue so the next connect can get in.
  void AcceptFillers() {
    acceptor_.non_blocking(true);
    std::error_code ec;
    while (!ec) accepted_.push_back(acceptor_.accept(ec));
    accepted_.pop_back();
    acceptor_.non_blocking(false);
    fillers_.clear();
  }
  asio::ip::tcp::socket& AcceptOne() { return accepted_.emplace_back(acceptor_.accept()); }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::vector<asio::ip::tcp::socket> fillers_;
  std::vector<asio::ip::tcp::socket> accepted_;
  bool full_ = false;
};

// A port on 127.0.0.1 that nothing listens on.
inline asio::ip::tcp::endpoint RefusingEndpoint() {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  const auto endpoint = probe.local_endpoint();
  probe.close();
  return endpoint;
}

// Records what a connection tells its context. Errors may arrive on a
// socket thread.
class RecordingContext : public IConnectionContext {
 public:
  void OnDataReceive(IConnection*, const boost::json::object& inData) override {
    std::lock_guard lock(mutex_);
    data_.push_back(inData);
  }
  void OnConnectionClosed(IConnection*) override {
    std::lock_guard lock(mutex_);
    ++closed_;
  }
  void OnConnectionError(IConnection*, const std::string& inError) override {
    std::lock_guard lock(mutex_);
    errors_.push_back(inError);
  }

  std::vector<boost::json::object> Data() const {
    std::lock_guard lock(mutex_);
    return data_;
  }
  std::size_t DataCount() const {
    std::lock_guard lock(mutex_);
    return data_.size();
  }
  int Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }
  std::vector<std::string> Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  bool HasErrorContaining(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : errors_) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<boost::json::object> data_;
  std::vector<std::string> errors_;
  int closed_ = 0;
};

}  // namespace net_testing
