/*
 * Runs the room server on one thread that owns the hub and both listeners, and lets other threads
 * talk to it through a mutex and a few shared containers. Start launches Run and blocks on a
 * promise until the ports are bound or refused. Each turn Run hands queued messages to the hub,
 * then polls the sockets between BeginTurn and EndTurn. The hub reports back through Record and
 * SetRoom, which fill the log and the room list that callers read as copies.
 */
#include "RoomServer.h"

#include "RoomHub.h"

#include "net/ConnectionManager.h"
#include "net/IConnection.h"

#include <fmt/format.h>

#include <algorithm>

namespace roomserver {

namespace {

constexpr std::size_t kMaxEvents = 20000;
constexpr std::chrono::milliseconds kLoopPause{1};

}  // namespace

RoomServer::RoomServer(Settings inSettings) : settings_(std::move(inSettings)) {}

RoomServer::~RoomServer() { Stop(); }

int RoomServer::Start(int inPort, int inEntryPort) {
  // A second Start while the thread exists binds nothing and returns the port already in use.
  if (thread_.joinable()) return port_;
  stopping_ = false;
  auto started = std::make_shared<std::promise<std::pair<int, int>>>();
  std::future<std::pair<int, int>> ports = started->get_future();
  thread_ = std::thread([this, started, inPort, inEntryPort] { Run(started, inPort, inEntryPort); });
  const auto [port, entryPort] = ports.get();
  // Run has already returned after a failed bind, so the join is short and leaves thread_ free for
  // another Start.
  if (port <= 0) {
    thread_.join();
    return -1;
  }
  port_ = port;
  entryPort_ = entryPort;
  return port_;
}

void RoomServer::Run(std::shared_ptr<std::promise<std::pair<int, int>>> inStarted, int inPort, int inEntryPort) {
  // The hub and the sockets live and die on this thread.
  RoomHub hub(
      settings_, [this](std::string inLine) { Record(std::move(inLine)); },
      [this](const RoomSummary& inRoom) { SetRoom(inRoom); });
  // Declared after the hub, so both managers are destroyed before it; their handlers hold
  // references to the hub.
  ConnectionManager rooms;
  ConnectionManager entry;
  const auto loopback = asio::ip::address_v4::loopback();
  const bool withEntry = inEntryPort >= 0;
  if (!rooms.Listen(inPort, loopback) || (withEntry && !entry.Listen(inEntryPort, loopback))) {
    Record(fmt::format("cannot listen on 127.0.0.1:{}",
                       withEntry ? fmt::format("{} and {}", inPort, inEntryPort) : std::to_string(inPort)));
    inStarted->set_value({-1, -1});
    return;
  }
  const int port = rooms.LocalPort();
  const int entryPort = withEntry ? entry.LocalPort() : -1;
  rooms.OnNewConnectionEvent.Add([&hub](IConnection* inConnection) { hub.Accept(inConnection); });
  entry.OnNewConnectionEvent.Add([&hub, port](IConnection* inConnection) { hub.AcceptEntry(inConnection, port); });
  Record(fmt::format("room server listening on 127.0.0.1:{}", port));
  if (withEntry) Record(fmt::format("entry server listening on 127.0.0.1:{}", entryPort));
  inStarted->set_value({port, entryPort});
  while (!stopping_) {
    std::vector<std::pair<std::string, boost::json::object>> said;
    {
      std::lock_guard lock(mutex_);
      // The swap empties the queue and frees the mutex before hub.Say runs. Record and SetRoom
      // take the same non-recursive mutex, so a hub callback under this lock would deadlock.
      said.swap(said_);
    }
    for (const auto& [room, message] : said) hub.Say(room, message);
    hub.BeginTurn();
    rooms.Poll();
    if (withEntry) entry.Poll();
    hub.EndTurn();
    std::this_thread::sleep_for(kLoopPause);
  }
  hub.CloseAll();
  rooms.Close();
  entry.Close();
  // One more poll of each manager follows the closing, as the loop that normally polls them has
  // ended.
  rooms.Poll();
  entry.Poll();
}

void RoomServer::Stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  thread_.join();
  port_ = -1;
  entryPort_ = -1;
  // The thread is joined by now, so no SetRoom can add a room after the clearing. The event log
  // stays readable.
  std::lock_guard lock(mutex_);
  openRooms_.clear();
}

std::string RoomServer::address() const { return fmt::format("127.0.0.1:{}", port_); }

bool RoomServer::HasRoom(std::string_view inRoomID) const {
  std::lock_guard lock(mutex_);
  return openRooms_.contains(inRoomID);
}

std::vector<RoomSummary> RoomServer::Rooms() const {
  std::lock_guard lock(mutex_);
  std::vector<RoomSummary> rooms;
  for (const auto& [id, room] : openRooms_) rooms.push_back(room);
  return rooms;
}

void RoomServer::SetRoom(const RoomSummary& inRoom) {
  std::lock_guard lock(mutex_);
  if (inRoom.open)
    openRooms_.insert_or_assign(inRoom.id, inRoom);
  else
    openRooms_.erase(inRoom.id);
}

std::vector<std::string> RoomServer::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

bool RoomServer::WaitForEvent(std::string_view inPart, std::chrono::milliseconds inTimeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, inTimeout, [&] {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const std::string& line) { return line.find(inPart) != std::string::npos; });
  });
}

void RoomServer::SetObserver(Observer inObserver) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(inObserver);
}

void RoomServer::Say(std::string inRoomID, boost::json::object inMessage) {
  std::lock_guard lock(mutex_);
  said_.emplace_back(std::move(inRoomID), std::move(inMessage));
}

void RoomServer::Record(std::string inLine) {
  Observer observer;
  {
    std::lock_guard lock(mutex_);
    // At 20000 lines the oldest 10000 go at once, so the shift is paid once per 10000 lines.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(inLine);
    // The observer is copied and called after the lock is released, so it may call Events or Say
    // itself.
    observer = observer_;
  }
  changed_.notify_all();
  if (observer) observer(inLine);
}

}  // namespace roomserver
