#pragma once

#include "net/NetBase.h"

#include <memory>

// The endpoint that connects to a server.
class NetClient : public NetBase {
 public:
  static std::shared_ptr<NetClient> Create() { return std::make_shared<NetClient>(Key{}); }
  explicit NetClient(Key) {}

  // Begins an asynchronous connect from Closed; does nothing when Connected;
  // in any other state reports "Connect" and closes with "Connect Exception".
  void Connect(const asio::ip::tcp::endpoint& endPoint);

 private:
  void StartConnect(const asio::ip::tcp::endpoint& endPoint);
  void OnConnected(std::uint64_t inGeneration, const std::error_code& ec);
};
