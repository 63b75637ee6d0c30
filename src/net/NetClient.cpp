#include "net/NetClient.h"

#include <asio/bind_executor.hpp>
#include <asio/post.hpp>
#include <fmt/format.h>

#include <system_error>

void NetClient::Connect(const asio::ip::tcp::endpoint& endPoint) {
  const SocketState state = State();
  if (state == SocketState::Connected) return;
  if (state == SocketState::Closed && ChangeState(SocketState::Closed, SocketState::Connecting)) {
    asio::post(strand_, [self = std::static_pointer_cast<NetClient>(shared_from_this()), endPoint] {
      self->StartConnect(endPoint);
    });
    return;
  }
  ReportError("Connect", fmt::format("Cannot connect socket is {}", SocketStateName(State())));
  Close("Connect Exception");
}

void NetClient::StartConnect(const asio::ip::tcp::endpoint& endPoint) {
  if (State() != SocketState::Connecting) return;
  std::error_code ec;
  if (!socket) {
    socket.emplace(io_);
    socket->open(endPoint.protocol(), ec);
    if (ec) socket.reset();
  }
  if (ec) {
    Close("Socket Connect Exception");
    ReportError("Socket Connect", ec);
    return;
  }
  ++generation;
  socket->async_connect(endPoint, asio::bind_executor(strand_, [self = std::static_pointer_cast<NetClient>(
                                                                     shared_from_this()),
                                                                 gen = generation](const std::error_code& error) {
                          self->OnConnected(gen, error);
                        }));
}

void NetClient::OnConnected(std::uint64_t inGeneration, const std::error_code& ec) {
  // Closed while connecting (by the owner or the connect time-out): nothing
  // more to say.
  if (IsClose() || ec == asio::error::operation_aborted) return;
  if (inGeneration != generation) {
    Close("Async Connect Socket mismatched");
    return;
  }
  if (ec) {
    Close("Socket Connect Exception");
    ReportError("Socket Connect", ec);
    return;
  }
  if (State() != SocketState::Connecting) {
    Close("Socket Connect Exception");
    ReportError("Socket Connect", fmt::format("Cannot connect socket is {}", SocketStateName(State())));
    return;
  }
  StartConnected(SocketState::Connecting, "Socket Connect Exception", "Socket Connect");
}
