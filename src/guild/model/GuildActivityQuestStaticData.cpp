/*
 * Decides which guild activity quests an account may use, draws member quests by weight, and loads
 * and looks up the rank rewards. IsVersionActive filters the list for a type, and the draw picks
 * from that list, so it needs no check of its own. Rewards sit in two maps, one for each ranking,
 * which InitStaticData has to fill before a lookup can find a row.
 */
#include "guild/model/GuildActivityQuestStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "quests/model/QuestStaticData.h"

#include <exception>
#include <optional>

namespace {
// The quest table's main type of guild activity quests.
constexpr int32_t kGuildActivityMainType = 3;
}  // namespace

bool GuildActivityQuestStaticData::IsVersionActive(std::string_view inVersionInfo) const {
  if (VersionControl.empty()) return true;
  int32_t bit = 0;
  // A switch number that does not read keeps the row out rather than in.
  if (!DataTable::TryParseInt32(VersionControl, bit)) return false;
  BaseBitData bits;
  bits.SetBitString(inVersionInfo);
  return bits.IsContainIndex(bit);
}

std::vector<const GuildActivityQuestStaticData*> GuildActivityQuestStaticData::GetStaticDataListByType(
    eGuildActivityQuestType inType, std::string_view inVersionInfo) {
  std::vector<const GuildActivityQuestStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.Type == static_cast<int32_t>(inType) && row.IsVersionActive(inVersionInfo)) rows.push_back(&row);
  return rows;
}

const GuildActivityQuestStaticData* GuildActivityQuestStaticData::GetNewQuest(std::string_view inVersionInfo) {
  const std::vector<const GuildActivityQuestStaticData*> rows =
      GetStaticDataListByType(eGuildActivityQuestType::Member, inVersionInfo);
  if (rows.empty()) return nullptr;
  float total = 0.0f;
  for (const GuildActivityQuestStaticData* row : rows) total += row->Weight;
  // Each row covers a stretch of 0..total as long as its weight. With weights 1, 3 and 6, a roll
  // of 3.5 drops to 2.5 after the first row and to -0.5 after the second, so the second is drawn.
  float r = MathHelper::RandomFloat(0.0f, total);
  for (const GuildActivityQuestStaticData* row : rows) {
    r -= row->Weight;
    if (r <= 0.0f) return row;
  }
  return nullptr;
}

const QuestStaticData& GuildActivityQuestStaticData::QuestStaticData() const {
  static const ::QuestStaticData empty;
  const ::QuestStaticData* row = ::QuestStaticData::GetQuestStaticData(QuestID);
  // A quest of another main type is treated like a missing one, so the caller gets a valid
  // reference either way.
  return row && row->MainType == kGuildActivityMainType ? *row : empty;
}

bool GuildActivityQuestRewardStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  // Both maps must hold rows for the early return; a table that filled just one of them is parsed
  // again on the next call.
  if (!IsFouce && !s_GuildStaticDataMap.empty() && !s_WorldStaticDataMap.empty()) return true;
  // Has to come before the fill: try_emplace keeps an existing key, so rows of an earlier load
  // would win over new ones of the same Rank.
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[GuildActivityQuestRewardStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (GuildActivityQuestRewardStaticData& row : table->CreateDataObjectByTable<GuildActivityQuestRewardStaticData>()) {
      // The names cross here: member ranking rows go to the guild map, guild ranking rows to the
      // world map.
      if (row.Type == static_cast<int32_t>(eGuildActivityQuestType::Member))
        s_GuildStaticDataMap.try_emplace(row.Rank, row);
      else if (row.Type == static_cast<int32_t>(eGuildActivityQuestType::Guild))
        s_WorldStaticDataMap.try_emplace(row.Rank, row);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[GuildActivityQuestRewardStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Reached after an exception, which may come when some rows are already stored; clearing keeps a
  // partial table from being used.
  ClearStaticData();
  return false;
}

void GuildActivityQuestRewardStaticData::ClearStaticData() {
  s_GuildStaticDataMap.clear();
  s_WorldStaticDataMap.clear();
}

const GuildActivityQuestRewardStaticData& GuildActivityQuestRewardStaticData::GetStaticData(
    eGuildActivityQuestType inType, int32_t inRank) {
  static const GuildActivityQuestRewardStaticData empty;
  const StaticDataMap<int32_t, GuildActivityQuestRewardStaticData>* map =
      inType == eGuildActivityQuestType::Guild    ? &s_WorldStaticDataMap
      : inType == eGuildActivityQuestType::Member ? &s_GuildStaticDataMap
                                                  : nullptr;
  if (!map) return empty;
  // Scans in table order, so the earlier of two overlapping bands wins: with 1..3 and 3..10, rank
  // 3 gets the first row.
  for (const auto& [rank, row] : *map)
    if (row.IsInRank(inRank)) return row;
  return empty;
}

InsertionOrderedMap<int32_t> GuildActivityQuestRewardStaticData::RewardMap() const {
  InsertionOrderedMap<int32_t> rewards;
  const std::pair<const std::string*, int32_t> slots[] = {
      {&ItemID_1, Count_1}, {&ItemID_2, Count_2}, {&ItemID_3, Count_3}, {&ItemID_4, Count_4}, {&ItemID_5, Count_5}};
  for (const auto& [id, count] : slots) {
    if (id->empty() || count == 0) continue;
    // Adding in place keeps a repeated item at the position of its first slot: 5 in slot 1 and 10
    // in slot 3 become 15 there.
    if (int32_t* held = rewards.Find(*id))
      *held += count;
    else
      rewards.Set(*id, count);
  }
  return rewards;
}
