#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "net/IConnection.h"
#include "online/model/NetPlayerInfo.h"
#include "online/model/RoomInfo.h"
#include "online/rooms/ILobbyControlContext.h"
#include "startup/model/AccountData.h"

#include <boost/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoomControl;

namespace GNET {

using NetPlayerInfoMapType = InsertionOrderedMap<NetPlayerInfo>;
using AIAccountDataMapType = InsertionOrderedMap<AccountData>;

// The client side of the room server's lobby protocol: the players gather,
// ready up, ask for AI players and answer the start question; the start
// hands the connection to the room synchroniser and loads the battle.
//
// Made by the room connection object when its connection opens, it becomes
// the connection's context and its screen's lobby control. It is held by
// shared_ptr (asynchronous steps check that it still lives); the room
// connection object owns it until the room starts or the object goes.
//
// Messages are single JSON objects; the keys of one message are tested in a
// fixed order, each on its own, so one message may do several steps. A value
// of the wrong kind is logged with its key and the rest of that message is
// skipped; the connection stays open. Received player records never keep a
// session, and the room's lists are bounded (kMaxPlayers records, kMaxAIAccounts
// AI accounts, NetPlayerInfo::kMaxRoleIDs heroes a team). Where a relay
// carries its sender's net id under "From", a record or a team only counts
// for that sender; without "From" nothing depends on it.
//
// Main thread only: messages arrive in the room connection object's poll.
class LobbyControl : public IConnectionContext, public std::enable_shared_from_this<LobbyControl> {
 public:
  static constexpr std::string_view GetNetIDKey = "NetID";
  static constexpr std::string_view CreateRoomKey = "CreateR";
  static constexpr std::string_view JoinRoomKey = "JoinR";
  static constexpr std::string_view RoomStartKey = "StartR";
  static constexpr std::string_view AskRoomStartKey = "AskStartR";
  static constexpr std::string_view ResponseRoomStartKey = "CanStartR";
  static constexpr std::string_view GameReadyKey = "GReady";
  static constexpr std::string_view GameStartKey = "GStart";
  static constexpr std::string_view PlayerRoomDataKey = "Data";
  static constexpr std::string_view IsPlayerReadyKey = "IsReady";
  static constexpr std::string_view PlayerIDKey = "ID";
  static constexpr std::string_view RemoveKey = "RRemove";
  static constexpr std::string_view SceneKey = "Scene";
  static constexpr std::string_view JoinRoomErrorKey = "JoinErr";
  static constexpr std::string_view IsMasterKey = "IsMaster";
  static constexpr std::string_view CloseKey = "Close";
  static constexpr std::string_view AIPlayerInfoKey = "AIInfo";
  static constexpr std::string_view RolesKey = "Roles";
  // The room server's stamp of a relay's sender.
  static constexpr std::string_view FromKey = "From";
  static constexpr std::string_view HeartBeatKey = "HB";

  static constexpr std::size_t kMaxPlayers = 8;
  static constexpr std::size_t kMaxAIAccounts = 4;

  // Makes the two maps, binds the context to this lobby control and becomes
  // the connection's context. Either may be null.
  LobbyControl(ILobbyControlContext* inContext, std::shared_ptr<IConnection> inConnection);
  ~LobbyControl() override;
  LobbyControl(const LobbyControl&) = delete;
  LobbyControl& operator=(const LobbyControl&) = delete;

  std::optional<GNET::RoomInfo> RoomInfo;
  bool IsRoomMaster = false;
  ILobbyControlContext* Context = nullptr;
  // Player id (the account id) to record, this client's own included. The
  // same map objects go to the room synchroniser at the start.
  std::shared_ptr<NetPlayerInfoMapType> NetPlayerInfoMap;
  std::shared_ptr<AIAccountDataMapType> AIAccountDataMap;
  // Run once when the connection closes.
  std::function<void()> DisconnectCallback;
  // None once it closed.
  std::shared_ptr<IConnection> Connection;

  bool IsInRoom() const { return RoomInfo && !RoomInfo->ID.empty(); }
  // The room connection object's net id (kept here while there is none).
  // Stops telling the context anything, on both sides: the context may
  // outlive this control, and must not reach back into it once it is gone.
  void DetachContext();
  std::string NetID() const;
  void SetNetID(const std::string& inNetID);
  // This client's own record, or null.
  NetPlayerInfo* GetPlayerInfo();

  // Requests. Create and join first build the own record (which waits for
  // the stage entry panel), then send.
  void CreateRoom(const std::string& inID, bool isAutoMatch);
  void Join(const std::string& inRoomID);
  void PlayerReady();
  void SetAutoMatch(bool isOn);
  void ChangeAutoMatchSetting(bool isOn);
  void StartQueryAI();
  void ChangeRoles(const std::vector<std::string>& inRoles);
  // The master's start: draws the level design of the room's scene.
  void StartRoom();
  void ResponseRoomStart(bool isStart);
  // Sends "Close" and "RRemove", polls the connection while it is up (four
  // times at most), then closes it.
  void LeaveRoom();
  // The room connection object goes.
  void OnDestroy();
  void OnContextDisable() {}

  // The own record for the room's scene (the King PVP scene before there is
  // a room), from the team the stage entry panel remembers.
  void CreateNetPlayerInfo(std::function<void(NetPlayerInfo)> inCallback);

  void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override;
  void OnConnectionClosed(IConnection* inConnection) override;
  void OnConnectionError(IConnection* inConnection, const std::string& inError) override;

  // Loads "StaticData/JsonKey" without blocking into the JSON mapper's
  // short-key maps.
  static void InitJsonKey();
  // Reads "JsonKey.txt" of the folder into the same maps; false with the
  // reason when the file cannot be read.
  static bool InitJsonKeyByPath(const std::filesystem::path& inServerDir, std::string* outError = nullptr);

 private:
  void Handle(const boost::json::object& inData);
  void OnNetEnterRoom(GNET::RoomInfo inRoom);
  void OnNetStartRoom(const std::string& inLevelDesign);
  void StoreRecord(NetPlayerInfo inRecord);
  void Send(boost::json::object inData);

  // The net id and the synchroniser of a lobby that runs without a room
  // connection object to hold them (one on a bare connection).
  std::string netIDWithoutManager_;
  std::shared_ptr<::RoomControl> startedRoom_;
};

}  // namespace GNET
