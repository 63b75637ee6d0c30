#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "online/model/GNetSkillUseInfo.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CharacterControl;
class DamageInfo;
class GNetCharacter;

// The skill part of a networked character: everything it does besides
// moving and gaining statuses. Skill uses, stun animations, the pet skill,
// the healing item, hero switches, waves and the entrance animation are sent
// by the client that runs the character and replayed by the copies through
// the ordinary battle operations. A damage is applied where it is computed,
// sent, and applied again by every receiver, who then takes the room
// server's HP from the relayed record; the room server alone says a
// character's HP ("HP"), and so its death or revival.
//
// Where the room stamps a relay with its sender, damage is taken from any
// player of the room, HP and "Dead" only unstamped (the room server's own),
// and the rest only from the object's owner.
//
// On the character template, beside its GNetCharacter. Main thread only.
class GNetSkillCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetSkillCharacter";
  static constexpr std::string_view UseSkillKey = "Sk";
  static constexpr std::string_view UsePetSkillKey = "PSk";
  static constexpr std::string_view UseHPItemKey = "HPIt";
  static constexpr std::string_view DamageKey = "Da";
  static constexpr std::string_view WaveKey = "Wa";
  static constexpr std::string_view DeadKey = "Dead";
  static constexpr std::string_view ChangeRoleKey = "CRole";
  static constexpr std::string_view HPKey = "HP";
  static constexpr std::string_view AIHackCheckKey = "HB";
  static constexpr std::string_view EnterMotionKey = "EnterAni";
  static constexpr std::string_view DazeKey = "Daze";
  static constexpr std::string_view StopDazeKey = "NoDaze";
  // Declared; no message carries it.
  static constexpr std::string_view DamageValueKey = "Damage";
  // A received position or direction beyond this is no point of a stage.
  static constexpr float kMaxCoordinate = 100000.0f;

  GNetSkillCharacter() = default;
  GNetSkillCharacter(const GNetSkillCharacter& other) : NetComponent(other), NetCharacter(other.NetCharacter) {}

  engine::Ref<::GNetCharacter> NetCharacter;

  // The character bound to NetCharacter, or none.
  ::CharacterControl* Character() const;

  // Send operations; the On... ones act only on an owned object.
  virtual void OnUseSkill(const UseSkillInfo& inUseSkill);
  void CmdUseSkill(const GNET::GNetSkillUseInfo& inInfo);
  virtual void OnDaze(const std::string& inDazeName, bool isLoop);
  void CmdDaze(const std::string& inDazeName, bool isLoop, engine::Quaternion inFacing);
  virtual void OnDazeStop();
  void CmdStopDaze();
  // A damage this client computed on the character: sent unless a status
  // dealt it; the policy hears of it either way.
  void OnDamage(DamageInfo& inDamage);
  void CmdDamaged(const DamageInfo& inDamage);
  // The pet-skill command; the room's answer runs the pet's ProcessPetSkill.
  virtual void CmdPetSkill();
  virtual void CmdUseHPItem();
  virtual void OnDead() {}
  // The AI runner's once-a-second "HB" of an AI-driven room character.
  virtual void CmdAIHeartBeat();
  // The player switched from inOld to this component's hero.
  virtual void CmdChangeRole(::CharacterControl* inOld);
  void CmdEnableWave(bool inEnable, const std::string& inWaveName, const std::string& inRebornNetID);
  void CmdEnterMotion();

  // On an owned object, the first move update after the announcement.
  void InitControlState(::CharacterControl* inCharacter);

  // Receive operations.
  void RpcUseSkill(const GNET::GNetSkillUseInfo& inInfo);
  // The room's HP for the character: 0 or less kills a living one through
  // the damage path, more brings a dead one back first. Nothing while no
  // character is bound.
  void RpcHP(int64_t inHP);
  // Applies a damage computed on another client (or made up by RpcHP): the
  // hit part and the source are found again, the damage runs, the HP is the
  // record's PreHP and the shield its SHP; the policy hears of the damage
  // and of a death.
  void RpcOnDamage(std::shared_ptr<DamageInfo> inDamage);
  void RpcEnableWave(bool inEnable, const std::string& inWaveName, const std::string& inRebornNetID);
  void RpcChangeRole(const std::string& inPreviousObjectID);
  void RpcPetSkill();
  void RpcUseHPItem();
  void RpcEnterMotion();
  void RpcDaze(const std::string& inDazeName, bool isLoop, engine::Quaternion inRotation);
  void RpcStopDaze();

  void OnCommand(const boost::json::object& inCommand) override;
  void OnDeserialize(const boost::json::object& inState) override { OnCommand(inState); }

 private:
  void Send(std::string_view inKey, boost::json::value inValue);
};
BOOST_DESCRIBE_STRUCT(GNetSkillCharacter, (GNET::NetComponent), (NetCharacter))
