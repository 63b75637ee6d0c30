#pragma once

#include "net/IConnection.h"
#include "net/NetEvent.h"
#include "net/NetServer.h"
#include "net/PollingConnection.h"

#include <memory>
#include <vector>

// The listening side for a process that accepts clients: each accepted socket
// becomes a PollingConnection, announced through OnNewConnectionEvent and
// polled by Poll until it closes.
//
// Main thread only. Connections are owned here and freed when they close;
// an announced IConnection* is valid until its OnConnectionClosed.
class ConnectionManager {
 public:
  static constexpr int kMaxAcceptPerPoll = 15;
  static constexpr int kBacklog = 200;

  ConnectionManager();
  ~ConnectionManager();
  ConnectionManager(const ConnectionManager&) = delete;
  ConnectionManager& operator=(const ConnectionManager&) = delete;

  // Listens on every local IPv4 address; false (and logged) on failure.
  bool Listen(int inPort);
  // Listens on one local address only (a development server keeps to
  // 127.0.0.1).
  bool Listen(int inPort, const asio::ip::address& inAddress);
  // Accepts up to kMaxAcceptPerPoll waiting clients, announces the new ones
  // when someone listens, then polls every connection.
  void Poll();
  // Closes the listening endpoint; open connections stay.
  void Close();

  int ConnectionCount() const { return static_cast<int>(ConnectionMap.size()); }
  int LocalPort() const { return m_NetServer->LocalPort(); }

  NetEvent<IConnection*> OnNewConnectionEvent;

 private:
  void NewConnection(asio::ip::tcp::socket inSocket);
  void RemoveConnection(IConnection* inConnection);

  std::shared_ptr<NetServer> m_NetServer;
  // Live connections, in accept order.
  std::vector<std::shared_ptr<PollingConnection>> ConnectionMap;
  std::vector<std::shared_ptr<PollingConnection>> NewConnectionList;
  std::vector<std::shared_ptr<PollingConnection>> PollConnectionList;
};
