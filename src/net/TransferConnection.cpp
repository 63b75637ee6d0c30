/*
 * Delivers queued messages to the linked peer's context and passes a close on to the peer, working
 * on a moved-out list so handlers may send.
 */
#include "net/TransferConnection.h"

#include <utility>

TransferConnection::~TransferConnection() {
  if (Connection && Connection->Connection == this) Connection->Connection = nullptr;
}

void TransferConnection::Poll() {
  std::vector<boost::json::object> messages = std::move(MessageList);
  MessageList.clear();
  for (const auto& message : messages) {
    if (!Connection) break;
    if (IConnectionContext* peerContext = Connection->Context()) peerContext->OnDataReceive(Connection, message);
  }
}

void TransferConnection::Close() {
  if (closed_) return;
  // Set before the calls below, because the peer's Close calls back into this one.
  closed_ = true;
  if (context_) context_->OnConnectionClosed(this);
  if (Connection) Connection->Close();
}
