#pragma once

#include "net/IConnection.h"
#include "net/NetBase.h"

#include "engine/runtime/WallClock.h"

#include <boost/json.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The message connection over the asynchronous socket layer (the entry
// server's). Frames are parsed on a socket thread and queued; Poll, on the
// main thread, hands at most s_PollingCount of them to the context.
//
// Threads: construct, Poll, Send, Close, SetContext and destroy on the main
// thread. OnConnectionError may be called on a socket thread; OnDataReceive
// and OnConnectionClosed only inside Poll.
//
// Locks: the receive queue has its own lock, taken for each access and never
// held while anything else is called. A socket-thread error notice runs under
// a gate that the destructor also takes, so a Connection is never destroyed
// in the middle of telling its context about an error. The gate is the only
// lock held while calling out; it is re-entrant, and nothing it calls waits
// for another thread, so a context may call back into the connection (Close,
// Send, IsConnected) from OnConnectionError without deadlock.
class Connection : public IConnection {
 public:
  static int s_PollingCount;
  static float s_ConnectionTimeout;

  using ConnectionCallback = std::function<void(IConnection*)>;

  // Begins connecting; `inConnectionCallback` is called once from Poll, with
  // this connection when connected or with null when the connect is still
  // under way after s_ConnectionTimeout seconds of the wall clock.
  Connection(const asio::ip::tcp::endpoint& endPoint, ConnectionCallback inConnectionCallback);
  // Wraps an endpoint that is already connected.
  explicit Connection(std::shared_ptr<NetBase> inNetBase);
  ~Connection() override;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  IConnectionContext* Context() const override { return shared_->context.load(); }
  void SetContext(IConnectionContext* inContext) override { shared_->context.store(inContext); }
  bool IsConnected() const override;
  // Sends the object's JSON text as one frame; dropped without notice unless
  // connected.
  void Send(const boost::json::object& inData) override;
  void Poll() override;
  // Closes the socket layer; the context hears of it at the next Poll.
  void Close() override;

  // Entries queued for Poll.
  std::size_t PendingCount() const;
  // Null once the close has been handed to the context.
  const std::shared_ptr<NetBase>& GetNetBase() const { return netBase_; }
  engine::SysMillis ConnectionTime() const { return connectionTime_; }

 private:
  struct Shared {
    std::mutex LockObject;
    // An empty entry stands for a frame that held JSON of another kind.
    std::deque<std::optional<boost::json::object>> ReceiveQueue;
    std::recursive_mutex gate;
    IConnection* owner = nullptr;  // guarded by gate
    std::atomic<IConnectionContext*> context{nullptr};
    std::weak_ptr<NetBase> netBase;
  };

  void Listen();
  void DropNetBase();

  std::shared_ptr<Shared> shared_;
  std::shared_ptr<NetBase> netBase_;
  int dataToken_ = 0;
  int errorToken_ = 0;
  ConnectionCallback connectionCallback_;
  engine::SysMillis connectionTime_;
};
