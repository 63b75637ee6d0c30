/*
 * Answers queries over the stage table and turns the text cells of a row into typed values. The
 * list queries scan the table through Rows or Ids with a filter, so results come in table order
 * unless a query sorts them, and the switch test goes through Passes to the row's VersionList.
 * Rows hands out pointers into the table, which are good only until the table is reloaded, while
 * the arenas and the remembered first rows are separate copies that outlive a reload. Some derived
 * lists are kept in the row after the first call, so a cell changed later no longer affects them.
 */
#include "tables/catalogue/SceneStaticData.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/EnergyCostStaticData.h"

#include <algorithm>

namespace {

using eType = SceneStaticData::eType;

// Copies the pieces, so the result does not depend on the cell staying alive. Empty pieces are
// kept, and VersionList reads front() without a check, so it counts on an empty cell giving one
// empty piece.
std::vector<std::string> Split(std::string_view cell) {
  std::vector<std::string> out;
  for (std::string_view piece : DataTable::SplitCell(cell, '-')) out.emplace_back(piece);
  return out;
}

std::vector<std::string> NonEmptyPieces(std::string_view cell) {
  std::vector<std::string> out;
  for (std::string_view piece : DataTable::SplitCell(cell, '-'))
    if (!piece.empty()) out.emplace_back(piece);
  return out;
}

// The parsed value is used only when the parse succeeds, so "12" gives 12 while "abc" or an empty
// cell gives 0.
int32_t ParseOrZero(std::string_view text) {
  int32_t value = 0;
  return DataTable::TryParseInt32(text, value) ? value : 0;
}

// Calling VersionList may fill the row's cached list, so even a read-only query can write to the
// row and belongs on the main thread.
bool Passes(const SceneStaticData& row, std::string_view inVersionInfo) {
  return VersionControlManager::IsVersionActive(inVersionInfo, row.VersionList());
}

template <class Keep>
std::vector<SceneStaticData*> Rows(Keep&& keep) {
  std::vector<SceneStaticData*> out;
  for (auto& [id, row] : SceneStaticData::s_StaticDataMap)
    if (keep(row)) out.push_back(&row);
  return out;
}

// Returns copies of the keys, which stay usable after a reload, unlike the pointers from Rows.
template <class Keep>
std::vector<std::string> Ids(Keep&& keep) {
  std::vector<std::string> out;
  for (auto& [id, row] : SceneStaticData::s_StaticDataMap)
    if (keep(row)) out.push_back(id);
  return out;
}

// The first row of a type, copied once found: a reload must not leave the
// remembered row dangling.
SceneStaticData* FirstOfType(std::shared_ptr<SceneStaticData>& remembered, eType type) {
  // A search that finds nothing leaves the pointer null, so the next call scans again; asking
  // before the table is filled does no lasting harm.
  if (!remembered) {
    for (auto& [id, row] : SceneStaticData::s_StaticDataMap) {
      if (row.Type() == type) {
        remembered = std::make_shared<SceneStaticData>(row);
        break;
      }
    }
  }
  return remembered.get();
}

}  // namespace

// Each matching row overwrites the former copy, which is why the last one of a load wins. The copy
// is taken as the row stands at this call; later changes to the table row do not reach it.
void SceneStaticData::OnStaticDataAdded(SceneStaticData& row) {
  switch (row.Type()) {
    case eType::KingBattle: PVPSceneStaticData = std::make_shared<SceneStaticData>(row); break;
    case eType::AIPVP: AIPVPSceneStaticData = std::make_shared<SceneStaticData>(row); break;
    case eType::PVP1V1: PVP1V1SceneStaticData = std::make_shared<SceneStaticData>(row); break;
    default: break;
  }
}

SceneStaticData* SceneStaticData::GetStaticData(std::string_view inID, const VersionControlManager* inManager) {
  if (inID.empty()) return nullptr;
  SceneStaticData* row = s_StaticDataMap.get(inID);
  if (!row) return nullptr;
  // Here the manager's own switches decide, not a switch text, so the same row can be found by
  // this lookup and be absent from a list, or the reverse.
  if (inManager && !inManager->IsVersionActive(row->VersionList())) return nullptr;
  return row;
}

std::vector<SceneStaticData*> SceneStaticData::GetStaticDataByType(const std::vector<eType>& inTypes,
                                                                  std::string_view inVersionInfo) {
  return Rows([&](const SceneStaticData& row) {
    // The type is compared first, so the switch test runs only for rows of a wanted type. An empty
    // type list matches nothing.
    return std::find(inTypes.begin(), inTypes.end(), row.Type()) != inTypes.end() && Passes(row, inVersionInfo);
  });
}

std::vector<SceneStaticData*> SceneStaticData::GetStaticDataByType(eType inType, std::string_view inVersionInfo) {
  return GetStaticDataByType(std::vector<eType>{inType}, inVersionInfo);
}

std::vector<SceneStaticData*> SceneStaticData::GetStaticDataByClassID(std::string_view inClassID, eType inType,
                                                                     std::string_view inVersionInfo) {
  return Rows([&](const SceneStaticData& row) {
    if (row.ClassID != inClassID) return false;
    const eType type = row.Type();
    // The widening goes one way: Normal also accepts Story rows, but asking for Story does not
    // bring Normal ones. The chapter id is compared as text, so "01" is not "1".
    const bool typeMatches = type == inType || (inType == eType::Normal && type == eType::Story);
    return typeMatches && Passes(row, inVersionInfo);
  });
}

int32_t SceneStaticData::GetClassTotalStar(std::string_view inClassID, eType inType, std::string_view inVersionInfo) {
  int32_t stars = 0;
  // Story rows have to be left out here because a Normal query brings them along: five Normal and
  // two Story rows give 15 stars, not 21.
  for (const SceneStaticData* row : GetStaticDataByClassID(inClassID, inType, inVersionInfo))
    if (row->Type() != eType::Story) stars += 3;
  return stars;
}

// No switch test is made, and an empty pet id matches the rows that have no pet.
std::vector<SceneStaticData*> SceneStaticData::GetStaticDataByPetID(std::string_view inPetID) {
  return Rows([&](const SceneStaticData& row) { return row.PetID == inPetID; });
}

std::vector<SceneStaticData*> SceneStaticData::GetStaticDataByActivity(std::string_view inActivityID,
                                                                      std::string_view inVersionInfo) {
  std::vector<SceneStaticData*> rows = Rows([&](const SceneStaticData& row) {
    // The explicit check for an empty text matters: Passes would reject every row that names a
    // switch, whereas here no text means no filtering.
    return row.Activity == inActivityID && (inVersionInfo.empty() || Passes(row, inVersionInfo));
  });
  // The stable sort keeps rows of equal MinLevel in table order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SceneStaticData* a, const SceneStaticData* b) { return a->MinLevel < b->MinLevel; });
  return rows;
}

std::vector<std::string> SceneStaticData::GetClassIDList(eType inType, std::string_view inVersionInfo) {
  std::vector<std::string> ids;
  // Selection is by exact type, so a chapter with only Story rows is not listed under Normal,
  // although GetStaticDataByClassID would return its rows.
  for (const SceneStaticData* row : GetStaticDataByType(inType, inVersionInfo)) {
    if (row->ClassID.empty() || row->ClassID == "0") continue;
    if (std::find(ids.begin(), ids.end(), row->ClassID) == ids.end()) ids.push_back(row->ClassID);
  }
  return ids;
}

SceneStaticData* SceneStaticData::S1_0_StaticData() { return FirstOfType(s_S1_0_StaticData, eType::Tutorial); }

SceneStaticData* SceneStaticData::TestSkillStaticData() {
  return FirstOfType(s_TestSkillStaticData, eType::SkillTest);
}

// The arenas and remembered rows own their data apart from the table, so clearing the table alone
// would let them leak into the next test.
void SceneStaticData::ResetForTests() {
  ClearStaticData();
  PVPSceneStaticData.reset();
  AIPVPSceneStaticData.reset();
  PVP1V1SceneStaticData.reset();
  s_S1_0_StaticData.reset();
  s_TestSkillStaticData.reset();
}

std::vector<SceneStaticData*> SceneStaticData::GetUnlimitedTowerDataList(std::string_view inVersionInfo) {
  return GetStaticDataByType(eType::EndlessTower, inVersionInfo);
}

std::vector<SceneStaticData*> SceneStaticData::GetActivityUnlimitedTowerDataList(std::string_view inVersionInfo) {
  return GetStaticDataByType(eType::ActivityEndlessTower, inVersionInfo);
}

std::vector<std::string> SceneStaticData::GetStageIDsByActivity(std::string_view inActivityID) {
  return Ids([&](const SceneStaticData& row) { return inActivityID.empty() || row.Activity == inActivityID; });
}

// IsPVE looks up the stage's activity, so the result depends on the activity table being filled; a
// stage without an activity is never included.
std::vector<std::string> SceneStaticData::GetPVESceneIDs(std::string_view inGroupID) {
  return Ids([&](const SceneStaticData& row) {
    return row.IsPVE() && (inGroupID.empty() || row.GroupID == inGroupID);
  });
}

std::vector<std::string> SceneStaticData::GetDayTrialSceneIDs(std::string_view inGroupID, int32_t inLayer) {
  return Ids([&](const SceneStaticData& row) {
    return row.Type() == eType::Trial && (inGroupID.empty() || row.GroupID == inGroupID) &&
           (inLayer <= 0 || row.IntClassID() == inLayer);
  });
}

std::vector<SceneStaticData*> SceneStaticData::GetDefaultOpenList() {
  return Rows([](const SceneStaticData& row) { return row.DefaultOpen; });
}

std::vector<std::string> SceneStaticData::GetStageListByActivity(const std::vector<std::string>& inActivityIDs,
                                                                 std::string_view inClassID) {
  std::vector<std::string> out{"0"};
  for (auto& [id, row] : s_StaticDataMap) {
    if (row.ClassID != inClassID) continue;
    if (std::find(inActivityIDs.begin(), inActivityIDs.end(), row.Activity) == inActivityIDs.end()) continue;
    // The first entry is overwritten at each match, so rows "a" with MinLevel 10 and "b" with
    // MinLevel 20 give {"20", "a", "b"}. Callers must skip that entry when reading ids.
    out.front() = std::to_string(row.MinLevel);
    out.push_back(id);
  }
  return out;
}

// Codes are compared as text, so "08" is not "8" and falls through to All.
SceneStaticData::Element SceneStaticData::GetType(std::string_view inCode) {
  if (inCode == "8") return Element::Physical;
  if (inCode == "9") return Element::Light;
  if (inCode == "10") return Element::Dark;
  if (inCode == "11") return Element::Fire;
  if (inCode == "12") return Element::Water;
  if (inCode == "13") return Element::Thunder;
  if (inCode == "14") return Element::Wind;
  return Element::All;
}

int32_t SceneStaticData::GetEnergy(int32_t inID, int32_t inTimes, int32_t inPlayerCount) {
  const EnergyCostStaticData* cost = EnergyCostStaticData::GetStaticData(inID, inTimes);
  return cost ? cost->GetCostByPlayerCount(inPlayerCount) : 0;
}

int32_t SceneStaticData::EnergyOfEntry(int32_t inTimes, int32_t inPlayerCount) const {
  // An Energy below 1 marks a free stage, and the cost table is not consulted for it.
  if (Energy < 1) return 0;
  return GetEnergy(Energy, inTimes, inPlayerCount);
}

const EnergyCostStaticData* SceneStaticData::CostOfEntry(int32_t inTimes) const {
  if (Energy < 1) return nullptr;
  return EnergyCostStaticData::GetStaticData(Energy, inTimes);
}

int32_t SceneStaticData::GetStarDiamond(int32_t inStar, std::string_view inVersionInfo) const {
  // Points at the row's own cell to avoid a copy. Any other star count returns before the roll is
  // reached.
  const std::string* drop = nullptr;
  switch (inStar) {
    case 1: drop = &OneStarDropID; break;
    case 2: drop = &TwoStarDropID; break;
    case 3: drop = &ThreeStarDropID; break;
    default: return 0;
  }
  return RollDropGold ? RollDropGold(*drop, inVersionInfo) : 0;
}

std::vector<std::string> SceneStaticData::GetRandomLevelDesigns() const { return Split(RandomLevelDesigns); }

std::string SceneStaticData::RandomLevelDesign() const {
  if (!LevelDesign.empty()) return LevelDesign;
  const std::vector<std::string> designs = GetRandomLevelDesigns();
  // Three designs lead to RandomInt(0, 3), so the upper bound has to be exclusive for the index to
  // stay within 0 to 2. An empty cell leaves a single empty design, which is then returned.
  return designs[static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(designs.size())))];
}

// The number is not checked against the enumerators: "77" becomes a value without a name, which
// takes the default branch of the switches on the type.
SceneStaticData::eType SceneStaticData::Type() const { return static_cast<eType>(ParseOrZero(SceneType)); }

const std::vector<std::string>& SceneStaticData::VersionList() const {
  if (!m_VersionList) {
    std::vector<std::string> list = Split(VERSION_SWITCH);
    // An empty cell splits into one empty piece. Left in, it would count as a switch id, and a row
    // without switches would no longer have the empty list that passes the test.
    if (list.front().empty()) list.clear();
    m_VersionList = std::move(list);
  }
  return *m_VersionList;
}

int32_t SceneStaticData::IntID() const { return ParseOrZero(ID); }
int32_t SceneStaticData::IntClassID() const { return ParseOrZero(ClassID); }
int32_t SceneStaticData::IntGroupID() const { return ParseOrZero(GroupID); }

std::string SceneStaticData::SceneName() const { return LocalizationText::Get(Name); }
std::string SceneStaticData::SceneDesc() const { return LocalizationText::Get(Description); }

// PetStory is not included, though IsStory counts it as a story.
bool SceneStaticData::IsNormalBattle() const {
  const eType type = Type();
  return type == eType::Normal || type == eType::Elite || type == eType::Purgatory || type == eType::Story;
}

bool SceneStaticData::IsAdventure() const {
  const eType type = Type();
  return IsNormalBattle() || type == eType::SideStoryNormal || type == eType::SideStoryElite ||
         type == eType::SideStoryPurgatory;
}

// The leading :: is needed because inside the class the plain name means this method, not the
// type.
const ::ActivityStaticData* SceneStaticData::ActivityStaticData() const {
  return Activity.empty() ? nullptr : ::ActivityStaticData::GetStaticData(Activity);
}

bool SceneStaticData::IsPVE() const {
  const ::ActivityStaticData* activity = ActivityStaticData();
  return activity && activity->CanPVE;
}

// Decided by the activity's type, not by the stage type Abyss that IsRoleHPSaveScene tests, so the
// two can disagree for a stage.
bool SceneStaticData::IsAbyss() const {
  const ::ActivityStaticData* activity = ActivityStaticData();
  return activity && activity->Type == ::ActivityStaticData::AbyssType;
}

bool SceneStaticData::IsGuildBoss() const {
  const ::ActivityStaticData* activity = ActivityStaticData();
  return activity && activity->Type == ::ActivityStaticData::GuildBossType;
}

// AI battles fall under the default and are logged as "PVE".
std::string_view SceneStaticData::LogTypeName() const {
  switch (Type()) {
    case eType::KingBattle: return "PVP";
    case eType::PVP1V1: return "PVP1V1";
    default: return "PVE";
  }
}

const std::vector<SceneStaticData::Element>& SceneStaticData::BossTypeList() {
  if (!m_BossTypeList) {
    // The default has to be written before the split, so that the list becomes Physical alone.
    // Writing it into the cell is also why this method is not const.
    if (BossType.empty() && !IsStory()) BossType.assign(1, '8');
    std::vector<Element> elements;
    for (std::string_view code : DataTable::SplitCell(BossType, '-')) elements.push_back(GetType(code));
    m_BossTypeList = std::move(elements);
  }
  return *m_BossTypeList;
}

std::string SceneStaticData::RecommendLevel() const {
  if (MinLevel == MaxLevel) return std::to_string(MaxLevel);
  return std::to_string(MinLevel) + " - " + std::to_string(MaxLevel);
}

int32_t SceneStaticData::PlayerCount() const {
  const eType type = Type();
  // The order decides. The two arena types have fixed room sizes whatever their activity says, and
  // an abyss stage is for one player even if its activity allows co-op. Of the rest, only stages
  // whose activity has CanPVE get the co-op size; a stage without an activity gives 1.
  if (type == eType::KingBattle) return MatchRoomPVPCount;
  if (type == eType::PVP1V1) return 2;
  if (IsAbyss() || !IsPVE()) return 1;
  return MatchRoomPVECount;
}

// Built anew on each call, with empty pieces kept: an empty NextID gives one empty id, not an
// empty list.
std::vector<std::string> SceneStaticData::NextIDs() const { return Split(NextID); }

// The returned reference belongs to the row and ends with it, so it must not be held across a
// reload.
const std::vector<std::string>& SceneStaticData::FirstPassDropIDs() const {
  if (!m_FirstPassDropIDs) m_FirstPassDropIDs = Split(FirstPassDropID);
  return *m_FirstPassDropIDs;
}

const std::vector<std::string>& SceneStaticData::ProtectionSettingList() const {
  // Empty pieces are dropped, so an empty cell gives an empty list, unlike DropIDs and
  // FirstPassDropIDs.
  if (!m_ProtectionSettingList) m_ProtectionSettingList = NonEmptyPieces(ProtectionSetting);
  return *m_ProtectionSettingList;
}

const std::vector<std::string>& SceneStaticData::DropIDs() const {
  if (!m_DropIDs) m_DropIDs = Split(DropID);
  return *m_DropIDs;
}

// Empty pieces stay in, so CreateRole, not the size of this list, tells whether the stage opens a
// role.
std::vector<std::string> SceneStaticData::RoleOpenIDs() const { return Split(RoleOpenID); }

// Without the filter an empty cell would yield one empty role id instead of no disabled roles.
std::vector<std::string> SceneStaticData::DisableRoleIDs() const { return NonEmptyPieces(DisableRoleID); }
