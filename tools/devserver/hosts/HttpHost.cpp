/*
 * Serves one connection from its first request until it closes, on the calling thread. The
 * connection takes a slot for its peer, then alternates between waiting for a request and handing
 * it to the library, which reads and writes through a single RequestStream. The wait between
 * requests has its own limit; once a request's first byte is there, a deadline covers reading the
 * rest. Replies are bounded only by the time-out of each write. The socket is closed here whether
 * or not a slot was given.
 */
#include "hosts/HttpHost.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

Milliseconds Duration(time_t inSeconds, time_t inMicroseconds) {
  return std::chrono::duration_cast<Milliseconds>(std::chrono::seconds(inSeconds) +
                                                  std::chrono::microseconds(inMicroseconds));
}

// Until the socket is ready for the events, at most that long; false on
// time-out or a failed wait. A closed or failed socket counts as ready: the
// read or write that follows tells.
bool Wait(int inSocket, short inEvents, Milliseconds inFor) {
  pollfd waiting{inSocket, inEvents, 0};
  const Clock::time_point until = Clock::now() + inFor;
  for (;;) {
    // Reckoned anew each round, so that signals interrupting poll do not lengthen the wait. The
    // floor of zero matters, because poll takes a negative time as no limit.
    const auto left = std::max(Milliseconds(0), std::chrono::duration_cast<Milliseconds>(until - Clock::now()));
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

void AddressOf(int inSocket, bool inPeer, std::string& outIP, int& outPort) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  const int named = inPeer ? getpeername(inSocket, reinterpret_cast<sockaddr*>(&address), &size)
                           : getsockname(inSocket, reinterpret_cast<sockaddr*>(&address), &size);
  if (named != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address);
    if (inet_ntop(AF_INET, &ip4.sin_addr, text, sizeof text)) outIP = text;
    outPort = ntohs(ip4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address);
    if (inet_ntop(AF_INET6, &ip6.sin6_addr, text, sizeof text)) outIP = text;
    outPort = ntohs(ip6.sin6_port);
  }
}

// A connection as the library's request reader sees it: buffered reads,
// each waiting no longer than the read time-out nor past the request's
// deadline, and writes with the library's write time-out. One for the
// connection's life, so that bytes of a next request read with this one's
// stay for it.
class RequestStream final : public httplib::Stream {
 public:
  RequestStream(int inSocket, Milliseconds inReadTimeout, Milliseconds inWriteTimeout)
      : socket_(inSocket), readTimeout_(inReadTimeout), writeTimeout_(inWriteTimeout) {}

  // Moves the deadline and leaves the buffer alone. It has to come before a request's first read:
  // the deadline starts out at the clock's epoch, which counts as past.
  void Begin(Clock::time_point inDeadline) { deadline_ = inDeadline; }
  bool Buffered() const { return at_ < filled_; }

  bool is_readable() const override { return Buffered() || (!Late() && Wait(socket_, POLLIN, ReadWait())); }
  bool is_writable() const override { return Wait(socket_, POLLOUT, writeTimeout_); }

  ssize_t read(char* outBytes, size_t inSize) override {
    // Bytes already here are handed out even past the deadline, which only bars going back to the
    // socket.
    if (Buffered()) {
      const std::size_t count = std::min(inSize, filled_ - at_);
      std::memcpy(outBytes, buffer_ + at_, count);
      at_ += count;
      return static_cast<ssize_t>(count);
    }
    if (Late() || !Wait(socket_, POLLIN, ReadWait())) return -1;
    // Large reads go straight to the caller's memory. Smaller ones fill the buffer, so a reader
    // taking one byte at a time needs one recv for up to 4096 bytes; the call to read below then
    // finds bytes buffered and goes no deeper.
    if (inSize >= sizeof buffer_) return Receive(outBytes, inSize);
    const ssize_t got = Receive(buffer_, sizeof buffer_);
    if (got <= 0) return got;
    at_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return read(outBytes, inSize);
  }

  ssize_t write(const char* inBytes, size_t inSize) override {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
      // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would by
      // default end the process. Fewer bytes than asked may go out; the returned count tells.
      sent = ::send(socket_, inBytes, inSize, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& outIP, int& outPort) const override {
    AddressOf(socket_, true, outIP, outPort);
  }
  void get_local_ip_and_port(std::string& outIP, int& outPort) const override {
    AddressOf(socket_, false, outIP, outPort);
  }
  socket_t socket() const override { return socket_; }

 private:
  bool Late() const { return Clock::now() >= deadline_; }
  Milliseconds ReadWait() const {
    // With 800 ms of the request left and a read time-out of 5 s, the wait is 800 ms. Past the
    // deadline it is zero, not negative.
    return std::clamp(std::chrono::duration_cast<Milliseconds>(deadline_ - Clock::now()), Milliseconds(0),
                      readTimeout_);
  }
  ssize_t Receive(char* outBytes, std::size_t inSize) {
    ssize_t got = 0;
    do {
      got = ::recv(socket_, outBytes, inSize, 0);
    } while (got < 0 && errno == EINTR);
    return got;
  }

  const int socket_;
  const Milliseconds readTimeout_;
  const Milliseconds writeTimeout_;
  Clock::time_point deadline_;
  char buffer_[4096];
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace

bool HttpHost::process_and_close_socket(socket_t inSocket) {
  bool kept = false;
  if (std::optional<PeerSlots::Slot> slot = peers_.Take(inSocket)) {
    RequestStream stream(inSocket, Duration(read_timeout_sec_, read_timeout_usec_),
                         Duration(write_timeout_sec_, write_timeout_usec_));
    // Poll cannot see bytes already taken into the stream's buffer, so Buffered reports a next
    // request that arrived together with the last one.
    for (std::size_t left = keep_alive_max_count_; left > 0 && AwaitRequest(inSocket, stream.Buffered()); --left) {
      stream.Begin(Clock::now() + std::chrono::seconds(kRequestSeconds));
      bool closed = false;
      // On the last request allowed, the second argument has the library tell the client that the
      // connection closes.
      kept = process_request(stream, left == 1, closed, nullptr);
      if (!kept || closed) break;
    }
  }
  ::shutdown(inSocket, SHUT_RDWR);
  ::close(inSocket);
  return kept;
}

bool HttpHost::AwaitRequest(socket_t inSocket, bool inBuffered) const {
  if (inBuffered) return true;
  const Clock::time_point until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  // In slices, so that a stopping host lets its idle connections go.
  while (svr_sock_ != INVALID_SOCKET) {
    const auto left = std::chrono::duration_cast<Milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{inSocket, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 100)));
    // A connection the peer has closed is ready too; the read that follows finds its end.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

}  // namespace devserver
