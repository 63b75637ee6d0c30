/*
 * Answers questions about skill rows: finds them by combo, ID or character, joins a skill to its
 * trigger rows through its ID, and turns raw cells into texts, lists and flags. Lists packed into
 * one cell are split on first use and kept in the row, while trigger rows and texts are looked up
 * on each call. Returned row pointers belong to the static tables and must not be kept across a
 * reload.
 */
#include "battle/model/SkillStaticData.h"

#include "battle/model/BattleCharacterAccess.h"
#include "battle/model/CellLists.h"
#include "battle/model/ElementType.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/ItemStaticData.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>

const SkillStaticData* SkillStaticData::GetSkillDataByComboGroup(int32_t inComboGroup, int32_t inComboStep) {
  // A linear scan, since the table is keyed by ID only. Rows without combo cells keep 0 and 0, so
  // asking for (0, 0) gives the first of those.
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.COMBO_GROUP == inComboGroup && row.COMBO_STEP == inComboStep) return &row;
  }
  return nullptr;
}

std::vector<const SkillStaticData*> SkillStaticData::GetFirstStaticDataByGenreList(
    const std::vector<std::string>& inGenres) {
  std::vector<const SkillStaticData*> rows;
  for (const std::string& genre : inGenres) {
    if (const SkillStaticData* row = GetStaticData(genre)) rows.push_back(row);
  }
  return rows;
}

const SkillStaticData* SkillStaticData::GetFirstStaticDataByGenre(std::string_view inGenre) {
  return GetStaticData(inGenre);
}

std::vector<const SkillStaticData*> SkillStaticData::GetCreateRoleAutoLearnSkillList(
    const CharacterStaticData& inCharacter) {
  return GetFirstStaticDataByGenreList(inCharacter.GetCreateRoleAutoLearnSkillList());
}

std::vector<std::string> SkillStaticData::GetIDNameList(const CharacterStaticData& inCharacter) {
  std::vector<std::string> names{"0-NONE"};
  for (const auto& [id, row] : s_StaticDataMap) {
    // A row without a name still gets an entry, which then ends in the dash, such as "20-".
    if (inCharacter.IsOwnGenre(row.ID)) names.push_back(row.ID + "-" + row.NAME());
  }
  return names;
}

std::string SkillStaticData::GetShortAnimationName(std::string_view inKey) {
  // "Hero/Sword/Start_1" gives "Start_1"; a key that ends in a slash gives an empty name.
  const size_t slash = inKey.rfind('/');
  return std::string(slash == std::string_view::npos ? inKey : inKey.substr(slash + 1));
}

const SkillTriggerStaticData* SkillStaticData::GetTriggerStaticData(int32_t inIndex) const {
  return SkillTriggerStaticData::GetStaticData(ID, inIndex);
}

std::vector<const SkillTriggerStaticData*> SkillStaticData::GetTriggerStaticDataList() const {
  std::vector<const SkillTriggerStaticData*> triggers;
  // A skill without trigger rows has no inner map, so the null test is what yields the empty list.
  if (const SkillTriggerStaticData::IndexMap* rows = SkillTriggerStaticData::s_StaticDataMap.get(ID)) {
    for (const auto& [index, row] : *rows) triggers.push_back(&row);
  }
  // The map keeps record order, so rows listed as 3, 1, 2 have to be sorted here. An index occurs
  // once per skill, which leaves no ties.
  std::stable_sort(
      triggers.begin(), triggers.end(),
      [](const SkillTriggerStaticData* a, const SkillTriggerStaticData* b) { return a->INDEX < b->INDEX; });
  return triggers;
}

int32_t SkillStaticData::HurtOnUI(float inATK) const {
  const float scaled = HurtRateOnUI * inATK;
  // Rounds down, not toward zero: 151.8 becomes 151 and -0.5 becomes -1.
  return MathHelper::FloorToInt(scaled + HurtConstRateOnUI);
}

// One failing trigger decides, so the loops stop at the first. A skill without triggers passes.
bool SkillStaticData::IsTargetCanUseSkill(const CharacterData& inSource, const CharacterData& inTarget) const {
  const int32_t hitFly = BattleCharacterAccess::Attributes(inSource).HitFlyValue;
  const int32_t weight = BattleCharacterAccess::Attributes(inTarget).WEIGHT;
  for (const SkillTriggerStaticData* trigger : GetTriggerStaticDataList()) {
    // Strictly above: against a weight of 15, a FLY_VALUE of 10 with a hit-fly value of 5 still
    // passes, while 10.5 fails.
    if (trigger->FLY_VALUE + static_cast<float>(hitFly) > static_cast<float>(weight)) return false;
    for (const std::string& id : trigger->StatusList()) {
      const StatusStaticData* status = StatusStaticData::GetStaticData(id);
      // An id without a status row forbids nothing.
      if (status && !status->CanUseSkill()) return false;
    }
  }
  return true;
}

std::string SkillStaticData::NAME() const { return TextSource::Get(SKILL_NAME); }

std::string SkillStaticData::TIP() const { return TextSource::Get(SKILL_TIP); }

std::string SkillStaticData::SPRateTip() const { return TextSource::Get(SPRateOnUI); }

std::string SkillStaticData::IconFullName() const {
  // Skill icons live in the item table's icon folder.
  std::string path(ItemStaticData::IconPath);
  path += "Skill/";
  path += ICON;
  return path;
}

const std::vector<std::string>& SkillStaticData::TYPEs() const { return CellLists::Cached(_Types, TYPE); }

int32_t SkillStaticData::Element() const {
  int32_t value = 0;
  // The whole text has to be a number: "13" gives 13, but "13-2" and an empty text fail to parse
  // and give 0.
  return DataTable::TryParseInt32(TYPE, value) ? value : 0;
}

AttributeStaticData::Element SkillStaticData::Type() const {
  using E = AttributeStaticData::Element;
  // Compares the whole text, so "13-2" matches no line and ends as All even though its first code
  // is 13.
  if (TYPE == "8") return E::Physical;
  if (TYPE == "9") return E::Light;
  if (TYPE == "10") return E::Dark;
  if (TYPE == "11") return E::Fire;
  if (TYPE == "12") return E::Water;
  if (TYPE == "13") return E::Thunder;
  if (TYPE == "14") return E::Wind;
  return E::All;
}

std::string SkillStaticData::TypeName() const {
  // Even an empty TYPE splits into one empty code, which is what makes the call to back() below
  // valid.
  const std::vector<std::string>& codes = TYPEs();
  std::string name;
  for (const std::string& code : codes) {
    name += TextSource::Get("UI_Skill_Type_" + code);
    // Compared by text: a code repeating the last one gets no break either.
    if (code != codes.back()) name += '\n';
  }
  return name;
}

bool SkillStaticData::IsBUFF() const {
  for (const std::string& code : TYPEs()) {
    bool named = false;
    // The visitor calls the lambda once per enumerator and cannot be left early, hence the flag.
    // The range test relies on the buff members being numbered in one run from Physical_Buff to
    // Wind_Buff; a new buff outside that run would not be recognised.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<ElementType>>([&](auto D) {
      const auto value = static_cast<int32_t>(D.value);
      if (value >= static_cast<int32_t>(ElementType::Physical_Buff) &&
          value <= static_cast<int32_t>(ElementType::Wind_Buff) && code == D.name) {
        named = true;
      }
    });
    if (named) return true;
  }
  return false;
}

const std::vector<std::string>& SkillStaticData::StatusList() const {
  return CellLists::Cached(m_StatusList, STATUS_IDs);
}

const std::vector<std::string>& SkillStaticData::NetStatusList() const {
  return CellLists::Cached(m_NewStatusList, NetSTATUS_IDs);
}

const std::vector<std::string>& SkillStaticData::RemoveStatusList() const {
  return CellLists::Cached(m_RemoveStatusList, Remove_Status);
}

const std::vector<std::string>& SkillStaticData::VersionList() const {
  return CellLists::Cached(_VersionList, VersionControl);
}
