#pragma once

#include "battle/characters/GNetCharacter.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/runtime/Task.h"
#include "hero/model/CharacterData.h"
#include "online/rooms/legacy/NetSkillUseInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CharacterControl;
class NetMoveCharacter;

// A battle character's companion on the older shared-battle path, built on
// the engine's own networking: one per player (the manager's player
// template, made when the player joins) and one per monster (made by the
// host). It says who the character is, carries the character records of
// the player's two heroes, and replays skills, damage, hero changes, waves,
// entrances and dazes on the other peers.
//
// Commands (Cmd...) go from the copy that owns the object to the host's copy;
// remote calls (Rpc...) go from the host's copy to every copy. Character
// records travel as JSON text through the key shortener; records and damage
// from a peer pass the JSON mapper's checked read, and a text that does not
// read is logged and dropped.
//
// The path is dormant in ordinary play: only a scene carrying the network
// manager starts it. Main thread only.
class NetCharacter : public engine::NetworkBehaviour {
 public:
  static constexpr std::string_view kTypeName = "NetCharacter";

  // This client's local player's companion, once it has started.
  static inline engine::Ref<NetCharacter> MainCharacter;

  engine::Ref<::CharacterControl> CharacterControl;
  // The player's second hero (the stage's helper), swapped in by a hero
  // change.
  engine::Ref<::CharacterControl> SecondCharacterControl;
  // Synchronised: the companion stands for a monster, and its name (the
  // monster object's name, or a player's network id as decimal text).
  bool IsMonster = false;
  std::string Name;
  engine::Ref<::NetMoveCharacter> NetMoveCharacter;

  NetCharacter() = default;
  // A copy is linked to nothing and carries no records.
  NetCharacter(const NetCharacter& other) : NetworkBehaviour(other), IsMonster(other.IsMonster), Name(other.Name) {}

  const std::shared_ptr<::CharacterData>& CharacterData() const { return m_CharacterData; }
  const std::shared_ptr<::CharacterData>& SecondCharacterData() const { return m_SecondCharacterData; }
  // Each recomputes the record's battle attributes.
  void SetCharacterData(std::shared_ptr<::CharacterData> inData);
  void SetSecondCharacterData(std::shared_ptr<::CharacterData> inData);
  void SetIsMonster(bool isMonster) { SetSyncVar(&NetCharacter::IsMonster, isMonster); }
  void SetName(std::string inName) { SetSyncVar(&NetCharacter::Name, std::move(inName)); }

  ENetCharacterType NetCharacterType() const;
  bool IsRemote() const;

  // Puts the companion under the character, links the two and takes the
  // character's record.
  void InitCharacterControl(::CharacterControl* inCharacter);
  void RemoveAllCallback() {}
  void InitStateByControl() {}
  void InitDamageState() {}

  // The record as it travels: its JSON text through the key shortener, or
  // empty without a record.
  static std::string RecordText(const ::CharacterData* inData);
  // A record from its travelling text; none for an empty text or one that
  // does not read (logged).
  static std::shared_ptr<::CharacterData> ReadRecord(const std::string& inText);

  void CmdSetCharacterData(const std::string& inFirst, const std::string& inSecond);
  void CmdUseSkill(const NetSkillUseInfo& inInfo);
  void CmdDamage(engine::NetworkInstanceId inTarget, const std::string& inDamage);
  void CmdChangeRole(bool isFirst, int32_t inHP);
  void CmdEnableWave(bool isEnable, const std::string& inWaveName, engine::NetworkInstanceId inReference);
  void CmdEnterMotion();
  void CmdDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation);
  void CmdStopDaze();

  // From the host's copy only.
  void RpcSetCharacterData(const std::string& inFirst, const std::string& inSecond);
  void RpcUseSkill(const NetSkillUseInfo& inInfo);
  void RpcOnDamage(engine::NetworkInstanceId inSource, const std::string& inDamage);
  void RpcChangeRole(bool isFirst, int32_t inHP);
  void RpcEnableWave(bool isEnable, const std::string& inWaveName, engine::NetworkInstanceId inReference);
  void RpcEnterMotion();
  void RpcDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation);
  void RpcStopDaze();

  // The initial state: the two record texts, IsMonster and Name.
  bool OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task CoLocalSetUp();
  engine::Task CoRemotePlayerSetUp();
  engine::Task CoRemoteMonsterSetUp();
  void StartRemotePlayerSetUp();
  // Reads a non-empty text into the record; a text that does not read
  // leaves it as it was.
  void ReadInto(const std::string& inText, bool isSecond);

  void InvokeCmdSetCharacterData(const std::string& inFirst, const std::string& inSecond);
  void InvokeCmdUseSkill(const NetSkillUseInfo& inInfo);
  void InvokeCmdDamage(engine::NetworkInstanceId inTarget, const std::string& inDamage);
  void InvokeCmdChangeRole(bool isFirst, int32_t inHP);
  void InvokeCmdEnableWave(bool isEnable, const std::string& inWaveName, engine::NetworkInstanceId inReference);
  void InvokeCmdEnterMotion();
  void InvokeCmdDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation);
  void InvokeCmdStopDaze();
  void InvokeRpcSetCharacterData(const std::string& inFirst, const std::string& inSecond);
  void InvokeRpcUseSkill(const NetSkillUseInfo& inInfo);
  void InvokeRpcOnDamage(engine::NetworkInstanceId inSource, const std::string& inDamage);
  void InvokeRpcChangeRole(bool isFirst, int32_t inHP);
  void InvokeRpcEnableWave(bool isEnable, const std::string& inWaveName, engine::NetworkInstanceId inReference);
  void InvokeRpcEnterMotion();
  void InvokeRpcDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation);
  void InvokeRpcStopDaze();

  std::shared_ptr<::CharacterData> m_CharacterData;
  std::shared_ptr<::CharacterData> m_SecondCharacterData;
  // A remote player's heroes are being made.
  bool m_IsSettingUp = false;
};
BOOST_DESCRIBE_STRUCT(NetCharacter, (engine::NetworkBehaviour), ())
