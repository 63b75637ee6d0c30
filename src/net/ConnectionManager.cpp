/*
 * Owns the listening socket and the clients accepted from it, all driven from the main thread.
 * Listen prepares an acceptor and hands it to m_NetServer. Poll then works in three steps: it
 * accepts waiting clients, announces the new ones, and polls every connection. A connection that
 * closes calls back into RemoveConnection, which takes it off the lists it joined in
 * NewConnection.
 */
#include "net/ConnectionManager.h"

#include "engine/core/Log.h"
#include "engine/net/SocketThreads.h"

#include <poll.h>

#include <algorithm>
#include <system_error>

// The server's listening socket is installed without an accept loop: every
// accept happens in Poll on the main thread, so ConnectionRequested never
// fires here.
ConnectionManager::ConnectionManager() : m_NetServer(NetServer::Create()) {}

ConnectionManager::~ConnectionManager() { m_NetServer->Close(""); }

bool ConnectionManager::Listen(int inPort) { return Listen(inPort, asio::ip::address_v4::any()); }

bool ConnectionManager::Listen(int inPort, const asio::ip::address& inAddress) {
  try {
    // The acceptor stays local until every step has succeeded, so a throw from any of them leaves
    // m_NetServer without a new listener.
    asio::ip::tcp::acceptor acceptor(engine::SocketThreads::Context());
    acceptor.open(inAddress.is_v6() ? asio::ip::tcp::v6() : asio::ip::tcp::v4());
    acceptor.bind(asio::ip::tcp::endpoint(inAddress, static_cast<unsigned short>(inPort)));
    acceptor.listen(kBacklog);
    acceptor.set_option(asio::socket_base::keep_alive(true));
    m_NetServer->InstallListener(std::move(acceptor));
    return true;
  } catch (const std::exception& ex) {
    engine::Log::Errorf("[ConnectionManager] listen on {}:{} failed: {}", inAddress.to_string(), inPort, ex.what());
    return false;
  }
}

void ConnectionManager::Close() { m_NetServer->Close(""); }

void ConnectionManager::NewConnection(asio::ip::tcp::socket inSocket) {
  auto connection = std::make_shared<PollingConnection>(std::move(inSocket));
  // The closing connection starts its own removal; RemoveConnection uses the pointer it passes
  // only to compare addresses.
  connection->OnConnectionClosed = [this](IConnection* closed) { RemoveConnection(closed); };
  ConnectionMap.push_back(connection);
  NewConnectionList.push_back(connection);
}

void ConnectionManager::RemoveConnection(IConnection* inConnection) {
  const auto it = std::find_if(ConnectionMap.begin(), ConnectionMap.end(),
                               [inConnection](const auto& c) { return c.get() == inConnection; });
  // A second notice for the same connection ends here, without a second log line.
  if (it == ConnectionMap.end()) return;
  ConnectionMap.erase(it);
  // A connection may close before anyone listens for new ones; left in this list, it would be
  // announced after its close.
  std::erase_if(NewConnectionList, [inConnection](const auto& c) { return c.get() == inConnection; });
  engine::Log::Infof("連線中斷 remove connection NowConnection count:{}", ConnectionMap.size());
}

void ConnectionManager::Poll() {
  asio::ip::tcp::acceptor* listener = m_NetServer->IsClose() ? nullptr : m_NetServer->Listener();
  for (int accepted = 0; listener && accepted < kMaxAcceptPerPoll; ++accepted) {
    pollfd entry{listener->native_handle(), POLLIN, 0};
    // The zero timeout only asks whether a client is waiting, so accept is not entered with an
    // empty queue, where it could block the main thread.
    if (::poll(&entry, 1, 0) <= 0 || (entry.revents & POLLIN) == 0) break;
    std::error_code ec;
    asio::ip::tcp::socket client = listener->accept(ec);
    if (ec) {
      engine::Log::Warningf("[ConnectionManager] accept failed: {}", ec.message());
      break;
    }
    NewConnection(std::move(client));
    engine::Log::Info("Accept socket");
  }

  // Without a listener the list is kept, so connections accepted earlier are announced once
  // someone subscribes.
  if (!OnNewConnectionEvent.Empty() && !NewConnectionList.empty()) {
    // The local list holds a reference to each connection while handlers run, and handlers cannot
    // disturb the loop by changing NewConnectionList.
    const auto announce = std::move(NewConnectionList);
    NewConnectionList.clear();
    for (const auto& connection : announce) OnNewConnectionEvent.Raise(connection.get());
  }

  // A copy: connections leave ConnectionMap while they are polled, and the
  // copy keeps each alive until its Poll has returned.
  PollConnectionList.assign(ConnectionMap.begin(), ConnectionMap.end());
  for (const auto& connection : PollConnectionList) connection->Poll();
  // Lets go of connections that closed during the loop; the vector keeps its capacity for the next
  // Poll.
  PollConnectionList.clear();
}
