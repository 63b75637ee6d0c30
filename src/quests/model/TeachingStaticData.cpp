/*
 * Loads the tutorial table into static containers shared by the whole program: rows grouped by
 * tutorial id, and one id list per trigger. A load empties them before parsing, so a failed parse
 * leaves nothing of the previous table behind. The lookups only read what the last load left.
 */
#include "quests/model/TeachingStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <algorithm>
#include <optional>

namespace {

void AddOnce(std::vector<int32_t>& ioList, int32_t inID) {
  if (std::find(ioList.begin(), ioList.end(), inID) == ioList.end()) ioList.push_back(inID);
}

}  // namespace

bool TeachingStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table) {
    engine::Log::Errorf("[TeachingStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  for (TeachingStaticData& row : table->CreateDataObjectByTable<TeachingStaticData>()) {
    if (row.ID == 0) continue;
    const int32_t id = row.ID;
    // The trigger is taken from each row, not from the tutorial's first one. A tutorial 9 with a
    // Lobby row and an EndBattle row therefore lands in both lists.
    switch (row.TriggerType) {
      case eTriggerType::Lobby:
        AddOnce(s_LobbyList, id);
        break;
      case eTriggerType::BackStage:
        AddOnce(s_BackStageList, id);
        break;
      case eTriggerType::EndBattle:
        AddOnce(s_BattleList, id);
        break;
      case eTriggerType::None:
        break;
    }
    s_StaticDataMap[id].push_back(std::move(row));
    // Overwritten by every kept row. A file that ends in a row of ID 0 leaves the id of the row
    // before it.
    s_FinalTeachingID = id;
  }
  return true;
}

void TeachingStaticData::ClearStaticData() {
  s_StaticDataMap.clear();
  s_LobbyList.clear();
  s_BackStageList.clear();
  s_BattleList.clear();
  s_FinalTeachingID = 0;
}

const std::vector<TeachingStaticData>& TeachingStaticData::GetStaticDataList(int32_t inID) {
  // The result is a reference, so the answer for an unknown id needs an object that outlives the
  // call.
  static const std::vector<TeachingStaticData> none;
  auto it = s_StaticDataMap.find(inID);
  return it == s_StaticDataMap.end() ? none : it->second;
}

bool TeachingStaticData::IsShowOnLobby(int32_t inID) {
  return std::find(s_LobbyList.begin(), s_LobbyList.end(), inID) != s_LobbyList.end();
}

std::vector<int32_t> TeachingStaticData::GetIDs() {
  std::vector<int32_t> ids;
  for (const auto& [id, rows] : s_StaticDataMap) ids.push_back(id);
  return ids;
}

std::vector<std::string> TeachingStaticData::Split(std::string_view inColumn) {
  std::vector<std::string> pieces;
  for (std::string_view piece : DataTable::SplitCell(inColumn, '-')) pieces.emplace_back(piece);
  return pieces;
}
