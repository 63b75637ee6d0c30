/*
 * Builds the reward rows of one kind of ranking and shows them in a recycling list, with the band
 * that holds the player's value marked. ShowPanel sets RewardType and runs Refresh, which gets the
 * value from PlayerValue, fills KingRewardItemInfoList from static tables and refills the list;
 * the list then asks ShowRow for its cells. Refresh gives the two boss kinds no rows, so
 * OnGuildBossReward has to come after it, for instance in ShowPanel's callback. Cells read the
 * rows by index, so a change to them must be followed by RefillList.
 */
#include "online/screens/pvp/KingRewardInfoPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "events/AbyssManager.h"
#include "events/model/GuildBossRewardStaticData.h"
#include "events/model/WorldBossData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "guild/model/GuildBossData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/screens/drops/RewardUIItem.h"
#include "online/AIPVPManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "online/model/KingPVPRewardStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <utility>

namespace {

::AccountManager* Root() {
  // Null while the game is not set up; callers then work with no value, no account ID and a fight
  // value of 0.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountManager.get();
}

// Null for a missing row or child, so ShowRow can skip parts that a template lacks.
engine::GameObject* Child(engine::Transform* inRow, std::string_view inName) {
  engine::Transform* found = inRow ? inRow->Find(inName) : nullptr;
  return found ? found->gameObject() : nullptr;
}

}  // namespace

// AIPVP has no entry here; GetTitleID gives it the plain rank title.
const std::map<KingRewardInfoPanel::ERewardType, std::string_view>& KingRewardInfoPanel::TypeTitleMap() {
  static const std::map<ERewardType, std::string_view> map{
      {ERewardType::King, WeekRankTextID},         {ERewardType::BossGuild, WeekRankTextID},
      {ERewardType::WorldBoss, RankTextID},        {ERewardType::PVP1V1, WeekRankTextID},
      {ERewardType::GulidQuestRank_Guild, RankTextID}, {ERewardType::GulidQuestRank_World, RankTextID},
      {ERewardType::Abyss, WeekRankTextID}};
  return map;
}

void KingRewardInfoPanel::ShowPanel(ERewardType inType, std::function<void(KingRewardInfoPanel*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  // Without a canvas or a panel the callback is not called at all, so a caller must not wait for
  // it.
  if (!canvas) return;
  canvas->GetPanelAsync<KingRewardInfoPanel>(std::string(Name), [inType, inCallback = std::move(inCallback)](
                                                                     KingRewardInfoPanel* panel) {
    if (!panel) return;
    // Set before the activation, because OnEnable refreshes with whatever kind is current.
    panel->RewardType = inType;
    panel->gameObject()->SetActive(true);
    // Needed for a panel that was already active, where activating it again brings no new
    // OnEnable.
    panel->Refresh();
    panel->transform()->SetAsLastSibling();
    // Runs after Refresh, so rows that the callback fills in are not cleared again.
    if (inCallback) inCallback(panel);
  });
}

std::string_view KingRewardInfoPanel::GetTitleID() const {
  const auto& map = TypeTitleMap();
  auto it = map.find(RewardType);
  return it == map.end() ? RankTextID : it->second;
}

void KingRewardInfoPanel::OnEnable() { Refresh(); }

// The unit depends on the kind: a score level for King and PVP1V1, a rank for AIPVP and the guild
// quests, a layer for Abyss. It only makes sense against the bands of the same kind.
int32_t KingRewardInfoPanel::PlayerValue(ERewardType inType) {
  ::AccountManager* root = Root();
  if (!root) return -1;
  switch (inType) {
    case ERewardType::King: {
      const KingRankData& own = root->MatchRoomManager->WorldKingRankDatas.MyData;
      return own.Score >= 1 ? own.ScoreLevel() : -1;
    }
    case ERewardType::AIPVP: {
      const auto& ladder = root->AIPVPManager ? root->AIPVPManager->AIPVPEnemyInfo : std::nullopt;
      // A score of 0 counts as not having played, whatever Rank holds.
      return ladder && ladder->Score != 0 ? ladder->Rank : -1;
    }
    case ERewardType::PVP1V1: {
      if (!root->PVP1V1Manager || !root->PVP1V1Manager->RankDataList.HasPlayerData()) return -1;
      const int32_t value = root->PVP1V1Manager->RankDataList.PlayerData.Value;
      return value >= 1 ? PVP1V1Score::GetScoreLevel(value) : -1;
    }
    case ERewardType::Abyss: {
      const auto& own = root->AbyssManager ? root->AbyssManager->MyPlayerData : std::nullopt;
      // Layer 0 becomes 1, layer 4 becomes 5.
      return own ? own->Layer + 1 : -1;
    }
    case ERewardType::GulidQuestRank_Guild: {
      const ::GuildActivityQuestManager* quests = root->GuildActivityQuestManager.get();
      if (!quests || !quests->GuildActivityQuestRankData || !quests->GuildActivityQuest_MemberInfo) return -1;
      // The rank is worked out here from the member's own score, so both the rank data and the
      // member info must be present.
      return quests->GuildActivityQuestRankData->RankOf(quests->GuildActivityQuest_MemberInfo->Score);
    }
    case ERewardType::GulidQuestRank_World: {
      const ::GuildActivityQuestManager* quests = root->GuildActivityQuestManager.get();
      return quests && quests->GuildActivityQuestGuildRankData ? quests->GuildActivityQuestGuildRankData->MyRank : -1;
    }
    // The boss kinds end here; their rank comes from the boss data given to OnGuildBossReward.
    default: return -1;
  }
}

void KingRewardInfoPanel::Refresh() {
  if (LoopScrollRect && !LoopScrollRect->fillCell) {
    engine::Ref<KingRewardInfoPanel> self = this;
    // Set once per list. The handle is resolved on each call, so a cell asked for after the panel
    // is gone is left alone.
    LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (KingRewardInfoPanel* panel = self.get()) panel->ShowRow(inCell, inIndex);
    };
  }
  KingRewardItemInfoList.clear();
  const int32_t value = PlayerValue(RewardType);
  switch (RewardType) {
    case ERewardType::King: FillFrom(KingPVPRewardStaticData::s_WeekStaticDataList, value); break;
    case ERewardType::AIPVP: FillFrom(KingPVPRewardStaticData::s_AIPVPStaticDataList, value); break;
    case ERewardType::PVP1V1: FillFrom(KingPVPRewardStaticData::s_PVP1V1StaticDataList, value); break;
    case ERewardType::Abyss: FillFrom(KingPVPRewardStaticData::s_AbyssStaticDataList, value); break;
    case ERewardType::GulidQuestRank_Guild:
    case ERewardType::GulidQuestRank_World: {
      const auto& rows = RewardType == ERewardType::GulidQuestRank_Guild
                             ? GuildActivityQuestRewardStaticData::s_GuildStaticDataMap
                             : GuildActivityQuestRewardStaticData::s_WorldStaticDataMap;
      // Rows are appended here, which keeps the table's order; FillFrom inserts at the front and
      // reverses it.
      for (const auto& [rank, row] : rows)
        KingRewardItemInfoList.push_back({row.RewardMap(), TextSource::Get(row.RankString), row.IsInRank(value)});
      break;
    }
    default: break;
  }
  RefillList();
  EngineHelper::SetTextValue(Title.get(), TextSource::Get(GetTitleID()));
}

void KingRewardInfoPanel::RefillList() {
  if (!LoopScrollRect) return;
  // The count must be set before the refill, which lays out its cells by it.
  LoopScrollRect->totalCount = static_cast<int>(KingRewardItemInfoList.size());
  LoopScrollRect->RefillCells();
}

void KingRewardInfoPanel::OnSingleReward() {
  KingRewardItemInfoList.clear();
  // The value -1 stands for no value, so FillFrom marks no row.
  FillFrom(KingPVPRewardStaticData::s_SingleStaticDataList, -1);
  RefillList();
}

// Adds to the list without clearing it, so the caller clears first.
void KingRewardInfoPanel::FillFrom(const std::vector<KingPVPRewardStaticData>& inRows, int32_t inValue) {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  const int32_t fight = account && account->Info ? account->Info->FightValue : 0;
  const std::string version = account ? account->VersionControlInfo : std::string();
  for (const KingPVPRewardStaticData& row : inRows) {
    // With a fight value of 5000, a Single row of FightValue 4000 is dropped and one of 5000
    // stays. A row of whatever type with MinFightValue 6000 is dropped too.
    if ((row.Type == KingPVPRewardStaticData::Single && row.FightValue < fight) || row.MinFightValue > fight) continue;
    KingRewardItemInfo info;
    info.Reward = DropManagerStaticData::GetShowItemDrops(row.DropID, version);
    info.IsSelect = inValue >= 0 && row.IsInRank(inValue);
    info.RankInfo = row.RankDisplayText();
    // Inserting at the front turns the table round: rows 1, 2, 3 end up as 3, 2, 1. The info is
    // moved away here, so it must be complete by now.
    KingRewardItemInfoList.insert(KingRewardItemInfoList.begin(), std::move(info));
  }
}

namespace {

std::string AccountID() {
  ::AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  return account && account->Info ? account->Info->_id : std::string();
}

}  // namespace

// Null data leaves the rows as they are. Both overloads reduce their boss to a scene and a rank,
// and FillBoss does the rest.
void KingRewardInfoPanel::OnGuildBossReward(const Guild::GuildBoss::GuildBossData* inData, bool isOnTime) {
  if (inData) FillBoss(inData->Info.Scene, inData->GetRank(AccountID()), isOnTime);
}

void KingRewardInfoPanel::OnGuildBossReward(const ::WorldBossData* inData, bool isOnTime) {
  if (inData) FillBoss(inData->Info.Scene, inData->GetRank(AccountID()), isOnTime);
}

void KingRewardInfoPanel::FillBoss(const std::string& inScene, int32_t inRank, bool isOnTime) {
  ::AccountManager* root = Root();
  const std::string version = root && root->AccountData ? root->AccountData->VersionControlInfo : std::string();
  KingRewardItemInfoList.clear();
  for (const GuildBossRewardStaticData& row : GuildBossRewardStaticData::s_StaticDataList) {
    // The table holds the bands of several scenes, told apart only by this field.
    if (row.Scene != inScene) continue;
    KingRewardItemInfo info;
    info.Reward = DropManagerStaticData::GetShowItemDrops(isOnTime ? row.DropID_OnTime : row.DropID_NoOnTime, version);
    // The rank is passed on as it is, so CheckInRank alone decides what a player without a rank
    // matches.
    info.IsSelect = row.CheckInRank(inRank);
    info.RankInfo = row.RankDisplayText();
    KingRewardItemInfoList.insert(KingRewardItemInfoList.begin(), std::move(info));
  }
  RefillList();
}

void KingRewardInfoPanel::ShowRow(engine::Transform* inRow, int inIndex) {
  // An index outside the current rows leaves the cell unchanged.
  if (!inRow || inIndex < 0 || inIndex >= static_cast<int>(KingRewardItemInfoList.size())) return;
  const KingRewardItemInfo& info = KingRewardItemInfoList[inIndex];
  if (RewardUIItem* reward = inRow->gameObject()->GetComponent<RewardUIItem>()) reward->SetData(info.Reward);
  // Written for false as well as true, because a recycled cell may still show the mark of the row
  // it held before.
  if (engine::GameObject* select = Child(inRow, "Select")) select->SetActive(info.IsSelect);
  if (engine::GameObject* rank = Child(inRow, "Rank"))
    if (engine::Text* text = rank->GetComponent<engine::Text>()) text->text = info.RankInfo;
}
