#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Object.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class DamageInfo;
class GNetCharacter;

// The skill part of a networked character: skill uses, damage, HP from the
// room server, stun animations and the hero switch. The commands it sends
// come with the skill sync; until then it keeps what it was asked to send.
// What the room server alone says of a character (its HP, and so its death
// or revival) is applied here already.
//
// On the character template, beside its GNetCharacter. Main thread only.
class GNetSkillCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetSkillCharacter";
  static constexpr std::string_view HPKey = "HP";
  static constexpr std::string_view DeadKey = "Dead";

  GNetSkillCharacter() = default;
  GNetSkillCharacter(const GNetSkillCharacter& other) : NetComponent(other), NetCharacter(other.NetCharacter) {}

  engine::Ref<::GNetCharacter> NetCharacter;

  // The character bound to NetCharacter, or none.
  ::CharacterControl* Character() const;

  virtual void OnUseSkill(const UseSkillInfo& inUseSkill) { SentSkills.push_back(inUseSkill); }
  virtual void OnDaze(const std::string& inDazeName, bool /*isLoop*/) { SentDazes.push_back(inDazeName); }
  virtual void OnDazeStop() { ++SentDazeStops; }
  // The pet-skill command; the room's answer runs the pet's ProcessPetSkill.
  virtual void CmdPetSkill() { ++SentPetSkills; }
  virtual void CmdUseHPItem() {}
  virtual void OnDead() {}
  // The AI runner's once-a-second "HB" of an AI-driven room character.
  virtual void CmdAIHeartBeat() {}
  // The player switched from inOld to this component's hero.
  virtual void CmdChangeRole(::CharacterControl* inOld);

  // On an owned object, the first move update after the announcement.
  void InitControlState(::CharacterControl* inCharacter);
  // The room's HP for the character: 0 or less kills a living one through
  // the damage path, more brings a dead one back first. Nothing while no
  // character is bound.
  void RpcHP(int32_t inHP);
  // Applies a damage computed on another client (or made up by RpcHP): the
  // hit part and the source are found again, the damage runs, the HP is the
  // record's PreHP and the shield its SHP; the policy hears of the damage
  // and of a death.
  void RpcOnDamage(std::shared_ptr<DamageInfo> inDamage);

  // "HP" (even before a character is bound); the other commands come with
  // the skill sync.
  void OnCommand(const boost::json::object& inCommand) override;
  void OnDeserialize(const boost::json::object& inState) override { OnCommand(inState); }

  std::vector<UseSkillInfo> SentSkills;
  std::vector<std::string> SentDazes;
  int SentDazeStops = 0;
  int SentPetSkills = 0;
  // The object ids of the heroes switched from.
  std::vector<std::string> SentChangeRoles;

 private:
  static int32_t ToHP32(int64_t inHP);
};
BOOST_DESCRIBE_STRUCT(GNetSkillCharacter, (GNET::NetComponent), (NetCharacter))
