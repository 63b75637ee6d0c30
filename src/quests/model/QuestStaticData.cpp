/*
 * Answers questions about quest rows by scanning the static map that the table load fills. The
 * list methods return pointers into that map, so a result must not be kept across a reload or
 * clear of the table. CheckVersion is the shared test for active rows and also writes to the row,
 * storing the split switch list on first use. IsNeedInheritPreTask looks up a second row, the
 * pre-task, in the same map.
 */
#include "quests/model/QuestStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "quests/model/QuestRules.h"
#include "quests/model/QuestType.h"
#include "tables/LocalizationText.h"

std::vector<const QuestStaticData*> QuestStaticData::GetAllQuests(std::string_view inVersionInfo) {
  std::vector<const QuestStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.CheckVersion(inVersionInfo)) rows.push_back(&row);
  return rows;
}

std::vector<const QuestStaticData*> QuestStaticData::GetAllQuestsByType(int32_t inType) {
  std::vector<const QuestStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.Type == inType) rows.push_back(&row);
  return rows;
}

std::vector<const QuestStaticData*> QuestStaticData::GetAllCarnivalQuest(std::string_view inVerID) {
  std::vector<const QuestStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.MainType == static_cast<int32_t>(MainQuestType::Carnival) && row.VersionControl == inVerID)
      rows.push_back(&row);
  return rows;
}

int32_t QuestStaticData::GetAllAchievementCount(std::string_view inVersionInfo) {
  int32_t count = 0;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.Days == 0 && row.CheckVersion(inVersionInfo)) ++count;
  return count;
}

bool QuestStaticData::CheckVersion(std::string_view inVersionInfo) const {
  if (!_VersionControlList) {
    std::vector<std::string> pieces;
    // Dropping empty pieces makes "3--7" equal to "3-7" and turns "-" into a row without switches.
    for (std::string_view piece : DataTable::SplitCell(VersionControl, '-'))
      if (!piece.empty()) pieces.emplace_back(piece);
    // An empty list is stored too, so such a row is split just once. A change to VersionControl
    // after this point goes unnoticed.
    _VersionControlList = std::move(pieces);
  }
  if (_VersionControlList->empty()) return true;
  BaseBitData bits;
  bits.SetBitString(inVersionInfo);
  for (const std::string& piece : *_VersionControlList) {
    int32_t index = 0;
    // A piece that is no number, such as "C1", turns the row off whatever bits are set.
    if (!DataTable::TryParseInt32(piece, index) || !bits.IsContainIndex(index)) return false;
  }
  return true;
}

bool QuestStaticData::IsNeedInheritPreTask() const {
  if (!QuestRules::IsNeedSave(Type)) return false;
  const QuestStaticData* pre = GetPreTaskStaticData();
  return pre && pre->Type == Type && Days < 1 && Type != static_cast<int32_t>(QuestType::PVE_DmgRate);
}

bool QuestStaticData::IsNonAccumulateQuest() const {
  switch (static_cast<QuestType>(Type)) {
    case QuestType::SendEnergy:
    case QuestType::PVP_Rank:
    case QuestType::PVP_Cup:
    case QuestType::PVE_DmgRate:
    case QuestType::GuildBoss_Rank:
    case QuestType::WorldBoss_Rank:
    case QuestType::AIPvP_Rank:
    case QuestType::PVP1V1Cup:
    case QuestType::WBossCup:
      return true;
    default:
      return false;
  }
}

std::string QuestStaticData::TitleName() const { return LocalizationText::Get(Title); }
