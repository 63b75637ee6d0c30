/*
 * Turns a NetBase socket into a JSON message connection that its owner drives by calling Poll.
 * Socket handlers decode frames into a queue held in a shared block, and Poll hands them to the
 * context, after settling the connect callback and before reporting a close. Two locks guard the
 * shared block: LockObject covers the queue, gate covers the owner pointer while an error is being
 * reported.
 */
#include "net/FrameCodec.h"
#include "net/Connection.h"

#include "engine/core/Log.h"
#include "net/NetClient.h"

#include <chrono>
#include <stdexcept>
#include <string_view>

int Connection::s_PollingCount = 5;
// In seconds, measured from construction.
float Connection::s_ConnectionTimeout = 15;

Connection::Connection(const asio::ip::tcp::endpoint& endPoint, ConnectionCallback inConnectionCallback)
    : shared_(std::make_shared<Shared>()),
      connectionCallback_(std::move(inConnectionCallback)),
      connectionTime_(engine::WallClock::UtcNow()) {
  auto client = NetClient::Create();
  netBase_ = client;
  // Subscribed before Connect, so an error raised while connecting already has a listener.
  Listen();
  client->Connect(endPoint);
}

// Wraps an existing socket and has no connect callback. A null socket gives an idle connection:
// Send and Poll return at once.
Connection::Connection(std::shared_ptr<NetBase> inNetBase)
    : shared_(std::make_shared<Shared>()), netBase_(std::move(inNetBase)), connectionTime_(engine::WallClock::UtcNow()) {
  if (netBase_) Listen();
}

Connection::~Connection() {
  {
    // Waits for an error report in progress, then clears the owner, so that an error raised by the
    // Close below no longer reaches the context.
    std::lock_guard lock(shared_->gate);
    shared_->owner = nullptr;
  }
  if (netBase_) {
    netBase_->Close("close");
    DropNetBase();
  }
}

void Connection::Listen() {
  shared_->owner = this;
  shared_->netBase = netBase_;
  // The handlers capture the shared block and not this, so one that is still running when the
  // connection goes away has valid memory to work on.
  dataToken_ = netBase_->DataArrived.Add([shared = shared_](const NetSockDataArrivalEventArgs& e) {
    const std::string text = FrameCodec::DecodeBody(e.Data);
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(text, ec);
    // The socket layer reports this as "Receiving"; reading goes on.
    if (ec) throw std::runtime_error("invalid JSON in frame: " + ec.message());
    // JSON that is not an object, such as a bare number, is queued as an empty entry; Poll takes
    // it out and delivers nothing.
    std::optional<boost::json::object> entry;
    if (value.is_object()) entry = std::move(value.get_object());
    std::lock_guard lock(shared->LockObject);
    shared->ReceiveQueue.push_back(std::move(entry));
  });
  errorToken_ = netBase_->ErrorReceived.Add([shared = shared_](const NetSockErrorReceivedEventArgs& e) {
    const std::string text = "error:" + e.Function + e.Message();
    engine::Log::Error(text);
    std::lock_guard gate(shared->gate);
    IConnectionContext* context = shared->context.load();
    if (shared->owner == nullptr || context == nullptr) return;
    context->OnConnectionError(shared->owner, text);
    // An error during connecting ends the attempt; in other states the socket is left as it is.
    if (auto netBase = shared->netBase.lock(); netBase && netBase->State() == SocketState::Connecting) {
      netBase->Close("close");
    }
  });
}

void Connection::DropNetBase() {
  netBase_->DataArrived.Remove(dataToken_);
  netBase_->ErrorReceived.Remove(errorToken_);
  netBase_.reset();
}

bool Connection::IsConnected() const { return netBase_ && netBase_->State() == SocketState::Connected; }

void Connection::Send(const boost::json::object& inData) {
  if (!IsConnected()) return;
  netBase_->Send(boost::json::serialize(inData));
}

void Connection::Close() {
  if (netBase_) netBase_->Close("close");
}

std::size_t Connection::PendingCount() const {
  std::lock_guard lock(shared_->LockObject);
  return shared_->ReceiveQueue.size();
}

void Connection::Poll() {
  if (!netBase_) return;
  // This copy keeps the socket alive if a callback below drops netBase_, and lets the end of Poll
  // tell whether it did.
  const std::shared_ptr<NetBase> netBase = netBase_;

  if (netBase->State() == SocketState::Connecting) {
    const auto waited = engine::WallClock::UtcNow() - connectionTime_;
    if (waited > std::chrono::duration<float>(s_ConnectionTimeout)) {
      netBase->Close("Connect Timeout");
      if (connectionCallback_) {
        // Moved out and cleared before the call, so the callback runs once even if it calls Poll
        // again.
        auto callback = std::move(connectionCallback_);
        connectionCallback_ = nullptr;
        callback(nullptr);
      }
      return;
    }
  }

  if (connectionCallback_ && netBase->State() == SocketState::Connected) {
    auto callback = std::move(connectionCallback_);
    connectionCallback_ = nullptr;
    callback(this);
  }

  std::size_t count = 0;
  {
    std::lock_guard lock(shared_->LockObject);
    count = shared_->ReceiveQueue.size();
  }
  // Limits the work of one Poll: with the count at 5, twelve queued messages take three calls, 5,
  // 5 and 2.
  if (count > static_cast<std::size_t>(s_PollingCount)) count = static_cast<std::size_t>(s_PollingCount);
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<boost::json::object> entry;
    {
      std::lock_guard lock(shared_->LockObject);
      // A context that polls from inside OnDataReceive may have emptied the queue since it was
      // counted.
      if (shared_->ReceiveQueue.empty()) break;
      entry = std::move(shared_->ReceiveQueue.front());
      shared_->ReceiveQueue.pop_front();
    }
    // The queue lock is released by now, so socket handlers can add messages while the context
    // works.
    IConnectionContext* context = Context();
    if (entry && context) context->OnDataReceive(this, *entry);
  }

  if (netBase->IsClose() && netBase_ == netBase) {
    if (IConnectionContext* context = Context()) context->OnConnectionClosed(this);
    // Once the socket is dropped, later polls return at the top, so the close is not reported
    // again.
    if (netBase_ == netBase) DropNetBase();
  }
}
