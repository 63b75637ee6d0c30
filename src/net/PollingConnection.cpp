/*
 * Carries JSON messages over a TCP socket, driven by the owner's calls to Poll. Send only queues;
 * Poll writes the queue as one frame, does at most one receive and hands complete frames to the
 * context through Deliver. Two flags are kept: socketConnected_ falls when the socket fails, while
 * socketState_ changes in Close. A failed send or receive therefore just lowers the first flag,
 * and the next Poll closes the connection and gives the notices.
 */
#include "net/FrameCodec.h"
#include "net/PollingConnection.h"

#include "engine/core/Log.h"
#include "engine/net/SocketThreads.h"
#include "foundation/core/ExceptionHelper.h"

#include <fmt/format.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string_view>

int PollingConnection::s_TimeOut = 18;
const char* const PollingConnection::SendDateCollectionKey = "#sd";

PollingConnection::PollingConnection(const asio::ip::tcp::endpoint& endPoint,
                                     const ConnectionCallback& inConnectionCallback)
    : lastUpdateTime_(engine::WallClock::UtcNow()) {
  socket_.emplace(engine::SocketThreads::Context());
  std::error_code ec;
  socket_->connect(endPoint, ec);
  socketConnected_ = !ec;
  if (ec) engine::Log::Warningf("[PollingConnection] connect to {}:{} failed: {}", endPoint.address().to_string(),
                                endPoint.port(), ec.message());
  // Runs inside the constructor, before the caller holds the object, and no context is set yet
  // unless the callback sets one. After a failed connect the object still exists, and its first
  // Poll takes the closing path.
  if (inConnectionCallback) inConnectionCallback(socketConnected_ ? this : nullptr);
}

PollingConnection::PollingConnection(asio::ip::tcp::socket inSocket) : lastUpdateTime_(engine::WallClock::UtcNow()) {
  socket_.emplace(std::move(inSocket));
  socketConnected_ = socket_->is_open();
  std::error_code ec;
  socket_->set_option(asio::socket_base::send_buffer_size(kAcceptedSendBufferSize), ec);
  if (ec) engine::Log::Warningf("[PollingConnection] send buffer size: {}", ec.message());
  if (socket_->is_open()) {
    const auto ms = kAcceptedSendTimeOut.count();
    // Splits milliseconds into seconds and microseconds: 2000 gives 2 and 0, while 2500 would give
    // 2 and 500000.
    timeval limit{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
    if (::setsockopt(socket_->native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit)) != 0)
      engine::Log::Warningf("[PollingConnection] send time-out: {}", std::system_category().message(errno));
  }
}

// Closes quietly: neither the context nor OnConnectionClosed is told.
PollingConnection::~PollingConnection() {
  if (socket_) {
    std::error_code ignored;
    socket_->close(ignored);
  }
}

bool PollingConnection::IsConnected() const {
  return socket_ && socketState_ == SocketState::Connected && socketConnected_;
}

void PollingConnection::ReportError(const std::string& inError) {
  if (context_) context_->OnConnectionError(this, inError);
}

// The zero time-out keeps this from waiting. A closed socket, no event and a failed poll all give
// 0.
short PollingConnection::PollSocket(short inEvents) {
  if (!socket_ || !socket_->is_open()) return 0;
  pollfd entry{socket_->native_handle(), inEvents, 0};
  if (::poll(&entry, 1, 0) <= 0) return 0;
  return entry.revents;
}

bool PollingConnection::IsIdle() const {
  if (s_TimeOut < 0) return false;
  // Receiving refreshes the time, sending does not. With a limit of 18, exactly 18 seconds of
  // silence still passes.
  return engine::WallClock::UtcNow() - lastUpdateTime_ > std::chrono::seconds(s_TimeOut);
}

void PollingConnection::Send(const boost::json::object& inData) {
  // Nothing is written here, and the connection is not checked. A, B and C sent between two polls
  // become A as the head and [B, C] as the array.
  if (!LastSentData) {
    LastSentData = inData;
  } else {
    LastSentDataArray.push_back(inData);
  }
}

void PollingConnection::Poll() {
  const bool connected = socket_ && socket_->is_open() && socketConnected_;
  // No events are requested because poll reports POLLERR regardless.
  const bool selectError = connected && (PollSocket(0) & POLLERR) != 0;
  const bool idle = IsIdle();
  if (connected && !selectError && !idle) {
    SendQueued();
    // SendQueued may just have lost the socket; closing is then left to the next Poll.
    if (socketConnected_) ReceiveOnce();
    return;
  }
  ReportError(!connected ? "_socket.Connected" : selectError ? "_socket.SelectError" : "CheckTime");
  ReportError("Update Close");
  // Closed before the notices below, so their receivers find IsConnected false. Close reports an
  // error of its own, which makes three before OnConnectionClosed.
  Close();
  // The context must not destroy this connection here, since the member callback is read next.
  // Another Poll would repeat the notices, so polling should end with them.
  if (context_) context_->OnConnectionClosed(this);
  if (OnConnectionClosed) OnConnectionClosed(this);
}

void PollingConnection::SocketFailed(std::string_view inStep, const std::error_code& ec) {
  // Like the platform's socket, a failed operation leaves it disconnected;
  // the next Poll closes the connection.
  engine::Log::Errorf("[PollingConnection] {}: {}", inStep, ec.message());
  socketConnected_ = false;
}

std::size_t PollingConnection::SendGathered(const std::array<asio::const_buffer, 2>& inPieces, std::error_code& ec) {
  return socket_->send(inPieces, 0, ec);
}

void PollingConnection::SendQueued() {
  if (!LastSentData) return;
  // Not writable yet: the messages stay queued, and later ones join the same batch.
  if ((PollSocket(POLLOUT) & POLLOUT) == 0) return;

  // The queue is emptied before the send, so messages of a failed send are lost, not repeated.
  boost::json::object head = std::move(*LastSentData);
  LastSentData.reset();
  if (!LastSentDataArray.empty()) {
    // Replaces any "#sd" member the first message had itself.
    head[SendDateCollectionKey] = std::move(LastSentDataArray);
    LastSentDataArray = boost::json::array();
  }
  const std::string body = boost::json::serialize(head);
  const FrameCodec::Header header = FrameCodec::EncodeHeader(body.size());
  // Header and body go out in one call, so a single byte count covers the whole frame.
  const std::array<asio::const_buffer, 2> pieces{asio::buffer(header), asio::buffer(body)};
  std::error_code ec;
  const std::size_t sent = SendGathered(pieces, ec);
  if (ec) {
    SocketFailed("send", ec);
    return;
  }
  const std::size_t expected = FrameCodec::kHeaderSize + body.size();
  if (sent != expected) {
    ReportError(fmt::format("Send Length error:{}  result:{}", expected, sent));
    // Half a frame is on the wire; nothing after it could be read.
    std::error_code ignored;
    socket_->close(ignored);
    socketConnected_ = false;
  }
}

void PollingConnection::ReceiveOnce() {
  // A hang-up counts as readable too, so that the receive below can meet the end of the stream.
  if ((PollSocket(POLLIN) & (POLLIN | POLLHUP)) == 0) return;
  std::error_code ec;
  // Takes at most kBufferSize bytes; anything more waits in the socket for the next Poll.
  const std::size_t n = socket_->receive(asio::buffer(byteBuffer), 0, ec);
  if (ec == asio::error::eof || (!ec && n == 0)) {
    // The peer ended the stream. Left alone this would go unnoticed with the
    // idle check off; treat it as the socket dropping.
    socketConnected_ = false;
    return;
  }
  if (ec) {
    SocketFailed("receive", ec);
    return;
  }
  // Any received bytes count as a sign of life, even part of a frame.
  lastUpdateTime_ = engine::WallClock::UtcNow();
  rx_.Append(std::span<const std::uint8_t>(byteBuffer.data(), n));

  // One receive may complete several frames or none. An unfinished one stays in rx_ until more
  // bytes arrive.
  for (;;) {
    std::span<const std::uint8_t> body;
    switch (rx_.Next(body)) {
      case FrameCodec::Status::NeedMore:
        return;
      case FrameCodec::Status::NoMarker:
        // Without a marker there is no telling where the next frame starts, so the connection is
        // given up.
        ReportError(fmt::format("IndexOfByteInStream Retry:{}", rx_.UnmatchedBytes()));
        Close();
        return;
      case FrameCodec::Status::BadLength:
        ReportError(fmt::format("ReadData Exception:frame length {} is outside 0..{}", rx_.BadLengthValue(),
                                FrameCodec::kMaxBodyLength));
        Close();
        return;
      case FrameCodec::Status::Frame:
        break;
    }
    // Also catches what the context's handler throws, so a failing handler closes the connection
    // just as bad JSON does.
    try {
      Deliver(body);
    } catch (const std::exception& ex) {
      ReportError("ReadData Exception:" + ExceptionHelper::GetNestExceptionStack(ex));
      Close();
      return;
    }
    // A handler may have closed the connection.
    if (socketState_ != SocketState::Connected) return;
  }
}

void PollingConnection::Deliver(std::span<const std::uint8_t> inBody) {
  // Copied into its own string before any handler runs, because a handler may call Close, which
  // clears rx_.
  const std::string text = FrameCodec::DecodeBody(inBody);
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(text, ec);
  if (ec) throw std::runtime_error("invalid JSON in frame: " + ec.message());
  if (!value.is_object()) throw std::runtime_error("frame does not hold a JSON object");
  boost::json::object& message = value.get_object();

  std::optional<boost::json::array> batch;
  // Taken out before the first delivery, so the context sees the message without its batch. A
  // "#sd" that is not an array is dropped.
  if (auto it = message.find(SendDateCollectionKey); it != message.end()) {
    if (it->value().is_array()) batch = std::move(it->value().get_array());
    message.erase(it);
  }
  if (context_) context_->OnDataReceive(this, message);
  if (!batch) return;
  // {"a":1,"#sd":[{"b":2},5,{"c":3}]} is delivered as {"a":1}, {"b":2}, {"c":3}; the 5 is skipped.
  for (const boost::json::value& element : *batch) {
    // A handler may have called Close; the rest of the batch is then discarded.
    if (socketState_ != SocketState::Connected) return;
    if (element.is_object() && context_) context_->OnDataReceive(this, element.get_object());
  }
}

void PollingConnection::Close() {
  // Reported before anything changes, so the context still sees the old state during this call.
  ReportError("呼叫PollingConnection.Close");
  socketState_ = SocketState::Closed;
  if (socket_) {
    std::error_code ignored;
    socket_->close(ignored);
    socket_.reset();
  }
  socketConnected_ = false;
  // Drops a partly received frame. Unsent messages are kept, so HasQueued can still be true after
  // closing.
  rx_.Clear();
}
