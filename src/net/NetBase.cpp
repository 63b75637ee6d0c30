/*
 * Carries length-framed messages over a TCP socket, with the asio completions serialised on one
 * strand and the results raised as events. Send queues data and starts a chain of SendNext and
 * OnSent that writes one frame at a time; StartReceive and OnReceived keep a read going and pass
 * complete frames to DataArrived. Close moves the state to Closing on the calling thread and
 * leaves the teardown to FinishClose on the strand. Objects must be owned by a shared_ptr, because
 * posted work keeps them alive through shared_from_this.
 */
#include "net/NetBase.h"

#include "engine/core/Log.h"
#include "engine/net/SocketThreads.h"
#include "foundation/core/ExceptionHelper.h"

#include <asio/bind_executor.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <future>
#include <limits>
#include <stdexcept>
#include <system_error>

std::string_view SocketStateName(SocketState inState) {
  switch (inState) {
    case SocketState::Closed: return "Closed";
    case SocketState::Closing: return "Closing";
    case SocketState::Connected: return "Connected";
    case SocketState::Connecting: return "Connecting";
    case SocketState::Listening: return "Listening";
  }
  return "Unknown";
}

std::string NetSockErrorReceivedEventArgs::Message() const {
  return ExceptionHelper::GetNestExceptionStack(Exception);
}

NetBase::NetBase()
    : io_(engine::SocketThreads::Context()), strand_(asio::make_strand(io_)), rx_(kBufferSize) {}

NetBase::~NetBase() = default;

// Closing already counts as closed, so work stops as soon as a Close has won and not only when the
// teardown is done.
bool NetBase::IsClose() const {
  const SocketState s = state_.load();
  return s == SocketState::Closed || s == SocketState::Closing;
}

// A handler's exception is logged and goes no further. Let out, it would skip the steps after the
// event, such as the rest of a teardown, and escape into the thread that runs the strand. It is
// not passed to ReportError, which raises through this method itself and could loop.
template <typename Args>
void NetBase::RaiseGuarded(const NetEvent<const Args&>& inEvent, const Args& inArgs, std::string_view inName) {
  try {
    inEvent.Raise(inArgs);
  } catch (const std::exception& ex) {
    engine::Log::Errorf("[NetBase] a {} handler failed: {}", inName, ex.what());
  } catch (...) {
    engine::Log::Errorf("[NetBase] a {} handler failed", inName);
  }
}

void NetBase::ReportError(std::string_view inFunction, std::exception_ptr inError) {
  RaiseGuarded(ErrorReceived, NetSockErrorReceivedEventArgs{std::string(inFunction), std::move(inError)},
               "ErrorReceived");
}

void NetBase::ReportError(std::string_view inFunction, std::string_view inMessage) {
  ReportError(inFunction, std::make_exception_ptr(std::runtime_error(std::string(inMessage))));
}

void NetBase::ReportError(std::string_view inFunction, const std::error_code& inError) {
  ReportError(inFunction, std::make_exception_ptr(std::system_error(inError)));
}

// Moves the state only if it is still `from`. False means that another thread changed it first,
// and then no event is raised. With `from` equal to `to` it is a mere check of the state.
bool NetBase::ChangeState(SocketState from, SocketState to) {
  SocketState expected = from;
  if (!state_.compare_exchange_strong(expected, to)) return false;
  if (from != to) RaiseGuarded(StateChanged, NetSockStateChangedEventArgs{to, from}, "StateChanged");
  return true;
}

// Runs fn on the strand and returns when it is done. A caller already on the strand runs it
// directly, since waiting there would block the very strand that has to run it. The wait also
// keeps the captured references valid.
void NetBase::RunOnStrand(const std::function<void()>& fn) {
  if (strand_.running_in_this_thread()) {
    fn();
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  asio::post(strand_, [&fn, &done] {
    fn();
    done.set_value();
  });
  finished.wait();
}

void NetBase::Send(std::span<const std::uint8_t> inData) {
  // An empty span with a valid pointer passes this check and is refused by the string overload.
  if (inData.data() == nullptr) {
    ReportError("Send", "data cannot be null");
    return;
  }
  Send(std::string(reinterpret_cast<const char*>(inData.data()), inData.size()));
}

void NetBase::Send(std::string inData) {
  if (inData.empty()) {
    ReportError("Send", "data cannot be empty");
    return;
  }
  if (inData.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    ReportError("Send", fmt::format("data of {} bytes does not fit a frame", inData.size()));
    return;
  }
  bool start = false;
  {
    // Testing and setting the flag under the same lock that the send loop
    // clears it under: two callers can never both start a send.
    std::lock_guard lock(sendLock);
    sendBuffer.push_back(std::move(inData));
    if (!isSending) {
      isSending = true;
      start = true;
    }
  }
  // Only the call that found the queue idle starts the loop; data added while it runs is picked up
  // by a later SendNext.
  if (start) asio::post(strand_, [self = shared_from_this()] { self->SendNext(); });
}

// Runs on the strand and takes one message per call. The flag is cleared under the lock that saw
// the empty queue, so a Send arriving just afterwards starts a new loop and its data is not
// stranded.
void NetBase::SendNext() {
  {
    std::lock_guard lock(sendLock);
    if (sendBuffer.empty()) {
      isSending = false;
      return;
    }
    inFlight_ = std::move(sendBuffer.front());
    sendBuffer.pop_front();
  }
  // Without a connection the message just taken and the whole queue are dropped. Clearing the flag
  // lets a later Send start again.
  if (!socket || State() != SocketState::Connected) {
    {
      std::lock_guard lock(sendLock);
      sendBuffer.clear();
      isSending = false;
    }
    ReportError("Sending", fmt::format("Cannot send socket is {}", SocketStateName(State())));
    return;
  }
  // Header and body are members because asio buffers only point at their data, which must stay put
  // until the write completes. The next message replaces them only after OnSent.
  inFlightHeader_ = FrameCodec::EncodeHeader(inFlight_.size());
  const std::array<asio::const_buffer, 2> pieces{asio::buffer(inFlightHeader_), asio::buffer(inFlight_)};
  asio::async_write(*socket, pieces,
                    asio::bind_executor(strand_, [self = shared_from_this(), gen = generation](
                                                     const std::error_code& ec, std::size_t) { self->OnSent(gen, ec); }));
}

// Errors caused by our own close are filtered out first and end the chain silently; FinishClose
// resets isSending. A completion from another generation belongs to a different socket than the
// current one.
void NetBase::OnSent(std::uint64_t inGeneration, const std::error_code& ec) {
  if (IsDisposed(ec)) return;
  if (inGeneration != generation) {
    Close("Async Connect Socket mismatched");
    return;
  }
  if (ec) {
    if (IsPeerReset(ec)) {
      Close("Remote Socket Closed");
    } else {
      // Closes before reporting, so an error handler already finds the connection closing.
      Close("Socket Send Exception");
      ReportError("Socket Send", ec);
    }
    return;
  }
  SendNext();
}

bool NetBase::IsDisposed(const std::error_code& ec) const {
  return ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor || !socket || IsClose();
}

bool NetBase::IsPeerReset(const std::error_code& ec) {
  return ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
         ec == asio::error::connection_aborted;
}

void NetBase::Receive() {
  asio::post(strand_, [self = shared_from_this()] { self->StartReceive(); });
}

// Must run on the strand. One read is outstanding at a time, because byteBuffer is shared by all
// of them.
void NetBase::StartReceive() {
  if (!socket) {
    ReportError("Receive", fmt::format("Cannot receive socket is {}", SocketStateName(State())));
    return;
  }
  socket->async_read_some(asio::buffer(byteBuffer),
                          asio::bind_executor(strand_, [self = shared_from_this(), gen = generation](
                                                           const std::error_code& ec, std::size_t n) {
                            self->OnReceived(gen, ec, n);
                          }));
}

void NetBase::OnReceived(std::uint64_t inGeneration, const std::error_code& ec, std::size_t n) {
  if (IsDisposed(ec)) return;
  if (inGeneration != generation) {
    Close("Async Receive Socket mismatched");
    return;
  }
  // End of stream means that the peer finished in an orderly way, so it closes without an error
  // event.
  if (ec == asio::error::eof || (!ec && n < 1)) {
    Close("No Bytes Received");
    return;
  }
  if (ec) {
    if (IsPeerReset(ec)) {
      Close("Remote Socket Closed");
    } else {
      Close("Socket Receive Exception");
      ReportError("Socket Receive", ec);
    }
    return;
  }

  bool badLength = false;
  std::int64_t length = 0;
  ready_.clear();
  readyEnds_.clear();
  {
    // Complete frames are copied out under the lock so that the handlers can run without it.
    // Bodies of 3 and 5 bytes leave 8 bytes in ready_ and the ends 3 and 8, which are later handed
    // out as 0..3 and 3..8.
    std::lock_guard lock(readLock);
    rx_.Append(std::span<const std::uint8_t>(byteBuffer.data(), n));
    for (;;) {
      std::span<const std::uint8_t> body;
      const FrameCodec::Status status = rx_.Next(body);
      if (status == FrameCodec::Status::Frame) {
        ready_.insert(ready_.end(), body.begin(), body.end());
        readyEnds_.push_back(ready_.size());
        continue;
      }
      if (status == FrameCodec::Status::BadLength) {
        badLength = true;
        length = rx_.BadLengthValue();
      }
      break;
    }
  }
  // The next receive may complete while these are handed out, but its
  // completion waits for this one on the strand.
  if (!badLength) StartReceive();

  std::size_t begin = 0;
  for (const std::size_t end : readyEnds_) {
    // A handler may close the connection, and the frames left over are then dropped.
    if (IsClose()) break;
    try {
      // The span points into ready_, which the next completion overwrites, so a handler must copy
      // what it wants to keep. A handler that throws is reported and the next frame still goes
      // out.
      DataArrived.Raise(NetSockDataArrivalEventArgs{std::span<const std::uint8_t>(ready_.data() + begin, end - begin)});
    } catch (...) {
      ReportError("Receiving", std::current_exception());
    }
    begin = end;
  }

  // Comes after the loop, so good frames received ahead of the bad one are still delivered.
  if (badLength) {
    ReportError("Receiving", fmt::format("frame length {} is outside 0..{}", length, FrameCodec::kMaxBodyLength));
    Close("Bad Frame Length");
  }
}

void NetBase::Close(const std::string& inReason) {
  SocketState prev = state_.load();
  do {
    // A failed exchange reloads prev, so each round tests the current state. The value that
    // finally matched becomes the old state in the event.
    if (prev == SocketState::Closed || prev == SocketState::Closing) return;
  } while (!state_.compare_exchange_weak(prev, SocketState::Closing));
  // Exactly one caller gets here per opening, whatever the thread.
  RaiseGuarded(StateChanged, NetSockStateChangedEventArgs{SocketState::Closing, prev}, "StateChanged");
  asio::post(strand_, [self = shared_from_this(), inReason] { self->FinishClose(inReason); });
}

// Runs on the strand, where no other completion can be using the socket. Closing it cancels
// pending operations, whose completions then return early through IsDisposed.
void NetBase::FinishClose(const std::string& inReason) {
  engine::Log::Infof("close socket:{}", inReason);
  std::error_code closeError;
  if (socket) {
    socket->close(closeError);
    socket.reset();
  }
  if (listener) {
    std::error_code ec;
    listener->close(ec);
    listener.reset();
    // The socket's error comes first; the listener's is kept only if there was none.
    if (!closeError) closeError = ec;
  }
  localPort_.store(-1);
  if (closeError) ReportError("Close", closeError);

  std::string unprocessed;
  {
    std::lock_guard lock(readLock);
    const std::size_t bytes = rx_.BufferedBytes();
    if (bytes > 0) {
      // Too few bytes for a header are just counted. With a header announcing 100 bytes and 40 of
      // them received, the text reads "Incomplete Message (40 of 100 bytes received)".
      if (!rx_.HasPendingHeader()) {
        unprocessed = fmt::format("Unprocessed data {} bytes", bytes);
      } else {
        unprocessed = fmt::format("Incomplete Message ({} of {} bytes received)", rx_.PendingBodyBytes(),
                                  rx_.PendingBodyLength());
      }
    }
    rx_.Clear();
  }
  // Reported after the lock is released, because a handler may call BufferedBytes, which takes the
  // same lock.
  if (!unprocessed.empty()) ReportError("Close Buffer", unprocessed);

  {
    std::lock_guard lock(sendLock);
    sendBuffer.clear();
    isSending = false;
  }
  ChangeState(SocketState::Closing, SocketState::Closed);
  // Raised last, after the socket, the read buffer and the send queue have been cleared.
  RaiseGuarded(Disconnected, NetSocketDisconnectedEventArgs{inReason}, "Disconnected");
}

void NetBase::SetKeepAlive() {
  asio::post(strand_, [self = shared_from_this()] {
    if (!self->socket) {
      self->ReportError("Keep Alive", "no socket");
      return;
    }
    std::error_code ec;
    self->socket->set_option(asio::socket_base::keep_alive(true), ec);
    if (ec) self->ReportError("Keep Alive", ec);
  });
}

// Needs an open socket. Failing to set the buffer sizes or no-delay throws, and StartConnected
// turns that into a close; a failed keep-alive is only reported and the connection goes on.
void NetBase::ApplySocketOptions() {
  std::error_code ec;
  socket->set_option(asio::socket_base::receive_buffer_size(static_cast<int>(kBufferSize)), ec);
  if (!ec) socket->set_option(asio::socket_base::send_buffer_size(static_cast<int>(kBufferSize)), ec);
  if (ec) throw std::system_error(ec, "buffer size");
  // With buffers this small, Nagle's algorithm holds each frame until the
  // peer's delayed acknowledgement: on loopback (64 KiB segments) that cuts
  // a stream of small frames to under a thousand a second, and it delays
  // every message of a room by up to one acknowledgement timer elsewhere.
  socket->set_option(asio::ip::tcp::no_delay(true), ec);
  if (ec) throw std::system_error(ec, "no delay");
  socket->set_option(asio::socket_base::keep_alive(true), ec);
  if (ec) ReportError("Keep Alive", ec);
}

void NetBase::StartConnected(SocketState inFrom, const std::string& inCloseReason, std::string_view inStep) {
  std::string remote;
  try {
    ApplySocketOptions();
    const auto local = socket->local_endpoint();
    localPort_.store(local.port());
    // Throws if the peer has already gone, so it is read before the state changes and a dead
    // connection is never announced as connected.
    remote = socket->remote_endpoint().address().to_string();
  } catch (...) {
    // The exception is saved first, and the close precedes the report as in the send and receive
    // paths.
    auto error = std::current_exception();
    Close(inCloseReason);
    ReportError(inStep, error);
    return;
  }
  // A Close from another thread since the caller's check wins.
  if (!ChangeState(inFrom, SocketState::Connected)) return;
  RaiseGuarded(Connected, NetSocketConnectedEventArgs{remote}, "Connected");
  // Started after the Connected event, so no data from this read can reach a handler ahead of it.
  StartReceive();
}

std::size_t NetBase::BufferedBytes() const {
  std::lock_guard lock(readLock);
  return rx_.BufferedBytes();
}

// Lists the IPv4 and IPv6 addresses of all interfaces as text, loopback included. If the system
// call fails, the list is empty.
std::vector<std::string> NetBase::LocalIP() {
  std::vector<std::string> result;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return result;
  for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // An interface may have no address at all, and then this pointer is null.
    if (it->ifa_addr == nullptr) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (it->ifa_addr->sa_family == AF_INET) {
      const auto* addr = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
      if (inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text)) result.emplace_back(text);
    } else if (it->ifa_addr->sa_family == AF_INET6) {
      const auto* addr = reinterpret_cast<const sockaddr_in6*>(it->ifa_addr);
      if (inet_ntop(AF_INET6, &addr->sin6_addr, text, sizeof text)) result.emplace_back(text);
    }
  }
  // The results are copies of the text, so nothing refers to the system's list once it is freed.
  freeifaddrs(list);
  return result;
}
