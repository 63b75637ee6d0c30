/*
 * Traces a hit back to its attacker, skill row and element, and turns its amount into a health
 * change. The setters store a source and copy what identifies it into plain fields, which go into
 * the JSON form while the source handles do not. The getters prefer a live source and fall back on
 * those fields or on the next source.
 */
#include "battle/model/DamageInfo.h"

#include "battle/model/BattleCharacterAccess.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "foundation/core/MathHelper.h"

#include <limits>
#include <utility>

namespace {

// The net object id of a networked combatant; none for one without a room
// component, for a destroyed one, and before the combatant code installs the
// reader.
std::optional<std::string> NetObjectID(const engine::Ref<engine::Component>& inCharacter) {
  const engine::Component* character = inCharacter.get();
  if (!character || !StatusData::SourceNetObjectID) return std::nullopt;
  std::string id = StatusData::SourceNetObjectID(*character);
  // No id is reported as nullopt rather than an empty string, so callers leave an earlier
  // SourceNetID in place.
  if (id.empty()) return std::nullopt;
  return id;
}

}  // namespace

// The three setters write the same SourceNetID, so the last one whose source is networked decides
// it.
void DamageInfo::SetSourceMissile(engine::Ref<engine::Component> inMissile) {
  m_SourceMissile = std::move(inMissile);
  const engine::Component* missile = m_SourceMissile.get();
  if (!missile) return;
  // Calling an empty std::function throws, so each reader is tested before use.
  if (Missiles.SkillTrigger) {
    if (const ::SkillTriggerStaticData* row = Missiles.SkillTrigger(*missile)) {
      // Copied now so that the row can still be found once the missile is destroyed.
      SourceSkillID = row->SKILL_ID;
      TriggerIndex = row->INDEX;
    }
  }
  if (Missiles.Owner) {
    if (std::optional<std::string> id = NetObjectID(Missiles.Owner(*missile))) SourceNetID = std::move(id);
  }
}

void DamageInfo::SetSourceStatus(std::shared_ptr<StatusData> inStatus) {
  m_SourceStatus = std::move(inStatus);
  if (!m_SourceStatus) return;
  if (std::optional<std::string> id = NetObjectID(m_SourceStatus->SourceCharacter)) SourceNetID = std::move(id);
}

void DamageInfo::SetSourceCharacter(engine::Ref<engine::Component> inCharacter) {
  _SourceCharacter = std::move(inCharacter);
  if (std::optional<std::string> id = NetObjectID(_SourceCharacter)) SourceNetID = std::move(id);
}

// Inside the class this method's name hides the type of the same name, hence the leading :: in the
// body.
const SkillTriggerStaticData* DamageInfo::SkillTriggerStaticData() const {
  if (const engine::Component* missile = m_SourceMissile.get(); missile && Missiles.SkillTrigger) {
    if (const ::SkillTriggerStaticData* row = Missiles.SkillTrigger(*missile)) return row;
  }
  // Also the path for a record rebuilt from JSON, which carries the skill ID and index but no
  // missile.
  return ::SkillTriggerStaticData::GetStaticData(SourceSkillID, TriggerIndex);
}

engine::Ref<engine::Component> DamageInfo::GetSourceCharacter() const {
  if (const engine::Component* missile = m_SourceMissile.get(); missile && Missiles.Owner) {
    // A missile whose owner is gone does not end the search; the status and then the stored
    // character are tried.
    if (engine::Ref<engine::Component> owner = Missiles.Owner(*missile)) return owner;
  }
  if (m_SourceStatus && m_SourceStatus->SourceCharacter) return m_SourceStatus->SourceCharacter;
  return _SourceCharacter;
}

int32_t DamageInfo::GetDamageElement(const CharacterData* inAttacker) const {
  // A status source settles the element alone: without a STATUS row the result is 0, and the skill
  // is not consulted.
  if (m_SourceStatus) {
    const ::StatusStaticData* row = m_SourceStatus->StatusStaticData();
    return row ? row->Element() : 0;
  }
  const ::SkillTriggerStaticData* trigger = SkillTriggerStaticData();
  if (!trigger) return 0;
  const ::SkillStaticData* skill = trigger->SkillStaticData();
  if (!skill) return 0;
  // An attacker of element 0 gives 0 here, unlike BonusSkillInfo::CreateBySkill, which then keeps
  // the skill's own codes. Without an attacker the skill's element is used.
  if (inAttacker && skill->IsOverwriteByCharacter) return BattleCharacterAccess::CharacterElement(*inAttacker);
  return skill->Element();
}

// An amount of 250 gives 250 for a heal and -250 for damage; damage of 3,000,000,000 is held at
// -2,147,483,648 instead of wrapping to a positive number.
int32_t DamageInfo::GetHPDiff() const {
  if (IsBUFF) return MathHelper::SaturateToInt32(Damage);
  // -INT64_MIN does not exist; it saturates the same way.
  const int64_t loss = Damage == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -Damage;
  return MathHelper::SaturateToInt32(loss);
}
