/*
 * Looks up a hero's table rows and sums its attributes and fight value from those rows and the
 * account copy. ResetAttribute is the centre: it clears the sum, forgets the remembered row keys,
 * then adds one source after another. The getters for fight value, HP, attack and defense read
 * that sum and refresh it first only when given an account and asked to. The level methods go from
 * class row to level group to level row, so a missing class row stops them early.
 */
#include "hero/model/RoleData.h"

#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipsetStaticData.h"
#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// A fight value truncated toward zero, kept within the 32-bit range.
int64_t TruncatedFightValue(float inValue) {
  // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
  // is turned into 0 first.
  if (std::isnan(inValue)) return 0;
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  // Clamping comes before the cast so that infinities and huge values stay convertible. Truncation
  // drops the fraction on both sides of zero: 100.9 gives 100 and -3.9 gives -3.
  return static_cast<int64_t>(std::trunc(std::clamp(inValue, -kMax, kMax)));
}

}  // namespace

RoleData::RoleData(const ::CharacterStaticData& inRow) : StaticID(inRow.ID), Class(inRow.InitialClass) {}

const CharacterStaticData* RoleData::CharacterStaticData() const {
  return ::CharacterStaticData::GetStaticData(StaticID);
}

const CharacterClassRefrenceStaticData* RoleData::CharacterClassRefrenceStaticData() const {
  // The remembered key wins over the current fields. After a hit on (7, 1), setting Class to 2
  // still returns the class 1 row until the key is reset.
  if (m_ClassKey) {
    if (const auto* row = ::CharacterClassRefrenceStaticData::GetStaticData(m_ClassKey->first, m_ClassKey->second))
      return row;
  }
  // Nothing found yet: the next use looks again with the fields as they are.
  m_ClassKey.emplace(StaticID, Class);
  return ::CharacterClassRefrenceStaticData::GetStaticData(StaticID, Class);
}

const CharacterLevelRefrenceStaticData* RoleData::CharacterLevelRefrenceStaticData() const {
  // The class row is resolved first because it supplies the level group; a class row that is still
  // remembered therefore decides the group as well.
  const ::CharacterClassRefrenceStaticData* classRow = CharacterClassRefrenceStaticData();
  if (!classRow) return nullptr;
  if (m_LevelKey) {
    if (const auto* row = ::CharacterLevelRefrenceStaticData::GetStaticData(m_LevelKey->first, m_LevelKey->second))
      return row;
  }
  // The key is stored even if the lookup below finds nothing. The next call then misses on it and
  // replaces it with the values current at that time.
  m_LevelKey.emplace(classRow->LevelGroup, Level);
  return ::CharacterLevelRefrenceStaticData::GetStaticData(classRow->LevelGroup, Level);
}

std::string RoleData::Name() const {
  const ::CharacterStaticData* row = CharacterStaticData();
  return row ? row->CHAR_NAME() : std::string();
}

CharacterType RoleData::CharacterType() const {
  const ::CharacterStaticData* row = CharacterStaticData();
  return row ? row->CharacterType() : ::CharacterType::None;
}

bool RoleData::IsNeedTeach() const {
  const ::CharacterStaticData* row = CharacterStaticData();
  return row && !row->CollectSkill.empty() && !Teached;
}

int32_t RoleData::MaxLevel(const LevelEventStaticData* inAccountLevel) const {
  const ::CharacterClassRefrenceStaticData* classRow = CharacterClassRefrenceStaticData();
  if (!classRow) return 0;
  const std::vector<const ::CharacterLevelRefrenceStaticData*> levels =
      ::CharacterLevelRefrenceStaticData::GetStaticDataList(classRow->LevelGroup);
  if (levels.empty()) return 0;
  // The last entry is taken as the ceiling, so the list has to be in ascending level order. With
  // levels 1 to 5 and a RoleLvRestric of 3 the result is 3; with 10 it is 5.
  const int32_t ceiling = levels.back()->Level;
  return inAccountLevel ? std::min(ceiling, inAccountLevel->RoleLvRestric) : ceiling;
}

bool RoleData::IsMaxLevel(const LevelEventStaticData* inAccountLevel) const {
  if (!CharacterClassRefrenceStaticData()) return true;
  // A class row whose group has no level rows gives a maximum of 0, so a level 1 hero counts as
  // being at its cap.
  return Level >= MaxLevel(inAccountLevel);
}

bool RoleData::IsMaxClass() const {
  const ::CharacterClassRefrenceStaticData* classRow = CharacterClassRefrenceStaticData();
  return !classRow || classRow->IsMaxClass();
}

void RoleData::ResetStaticData() {
  m_ClassKey.reset();
  m_LevelKey.reset();
}

void RoleData::ResetAttribute(const ::AccountData& inAccountData) {
  // Everything below adds to Attr, so it must start empty. The keys are dropped too, so that the
  // sum uses the rows of the present Class and Level.
  Attr.Clear();
  ResetStaticData();

  const ::CharacterStaticData* character = CharacterStaticData();
  if (character) Attr.CalculateAttr(character->AttributeStaticData(), 1.0f);

  const ::CharacterClassRefrenceStaticData* classRow = CharacterClassRefrenceStaticData();
  const ::CharacterLevelRefrenceStaticData* levelRow = CharacterLevelRefrenceStaticData();
  if (classRow && levelRow) Attr.CalculateAttr(classRow->AttributeStaticData(), levelRow->LevelRate);

  // A rune is both gear and rune; as gear it adds nothing of its own.
  std::vector<const ItemData*> gear;
  std::vector<const ItemData*> runes;
  if (character) {
    for (const ItemData& item : inAccountData.Items) {
      // An empty EquipRoleID means nobody wears the item. Testing it separately keeps such items
      // out even if the character's ID were empty.
      if (item.EquipRoleID.empty() || item.EquipRoleID != character->ID) continue;
      const ItemStaticData* row = item.ItemStaticData();
      // Items without a table row are dropped here, which is why the gear loop below can
      // dereference ItemStaticData() unchecked.
      if (!row) continue;
      if (row->IsInEquipListItem() && !row->IsFashion()) gear.push_back(&item);
      if (row->IsRune() && item.RuneData) runes.push_back(&item);
    }
  }

  for (const ItemData* item : gear) {
    Attr.CalculateAttr(item->AttributeData().AttributeStaticData(), 1.0f);
    if (!item->ItemStaticData()->IsEquipType() || !item->EquipData) continue;
    const EquipClassStaticData* classUp = item->EquipData->EquipClassStaticData();
    // The exclusive row is added on top of the piece's own attributes, and only for the hero it
    // names. An ATTACK of 10 at a rate of 0.5 adds 5.
    if (classUp && classUp->ExclusiveRole == StaticID)
      Attr.CalculateAttr(::AttributeStaticData::GetStaticData(classUp->ExclusiveAttr), classUp->ExclusiveRate);
  }

  for (const ::AttributeStaticData* set : EquipSetAttritbuteStaticList(gear)) Attr.CalculateAttr(set, 1.0f);

  // Every owned skin of the hero counts, worn or not.
  for (const std::string& id : SkinIDs) {
    // The lookup returns a reference, so there is no null to test; comparing Role is what keeps
    // out skins that belong to other heroes.
    const FashionStaticData& skin = FashionStaticData::GetStaticData(id);
    if (skin.Role == StaticID) Attr.CalculateAttr(skin.AttributeData().AttributeStaticData(), 1.0f);
  }

  ::AttributeData runeSum;
  for (const ItemData* item : runes) runeSum.CalculateAttr(item->RuneData->AttributeData(), 1.0f);
  Attr.CalculateAttr(runeSum.AttributeStaticData(), 1.0f);

  // Fates depend on FateIDs alone, so they count even without a character row.
  Attr.CalculateAttr(CharacterFateStaticData::GetAllAttribute(FateIDs), 1.0f);

  if (character && inAccountData.GuildActivityQuestSkillData)
    Attr.CalculateAttr(inAccountData.GuildActivityQuestSkillData->AttributeStaticDataByRole(character->ID), 1.0f);

  // Star-chart bonuses are final values: they go in without a rate.
  if (character)
    Attr.AttributeStaticData().AddAllValue(inAccountData.StarInfo.GetEquipAttributeGroupDatas(character->TYPE));

  // Zeroed outside the check below, so a record without a character row does not keep an earlier
  // value.
  SkillFightValue = 0;
  if (character) {
    for (const SkillData& skill : inAccountData.Skills.GetUsedSkills(character->ID)) {
      if (const SkillUpgradeStaticData* row = SkillUpgradeStaticData::GetStaticData(skill.Genre, skill.Level))
        SkillFightValue += row->SkillValue;
    }
  }
}

std::vector<const AttributeStaticData*> RoleData::EquipSetAttritbuteStaticList(
    std::span<const ItemData* const> inItems) {
  // A vector searched linearly keeps the sets in the order first met, which a sorted or hashed map
  // would not.
  std::vector<std::pair<std::string, int>> counts;
  for (const ItemData* item : inItems) {
    if (!item || !item->EquipData) continue;
    const ::EquipsetStaticData* set = item->EquipData->EquipsetStaticData();
    if (!set) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == set->SetID; });
    if (it == counts.end())
      counts.emplace_back(set->SetID, 1);
    else
      ++it->second;
  }
  std::vector<const ::AttributeStaticData*> bonuses;
  for (const auto& [id, pieces] : counts) {
    const ::EquipsetStaticData* set = ::EquipsetStaticData::GetStaticData(id);
    if (!set) continue;
    // The thresholds add up rather than exclude each other: five pieces give the rows for 2 and 4,
    // and six give all three.
    if (pieces >= 2) bonuses.push_back(&::AttributeStaticData::GetStaticData(set->SetAttrID_2));
    if (pieces >= 4) bonuses.push_back(&::AttributeStaticData::GetStaticData(set->SetAttrID_4));
    if (pieces >= 6) bonuses.push_back(&::AttributeStaticData::GetStaticData(set->SetAttrID_6));
  }
  return bonuses;
}

std::shared_ptr<CharacterData> RoleData::CreateCharacterData(const ::AccountData& inAccountData) {
  auto character = std::make_shared<::CharacterData>();
  character->Init(*this, inAccountData);
  return character;
}

void RoleData::RecomputeIfAsked(const ::AccountData* inAccount, bool isResetAttr) {
  // Asking for a recompute without an account does nothing, and the last sum stands.
  if (inAccount && isResetAttr) ResetAttribute(*inAccount);
}

float RoleData::FightValue(const ::AccountData* inAccount, bool isResetAttr) {
  RecomputeIfAsked(inAccount, isResetAttr);
  // Added in 64 bits so that two large 32-bit parts cannot overflow. The float result is exact for
  // whole numbers up to 16777216; larger totals may be rounded.
  const int64_t total = int64_t{Attr.FightValue()} + SkillFightValue;
  FV = static_cast<float>(total);
  return FV;
}

int32_t RoleData::MaxHP(const ::AccountData* inAccount, bool IsResetAttr) {
  RecomputeIfAsked(inAccount, IsResetAttr);
  // Narrowed as the 32-bit screens and records take it.
  return static_cast<int32_t>(Attr.MAX_HP());
}

int32_t RoleData::Attack(const ::AccountData* inAccount, bool IsResetAttr) {
  RecomputeIfAsked(inAccount, IsResetAttr);
  return Attr.ATTACK();
}

int32_t RoleData::Defense(const ::AccountData* inAccount, bool IsResetAttr) {
  RecomputeIfAsked(inAccount, IsResetAttr);
  return Attr.DEFENSE();
}

void RoleData::AddExp(int32_t inExp, const LevelEventStaticData* inAccountLevel) {
  // The sum is formed in 64 bits and clamped, so a huge gain stops at the 32-bit limit instead of
  // wrapping.
  Exp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Exp} + inExp, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
  const ::CharacterLevelRefrenceStaticData* levelRow = CharacterLevelRefrenceStaticData();
  if (!levelRow) return;
  // The class row cannot be null here, since a level row is only found through one.
  const std::string group = CharacterClassRefrenceStaticData()->LevelGroup;
  // At the cap the experience keeps accumulating and the level stays.
  while (Exp >= levelRow->Exp && !IsMaxLevel(inAccountLevel) && Level < std::numeric_limits<int32_t>::max()) {
    Level += 1;
    // The key has to move with Level; otherwise CharacterLevelRefrenceStaticData() would go on
    // returning the row of the old level.
    m_LevelKey.emplace(group, Level);
    levelRow = ::CharacterLevelRefrenceStaticData::GetStaticData(group, Level);
    if (!levelRow) break;
  }
}

float RoleData::Get4AvgFightValue(std::span<const RoleData* const> inRoles) {
  std::vector<int64_t> values;
  // Reads the stored FV and recomputes nothing, so callers refresh it beforehand. Null entries are
  // skipped and do not count towards the average.
  for (const RoleData* role : inRoles)
    if (role) values.push_back(TruncatedFightValue(role->FV));
  std::sort(values.begin(), values.end(), std::greater<>());
  const std::size_t count = std::min<std::size_t>(values.size(), 4);
  int64_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += values[i];
  // Dividing by 1 for an empty list gives 0 instead of NaN. For 300, 200, 100 and 50 the result is
  // 650 / 4 = 162.5.
  return static_cast<float>(sum) / static_cast<float>(count == 0 ? 1 : count);
}
