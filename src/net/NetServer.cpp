/*
 * Runs the server side of a connection on the strand: either listening for clients or being the
 * endpoint of one accepted client. Listen opens a listener and starts a chain of single accepts,
 * in which OnAccepted hands each client to ConnectionRequested and then starts the next. Accept
 * goes the other way, dropping what this object held and adopting a client socket. The socket, the
 * listener and the generation are shared by these paths and are changed on the strand.
 */
#include "net/NetServer.h"

#include <asio/bind_executor.hpp>
#include <asio/post.hpp>
#include <asio/execution/context.hpp>
#include <asio/query.hpp>

#include <system_error>

// Closing the listener makes a pending accept complete with operation_aborted, which OnAccepted
// ignores. Call it on the strand.
void NetServer::DropSockets() {
  std::error_code ignored;
  if (socket) socket->close(ignored);
  socket.reset();
  if (listener) listener->close(ignored);
  listener.reset();
}

void NetServer::Listen(int port) {
  RunOnStrand([this, port] {
    DropSockets();
    try {
      asio::ip::tcp::acceptor acceptor(io_);
      acceptor.open(asio::ip::tcp::v4());
      acceptor.set_option(asio::socket_base::keep_alive(true));
      acceptor.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::any(), static_cast<unsigned short>(port)));
      acceptor.listen(100);
      // Read back from the socket because port 0 lets the system choose: Listen(0) stores the port
      // really bound.
      localPort_.store(acceptor.local_endpoint().port());
      // Moved in after every step has succeeded, so a throw above leaves no half-opened listener
      // behind.
      listener.emplace(std::move(acceptor));
    } catch (...) {
      ReportError("Listen", std::current_exception());
      return;
    }
    ++generation;
    if (!ChangeState(State(), SocketState::Listening)) return;
    StartAccept();
  });
}

void NetServer::InstallListener(asio::ip::tcp::acceptor inListener) {
  // inListener is borrowed by reference, so the lambda must have finished before this method
  // returns.
  RunOnStrand([this, &inListener] {
    DropSockets();
    std::error_code ec;
    const auto local = inListener.local_endpoint(ec);
    localPort_.store(ec ? -1 : local.port());
    listener.emplace(std::move(inListener));
    ++generation;
    ChangeState(State(), SocketState::Listening);
  });
}

void NetServer::StartAccept() {
  // self keeps the server alive until the accept completes; gen is copied so that OnAccepted can
  // recognise a completion belonging to an earlier listener.
  listener->async_accept(io_, asio::bind_executor(strand_, [self = std::static_pointer_cast<NetServer>(
                                                                shared_from_this()),
                                                            gen = generation](const std::error_code& ec,
                                                                              asio::ip::tcp::socket client) {
                           self->OnAccepted(gen, ec, std::move(client));
                         }));
}

void NetServer::CloseListener() {
  if (!listener) return;
  std::error_code ec;
  listener->close(ec);
  listener.reset();
  if (ec) ReportError("Close Listen Socket", ec);
}

void NetServer::OnAccepted(std::uint64_t inGeneration, const std::error_code& ec, asio::ip::tcp::socket client) {
  if (ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor || !listener) return;
  if (inGeneration != generation) {
    Close("Async Listen Socket mismatched");
    return;
  }
  if (ec) {
    Close("Listen Socket Exception");
    ReportError("Listen Socket", ec);
    return;
  }
  // The state moved on while the accept was pending. The client is not announced, and its socket
  // closes when the parameter is destroyed.
  if (State() != SocketState::Listening) {
    CloseListener();
    return;
  }
  try {
    // The event arguments own the socket: if no handler keeps the pointer, the client is
    // disconnected when they go.
    ConnectionRequested.Raise(NetSockConnectionRequestEventArgs{std::make_shared<asio::ip::tcp::socket>(std::move(client))});
  } catch (...) {
    // One client's handler failing must not leave the server deaf.
    ReportError("Listen Socket", std::current_exception());
  }
  // Asked again because a handler may have closed the server or changed its state.
  if (State() == SocketState::Listening) {
    StartAccept();
  } else {
    CloseListener();
  }
}

void NetServer::Accept(std::shared_ptr<asio::ip::tcp::socket> client) {
  asio::post(strand_, [self = std::static_pointer_cast<NetServer>(shared_from_this()), client = std::move(client)] {
    if (!client || !client->is_open()) {
      self->ReportError("Accept", "no client socket");
      return;
    }
    self->DropSockets();
    try {
      // An asio socket is tied to its context, so it can be moved as it is only when that context
      // is io_.
      if (&asio::query(client->get_executor(), asio::execution::context) ==
          static_cast<asio::execution_context*>(&self->io_)) {
        self->socket.emplace(std::move(*client));
      } else {
        // Completions must run on the socket threads' context.
        const auto protocol = client->local_endpoint().protocol();
        self->socket.emplace(self->io_);
        self->socket->assign(protocol, client->release());
      }
    } catch (...) {
      self->socket.reset();
      self->ReportError("Accept", std::current_exception());
      return;
    }
    ++self->generation;
    self->StartConnected(self->State(), "Accept Exception", "Accept");
  });
}
