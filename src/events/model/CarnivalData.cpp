/*
 * Loads the carnival quest and reward tables into maps keyed by version and answers lookups on
 * them. Both loaders go through LoadByVersion and the lookups through Rows, so an unknown version
 * gives an empty or null answer instead of a new map entry. Row pointers handed out point into the
 * static maps and end with the next forced load or clear.
 */
#include "events/model/CarnivalData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "quests/model/QuestStaticData.h"

#include <charconv>
#include <optional>

namespace {

// The map is emptied before the text is parsed, so a failed forced load also loses the old rows. A
// loaded but empty map does not count as loaded and is parsed again even without force.
template <class Row>
bool LoadByVersion(std::string_view inDataText, bool IsFouce, std::string_view inTypeName,
                   std::map<std::string, std::vector<Row>, std::less<>>& ioMap) {
  if (!IsFouce && !ioMap.empty()) return true;
  ioMap.clear();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Errorf("[{}] InitStaticData failed: empty text, no header", inTypeName);
    return false;
  }
  for (Row& row : table->CreateDataObjectByTable<Row>()) {
    // The key is a copy, so it does not depend on the row that is moved into the list.
    std::string version = row.VersionControl;
    ioMap[version].push_back(std::move(row));
  }
  return true;
}

// The maps' transparent comparison lets find take the string_view without building a string.
template <class Row>
const std::vector<Row>* Rows(const std::map<std::string, std::vector<Row>, std::less<>>& inMap,
                             std::string_view inVerID) {
  auto it = inMap.find(inVerID);
  return it == inMap.end() ? nullptr : &it->second;
}

}  // namespace

bool CarnivalQuestStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadByVersion(inDataText, IsFouce, "CarnivalQuestStaticData", s_StaticDataMap);
}

const CarnivalQuestStaticData* CarnivalQuestStaticData::GetStaticData(std::string_view inVerID,
                                                                      std::string_view inQuestID) {
  if (const auto* rows = Rows(s_StaticDataMap, inVerID))
    for (const CarnivalQuestStaticData& row : *rows)
      if (row.QuestID == inQuestID) return &row;
  return nullptr;
}

// Quests are looked up on each call, so the quest table has to be loaded before this is asked. A
// quest id listed twice is returned twice.
std::vector<const ::QuestStaticData*> CarnivalQuestStaticData::GetAllQuestStaticData(std::string_view inVerID) {
  std::vector<const ::QuestStaticData*> quests;
  if (const auto* rows = Rows(s_StaticDataMap, inVerID))
    for (const CarnivalQuestStaticData& row : *rows)
      if (const ::QuestStaticData* quest = row.QuestStaticData()) quests.push_back(quest);
  return quests;
}

// The leading colons are needed because this method hides the global type of the same name.
const ::QuestStaticData* CarnivalQuestStaticData::QuestStaticData() const {
  int32_t id = 0;
  const char* end = QuestID.data() + QuestID.size();
  auto [ptr, ec] = std::from_chars(QuestID.data(), end, id);
  // The whole text must be a number: "12a" stops before the end, and an empty or too large id sets
  // ec. All of them give null.
  if (ec != std::errc() || ptr != end) return nullptr;
  return ::QuestStaticData::GetQuestStaticData(id);
}

bool CarnivalRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadByVersion(inDataText, IsFouce, "CarnivalRewardStaticData", s_StaticDataMap);
}

// The scan does not stop at a match, so file order decides. With tiers 5, 10 and 20, a count of 12
// takes the drop of 5, then that of 10, and keeps it.
std::string CarnivalRewardStaticData::GetReward(std::string_view inVerID, int32_t inComplateCount) {
  std::string drop;
  if (const auto* rows = Rows(s_StaticDataMap, inVerID))
    for (const CarnivalRewardStaticData& row : *rows)
      if (row.ComplateCount <= inComplateCount) drop = row.Drop;
  return drop;
}

const CarnivalRewardStaticData* CarnivalRewardStaticData::GetNextReward(std::string_view inVerID,
                                                                        int32_t inComplateCount) {
  const auto* rows = Rows(s_StaticDataMap, inVerID);
  if (!rows || rows->empty()) return nullptr;
  for (const CarnivalRewardStaticData& row : *rows)
    if (row.ComplateCount > inComplateCount) return &row;
  // With tiers 5, 10 and 20, a count of 12 gives tier 20, and so does a count of 20. A caller must
  // compare the counts to tell whether the tier is still ahead.
  return &rows->back();
}
