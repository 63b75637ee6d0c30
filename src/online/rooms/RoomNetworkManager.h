#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "net/IConnection.h"
#include "online/model/ServerInfo.h"
#include "online/rooms/sync/NetworkControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoomControl;
struct N_EquipPetData;

namespace GNET {
class ILobbyControlContext;
class LobbyControl;
}  // namespace GNET

// The one holder of the client's connection to a room server: a component
// on the object made from "GNet/RoomNetwork" for each attempt to create or
// join a room. The object survives scene loads, so the same connection
// carries the room from the lobby, where the players gather, through the
// battle. It polls the connection once per frame and sends a heartbeat every
// kHeartBeatSeconds of unscaled time from its first frame with a connection.
//
// It owns the connection and, in turn, the lobby control (while the players
// gather) or the room synchroniser (from the start). Going, it ends them in
// that order, forgets Instance, sends "Close", polls six times and closes.
//
// StartConnect switches the polled connection's idle check off for the whole
// process: a room relies on the room server closing the connection.
//
// Main thread only.
class RoomNetworkManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoomNetworkManager";
  static constexpr std::string_view PrefabName = "GNet/RoomNetwork";
  static constexpr std::string_view VersionKey = "VKY";
  static constexpr float kHeartBeatSeconds = 3;
  static constexpr int kClosePolls = 6;

  // The room-protocol version this client speaks (a build setting).
  static std::string RoomServerVersion();
  // The room-server list of the entry server.
  static inline std::optional<RoomServer::Entry::ServerSetting> ServerSetting;

  static RoomNetworkManager* Instance() { return s_Instance.get(); }
  // Destroys the current object (its destruction then runs) and forgets it.
  static void DestoryInstance();
  static ::RoomControl* GetRoomControl();
  // The current object's lobby control is in a room.
  static bool IsInLobbyRoom();
  static void OnGameOver();
  // The stage loader's call at the start of every scene load: the first
  // load after a room battle (a policy chosen, a battle scene up) ends the
  // room; gathering and the way into the battle leave it alone.
  static void OnOverBattleScene();
  // The room's level design, cleared as it is taken; empty without a room.
  static std::string TakeNowLevelDesign();

  RoomNetworkManager() = default;
  // A copy starts without a connection or a room.
  RoomNetworkManager(const RoomNetworkManager& other)
      : Behaviour(other), GameObjectPrefabs(other.GameObjectPrefabs), IP(other.IP), Port(other.Port) {}

  // Networked object templates; index 0 is the networked character.
  std::vector<engine::Ref<GNET::NetworkControl>> GameObjectPrefabs;
  // The default room-server address; connections always go to the server
  // given to StartConnect, and nothing reads these two.
  std::string IP = "127.0.0.1";
  int Port = 6620;
  // This client's net id in the room.
  std::string NetID;
  std::shared_ptr<::RoomControl> RoomControl;
  std::shared_ptr<GNET::LobbyControl> LobbyControl;
  // The screen context an attempt made for this connection, kept as long as
  // the object so the lobby control never points at a context that is gone.
  std::shared_ptr<GNET::ILobbyControlContext> LobbyControlContext;
  std::optional<RoomServer::Entry::ServerInfo> NowServerInfo;
  // The level design of the room's battle; the stage loader takes it once.
  std::string NowLevelDesign;
  // Seconds of unscaled time.
  float NextHBTime = 0;

  IConnection* Connection() const { return _Connection.get(); }
  const std::shared_ptr<IConnection>& SharedConnection() const { return _Connection; }
  void SetConnection(std::shared_ptr<IConnection> inConnection) { _Connection = std::move(inConnection); }

  // Opens a polled connection to the server (blocking until it connects or
  // fails). On success the connection gets a new lobby control for the
  // context and the callback true; on failure the context hears
  // OnDisconnect, the network-error box shows and the callback gets false,
  // and the object stays without a connection.
  void StartConnect(const RoomServer::Entry::ServerInfo& inServerInfo,
                    GNET::ILobbyControlContext* inLobbyControlContext, std::function<void(bool)> inCallback);
  void SendCloseConnection();
  // The lobby control's or the synchroniser's notice that the connection
  // closed: the connection is forgotten (no close message follows) and the
  // object destroys itself.
  void OnDisconnection();
  void OnPetChange(const N_EquipPetData& /*inRecord*/) {}

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<RoomNetworkManager> s_Instance;

  std::shared_ptr<IConnection> _Connection;
};
BOOST_DESCRIBE_STRUCT(RoomNetworkManager, (engine::Behaviour), (GameObjectPrefabs, IP, Port))
