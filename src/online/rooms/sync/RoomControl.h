#pragma once

#include "battle/characters/GNetCharacter.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"
#include "net/IConnection.h"
#include "online/model/RoomInfo.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/sync/NetworkControl.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// The started room: from the room server's start until the room connection
// object goes. It takes the connection over from the lobby control, with the
// room and the same two player maps, keeps the map of the battle's networked
// objects (which belong to the battle scene and take themselves off the map
// when destroyed), spawns this client's heroes, the master's monsters and
// the AI players as networked objects, builds the copies of the others'
// objects, routes component packages, and passes the room's messages to the
// battle policy, which it chooses when the battle scene has set up its
// level. Until then every message is dropped.
//
// Where the room server stamps a relay with its sender ("From"), a spawn
// counts only under its sender's own net id, and a destroy or a character
// record only from the object's owner; without "From" nothing depends on it.
// A room keeps at most kMaxNetObjects objects.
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
  static constexpr std::string_view LeaveTextKey = "UI_Room_Leave";
  // The room server's word that the battle goes on without the players it
  // names, whose own battles never loaded; shown with their names.
  static constexpr std::string_view NotLoadedKey = "NotLoaded";
  static constexpr std::string_view NotLoadedTextKey = "UI_Room_NotLoaded";
  static constexpr std::size_t kMaxNetObjects = 256;

  // The policies of the three room kinds, each made with the synchroniser
  // (which it binds itself to first). A kind whose maker is not installed
  // has no policy.
  struct PolicyHooks {
    std::function<std::shared_ptr<RoomBattlePolicy>(RoomControl&)> PVPBattlePolicy;
    std::function<std::shared_ptr<RoomBattlePolicy>(RoomControl&)> PVEBattlePolicy;
    std::function<std::shared_ptr<RoomBattlePolicy>(RoomControl&)> PVP1V1BattlePolicy;
  };
  static inline PolicyHooks Policies;

  static RoomControl* Instance() { return s_Instance; }

  // Takes the lobby control's connection, room and player maps, and becomes
  // the connection's context and Instance.
  explicit RoomControl(GNET::LobbyControl& inLobbyControl);
  ~RoomControl() override;
  RoomControl(const RoomControl&) = delete;
  RoomControl& operator=(const RoomControl&) = delete;

  GNET::RoomInfo RoomInfo;
  // None until the battle scene set up its level (or for a room of no
  // kind). While a policy is being made it points at it without owning it.
  std::shared_ptr<RoomBattlePolicy> BattlePolicy;
  // Objects this client spawned; never reset in a room battle.
  int NetGenID = 0;
  // Set only by "Master" messages.
  bool IsRoomMaster = false;
  // The net id the last "Master" message named; empty before one.
  std::string RoomMasterNetID;
  std::map<std::string, engine::Ref<GNET::NetworkControl>, std::less<>> NetworkControlMap;
  std::shared_ptr<GNET::NetPlayerInfoMapType> NetPlayerInfoMap;
  std::shared_ptr<GNET::AIAccountDataMapType> AIAccountDataMap;
  // The AI player characters this client spawned.
  std::vector<engine::Ref<GNetCharacter>> AIPlayers;
  std::shared_ptr<IConnection> Connection;
  // Every monster born in this client's battle scene.
  std::vector<engine::Ref<::CharacterControl>> MonsterList;

  // The room connection object's net id; empty without one.
  static std::string NetID();
  // The networked character of the object in the current synchroniser's
  // map; none for an empty id, and none with an error line for an id the
  // map lacks or an object without one.
  static GNetCharacter* GetCharacterByObjectID(std::string_view inObjectID);

  // The battle scene has set up its level: monsters are told of from now
  // on, and the policy of the room's kind is chosen (King first, then co-op,
  // then one against one).
  void OnLevelInit();
  // The room connection object goes.
  void OnDestroy();

  // "<net id>_<n>", n counting from 1.
  std::string GetNewID();
  // The main hero, the stand-by hero and the ally helpers become networked,
  // hero switches are sent, and the room hears {"NewID"}.
  void StartProcessNetMainPlayer();
  // Spawns the AI players' heroes; the action runs once, when every hero
  // the kept accounts list has been created or has failed (at once when
  // there are none).
  void PrcoessAIPlayers(std::function<void()> inAction);
  GNET::NetworkControl* InitPlayerCharacter(::CharacterControl* inCharacter);
  // A new own object from one of the room connection object's templates;
  // none for any other template.
  GNET::NetworkControl* Spawn(const GNET::NetworkControl* inPrefab);
  // Tells the room of an own object with every component's state.
  void SerializeToServer(GNET::NetworkControl& inObject);
  std::vector<GNetCharacter*> GetAllCharacters();
  // The master's PVP end: the AI players' state machines go.
  void StopAllAI();
  void SetRoomMaster(bool isMaster);
  // This client's battle has ended.
  void OnGameOver();
  void SendBattleMessage(int inIndex);
  // Destroys the objects the server's end takes (IsDestroyByServer), only
  // those of that owner when one is given.
  void RemoveNetIDObjects(const std::optional<std::string>& inNetID);
  // The battle root's monster-birth callback.
  void OnMonsterBorn(::CharacterControl* inMonster);

  void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) override;
  void OnConnectionClosed(IConnection* inConnection) override;
  void OnConnectionError(IConnection* inConnection, const std::string& inError) override;

 private:
  // The AI heroes being created: the action runs when none is left.
  struct AICreation {
    int waiting = 0;
    std::function<void()> action;
  };

  void Dispatch(const boost::json::object& inData);
  void ProcessSpawnRemoteObject(const boost::json::object& inData);
  void OnNetBattleMessage(const boost::json::object& inData);
  void CreateAIPlayer(std::shared_ptr<CharacterData> inData, const std::string& inName, const std::string& inAccountID,
                      const std::shared_ptr<AICreation>& inCreation);
  static void AICreated(const std::shared_ptr<AICreation>& inCreation);
  void Send(boost::json::object inData);

  static inline RoomControl* s_Instance = nullptr;
  // Callbacks that may come after this synchroniser is gone check it.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
BOOST_DESCRIBE_STRUCT(RoomControl::PolicyHooks, (), (PVPBattlePolicy, PVEBattlePolicy, PVP1V1BattlePolicy))
GAME_HOOKS(RoomControl, Policies);
