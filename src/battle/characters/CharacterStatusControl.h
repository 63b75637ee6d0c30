#pragma once

#include "battle/model/StatusData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

class CharacterControl;
struct CharacterStaticData;

// The status component of every combatant: the one entry through which
// statuses are given and taken, and the three summary flags the rest of the
// combatant reads. The held statuses live in the combatant's CharacterData;
// this component keeps no second list.
//
// So far it accepts a status for its row's period, lets the battle numbers
// hold and stack it, and keeps the flags; the formula's status test, ticks,
// expiry, effects, body reactions and auras come with the status effects.
//
// Main thread only.
class CharacterStatusControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterStatusControl";
  // The stack type of the damage-reduction status of very large hits.
  static constexpr std::string_view DamageReduceStatusType = "68";

  // The rider shown on a mount during a model change.
  engine::Ref<engine::GameObject> RiderObject;
  engine::Ref<::CharacterControl> CharacterControl;
  // No held status forbids moving.
  bool CanMove = true;
  // No held status forbids skills, or the combatant ignores that.
  bool CanUseSkill = true;
  // A held status pauses the animation.
  bool IsPauseAnimator = false;
  // The Character row the combatant is turned into now, or none.
  const CharacterStaticData* ChangeCharacterStaticData = nullptr;

  // Stops the component's tasks and lets the combatant move and cast again.
  virtual void Init();
  // The accepting add: a status without a row is logged and refused, and so
  // is a harmful one while the combatant is invincible.
  virtual bool AddStatusNoNetSync(std::shared_ptr<StatusData> inStatusData);
  // Applies a status without a test; nothing outside a battle.
  void DirectAddStatus(std::shared_ptr<StatusData> inStatusData);
  // The first held status of that row ID loses a stack.
  virtual void RemoveStatus(std::string_view inID);
  void RemoveStatus(const StatusData& theStatusData);
  // Each held status that ends on a skill loses a stack.
  virtual void OnSkill();
  // The summary flags from the held statuses, then speed and size.
  void ResetCharacter();

 protected:
  void Awake() override;

 private:
  ::CharacterControl* Owner();
};
BOOST_DESCRIBE_STRUCT(CharacterStatusControl, (engine::Behaviour), ())
