/*
 * Loads the guild quests, draws the set open to an account and checks what is handed in for them.
 * Loading fills two stores, one by quest id for lookups and one by quest level for the random
 * draw. The draw yields a bit set indexed by quest id, which the account record keeps as text
 * beside a second set for its quests. A daily reset replaces the open set and empties the other.
 */
#include "guild/model/GuildQuestStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "guild/model/GuildAccountInfo.h"
#include "guild/model/GuildQuestRecords.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace Guild {

std::string GuildQuestStaticData::NameText() const { return TextSource::Get(Name); }
std::string GuildQuestStaticData::DescriptionText() const { return TextSource::Get(Description); }

void GuildQuestStaticData::ClearStaticData() {
  s_StaticDataMap.clear();
  s_ForRandomStaticDataMap.clear();
}

bool GuildQuestStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  // An unforced call on a filled table keeps it and reports success without reading the text.
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[GuildQuestStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (GuildQuestStaticData& row : table->CreateDataObjectByTable<GuildQuestStaticData>()) {
      // The copy for the draw must come before the move on the next line, which would leave the
      // row's strings unspecified.
      s_ForRandomStaticDataMap[row.Level].push_back(row);
      s_StaticDataMap.insert_or_assign(row.ID, std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[GuildQuestStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Both stores are emptied together, so a failed load can't leave rows in one that the other
  // lacks.
  ClearStaticData();
  return false;
}

const GuildQuestStaticData* GuildQuestStaticData::GetStaticData(int32_t inID) { return s_StaticDataMap.get(inID); }

std::vector<const GuildQuestStaticData*> GuildQuestStaticData::GetGuildQuestStaticData(
    const BaseBitData& inOpenQuests) {
  std::vector<const GuildQuestStaticData*> rows;
  // The result points into the map, so it must not be kept across a reload or clear.
  for (const auto& [id, row] : s_StaticDataMap)
    if (inOpenQuests.IsContainIndex(id)) rows.push_back(&row);
  // A stable sort keeps quests of equal level in map order, so the list doesn't shuffle between
  // calls.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const GuildQuestStaticData* a, const GuildQuestStaticData* b) { return a->Level < b->Level; });
  return rows;
}

// Draws up to LevelCount quests separately from each quest level, counting only those that accept
// the account's level, and merges them into one bit set.
BaseBitData GuildQuestStaticData::GetRandomQuestBitData(int32_t inAccountLevel) {
  BaseBitData bits;
  for (const auto& [level, group] : s_ForRandomStaticDataMap) {
    std::vector<const GuildQuestStaticData*> candidates;
    for (const GuildQuestStaticData& row : group)
      if (row.IsInAccountLevel(inAccountLevel)) candidates.push_back(&row);
    // Selection sampling: each candidate is taken with the chance of the
    // places still open over the candidates still to come.
    const int32_t n = static_cast<int32_t>(candidates.size());
    int32_t chosen = 0;
    for (int32_t k = 0; k < n && chosen < LevelCount; ++k) {
      const float r = MathHelper::RandomFloat(0.0f, 1.0f);
      // With 2 places and 5 candidates the first chance is 2/5, and if it is passed over the next
      // is 2/4. Once the candidates left equal the open places the chance is 1, so the places get
      // filled. With fewer candidates than places it exceeds 1 and all are taken.
      const float p = static_cast<float>(LevelCount - chosen) / static_cast<float>(n - k);
      if (r > p) continue;
      bits.SetIndex(candidates[static_cast<std::size_t>(k)]->ID);
      ++chosen;
    }
  }
  return bits;
}

// Count is read in two ways: as the quantity in a single stack of the wanted item, or as the
// number of entries that must carry the tags. For a Count of 3, that is one stack of at least 3,
// or at least three tagged entries.
bool GuildQuestStaticData::CheckQuest(const std::vector<ItemData>& inItems) const {
  if (IsItemQuest() && inItems.size() == 1)
    return inItems.front().StaticID() == ItemID && inItems.front().Count >= Count;
  if (static_cast<int32_t>(inItems.size()) < Count) return false;
  const DropMainStaticData::TagList tags = DropMainStaticData::GetTagsByString(Tags);
  return std::all_of(inItems.begin(), inItems.end(), [&tags](const ItemData& item) {
    const ItemStaticData* row = item.ItemStaticData();
    // An item without a static row has no tags to test, so it fails the whole hand-in.
    return row && row->CheckTags(tags);
  });
}

// Uses the same split as CheckQuest, so the two must change together: a single stack pays Count,
// otherwise each entry pays 1. It checks nothing itself, so the items should have passed
// CheckQuest first.
std::map<std::string, int32_t> GuildQuestStaticData::GetCostItemMap(const std::vector<ItemData>& inItems) const {
  std::map<std::string, int32_t> cost;
  if (IsItemQuest() && inItems.size() == 1) {
    cost[inItems.front().UID()] = Count;
    return cost;
  }
  for (const ItemData& item : inItems) cost[item.UID()] = 1;
  return cost;
}

const GuildQuestStaticData* GuildQuestRequest::StaticData() const { return GuildQuestStaticData::GetStaticData(QuestID); }

void GuildQuestRequest::Add(const std::vector<ItemData>& inItems) {
  for (const ItemData& item : inItems) Items.push_back(item.UID());
}

bool GuildQuestRequest::CheckQuest(const std::vector<ItemData>& inItems) const {
  const GuildQuestStaticData* row = StaticData();
  return row && row->CheckQuest(inItems);
}

}  // namespace Guild

// Decodes the stored text into a new set on each call, so changing the result doesn't change the
// record.
BaseBitData GuildAccountInfo::QuestBitData() const {
  BaseBitData bits;
  bits.SetBitString(Quests);
  return bits;
}

BaseBitData GuildAccountInfo::OpenQuestBitData() const {
  BaseBitData bits;
  bits.SetBitString(OpenQuests);
  return bits;
}

bool GuildAccountInfo::CheckQuestFlagCanDonate(int32_t inQuestID) const {
  // A quest must be in today's open set and not yet flagged in Quests.
  return OpenQuestBitData().IsContainIndex(inQuestID) && !QuestBitData().IsContainIndex(inQuestID);
}

// Returns true when a new set was drawn, so the caller can tell that the record changed.
bool GuildAccountInfo::ProcessResetFlag(int32_t inAccountLevel) {
  const DateTime now = TimeHelper::NowTime();
  // An empty open set forces a draw even on the same day, which covers an account that has never
  // had one.
  if (QuestTime.Date() == now.Date() && !OpenQuests.empty()) return false;
  // Flags from the previous draw have to go, or a quest drawn again would count as already done.
  Quests.clear();
  SetOpenQuestBitData(Guild::GuildQuestStaticData::GetRandomQuestBitData(inAccountLevel));
  QuestTime = now;
  return true;
}
