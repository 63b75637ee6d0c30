#pragma once

#include "battle/characters/GNetCharacter.h"
#include "engine/core/Object.h"
#include "net/IConnection.h"
#include "online/model/RoomInfo.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/sync/NetworkControl.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The started room: from the room server's start until the room connection
// object goes. It takes the connection over from the lobby control, with the
// room and the same two player maps, keeps the map of the battle's networked
// objects (which belong to the battle scene and take themselves off the map
// when destroyed) and passes the room's messages to the battle policy.
//
// The policy is chosen when the battle scene has set up its level; until then
// every message is dropped.
//
// Held by the room connection object. Main thread only.
class RoomControl : public IConnectionContext {
 public:
  static constexpr std::string_view ToNetIDKey = "ToNet";
  static constexpr std::string_view BattleMessageKey = "BMsg";
  static constexpr std::string_view BattleMessageNetIDKey = "MsgID";
  static constexpr std::string_view NetIDKey = "NID";
  static constexpr std::string_view NetObjIDKey = "ID";
  static constexpr std::string_view SpawnIDKey = "SpawnID";
  static constexpr std::string_view NetObjIndexKey = "Index";
  static constexpr std::string_view NewConnectionNetIDKey = "NewID";
  static constexpr std::string_view DisConnectionNetIDKey = "DisNetID";
  static constexpr std::string_view SerializeKey = "Serial";
  static constexpr std::string_view ComponentIndexKey = "CI";
  static constexpr std::string_view RoomMasterKey = "Master";
  static constexpr std::string_view GameOverKey = "GOver";

  static RoomControl* Instance() { return s_Instance; }

  // Takes the lobby control's connection, room and player maps, and becomes
  // the connection's context and Instance.
  explicit RoomControl(GNET::LobbyControl& inLobbyControl);
  ~RoomControl() override;
  RoomControl(const RoomControl&) = delete;
  RoomControl& operator=(const RoomControl&) = delete;

  GNET::RoomInfo RoomInfo;
  std::shared_ptr<RoomBattlePolicy> BattlePolicy;
  // Objects this client spawned.
  int NetGenID = 0;
  // Set only by "Master" messages.
  bool IsRoomMaster = false;
  std::map<std::string, engine::Ref<GNET::NetworkControl>, std::less<>> NetworkControlMap;
  std::shared_ptr<GNET::NetPlayerInfoMapType> NetPlayerInfoMap;
  std::shared_ptr<GNET::AIAccountDataMapType> AIAccountDataMap;
  std::shared_ptr<IConnection> Connection;

  // The room connection object's net id; empty without one.
  static std::string NetID();

  void SetRoomMaster(bool isMaster);
  // This client's battle has ended.
  void OnGameOver();
  void SendBattleMessage(int inIndex);
  // Destroys the objects the server's end takes (IsDestroyByServer), only
  // those of that owner when one is given.
  void RemoveNetIDObjects(const std::optional<std::string>& inNetID);
  // The room connection object goes.
  void OnDestroy();

  void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override;
  void OnConnectionClosed(IConnection* inConnection) override;
  void OnConnectionError(IConnection* inConnection, const std::string& inError) override;

 private:
  void Send(boost::json::object inData);

  static inline RoomControl* s_Instance = nullptr;
};
