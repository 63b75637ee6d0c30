/*
 * Keeps a single attempt going to fetch the room-server list. Awake starts it, and Update polls
 * the connection and replaces it when the attempt grows too old. Polling leads to OnDataReceive,
 * which stores the list and asks for the close that removes the object. The connection holds a
 * plain pointer to this component, so DropConnection must run before either goes.
 */
#include "online/rooms/EntryManager.h"

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/JsonSerializer.h"
#include "online/model/ServerInfo.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"

#include <asio/ip/address.hpp>

#include <system_error>
#include <utility>

namespace GNET::MatchRoom {

void EntryManager::Awake() {
  LastUpdateTime = engine::Time::time();
  if (RoomNetworkManager::ServerSetting) {
    engine::Destroy(gameObject());
    return;
  }
  ConnectToEntry();
}

void EntryManager::ConnectToEntry() {
  const MiscSetting& settings = MiscSetting::Instance();
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(settings.EntryIP, ec);
  if (ec || settings.EntryPort < 0 || settings.EntryPort > 65535) {
    engine::Log::Errorf("[EntryManager] the entry server '{}:{}' is not a numeric address and port", settings.EntryIP,
                        settings.EntryPort);
    return;
  }
  Connection = std::make_shared<::Connection>(
      asio::ip::tcp::endpoint(address, static_cast<unsigned short>(settings.EntryPort)), [](IConnection*) {});
  Connection->SetContext(this);
}

void EntryManager::DropConnection() {
  if (!Connection) return;
  // Cleared before Close, so that closing an old attempt cannot reach OnConnectionClosed and
  // destroy the object during a retry.
  Connection->SetContext(nullptr);
  Connection->Close();
  // The connection's destructor waits out an error notice under way.
  Connection.reset();
}

void EntryManager::Update() {
  // An object already marked for destruction must not open another connection.
  if (IsDestroying()) return;
  if (engine::Time::time() - LastUpdateTime > kRetrySeconds) {
    DropConnection();
    ConnectToEntry();
    LastUpdateTime = engine::Time::time();
  }
  // The local copy keeps the connection alive through Poll, even if a callback drops the member.
  if (const std::shared_ptr<::Connection> connection = Connection) connection->Poll();
}

void EntryManager::OnDataReceive(IConnection* inConnection, const boost::json::object& inData) {
  JsonResult<RoomServer::Entry::ServerSetting> read =
      JsonSerializer::s_JsonSerializer.Deserialize<RoomServer::Entry::ServerSetting>(inData);
  if (read)
    RoomNetworkManager::ServerSetting = std::move(*read);
  else
    engine::Log::Errorf("[EntryManager] the room-server list does not read ({}); kept the one before",
                        read.error().ToString());
  engine::Log::Info("Entry:" + boost::json::serialize(inData));
  // Sent for an unreadable list as well, so the exchange ends either way.
  if (inConnection) inConnection->Send({{GNET::LobbyControl::CloseKey, 1}});
}

void EntryManager::OnConnectionClosed(IConnection* /*inConnection*/) { engine::Destroy(gameObject()); }

void EntryManager::OnDestroy() { DropConnection(); }

}  // namespace GNET::MatchRoom
