#pragma once

#include "net/FrameCodec.h"
#include "net/IConnection.h"
#include "net/NetBase.h"

#include "engine/runtime/WallClock.h"

#include <asio/ip/tcp.hpp>
#include <boost/json.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <system_error>

// The message connection of the online rooms: a socket that its owner polls
// on the main thread once per rendered frame. No background thread: the
// connect blocks the caller, and sending, receiving and every notice happen
// inside Poll (or Close).
//
// Everything sent between two polls leaves as one frame: the first message
// carries the later ones, in order, in a member "#sd" (SendDateCollectionKey)
// holding a JSON array. Received frames are unpacked the same way.
//
// Poll closes the connection, telling the context and OnConnectionClosed,
// when the socket has dropped, shows an error state, or (with s_TimeOut not
// negative) has received nothing for more than s_TimeOut seconds of the wall
// clock. A frame that is not a JSON object closes it too, as does a send that
// wrote fewer bytes than the frame has.
//
// A connection made from an accepted socket (the server's side) gives up on a
// send that cannot finish within kAcceptedSendTimeOut: a client that stops
// reading must not hold up the thread that serves every other client. The
// frame is then cut short and the connection closes like any short send.
//
// Main thread only (or the one thread that owns it).
class PollingConnection : public IConnection {
 public:
  static int s_TimeOut;
  static const char* const SendDateCollectionKey;
  static constexpr std::size_t kBufferSize = 8192;
  static constexpr int kAcceptedSendBufferSize = 256000;
  static constexpr std::chrono::milliseconds kAcceptedSendTimeOut{2000};
  // The marker search gives up past this many bytes without one.
  static constexpr std::size_t kMaxBytesWithoutMarker = 32000000;

  using ConnectionCallback = std::function<void(IConnection*)>;

  // Connects, blocking the caller; the callback (if any) gets this connection
  // on success and null on failure.
  PollingConnection(const asio::ip::tcp::endpoint& endPoint, const ConnectionCallback& inConnectionCallback);
  // Wraps an accepted, connected socket.
  explicit PollingConnection(asio::ip::tcp::socket inSocket);
  ~PollingConnection() override;
  PollingConnection(const PollingConnection&) = delete;
  PollingConnection& operator=(const PollingConnection&) = delete;

  IConnectionContext* Context() const override { return context_; }
  void SetContext(IConnectionContext* inContext) override { context_ = inContext; }
  bool IsConnected() const override;
  // Queues the message, or adds it to the batch of the one already queued.
  void Send(const boost::json::object& inData) override;
  void Poll() override;
  // Tells the context "呼叫PollingConnection.Close" as an error and closes the
  // socket; the context hears of the close at the next Poll.
  void Close() override;

  SocketState GetSocketState() const { return socketState_; }
  // Messages are waiting for the next Poll that finds the socket writable.
  bool HasQueued() const { return LastSentData.has_value(); }
  engine::SysMillis LastUpdateTime() const { return lastUpdateTime_; }

  // Told after the context when Poll closes the connection.
  std::function<void(IConnection*)> OnConnectionClosed;

 protected:
  // One blocking send of the gathered pieces; the bytes it sent. A test
  // stand-in may send less.
  virtual std::size_t SendGathered(const std::array<asio::const_buffer, 2>& inPieces, std::error_code& ec);

 private:
  void ReportError(const std::string& inError);
  short PollSocket(short inEvents);
  bool IsIdle() const;
  void SendQueued();
  void ReceiveOnce();
  void Deliver(std::span<const std::uint8_t> inBody);
  void SocketFailed(std::string_view inStep, const std::error_code& ec);

  IConnectionContext* context_ = nullptr;
  std::optional<asio::ip::tcp::socket> socket_;
  // What the socket itself would say: false once a read, a send or the
  // connect has failed or the peer has ended the stream.
  bool socketConnected_ = false;
  SocketState socketState_ = SocketState::Connected;
  std::optional<boost::json::object> LastSentData;
  boost::json::array LastSentDataArray;
  engine::SysMillis lastUpdateTime_;
  std::array<std::uint8_t, kBufferSize> byteBuffer{};
  FrameCodec rx_{kBufferSize, kMaxBytesWithoutMarker};
};
