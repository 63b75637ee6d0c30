#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace devserver {

// The connections each peer address holds on one of the dev server's
// hosts, up to a cap, so that one host's clients cannot take every
// connection a host serves. The cap sits well above what one machine's
// players open (a load test runs 50 kept-alive clients from one address).
// Any thread.
class PeerSlots {
 public:
  static constexpr std::size_t kPerPeer = 128;

  // One connection's place, given back when it goes.
  class Slot {
   public:
    Slot(PeerSlots* inSlots, std::string inPeer) : slots_(inSlots), peer_(std::move(inPeer)) {}
    Slot(Slot&& inOther) noexcept : slots_(std::exchange(inOther.slots_, nullptr)), peer_(std::move(inOther.peer_)) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot& operator=(Slot&&) = delete;
    ~Slot() {
      if (slots_) slots_->Release(peer_);
    }

   private:
    PeerSlots* slots_;
    std::string peer_;
  };

  explicit PeerSlots(std::size_t inPerPeer = kPerPeer) : perPeer_(inPerPeer) {}

  // A place for the peer of a connected socket; none when that address
  // holds all of its places already.
  std::optional<Slot> Take(int inSocket) {
    std::string peer = PeerOf(inSocket);
    std::lock_guard lock(mutex_);
    std::size_t& held = held_[peer];
    if (held >= perPeer_) return std::nullopt;
    ++held;
    return Slot(this, std::move(peer));
  }

  // The address a socket is connected from; empty when it has none.
  static std::string PeerOf(int inSocket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(inSocket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* bytes = address.ss_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    return inet_ntop(address.ss_family, bytes, text, sizeof text) ? text : "";
  }

 private:
  void Release(const std::string& inPeer) {
    std::lock_guard lock(mutex_);
    auto it = held_.find(inPeer);
    if (it != held_.end() && --it->second == 0) held_.erase(it);
  }

  const std::size_t perPeer_;
  std::mutex mutex_;
  std::map<std::string, std::size_t> held_;
};

}  // namespace devserver
