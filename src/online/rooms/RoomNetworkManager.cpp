/*
 * Opens the connection to a room server, polls it and keeps it alive each frame, and closes it
 * when the object goes. StartConnect fills in the connection and the lobby control, and Update
 * drives the connection from then on. Every ending goes through OnDestroy, which says goodbye to
 * the server only if the connection is still held; OnDisconnection drops it first for that reason.
 * The static functions that act on a room look it up through Instance() and do nothing, or return
 * an empty result, without one.
 */
#include "online/rooms/RoomNetworkManager.h"

#include "app/MiscSetting.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "net/PollingConnection.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/sync/RoomControl.h"

#include <exception>
#include <utility>

std::string RoomNetworkManager::RoomServerVersion() { return MiscSetting::Instance().RoomServerVersion; }

void RoomNetworkManager::DestoryInstance() {
  RoomNetworkManager* current = Instance();
  if (!current) return;
  engine::Log::Info("Destroy RoomNetwork!!!");
  engine::Destroy(current->gameObject());
  // The object's own OnDestroy runs later, so the reference is cleared here at once and a new
  // attempt in the same frame can take its place.
  s_Instance = nullptr;
}

RoomControl* RoomNetworkManager::GetRoomControl() {
  RoomNetworkManager* current = Instance();
  return current ? current->RoomControl.get() : nullptr;
}

bool RoomNetworkManager::IsInLobbyRoom() {
  const RoomNetworkManager* current = Instance();
  return current && current->LobbyControl && current->LobbyControl->IsInRoom();
}

void RoomNetworkManager::OnGameOver() {
  if (::RoomControl* room = GetRoomControl()) room->OnGameOver();
}

void RoomNetworkManager::OnOverBattleScene() {
  RoomNetworkManager* current = Instance();
  if (!current || !current->RoomControl || !current->RoomControl->BattlePolicy || !BattleStageControl::Instance())
    return;
  engine::Log::Info("OnOverBattleScene!!!  Destroy RoomNetwork");
  // Here s_Instance is left for OnDestroy to clear.
  engine::Destroy(current->gameObject());
}

std::string RoomNetworkManager::TakeNowLevelDesign() {
  RoomNetworkManager* current = Instance();
  return current ? std::exchange(current->NowLevelDesign, std::string()) : std::string();
}

void RoomNetworkManager::Awake() {
  s_Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void RoomNetworkManager::StartConnect(const RoomServer::Entry::ServerInfo& inServerInfo,
                                      GNET::ILobbyControlContext* inLobbyControlContext,
                                      std::function<void(bool)> inCallback) {
  NowServerInfo = inServerInfo;
  // A room lives on the room server's closing, not on the idle check; this
  // holds for every polled connection of the process from here on.
  PollingConnection::s_TimeOut = -1;
  // Awake has normally set this already; it matters when the reference was forgotten since.
  if (!Instance()) s_Instance = this;

  std::shared_ptr<IConnection> opened;
  if (const std::optional<asio::ip::tcp::endpoint> endpoint = inServerInfo.CreateIPPoint()) {
    bool connected = false;
    // The flag is a local captured by reference and read right after construction, so the callback
    // has to run inside the constructor and not after this block. A null connection means failure.
    auto connection = std::make_shared<PollingConnection>(
        *endpoint, [&connected](IConnection* inConnection) { connected = inConnection != nullptr; });
    if (connected) opened = std::move(connection);
  }
  if (opened) {
    _Connection = opened;
    // Both members are set before the callback runs, so the callback can already use them.
    LobbyControl = std::make_shared<GNET::LobbyControl>(inLobbyControlContext, opened);
    if (inCallback) inCallback(true);
    return;
  }
  // Reached when the address gives no endpoint as well as when the connection does not open.
  if (inLobbyControlContext) inLobbyControlContext->OnDisconnect();
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_NetError"), {}, true,
                                 false);
  if (inCallback) inCallback(false);
}

void RoomNetworkManager::SendCloseConnection() {
  engine::Log::Info("SendCloseConnection()");
  // Moving the pointer out first makes a second call do nothing, and Connection() is already null
  // while the closing polls run.
  std::shared_ptr<IConnection> connection = std::move(_Connection);
  _Connection.reset();
  if (!connection) return;
  connection->Send({{GNET::LobbyControl::CloseKey, 1}});
  // Data given to Send leaves at a poll, so closing at once could lose the message. The count
  // bounds the loop when the server stays silent.
  for (int polls = 0; polls < kClosePolls && connection->IsConnected(); ++polls) connection->Poll();
  connection->Close();
}

void RoomNetworkManager::OnDisconnection() {
  engine::Log::Info("OnDisconnection");
  // The poll that told of the close still holds the connection.
  _Connection.reset();
  engine::Destroy(gameObject());
}

void RoomNetworkManager::Update() {
  if (_Connection) {
    // Poll can deliver the close notice, which leads to OnDisconnection and resets _Connection.
    // The copy keeps the connection alive until Poll returns.
    std::shared_ptr<IConnection> connection = _Connection;
    connection->Poll();
  }
  // Tested again because the poll may have dropped the connection. The next beat counts from the
  // one just sent: after a beat at 10.05 the next is due at 13.05 and goes in the first frame at
  // or past that time.
  if (_Connection && engine::Time::unscaledTime() >= NextHBTime) {
    _Connection->Send({{GNET::LobbyControl::HeartBeatKey, 1}});
    NextHBTime = engine::Time::unscaledTime() + kHeartBeatSeconds;
  }
}

void RoomNetworkManager::OnApplicationPause(bool paused) {
  engine::Log::Infof("[RoomNetworkManager] application {}", paused ? "paused" : "resumed");
}

void RoomNetworkManager::OnDestroy() {
  engine::Log::Info("[RoomNetworkManager] OnDestroy");
  // Neither may stay the connection's context once it is gone.
  if (_Connection) _Connection->SetContext(nullptr);
  if (LobbyControl) {
    // An exception from either control is swallowed so that the rest of the teardown, down to the
    // close message, still happens.
    try {
      LobbyControl->OnDestroy();
    } catch (const std::exception&) {
    }
    LobbyControl.reset();
  }
  if (RoomControl) {
    try {
      RoomControl->OnDestroy();
    } catch (const std::exception&) {
    }
    RoomControl.reset();
  }
  // A new attempt may already have its own object.
  if (s_Instance.get() == this) s_Instance = nullptr;
  // Comes last because it polls again; with the context cleared above, data arriving now does not
  // reach the controls just released.
  SendCloseConnection();
}
