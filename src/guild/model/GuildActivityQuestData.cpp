/*
 * Fills quest slots from the static quest rows, rolls a guild's quests and works out ranks from
 * scores. A slot stores a row id and a progress record, so its accessors look the row up again on
 * each call. The guild quest moves through the usable rows in table order, while member quests are
 * separate weighted draws.
 */
#include "guild/model/GuildActivityQuestData.h"

#include "guild/model/GuildActivityQuestRecords.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "quests/model/QuestStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>

using ActivityQuestType = GuildActivityQuestStaticData::eGuildActivityQuestType;

GuildActivityQuestData::GuildActivityQuestData(int32_t inStaticID) {
  const ::GuildActivityQuestStaticData* row = ::GuildActivityQuestStaticData::GetStaticData(inStaticID);
  // Returning here leaves StaticID at 0 and QuestData unset, which is the empty slot.
  if (!row) return;
  StaticID = inStaticID;
  QuestData.emplace().StaticID = row->QuestID;
}

const GuildActivityQuestStaticData* GuildActivityQuestData::GuildActivityQuestStaticData() const {
  return ::GuildActivityQuestStaticData::GetStaticData(StaticID);
}

const QuestStaticData& GuildActivityQuestData::QuestStaticData() const {
  // The method returns a reference, so the fallback row has to outlive the call.
  static const ::QuestStaticData empty;
  const ::GuildActivityQuestStaticData* row = GuildActivityQuestStaticData();
  return row ? row->QuestStaticData() : empty;
}

void GuildActivityQuest_GuildInfo::CreateGuildQuest(std::string_view inVersionInfo) {
  const std::vector<const GuildActivityQuestStaticData*> rows =
      GuildActivityQuestStaticData::GetStaticDataListByType(ActivityQuestType::Guild, inVersionInfo);
  if (rows.empty()) return;
  std::size_t next = 0;
  if (NowQuest) {
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&](const GuildActivityQuestStaticData* row) { return row->ID == NowQuest->StaticID; });
    // Wraps at the end: with three rows and the current quest at index 2, (2 + 1) % 3 gives 0. A
    // current quest that is no longer usable leaves next at 0, which restarts the rotation.
    if (it != rows.end()) next = (static_cast<std::size_t>(it - rows.begin()) + 1) % rows.size();
  }
  NowQuest = GuildActivityQuestData(rows[next]->ID);
}

void GuildActivityQuest_GuildInfo::CreateNewMemberQuestList(std::string_view inVersionInfo) {
  Quests.clear();
  const int32_t count = PublicVariableStaticData::GuildActivityQuestCount();
  // Draws do not exclude earlier picks, so a quest can appear twice; a null draw adds no slot,
  // which can leave the list shorter than count.
  for (int32_t i = 0; i < count; ++i)
    if (const GuildActivityQuestStaticData* row = GuildActivityQuestStaticData::GetNewQuest(inVersionInfo))
      Quests.emplace_back(row->ID);
}

int32_t GuildActivityQuestMemberRankData::RankOf(int32_t inScore) const {
  // Needs no sorted list: among scores 90, 70, 70 and 50, a 70 ranks 2 and the 50 ranks 4.
  return 1 + static_cast<int32_t>(std::count_if(List.begin(), List.end(), [&](const GuildActivityQuest_MemberInfo& m) {
           return m.Score > inScore;
         }));
}

int32_t GuildActivityQuestGuildRankData::RankOf(int32_t inScore) const {
  return 1 + static_cast<int32_t>(std::count_if(List.begin(), List.end(), [&](const GuildActivityQuest_GuildInfo& g) {
           return g.Score > inScore;
         }));
}
