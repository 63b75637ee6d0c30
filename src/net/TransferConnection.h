#pragma once

#include "net/IConnection.h"

#include <boost/json.hpp>

#include <vector>

// An in-memory IConnection; two of them linked through SetConnection form a
// pair in one process. Poll hands what was sent on this side to the peer's
// context as received on the peer.
//
// Single-threaded. A member of a pair unlinks itself from its peer when
// destroyed; a one-way link needs its peer to outlive it.
class TransferConnection : public IConnection {
 public:
  TransferConnection() = default;
  ~TransferConnection() override;
  TransferConnection(const TransferConnection&) = delete;
  TransferConnection& operator=(const TransferConnection&) = delete;

  // Links this side to `inPeer` (one way; link both sides for a pair).
  void SetConnection(TransferConnection* inPeer) { Connection = inPeer; }
  TransferConnection* GetConnection() const { return Connection; }

  IConnectionContext* Context() const override { return context_; }
  void SetContext(IConnectionContext* inContext) override { context_ = inContext; }
  bool IsConnected() const override { return true; }
  void Send(const boost::json::object& inData) override { MessageList.push_back(inData); }
  // Delivers every message sent so far to the peer; without a peer they are
  // dropped. Messages sent during delivery wait for the next Poll.
  void Poll() override;
  // Tells this side's context, then closes the peer. Each side is told once,
  // however the pair passes the close around.
  void Close() override;

  std::size_t PendingCount() const { return MessageList.size(); }

 private:
  std::vector<boost::json::object> MessageList;
  TransferConnection* Connection = nullptr;
  IConnectionContext* context_ = nullptr;
  bool closed_ = false;
};
