#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "online/model/NetCharacterInfo.h"
#include "online/rooms/sync/GNetMoveCharacter.h"
#include "online/rooms/sync/GNetSkillCharacter.h"
#include "online/rooms/sync/GNetStatusCharacter.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CharacterControl;
class CharacterData;
class DamageInfo;
class GNetCharacter;

// Who a room character is on this device, on the room path and on the older
// engine-networking path (NetCharacter) alike.
enum class ENetCharacterType : int32_t { LocalPlayer = 0, RemotePlayer = 1, ServerMonster = 2, RemoteMonster = 3 };
BOOST_DESCRIBE_ENUM(ENetCharacterType, LocalPlayer, RemotePlayer, ServerMonster, RemoteMonster)

using GNET::NetCharacterInfo;

// The rules of one kind of room battle: the camp and the shield of the
// other players' characters, who runs the monsters, revivals, deaths,
// damage, hero switches, the room's own messages, the score board and the
// end. The room synchroniser (RoomControl) makes one when the battle scene
// has set up its level and owns it from then on; the networked characters
// reach it as GNetCharacter::BattlePolicy().
//
// A policy binds itself to the synchroniser first thing in its construction
// (RoomBattlePolicyHelper does it), so the synchroniser and the characters
// find it while the rest of its construction starts the game.
//
// The operations in slot order; every one is the kind's own. Main thread
// only.
class RoomBattlePolicy {
 public:
  // The status every room gives a player's hero when it joins the battle.
  static constexpr std::string_view StartBuff = "33";

  RoomBattlePolicy() = default;
  RoomBattlePolicy(const RoomBattlePolicy&) = delete;
  RoomBattlePolicy& operator=(const RoomBattlePolicy&) = delete;
  virtual ~RoomBattlePolicy() = default;

  // The room's end result has arrived: a closed connection shows nothing
  // from then on.
  bool _IsGameOver = false;

  // The camp of the other players' characters and of the AI players.
  virtual CampEnum RemotePlayerCamp() const = 0;
  // Missiles of this client may hit another player's character.
  virtual bool IsRemotePlayerCanBeHit() const = 0;
  // A "Master" message named the room master; IsMaster: it is this client.
  virtual void OnSetRoomMaster(bool IsMaster) = 0;
  // A character died: true when the room runs its revival (no revive offer
  // of the stage's own).
  virtual bool CheckReviveProcess(GNetCharacter& inCharacter) = 0;
  virtual void OnRevive(GNetCharacter& inCharacter, const boost::json::object& inCommand) = 0;
  virtual void OnDamaged(GNetCharacter& inCharacter, DamageInfo& inDamage) = 0;
  // A command the character's component has handled.
  virtual void OnCommand(GNetCharacter& inCharacter, const boost::json::object& inCommand) = 0;
  // Every room message without "Master", after the synchroniser's own steps.
  virtual void OnCommand(const boost::json::object& inCommand) = 0;
  // A networked character has been bound to its battle character.
  virtual void OnNewNetCharacter(GNetCharacter& inCharacter) = 0;
  virtual void OnDestroyNetCharacter(GNetCharacter& inCharacter) = 0;
  // The room's level flow: the waves completed (true) or failed.
  virtual void OnLevelOver(bool IsCompleted) = 0;
  virtual void OnConnectionClosed() = 0;
  // A character died of a relayed hit.
  virtual void OnCharacterDead(GNetCharacter& inCharacter) = 0;
  // A player switched to another hero of the line-up.
  virtual void OnChangeVisible(GNetCharacter& inCharacter) = 0;
};

// The networked character of a room battle: the first component of the
// character template ("GNet/RoomNetwork" template 0), whose object is made a
// child of the battle character it binds. It carries the character's room
// record, derives who the character is on this device, builds the copy of a
// character another client owns, hands a monster's AI over when the room
// master changes, and passes its commands and life events to the room's
// policy. Absent outside room battles.
//
// The owning client (IsServer) runs the character and sends; copies replay.
// Building a copy, and the AI player's set-up, are tasks of this component
// and end with it.
//
// Main thread only.
class GNetCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetCharacter";
  static constexpr std::string_view CharacterInfoKey = "R1";
  static constexpr std::string_view ReviveKey = "Revive";
  // Declared; nothing sends them.
  static constexpr std::string_view IsMonsterKey = "IsM";
  static constexpr std::string_view NameKey = "Name";
  static constexpr std::string_view HeadPicKey = "HeadPic";
  static constexpr std::string_view HeadFrameKey = "HeadFrame";
  static constexpr std::string_view ScoreIDKey = "ScoreID";
  static constexpr std::string_view AIKey = "AI";
  static constexpr std::string_view ChangeVisibleKey = "ChangeV";
  // How long the AI player's set-up task runs on after its announcement.
  static constexpr float kAIReadySeconds = 0.2f;

  GNetCharacter() = default;
  // A copy has the template's links (remapped to the copy), no character
  // and a fresh record.
  GNetCharacter(const GNetCharacter& other);

  engine::Ref<::CharacterControl> CharacterControl;
  // Replaced whole by each record received.
  NetCharacterInfo Info;
  engine::Ref<GNetMoveCharacter> NetMoveCharacter;
  engine::Ref<GNetSkillCharacter> NetSkillCharacter;
  // Looked up on first use when the template does not link it.
  engine::Ref<GNetStatusCharacter> NetStatusCharacter;

  // From the object's IsServer and the record's IsMonster.
  ENetCharacterType NetCharacterType();
  bool IsRemote();
  bool isLocalPlayer() { return NetCharacterType() == ENetCharacterType::LocalPlayer; }
  const std::string& Name() const { return Info.Name; }
  const std::shared_ptr<::CharacterData>& CharacterData() const { return Info.Data; }
  // Kept when the record has data already; the equipped pet's table id goes
  // to PetID.
  void SetCharacterData(std::shared_ptr<::CharacterData> inData);
  // The running room's policy, or none.
  static RoomBattlePolicy* BattlePolicy();
  GNetStatusCharacter* StatusCharacter();

  // Set-up of an owned object, each bound and announced at once.
  void InitMainLocalPlayer(::CharacterControl* inCharacter);
  // Started on this component; ends kAIReadySeconds after the announcement.
  engine::Task InitAILocalPlayer(engine::Ref<::CharacterControl> inCharacter);
  void InitServerMonster(::CharacterControl* inCharacter);
  // A monster's AI comes to this client (true) or goes (false).
  void SetToBeServerMonster(bool inIsServer);

  void InitCharacterControl(::CharacterControl* inCharacter);
  // The spawn record, the skill part's first state, a forced move.
  void OnLocalReady();

  // {"R1": the record without its plain "Data" entry}.
  boost::json::object OnSerialize() override;
  // Takes a received record; the first one with battle data builds the
  // copy.
  void OnDeserialize(const boost::json::object& inState) override;
  void OnCommand(const boost::json::object& inCommand) override;
  void OnRevive(const boost::json::object& inCommand);
  // The room runs this character's revival.
  bool CheckReviveProcess();
  void Revive();
  static void StopAI(::CharacterControl* inCharacter);
  void RestartAI();
  void OnRemoteReady();
  // The localized text of the key with the player's name ({0}) and the
  // count ({1}), floating; nothing for a net id the room does not list.
  static void ShowDeadMessage(std::string_view inKey, const std::string& inNetID, int inCount);

 protected:
  void OnDestroy() override;

 private:
  engine::Task CoCreateRemotePlayer();
  engine::Task CoBindRemoteMonster();
  // Reads the record of a received state; none (logged) when it is bad.
  std::optional<NetCharacterInfo> ReadRecord(const boost::json::value& inRecord);

  // A copy is being built; later records only update it.
  bool building_ = false;
};
BOOST_DESCRIBE_STRUCT(GNetCharacter, (GNET::NetComponent), (NetMoveCharacter, NetSkillCharacter, NetStatusCharacter))
