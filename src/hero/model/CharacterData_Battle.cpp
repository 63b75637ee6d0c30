/*
 * Runs a character's state in battle: statuses come and go, HP and shield take damage and healing,
 * and rates for elements, skills, sets, runes, pets and the power gauge are read from the result.
 * StatusMap, keyed by stack type, is the centre: adding or removing a status ends in
 * ResetAttribute, which remakes the sum in Attr, and HP is then fitted to the new max. The rate
 * methods read that sum, so they are only as fresh as the last reset. ShellStatus points to the
 * status whose shield meets damage before HP does. Several table lookups are cached once they
 * succeed.
 */
#include "hero/model/CharacterData.h"

#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/ElementType.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "foundation/core/StringFormat.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Type cells hold element codes as decimal text, so a code is brought into that form before it is
// compared.
std::string TypeText(ElementType inType) { return std::to_string(static_cast<int32_t>(inType)); }

bool HasType(const std::vector<std::string>& inTypes, ElementType inType) {
  const std::string text = TypeText(inType);
  return std::find(inTypes.begin(), inTypes.end(), text) != inTypes.end();
}

// A float HP truncated toward zero; values beyond the 64-bit range saturate.
int64_t TruncatedHP(float inValue) {
  constexpr float kLimit = 9.2233720e18f;  // 2^63
  // Both comparisons below are false for NaN, and casting it to an integer is undefined, so it is
  // caught first.
  if (std::isnan(inValue)) return 0;
  // The test includes the limit itself: 2^63 is one more than the largest int64_t.
  if (inValue >= kLimit) return std::numeric_limits<int64_t>::max();
  if (inValue <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::trunc(inValue));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // A sum can overflow only when both numbers have the same sign, so the sign of b alone tells
  // which end to stop at.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}

// The buff and debuff codes of one element with the attribute fields they
// read, in the order the rates walk them.
struct ElementFields {
  ElementType Buff;
  ElementType Debuff;
  std::string_view Name;
  // Pointers to members let one loop read the same field from the attacker or from the target.
  float AttributeStaticData::*Master;
  float AttributeStaticData::*Resist;
};

// The order matters where a character targets itself, because the last match wins there: with both
// Light_Buff and Wind_Buff listed, MASTER_WIND counts, whatever order the skill lists them in.
constexpr std::array<ElementFields, 6> kElements{{
    {ElementType::Light_Buff, ElementType::Light_Debuff, "LIGHT", &AttributeStaticData::MASTER_LIGHT,
     &AttributeStaticData::RESIST_LIGHT},
    {ElementType::Dark_Buff, ElementType::Dark_Debuff, "DARK", &AttributeStaticData::MASTER_DARK,
     &AttributeStaticData::RESIST_DARK},
    {ElementType::Fire_Buff, ElementType::Fire_Debuff, "FIRE", &AttributeStaticData::MASTER_FIRE,
     &AttributeStaticData::RESIST_FIRE},
    {ElementType::Water_Buff, ElementType::Water_Debuff, "WATER", &AttributeStaticData::MASTER_WATER,
     &AttributeStaticData::RESIST_WATER},
    {ElementType::Thunder_Buff, ElementType::Thunder_Debuff, "THUNDER", &AttributeStaticData::MASTER_THUNDER,
     &AttributeStaticData::RESIST_THUNDER},
    {ElementType::Wind_Buff, ElementType::Wind_Debuff, "WIND", &AttributeStaticData::MASTER_WIND,
     &AttributeStaticData::RESIST_WIND},
}};

std::string_view DebuffName(ElementType inType) {
  switch (inType) {
    case ElementType::Light_Debuff:
      return "Light_Debuff";
    case ElementType::Dark_Debuff:
      return "Dark_Debuff";
    case ElementType::Fire_Debuff:
      return "Fire_Debuff";
    case ElementType::Water_Debuff:
      return "Water_Debuff";
    case ElementType::Thunder_Debuff:
      return "Thunder_Debuff";
    case ElementType::Wind_Debuff:
      return "Wind_Debuff";
    default:
      return "";
  }
}

}  // namespace

// Adds a status, or a stack to the one held under the same STACK_TYPE. On return ioStatus is the
// status that is really in the map, so the caller must go on with that pointer and not with the
// one it passed in. A null status, or one without a row, changes nothing.
void CharacterData::AddStatus(std::shared_ptr<StatusData>& ioStatus, const StatusEndCallback& inOnEnd) {
  if (!ioStatus) return;
  const StatusStaticData* row = ioStatus->StatusStaticData();
  if (!row) return;
  // Copied: the end callback may add or remove statuses of this character.
  const std::string stackType = row->STACK_TYPE;

  std::shared_ptr<StatusData> held;
  if (const std::shared_ptr<StatusData>* found = StatusMap.Find(stackType)) held = *found;
  const StatusStaticData* heldRow = held ? held->StatusStaticData() : nullptr;
  // Stacking needs the same STACK_LEVEL and a STACK_COUNT above 1; in every other case the new
  // status replaces the held one.
  if (held && heldRow && heldRow->STACK_LEVEL == row->STACK_LEVEL && row->STACK_COUNT > 1) {
    // The held status stays with its rate and what is left of its shield.
    held->StackCount += 1;
    // The end time is taken over even when the stacks are full: with STACK_COUNT 5 a sixth hit
    // goes to 6, is cut back to 5, and still renews the time.
    held->EndTime = ioStatus->EndTime;
    if (held->StackCount > row->STACK_COUNT) held->StackCount = row->STACK_COUNT;
    ioStatus = held;
  } else {
    if (held) {
      // Runs while the old status is still in the map; held keeps the object alive whatever the
      // callback does there.
      if (inOnEnd) inOnEnd(held->StatusStaticID, held->StackCount);
      // A replaced shield is gone: it must not go on taking hits.
      if (ShellStatus == held) ShellStatus.reset();
    }
    StatusMap.Set(stackType, ioStatus);
  }
  // One shield takes the hits at a time, so a new one takes over even from a shield of another
  // stack type.
  if (ioStatus->IsShell()) ShellStatus = ioStatus;

  // Read before ResetAttribute, which overwrites the old max that the HP share is measured
  // against.
  const int64_t oldHP = HP;
  const int64_t oldMaxHP = Attr.MAX_HP();
  ResetAttribute();

  const StatusStaticData* addedRow = ioStatus->StatusStaticData();
  const float healRate = addedRow ? addedRow->HealHPRate : 0.0f;
  if (ioStatus->IsMaxHPChange() || healRate != 0.0f) RescaleHP(oldHP, oldMaxHP, healRate);
  // The status is already in the map here. If it is the power status itself, a positive PowerValue
  // is therefore refused, while a negative one still drains the gauge.
  if (addedRow && addedRow->PowerValue != 0.0f) AddPowerSkillValue(addedRow->PowerValue);
}

// Takes one stack off the status held under the same STACK_TYPE and drops it from the map when
// none is left. The lookup goes by type, not by object, so inStatus may be another instance than
// the held one.
void CharacterData::RemoveStatus(const StatusData& inStatus, const StatusEndCallback& inOnEnd) {
  const StatusStaticData* row = inStatus.StatusStaticData();
  if (!row) return;
  const std::string stackType = row->STACK_TYPE;
  // inStatus is normally the held status itself: kept alive past its removal.
  std::shared_ptr<StatusData> held;
  if (const std::shared_ptr<StatusData>* found = StatusMap.Find(stackType)) {
    held = *found;
    held->StackCount -= 1;
    if (held->StackCount <= 0) StatusMap.Erase(stackType);
    // When inStatus is the held status, its count is already lowered: from 3 stacks the callback
    // hears 2, and from the last one it hears 1, not 0.
    if (inOnEnd) inOnEnd(inStatus.StatusStaticID, std::max(1, inStatus.StackCount));
  }
  if (inStatus.IsShell()) ShellStatus.reset();

  const int64_t oldHP = HP;
  const int64_t oldMaxHP = Attr.MAX_HP();
  ResetAttribute();
  // Keeps the share, not the number: 1500 of 2000 becomes 750 when the max falls to 1000.
  if (inStatus.IsMaxHPChange()) RescaleHP(oldHP, oldMaxHP, 0.0f);
}

// Carries the old share of HP over to the max now in Attr, plus a heal given as a share of the new
// max. With 500 of 1000, a new max of 2000 and a heal rate of 0.25, HP becomes 2000 * (0.5 + 0.25)
// = 1500. Call it after ResetAttribute, with values read before it.
void CharacterData::RescaleHP(int64_t inOldHP, int64_t inOldMaxHP, float inHealRate) {
  const int64_t maxHP = Attr.MAX_HP();
  if (inOldMaxHP <= 0) {
    // No share to carry over: HP stays, within the new max.
    if (HP > maxHP) HP = maxHP;
    return;
  }
  const float share = static_cast<float>(inOldHP) / static_cast<float>(inOldMaxHP);
  HP = TruncatedHP(static_cast<float>(maxHP) * (share + inHealRate));
  if (HP > maxHP) HP = maxHP;
}

bool CharacterData::IsFullHP() const { return HP == Attr.MAX_HP(); }

// Fills up to the max of the last sum, so a pending change of attributes has to be summed first.
void CharacterData::ResetHP() { HP = Attr.MAX_HP(); }

// Written twice: into the sum, to count at once, and into DynamicMaxHP, from which a later
// ResetAttribute can take it again. HP itself is left as it is.
void CharacterData::DirectSetDynamicMaxHP(int64_t inValue) {
  Attr.AttributeStaticData().MAX_HP = inValue;
  DynamicMaxHP = inValue;
}

// Adds healing (positive) or damage (negative) and keeps HP between 0 and the max. The result is
// what got past the shield, not the change in HP: healing 300 at 900 of 1000 returns 300 though HP
// rises by 100.
int64_t CharacterData::AddHP(int64_t inValue, int32_t inElement) {
  const int64_t passed = ProcessShellAddHP(inValue, inElement);
  HP = SaturatingAdd(HP, passed);
  const int64_t maxHP = Attr.MAX_HP();
  if (HP > maxHP)
    HP = maxHP;
  else if (HP < 0)
    HP = 0;
  return passed;
}

int64_t CharacterData::ProcessShellAddHP(int64_t inValue, int32_t inElement) {
  // Healing and zero never touch the shield.
  if (inValue >= 0 || !ShellStatus || !ShellStatus->CanShell()) return inValue;
  // The smallest int64_t has no positive counterpart, so negating it would overflow; it is taken
  // as the largest value instead.
  const int64_t damage =
      inValue == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -inValue;
  // ShellDamage works on positive damage, and what it returns is what goes on to HP: if it gives
  // 30 back for 100, the caller sees -30.
  return -ShellStatus->ShellDamage(damage, inElement);
}

int32_t CharacterData::ShellValue() const { return ShellStatus ? ShellStatus->ShellValue() : 0; }

// A used-up shield may still be set as ShellStatus, so the value has to be asked too.
bool CharacterData::HaveShell() const { return ShellStatus && ShellStatus->ShellValue() > 0; }

void CharacterData::DirectSetShellValue(int32_t inValue) {
  if (!ShellStatus) return;
  const StatusStaticData* row = ShellStatus->StatusStaticData();
  // The row tells which kind of shield this is: one that holds an amount of HP, or one that counts
  // hits.
  if (row && row->HPShell > 0)
    ShellStatus->HPShell = inValue;
  else
    ShellStatus->HitCountShell = inValue;
}

bool CharacterData::IsResisted(std::string_view inType) const {
  // An empty piece of a resistance cell names no type.
  if (inType.empty()) return false;
  // One held status that lists the type is enough; its stacks and level play no part.
  for (const auto& [stackType, status] : StatusMap) {
    const StatusStaticData* row = status->StatusStaticData();
    if (!row) continue;
    const std::vector<std::string>& resists = row->RESISTANCE_TYPEs();
    if (std::find(resists.begin(), resists.end(), inType) != resists.end()) return true;
  }
  return false;
}

bool CharacterData::IsImmunity(std::string_view inType) const { return IsResisted(inType); }

bool CharacterData::IsImmunity(const std::vector<std::string>& inTypes) const {
  // all_of is true for an empty list, which would make a character immune to something without
  // types.
  if (inTypes.empty()) return false;
  return std::all_of(inTypes.begin(), inTypes.end(), [&](const std::string& type) { return IsResisted(type); });
}

// Looks at the statuses that the bonus skills in the attribute sum can give, by their table rows;
// whether one is active in StatusMap is not asked.
bool CharacterData::HasImmunityAllBuff() const {
  for (const std::string& id : Attr.AttributeStaticData().BONUS_SKILLs()) {
    const BonusSkillStaticData* bonus = BonusSkillStaticData::GetStaticData(id);
    if (!bonus) continue;
    for (const std::string& statusID : bonus->StatusList()) {
      const StatusStaticData* status = StatusStaticData::GetStaticData(statusID);
      if (!status) continue;
      const std::vector<std::string> limits = status->AttributeStaticData().ImmunityStatusAnimationLimitTypes();
      auto has = [&](std::string_view name) { return std::find(limits.begin(), limits.end(), name) != limits.end(); };
      // Both names must stand in the same status; Freeze in one and Daze in another don't count.
      if (has("Freeze") && has("Daze")) return true;
    }
  }
  return false;
}

// Called on the target, with the attacker as inSource. For a skill marked IsOverwriteByCharacter,
// the attacker's own element replaces the whole type list, unless that element is 0 or the
// attacker has no row.
float CharacterData::GetElementDamageRate(const CharacterData* inSource, const SkillStaticData& inSkill, bool /*IsAvg*/,
                                          const LogCallback& inLog) const {
  if (inSource && inSkill.IsOverwriteByCharacter) {
    const ::CharacterStaticData* sourceRow = inSource->CharacterStaticData();
    if (sourceRow && sourceRow->Element != 0)
      return GetElementDamageRate(inSource, std::vector<std::string>{std::to_string(sourceRow->Element)}, false, inLog);
  }
  return GetElementDamageRate(inSource, inSkill.TYPEs(), false, inLog);
}

// Called on the target. A character acting on itself is matched by buff codes and gets its own
// mastery; anyone else is matched by debuff codes and gets mastery less resistance, summed over
// the elements.
float CharacterData::GetElementDamageRate(const CharacterData* inSource, const std::vector<std::string>& inTypes,
                                          bool IsAvg, const LogCallback& inLog) const {
  if (!inSource || HasType(inTypes, ElementType::None)) return 1.0f;
  auto log = [&](const std::string& line) {
    if (inLog) inLog(line);
  };
  const AttributeStaticData& source = inSource->Attr.AttributeStaticData();
  float value = 0.0f;
  int32_t count = 0;
  if (inSource == this) {
    for (const ElementFields& element : kElements) {
      if (!HasType(inTypes, element.Buff)) continue;
      // Each listed element replaces the value: the last one counts.
      value = source.*element.Master;
      ++count;
      if (inLog) {
        const std::string format = element.Buff == ElementType::Light_Buff
                                       ? std::string("MagicDamageRate{0} = MASTER_LIGHT {1}")
                                       : "MagicDamageRate {0} = MASTER_" + std::string(element.Name) + " {1}";
        log(StringFormat::Format(format, value, source.*element.Master));
      }
    }
    // Has to follow the loop: a purely physical buff gives a rate of 1, but beside an element the
    // physical type leaves the value alone.
    if (HasType(inTypes, ElementType::Physical_Buff)) {
      if (count == 0) return 1.0f;
      log("MagicDamageRate 1 = Physical_Buff");
    }
  } else {
    const AttributeStaticData& target = Attr.AttributeStaticData();
    for (const ElementFields& element : kElements) {
      if (!HasType(inTypes, element.Debuff)) continue;
      // An immune element adds nothing but is still counted, so it lowers an average: 0.3 and one
      // immune element average to 0.15.
      if (IsImmunity(TypeText(element.Debuff))) {
        log("免疫屬性 " + std::string(DebuffName(element.Debuff)));
      } else {
        // Each element is floored at -1 by itself before it is added. Mastery 0.5 against
        // resistance 0.2 gives 0.3, and 0.1 against 1.5 gives -1 instead of -1.4, which makes -0.7
        // together.
        value = value + std::max(source.*element.Master - target.*element.Resist, -1.0f);
      }
      ++count;
    }
    if (HasType(inTypes, ElementType::Physical_Debuff)) {
      // Purely physical damage gets 0 here, unlike the 1 of the buff side.
      if (count == 0) return 0.0f;
      if (inLog) log(StringFormat::Format("MagicDamageRate {0} = Physical_Debuff", value));
    }
  }
  return count > 0 && IsAvg ? value / static_cast<float>(count) : value;
}

const SkillData* CharacterData::FindUsedSkill(std::string_view inGenre) const {
  for (const SkillData& skill : UsedSkills)
    if (skill.Genre == inGenre) return &skill;
  return nullptr;
}

// Gives the rate of a skill and, in outLevel, the level it was read at: the learned level, or the
// character's LV if none is learned, plus the bonus from the attributes.
float CharacterData::GetSkillRate(const SkillStaticData& inSkill, int32_t& outLevel) const {
  const SkillStaticData* skill = &inSkill;
  const SkillData* learned = FindUsedSkill(skill->ID);
  // This applies only to a normal attack without its own entry in UsedSkills. From here on the
  // first attack's row stands in for it as well, so the level bonus and LevelGroup are also those
  // of the first.
  if (!learned && std::find(_NormalSkillList.begin(), _NormalSkillList.end(), skill->ID) != _NormalSkillList.end()) {
    // Every normal attack fights at the level of the first one.
    const std::string& first = _NormalSkillList.front();
    learned = FindUsedSkill(first);
    skill = SkillStaticData::GetStaticData(first);
    if (!skill) {
      outLevel = learned ? learned->Level : LV;
      return 1.0f;
    }
  }
  int32_t level = learned ? learned->Level : LV;
  // Kept in a local so that the pointer from Find stays valid while it is read.
  const InsertionOrderedMap<int32_t> bonuses = Attr.AttributeStaticData().Skill_LvUpMap();
  if (const int32_t* bonus = bonuses.Find(skill->ID)) level += *bonus;
  outLevel = level;
  return SkillLevelGroupStaticData::GetRate(skill->LevelGroup, level);
}

// Counts from 1, so 0 is free to mean "no normal attack": in N1, N2, N3 the last one is step 3.
int32_t CharacterData::GetNormalSkillStep(std::string_view inSkillID) const {
  auto it = std::find(_NormalSkillList.begin(), _NormalSkillList.end(), inSkillID);
  return it == _NormalSkillList.end() ? 0 : static_cast<int32_t>(it - _NormalSkillList.begin()) + 1;
}

int32_t CharacterData::NormalSkillPriority() const {
  if (!FirstNormalSkill) {
    // Nothing is stored while the list is empty or the row is missing, so a later call tries
    // again.
    if (_NormalSkillList.empty() || !SkillStaticData::GetStaticData(_NormalSkillList.front())) return 0;
    FirstNormalSkill = _NormalSkillList.front();
  }
  const SkillStaticData* skill = SkillStaticData::GetStaticData(*FirstNormalSkill);
  return skill ? skill->PROPERTY : 0;
}

// Ties the five plus rates to skills by position: C2_PlusRate goes to the second entry of
// UsedSkills. Both the order of that list and a fresh attribute sum must therefore be in place
// before this runs.
void CharacterData::CalculatSkillPlusRate() {
  SkillPlusRate.clear();
  const AttributeStaticData& sum = Attr.AttributeStaticData();
  const std::array<float, 5> rates{sum.C1_PlusRate, sum.C2_PlusRate, sum.C3_PlusRate, sum.C4_PlusRate, sum.C5_PlusRate};
  for (std::size_t slot = 0; slot < rates.size() && slot < UsedSkills.size(); ++slot) {
    // Slots without a positive rate get no entry, which GetDamagePlusRate reads as 0.
    if (rates[slot] <= 0.0f) continue;
    if (const SkillStaticData* skill = SkillStaticData::GetStaticData(UsedSkills[slot].Genre))
      SkillPlusRate.Set(skill->ID, rates[slot]);
  }
}

// Spreads the skill's rate over its hits: 0.3 on a skill of three hits gives 0.1 for each.
float CharacterData::GetDamagePlusRate(const SkillTriggerStaticData& inTrigger) const {
  const float* rate = SkillPlusRate.Find(inTrigger.SKILL_ID);
  if (!rate) return 0.0f;
  const SkillStaticData* skill = inTrigger.SkillStaticData();
  // A skill whose hit count is not given takes the whole rate at once rather
  // than an endless one.
  const int32_t hits = skill ? skill->HitCount : 0;
  return hits >= 1 ? *rate / static_cast<float>(hits) : *rate;
}

// Finds the set when the hero wears exactly four pieces made for it, all of one SetID.
// outLowestColor is written only on success, so callers give it a start value.
const EquipsetStaticData* CharacterData::ExclusiveEquipSet(int32_t& outLowestColor) const {
  std::vector<const ItemData*> pieces;
  for (const ItemData& item : EquipItems) {
    if (!item.EquipData) continue;
    const EquipClassStaticData* classUp = item.EquipData->EquipClassStaticData();
    if (classUp && !classUp->ExclusiveRole.empty() && classUp->ExclusiveRole == StaticID) pieces.push_back(&item);
  }
  // Exactly four: a fifth piece exclusive to this hero also gives no set.
  if (pieces.size() != 4) return nullptr;
  const ::EquipStaticData* first = pieces.front()->EquipData->EquipStaticData();
  if (!first) return nullptr;
  const EquipsetStaticData* set = nullptr;
  int32_t lowest = std::numeric_limits<int32_t>::max();
  for (const ItemData* piece : pieces) {
    set = piece->EquipData->EquipsetStaticData();
    if (!set || set->SetID != first->SetID) return nullptr;
    const ItemStaticData* row = piece->ItemStaticData();
    // The weakest piece sets the tier: colours 4, 4, 3 and 4 give 3. A piece without an item row
    // counts as 0 and so rules out both tiers.
    lowest = std::min(lowest, row ? row->Color : 0);
  }
  outLowestColor = lowest;
  return set;
}

std::vector<std::string> CharacterData::EquipSetEffectList() const {
  int32_t color = 0;
  const EquipsetStaticData* set = ExclusiveEquipSet(color);
  if (!set) return {};
  // A lowest colour of 4 or more gives the gold list, 3 the purple one and anything less none.
  if (color > 3) return set->WholeGoldEffectList();
  if (color > 2) return set->WholePurpleEffectList();
  return {};
}

std::vector<std::string> CharacterData::EquipSetEffectName_Lobbys() const {
  int32_t color = 0;
  const EquipsetStaticData* set = ExclusiveEquipSet(color);
  if (!set) return {};
  if (color > 3) return set->LobbyGoldEffectList();
  if (color > 2) return set->LobbyPurpleEffectList();
  return {};
}

std::vector<std::string> CharacterData::RuneSetBuffIDs() const {
  std::vector<std::string> ids;
  for (const auto& [setID, count] : RoleRuneData.GetSetCount(EquipingRuneItems)) {
    const RuneSetStaticData* set = RuneSetStaticData::GetStaticData(setID);
    if (!set) continue;
    // The steps add up: four runes of a set give SetStatus_2 and SetStatus_4, six give all three.
    if (count > 1) ids.push_back(set->SetStatus_2);
    if (count > 3) ids.push_back(set->SetStatus_4);
    if (count > 5) ids.push_back(set->SetStatus_6);
  }
  return ids;
}

// Found through the hero's PowerUpSkill and the first status of that skill. A failed lookup is not
// cached and is tried again on the next call.
std::optional<std::string> CharacterData::PowerSkillStatusID() const {
  if (_PowerSkillStatusID) return _PowerSkillStatusID;
  const ::CharacterStaticData* row = CharacterStaticData();
  const SkillStaticData* skill = row ? SkillStaticData::GetStaticData(row->PowerUpSkill) : nullptr;
  if (!skill || skill->StatusList().empty()) return std::nullopt;
  const StatusStaticData* status = StatusStaticData::GetStaticData(skill->StatusList().front());
  if (!status) return std::nullopt;
  // This is the stack type, not the row ID, because StatusMap is keyed by it and
  // AddPowerSkillValue looks it up there.
  _PowerSkillStatusID = status->STACK_TYPE;
  return _PowerSkillStatusID;
}

// Moves the gauge up or down within 0 and MaxPowerValue; does nothing for a monster or for a hero
// without a power status. Lowering it stays possible while the power skill is active.
void CharacterData::AddPowerSkillValue(float inValue) {
  if (!IsPlayer()) return;
  const std::optional<std::string> powerStatus = PowerSkillStatusID();
  if (!powerStatus) return;
  // The gauge does not fill while the power skill is active.
  if (inValue > 0.0f && StatusMap.Contains(*powerStatus)) return;
  const float maxValue = PublicVariableStaticData::MaxPowerValue();
  const float value = _NowPowerSkillValue + inValue;
  if (value > maxValue)
    _NowPowerSkillValue = maxValue;
  else if (value < 0.0f)
    _NowPowerSkillValue = 0.0f;
  else
    _NowPowerSkillValue = value;
}

// The pet is checked before the cache, so a character without one gets an empty ID even if an ID
// was found earlier.
std::string CharacterData::PetNormalAttackSkillID() const {
  if (!EquipingPet) return {};
  if (!_PetNormalAttackSkillID) {
    const PetLevelRefrenceStaticData* level =
        EquipingPet->PetData ? EquipingPet->PetData->PetLevelRefrenceStaticData() : nullptr;
    if (!level) return {};
    _PetNormalAttackSkillID = level->NormalSkillID;
  }
  return *_PetNormalAttackSkillID;
}

std::string CharacterData::PetSkillStatusID() const {
  if (!EquipingPet) return {};
  // Cached separately from the normal attack, and only once the pet's level row is found.
  if (!_PetSkillStatusID) {
    const PetLevelRefrenceStaticData* level =
        EquipingPet->PetData ? EquipingPet->PetData->PetLevelRefrenceStaticData() : nullptr;
    if (!level) return {};
    _PetSkillStatusID = level->SkillStatus;
  }
  return *_PetSkillStatusID;
}
