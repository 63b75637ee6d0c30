#pragma once

#include "net/NetBase.h"

#include <memory>

struct NetSockConnectionRequestEventArgs {
  std::shared_ptr<asio::ip::tcp::socket> Client;
};

// The listening endpoint, and the endpoint of one accepted client.
//
// Listen accepts asynchronously and raises ConnectionRequested on the strand
// for each client; a handler typically hands the socket to a fresh
// NetServer's Accept. ConnectionManager instead installs a listening socket
// that it accepts from itself on the main thread.
class NetServer : public NetBase {
 public:
  static std::shared_ptr<NetServer> Create() { return std::make_shared<NetServer>(Key{}); }
  explicit NetServer(Key) {}

  // Listens on every local IPv4 address. Synchronous: when it returns the
  // state is Listening and LocalPort holds the port, or "Listen" has been
  // reported.
  void Listen(int port);
  // Takes an accepted client socket over and starts receiving on it.
  void Accept(std::shared_ptr<asio::ip::tcp::socket> client);

  // Installs a bound, listening socket without accepting from it.
  void InstallListener(asio::ip::tcp::acceptor inListener);
  // The installed listening socket, or null. For the owner that accepts
  // itself, on its own thread; not valid once Close has been called.
  asio::ip::tcp::acceptor* Listener() { return listener ? &*listener : nullptr; }

  NetEvent<const NetSockConnectionRequestEventArgs&> ConnectionRequested;

 private:
  void DropSockets();
  void StartAccept();
  void OnAccepted(std::uint64_t inGeneration, const std::error_code& ec, asio::ip::tcp::socket client);
  void CloseListener();
};
