#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterData;
class StatusData;
struct SkillTriggerStaticData;

// One hit on one combatant: the amount, whether it heals, was critical or
// missed, the knockback, the statuses either side adds because of it, and
// where it came from (a missile, a status tick, a character, a hit part).
//
// The damage formula fills the amount of a missile hit, the hit processing
// creates and completes the record and the apply task applies it; in online
// rooms it travels to the room as JSON and comes back to the other clients.
// The described fields are that JSON form; a record read from a room is
// another player's and its numbers are trusted for nothing.
//
// The record is a plain value owned by whoever holds it. Its scene sources
// are weak handles that read as none once destroyed; the game layer reads
// them through its own typed accessors. The status it came from is shared,
// not owned: the record keeps it readable for as long as the hit lives.
//
// Main thread only.
class DamageInfo {
 public:
  static constexpr std::string_view ShowHitValueKey = "ShowHitValue";

  // What the record reads of a missile, installed by the missile code; until
  // then a missile carries no row and has no owner. The net object id of a
  // combatant is read through StatusData::SourceNetObjectID (empty: not
  // networked).
  struct MissileReaders {
    // The SKILL_TRIGGER row the missile was launched for, or null.
    std::function<const ::SkillTriggerStaticData*(const engine::Component& inMissile)> SkillTrigger;
    // The combatant that launched it, or none.
    std::function<engine::Ref<engine::Component>(const engine::Component& inMissile)> Owner;
  };
  static inline MissileReaders Missiles;

  // The amount: the health change is -Damage, or +Damage for a heal.
  int64_t Damage = 0;
  // Health the attacker regains from this hit (applied only when above 0).
  int32_t VampireValue = 0;
  bool IsCriticalHit = false;
  // The knockback; for an attracting missile, its attraction point.
  engine::Vector3 HitForce;
  // The hit heals.
  bool IsBUFF = false;
  // The combo count this hit reaches.
  int32_t HitCount = 0;
  // The health change actually applied after shields (negative for damage),
  // written when the hit is applied.
  int64_t Shell = 0;
  // A hit relayed by the room between the main player and a monster: it
  // changes health but starts no knockback or hit reaction. Never sent.
  bool IsDoubleHit = false;
  // Statuses by who adds them to whom: S the attacker, T the struck one.
  std::vector<std::string> SAddTStatusIDList;
  std::vector<std::string> SAddSStatusIDList;
  std::vector<std::string> TAddSStatusIDList;
  std::vector<std::string> TAddTStatusIDList;
  // In a relayed hit, the target's health and shield value that the
  // receiving client sets after applying it.
  int64_t PreHP = 0;
  int32_t SHP = 0;
  // The target was immune or invincible: the hit does nothing. Never sent.
  bool IsMiss = false;
  // The attacker's net object id in an online room.
  std::optional<std::string> SourceNetID;
  // The hit part that was struck, and its scene-object name, by which other
  // clients find it again.
  engine::Ref<engine::Component> SourceCharacterControlProxy;
  std::optional<std::string> ProxyID;
  std::string SourceSkillID;
  int32_t TriggerIndex = 0;
  bool ShowHitValue = true;

  DamageInfo() = default;

  // The number shown: what the shields let through once the hit is applied,
  // or the amount of a heal and of a hit not yet applied. The display takes
  // the magnitude.
  int64_t DisplayDamage() const { return !IsBUFF && Shell != Damage ? Shell : Damage; }

  const engine::Ref<engine::Component>& SourceMissile() const { return m_SourceMissile; }
  // Also takes the skill and trigger index from the missile's row when it
  // has one, and the owner's net id when the owner is networked. None stores
  // none and changes nothing else.
  void SetSourceMissile(engine::Ref<engine::Component> inMissile);
  const std::shared_ptr<StatusData>& SourceStatus() const { return m_SourceStatus; }
  // Also takes the net id of the status's source when it is networked.
  void SetSourceStatus(std::shared_ptr<StatusData> inStatus);
  const engine::Ref<engine::Component>& SourceCharacter() const { return _SourceCharacter; }
  // Also takes its net id when it is networked.
  void SetSourceCharacter(engine::Ref<engine::Component> inCharacter);

  // The source missile's row when it has one; else the row of SourceSkillID
  // and TriggerIndex, or null.
  const ::SkillTriggerStaticData* SkillTriggerStaticData() const;
  // The real attacker: the source missile's owner, else the source status's
  // source, else SourceCharacter; none when all are gone.
  engine::Ref<engine::Component> GetSourceCharacter() const;
  // The element the hit deals: a status tick's STATUS row element; else 0
  // without a trigger row; else the attacker's character element when the
  // skill takes its caster's; else the SKILL row's.
  int32_t GetDamageElement(const CharacterData* inAttacker) const;
  // The health change, +Damage for a heal and -Damage otherwise, saturated
  // to 32 bits.
  int32_t GetHPDiff() const;

 private:
  engine::Ref<engine::Component> m_SourceMissile;
  std::shared_ptr<StatusData> m_SourceStatus;
  engine::Ref<engine::Component> _SourceCharacter;

  BOOST_DESCRIBE_CLASS(DamageInfo, (),
                       (Damage, VampireValue, IsCriticalHit, HitForce, IsBUFF, HitCount, Shell, SAddTStatusIDList,
                        SAddSStatusIDList, TAddSStatusIDList, TAddTStatusIDList, PreHP, SHP, SourceNetID, ProxyID,
                        SourceSkillID, TriggerIndex, ShowHitValue),
                       (), ())
};
