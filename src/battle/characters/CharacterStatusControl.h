#pragma once

#include "battle/model/DamageInfo.h"
#include "battle/model/StatusData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CharacterControl;
struct CharacterStaticData;
struct StatusStaticData;

// The status component of every combatant: the one entry through which
// statuses are given, ticked, shown and taken, and the three summary flags
// the rest of the combatant reads. The held statuses live in the combatant's
// CharacterData; this component keeps no second list, only the effects it
// shows for them.
//
// Every removal takes one stack; the group's effect, animation look and model
// change end with the last one.
//
// Main thread only. Effect loads answer in later frames; their callbacks
// check that the status is still held.
class CharacterStatusControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterStatusControl";
  // The stack type of the damage-reduction status of very large hits.
  static constexpr std::string_view DamageReduceStatusType = "68";

  // What a tick and a push hand to the damage side. The hit chain installs
  // them; until then ticks deal nothing and pushes move nobody.
  struct DamageSide {
    // The tick's damage or heal (CharacterDamageControl.OnStatusHit).
    std::function<void(::CharacterControl& inTarget, const std::shared_ptr<StatusData>& inStatus)> OnStatusHit;
    // A hit without damage that only pushes (CharacterDamageControl.ProcessDamage).
    std::function<void(::CharacterControl& inTarget, DamageInfo& inInfo, bool inShowText)> ProcessDamage;
  };
  static inline DamageSide Damage;
  // Turns the combatant into the row's model, or back into its own; the
  // model change installs it.
  static inline std::function<void(::CharacterControl& inCharacter, const CharacterStaticData* inRow)> ChangeModel;

  // The status effect shown for each stack type.
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> EffectMap;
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

  // Stops the component's tasks, drops the shown effects and lets the
  // combatant move and cast again.
  virtual void Init();
  // The accepting add: refused without a row, harmful while invincible, or
  // by the damage formula's status test; else timed and applied.
  virtual bool AddStatusNoNetSync(std::shared_ptr<StatusData> inStatusData);
  // The accepting add, and on success the status goes to the room too.
  bool AddStatusWithNetSync(std::shared_ptr<StatusData> inStatusData);
  // Applies a status without the formula's test. It is also the entry of
  // statuses relayed from a room, so a status without a row, or one whose
  // end time has passed, is refused.
  void DirectAddStatus(std::shared_ptr<StatusData> inStatusData);
  // The first held status of that row ID loses a stack.
  virtual void RemoveStatus(std::string_view inID);
  void RemoveStatus(const StatusData& theStatusData);
  // Each held harmful status loses a stack.
  void RemoveAllBadStatus();
  // Each held status loses a stack.
  void RemoveAllStatus();
  // Each held status that ends on a skill loses a stack.
  virtual void OnSkill();
  bool ContainStatusID(std::string_view inID) const;
  bool ContainStatus(std::string_view inTYPE) const;
  void ProcessPowerValue(const StatusData& inStatus);
  // The summary flags from the held statuses, then speed and size.
  void ResetCharacter();

  // One frame of every held status: the tick, then expiry (one stack a
  // frame).
  void UpdateAllStatus();
  // The shield is worn out, or the time is up.
  bool IsStatusEnd(const StatusData& inStatus) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ::CharacterControl* Owner() const;
  // The end callback handed to CharacterData: the row's end statuses, once
  // per stack.
  void OnSelfStatusRemove(const std::string& inRemoveID, int32_t inCount);
  void RemoveEffect(const StatusData& inStatus);
  void ProcessBonusSkill(const std::shared_ptr<StatusData>& inStatus);
  bool ProcessAddStatusAnimation(const StatusStaticData& inRow);
  void ProcessRemoveStatusAnimation(const StatusStaticData& inRow);
  void ProcessStatusEffect(const std::shared_ptr<StatusData>& inStatus);
  void ProcessChangePart(const StatusStaticData& inRow);
  void ProcessChangeCharacter(const StatusStaticData& inRow);
  void ProcessRemoveChangeCharacter(const StatusStaticData& inRow);
  void UpdateStatus(const std::shared_ptr<StatusData>& inStatus);
  void ProcessSpecialFunction(const StatusData& inStatus);
  void ProcessAura(const StatusData& inStatus);
  // The status is still the held instance of its group.
  bool IsHeld(const StatusData& inStatus) const;
  void DestroyShownEffect(engine::GameObject* inEffect);

  mutable engine::Ref<::CharacterControl> m_Owner;
  // The pet's effect of each group, apart from the body's, so that the end
  // of the status takes both away.
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> m_FairyEffectMap;
};
BOOST_DESCRIBE_STRUCT(CharacterStatusControl, (engine::Behaviour), ())
GAME_HOOKS(CharacterStatusControl, ChangeModel);
