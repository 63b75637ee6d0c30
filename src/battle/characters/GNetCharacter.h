#pragma once

#include "battle/model/StatusData.h"
#include "battle/model/UseSkillInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "online/model/NetCharacterInfo.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// Who a room character is on this device.
enum class ENetCharacterType : int32_t { LocalPlayer = 0, RemotePlayer = 1, ServerMonster = 2, RemoteMonster = 3 };
BOOST_DESCRIBE_ENUM(ENetCharacterType, LocalPlayer, RemotePlayer, ServerMonster, RemoteMonster)

using GNET::NetCharacterInfo;

// The battle rules of the room kind.
class RoomBattlePolicy {
 public:
  virtual ~RoomBattlePolicy() = default;
  virtual bool IsRemotePlayerCanBeHit() const { return true; }
  // Whether the room takes over this character's revive.
  virtual bool CheckReviveProcess(CharacterControl& /*inCharacter*/) { return false; }
  // The room synchroniser's calls: the room master changed, a room message
  // without "Master" arrived, the room connection closed.
  virtual void OnSetRoomMaster(bool /*IsMaster*/) {}
  virtual void OnCommand(const boost::json::object& /*inCommand*/) {}
  virtual void OnConnectionClosed() {}
};

// The move-synchronisation part of a room character.
class GNetMoveCharacter {
 public:
  virtual ~GNetMoveCharacter() = default;
  // Sends the move state to the room at once; true forces the position.
  virtual void SyncMoveToServer(bool /*inForcePosition*/) {}
};

// The skill-synchronisation part of a room character. The messages it sends
// come with the room connection; until then it keeps what it was asked to
// send.
class GNetSkillCharacter {
 public:
  virtual ~GNetSkillCharacter() = default;
  virtual void OnUseSkill(const UseSkillInfo& inUseSkill) { SentSkills.push_back(inUseSkill); }
  virtual void OnDaze(const std::string& inDazeName, bool /*isLoop*/) { SentDazes.push_back(inDazeName); }
  virtual void OnDazeStop() { ++SentDazeStops; }
  // The pet-skill command; the room's answer runs the pet's ProcessPetSkill.
  virtual void CmdPetSkill() { ++SentPetSkills; }
  virtual void CmdUseHPItem() {}
  virtual void OnDead() {}
  // The AI runner's once-a-second "HB" of an AI-driven room character.
  virtual void CmdAIHeartBeat() {}

  std::vector<UseSkillInfo> SentSkills;
  std::vector<std::string> SentDazes;
  int SentDazeStops = 0;
  int SentPetSkills = 0;
};

// The status-synchronisation part of a room character. Sending comes with
// the room connection; until then it keeps what it was asked to send.
class GNetStatusCharacter {
 public:
  virtual ~GNetStatusCharacter() = default;
  virtual void OnAddStatus(const StatusData& inStatus) { SentStatusIDs.push_back(inStatus.StatusStaticID); }

  std::vector<std::string> SentStatusIDs;
};

// The older network component of a room character; stored by the combatant.
class NetCharacter : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetCharacter";
};
BOOST_DESCRIBE_STRUCT(NetCharacter, (engine::Behaviour), ())

// The room-synchronisation component of a combatant in an online battle;
// absent everywhere else. The room code makes it and fills its parts.
class GNetCharacter : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GNetCharacter";

  ENetCharacterType NetCharacterType = ENetCharacterType::LocalPlayer;
  // The player's name from the room.
  std::string Name;
  // A fresh record on every new component; the room fills it.
  NetCharacterInfo Info;
  // The character's object id in the room.
  std::string NetObjectID;
  std::shared_ptr<RoomBattlePolicy> BattlePolicy;
  std::shared_ptr<GNetMoveCharacter> NetMoveCharacter;
  std::shared_ptr<GNetSkillCharacter> NetSkillCharacter;
  std::shared_ptr<GNetStatusCharacter> NetStatusCharacter;
  engine::Ref<::CharacterControl> CharacterControl;

  // The room's battle policy takes over the revive of this character.
  bool CheckReviveProcess();
};
BOOST_DESCRIBE_STRUCT(GNetCharacter, (engine::Behaviour), (NetCharacterType, Name, NetObjectID))
