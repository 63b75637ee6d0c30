#pragma once

#include "net/FrameCodec.h"
#include "net/NetEvent.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class SocketState { Closed = 0, Closing = 1, Connected = 2, Connecting = 3, Listening = 4 };

std::string_view SocketStateName(SocketState inState);

struct NetSocketConnectedEventArgs {
  std::string SourceIP;
};
struct NetSocketDisconnectedEventArgs {
  std::string Reason;
};
struct NetSockStateChangedEventArgs {
  SocketState NewState;
  SocketState PrevState;
};
// `Data` is valid for the call only.
struct NetSockDataArrivalEventArgs {
  std::span<const std::uint8_t> Data;
};
struct NetSockErrorReceivedEventArgs {
  std::string Function;
  std::exception_ptr Exception;

  // The failure's text with every failure nested in it.
  std::string Message() const;
};

// A TCP endpoint that sends and receives frames (net/FrameCodec.h)
// asynchronously on the socket threads.
//
// Ownership: always held by shared_ptr (see NetClient::Create and
// NetServer::Create); pending completions keep it alive until they have run.
//
// Threads: Send, Close, Receive, SetKeepAlive, State and LocalPort may be
// called from any thread. Every socket operation and every completion runs on
// the endpoint's strand on a socket thread, so completions of one endpoint
// never overlap. Events are raised on the strand, except where a call itself
// fails or changes the state (a refused Send, Connect in the wrong state, the
// Connecting change of Connect, the Closing change of Close), which raise on
// the calling thread.
//
// Locks: `readLock` guards the frame reader, `sendLock` the send queue and
// the in-flight flag. The two are never held together, and no event is ever
// raised while either (or any other lock of this class) is held: bodies are
// copied out of the reader under `readLock` and handed to DataArrived after it
// is released, and Close only marks the state and posts the rest of its work.
// So a handler may call any member of this class, Close included, without
// deadlock.
class NetBase : public std::enable_shared_from_this<NetBase> {
 protected:
  struct Key {
    explicit Key() = default;
  };

 public:
  // The chunk size of every receive, and the socket's receive and send
  // buffer sizes.
  static constexpr std::size_t kBufferSize = 16192;

  virtual ~NetBase();
  NetBase(const NetBase&) = delete;
  NetBase& operator=(const NetBase&) = delete;

  SocketState State() const { return state_.load(); }
  bool IsClose() const;

  // Queues one body and starts sending when no send is in flight. A missing
  // or empty body is reported as "Send" and not queued.
  void Send(std::string inData);
  void Send(std::span<const std::uint8_t> inData);

  // Closes the socket, drops everything buffered or queued and raises
  // Disconnected once with the reason. Only the first Close of an open
  // endpoint does anything; the state reads Closing when this returns and
  // Closed once the strand has finished the close.
  void Close(const std::string& inReason);

  void Receive();
  void SetKeepAlive();

  // -1 while no socket is bound.
  int LocalPort() const { return localPort_.load(); }
  static std::vector<std::string> LocalIP();

  // Bytes received and not yet consumed by the frame reader.
  std::size_t BufferedBytes() const;

  NetEvent<const NetSocketConnectedEventArgs&> Connected;
  NetEvent<const NetSocketDisconnectedEventArgs&> Disconnected;
  NetEvent<const NetSockStateChangedEventArgs&> StateChanged;
  NetEvent<const NetSockDataArrivalEventArgs&> DataArrived;
  NetEvent<const NetSockErrorReceivedEventArgs&> ErrorReceived;

 protected:
  NetBase();

  using Strand = asio::strand<asio::io_context::executor_type>;

  // Failures of a step, as ErrorReceived.
  void ReportError(std::string_view inFunction, std::exception_ptr inError);
  void ReportError(std::string_view inFunction, std::string_view inMessage);
  void ReportError(std::string_view inFunction, const std::error_code& inError);

  // Runs fn on the strand and waits for it (at once when already there).
  void RunOnStrand(const std::function<void()>& fn);

  // Moves the state from `from` to `to`, raising StateChanged; false when
  // the state was no longer `from`.
  bool ChangeState(SocketState from, SocketState to);

  // Strand only below this line.
  // The current socket is connected: buffer sizes, keep-alive, the state
  // from `inFrom` to Connected, Connected, the receive loop. A failure closes
  // the endpoint with `inCloseReason` and is reported as `inStep`.
  void StartConnected(SocketState inFrom, const std::string& inCloseReason, std::string_view inStep);
  void ApplySocketOptions();
  void StartReceive();
  // True when a completion belongs to a socket that has been closed.
  bool IsDisposed(const std::error_code& ec) const;
  static bool IsPeerReset(const std::error_code& ec);

  asio::io_context& io_;
  Strand strand_;
  std::optional<asio::ip::tcp::socket> socket;
  std::optional<asio::ip::tcp::acceptor> listener;
  // Bumped for every socket this endpoint installs, so a completion can tell
  // whether its socket is still the current one.
  std::uint64_t generation = 0;
  std::atomic<int> localPort_{-1};

 private:
  void SendNext();
  void OnSent(std::uint64_t inGeneration, const std::error_code& ec);
  void OnReceived(std::uint64_t inGeneration, const std::error_code& ec, std::size_t n);
  void FinishClose(const std::string& inReason);
  template <typename Args>
  void RaiseGuarded(const NetEvent<const Args&>& inEvent, const Args& inArgs, std::string_view inName);

  std::atomic<SocketState> state_{SocketState::Closed};

  mutable std::mutex sendLock;
  std::deque<std::string> sendBuffer;
  bool isSending = false;
  // The body on the wire and its header (strand only).
  std::string inFlight_;
  FrameCodec::Header inFlightHeader_{};

  mutable std::mutex readLock;
  FrameCodec rx_;
  std::array<std::uint8_t, kBufferSize> byteBuffer{};
  // Bodies read in one receive, handed out after readLock is released
  // (strand only).
  std::vector<std::uint8_t> ready_;
  std::vector<std::size_t> readyEnds_;
};
