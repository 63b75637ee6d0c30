#pragma once

#include "net/FrameCodec.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <boost/json.hpp>
#include <poll.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roomserver_testing {

using namespace std::chrono_literals;

// A raw client of the room server: blocking writes, reads that wait at most
// as long as they are told, frames unpacked like the game's connection does
// ("#sd" batches become their messages, in order).
class RoomPeer {
 public:
  explicit RoomPeer(int inPort) : socket_(io_) {
    socket_.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(inPort)});
    socket_.set_option(asio::ip::tcp::no_delay(true));
  }

  void Send(const boost::json::object& inMessage) { SendBody(boost::json::serialize(inMessage)); }
  void SendBody(const std::string& inBody) {
    const auto header = FrameCodec::EncodeHeader(inBody.size());
    std::string bytes(header.begin(), header.end());
    bytes += inBody;
    std::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
  }

  // The next message, or none when nothing comes within the limit or the
  // server closed the connection.
  std::optional<boost::json::object> Next(std::chrono::milliseconds inLimit = 5s) {
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (pending_.empty()) {
      if (closed_) return std::nullopt;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(left)) return std::nullopt;
    }
    boost::json::object message = std::move(pending_.front());
    pending_.pop_front();
    return message;
  }
  // Skips messages up to the first one holding the key.
  std::optional<boost::json::object> NextWith(std::string_view inKey, std::chrono::milliseconds inLimit = 5s) {
    const auto end = std::chrono::steady_clock::now() + inLimit;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      std::optional<boost::json::object> message = Next(left);
      if (!message) return std::nullopt;
      skipped_.push_back(*message);
      if (message->contains(inKey)) return message;
    }
  }
  // Every message that comes within the time.
  std::vector<boost::json::object> Drain(std::chrono::milliseconds inFor = 300ms) {
    std::vector<boost::json::object> all;
    const auto end = std::chrono::steady_clock::now() + inFor;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      std::optional<boost::json::object> message = Next(left);
      if (!message) break;
      all.push_back(std::move(*message));
    }
    return all;
  }
  // The server ends the connection within the limit (what it still had to
  // say is read and dropped).
  bool ClosedWithin(std::chrono::milliseconds inLimit) {
    const auto end = std::chrono::steady_clock::now() + inLimit;
    while (!closed_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      ReadSome(left);
      pending_.clear();
    }
    return true;
  }
  // Every message read so far by NextWith, the skipped ones included.
  const std::vector<boost::json::object>& Seen() const { return skipped_; }
  // Stops reading from the socket: the server's frames pile up.
  asio::ip::tcp::socket& socket() { return socket_; }

 private:
  bool ReadSome(std::chrono::milliseconds inLimit) {
    pollfd entry{socket_.native_handle(), POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(inLimit.count())) <= 0) return false;
    std::error_code ec;
    const std::size_t n = socket_.read_some(asio::buffer(chunk_), ec);
    if (ec || n == 0) {
      closed_ = true;
      return false;
    }
    codec_.Append(std::span<const std::uint8_t>(chunk_.data(), n));
    for (;;) {
      std::span<const std::uint8_t> body;
      const FrameCodec::Status status = codec_.Next(body);
      if (status != FrameCodec::Status::Frame) break;
      boost::system::error_code parseError;
      boost::json::value value = boost::json::parse(FrameCodec::DecodeBody(body), parseError);
      if (parseError || !value.is_object()) continue;
      boost::json::object message = std::move(value.get_object());
      std::optional<boost::json::array> batch;
      if (auto it = message.find("#sd"); it != message.end()) {
        if (it->value().is_array()) batch = std::move(it->value().get_array());
        message.erase(it);
      }
      pending_.push_back(std::move(message));
      if (batch)
        for (boost::json::value& element : *batch)
          if (element.is_object()) pending_.push_back(std::move(element.get_object()));
    }
    return true;
  }

  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  FrameCodec codec_{4096};
  std::array<std::uint8_t, 16384> chunk_{};
  std::deque<boost::json::object> pending_;
  std::vector<boost::json::object> skipped_;
  bool closed_ = false;
};

}  // namespace roomserver_testing
