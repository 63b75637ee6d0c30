/*
 * Works out the button and dot flags of the main screen for the remaining events, from the first
 * top-up to the share reward. Most refreshers hide the entry first and show it again only when the
 * switch is on and a manager's answer allows it, so an answer that never comes leaves it hidden.
 * For events with a seen mark tied to a run, an unseen run lights the dot and the record is not
 * asked. The exchange card differs from the others: it reads the items already held by the account
 * and sends no query.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "events/AddGoldContinueManager.h"
#include "events/AddGoldRankManager.h"
#include "events/CarnivalManager.h"
#include "events/FirstAddGoldManager.h"
#include "events/GrowthPlanManager.h"
#include "events/LittleMaryManager.h"
#include "events/LuckyCatManager.h"
#include "events/NewAccountLuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/CarnivalData.h"
#include "events/model/GrowthPlanData.h"
#include "events/model/LuckyCatData.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/main/LobbyMainLookups.h"
#include "sdk/FBManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <string>

// Every refresher below answers in a callback that may come after the main
// screen is gone: each holds the screen by a handle and does nothing then.

namespace {

using lobby_main::Info;
using lobby_main::IsNewAccount;
using lobby_main::IsVersionActive;
using lobby_main::Root;

// A carnival quest lights the dot once it waits for its reward and its day
// of the run has come; a quest the run's rows do not list never does.
bool IsCarnivalQuestToClaim(const QuestData& inQuest, const CarnivalTable& inTable, int inDaysSinceStart) {
  // Rows are found by the run's quest version together with the quest's ID as text, so a quest
  // from another version finds no row and is ignored.
  const CarnivalQuestStaticData* row =
      CarnivalQuestStaticData::GetStaticData(inTable.QuestVersionID, std::to_string(inQuest.StaticID));
  // Row days count from 1 and the days since the start from 0, hence the minus one. When one day
  // has passed, a quest of day 2 counts (1 >= 1) and one of day 3 does not (1 >= 2).
  return row && inQuest.IsCanReceieve() && inDaysSinceStart >= row->Day - 1;
}

}  // namespace

void LobbyMainUIControl::RefreshRemind_FirstAddGold() {
  // Only the entry is reset here; the dot is written once an unclaimed record arrives.
  IsShowFirstAddGold_Button = false;
  ::AccountManager* root = Root();
  if (!IsVersionActive(VersionControlManager::FirstAddGold) || !root || !root->FirstAddGoldManager) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  root->FirstAddGoldManager->QueryFirstAddGoldRecord([self](std::shared_ptr<::FirstAddGoldRecord> inRecord) {
    if (!self || !inRecord) return;
    // The reward pays once, so a claimed record keeps the entry hidden.
    if (inRecord->Rewarded) {
      self->IsShowFirstAddGold_Button = false;
      return;
    }
    self->IsShowFirstAddGold_Button = true;
    // A completed but unclaimed reward lights the dot even after the window has been opened.
    // Before completion the dot only lasts until the first opening.
    self->IsShowFirstAddGold_Remind =
        inRecord->Complated || !BusinessActivityRules::IsSeen(BusinessActivityRules::FirstAddGoldCheckKey);
  });
}

void LobbyMainUIControl::RefreshRemind_GrowthPlan() {
  ::AccountManager* root = Root();
  if (!IsVersionActive(VersionControlManager::GrowthPlan) || !root || !root->GrowthPlanManager) {
    IsShowGrowthPlan_Button = false;
    IsShowGrowthPlan_Remind = false;
    return;
  }
  // Unlike the other refreshers, this one shows the entry at once and takes the dot from the seen
  // mark. The record only refines both, so a failed query leaves these values standing.
  IsShowGrowthPlan_Remind = !BusinessActivityRules::IsSeen(BusinessActivityRules::GrowthPlanCheckKey);
  IsShowGrowthPlan_Button = true;
  const engine::Ref<LobbyMainUIControl> self(this);
  ::GrowthPlanManager* manager = root->GrowthPlanManager.get();
  manager->QueryRecord([self, manager](bool inSuccess) {
    if (!self || !inSuccess) return;
    // The callback brings only a success flag, so the record is read from the manager. The local
    // copy of the pointer keeps that record alive while it is used below.
    const std::shared_ptr<::GrowthPlanRecord> record = manager->GrowthPlanRecord;
    // For a plan that is not active the dot still means "not opened yet", as set above.
    if (!record || !record->IsActive) return;
    const std::vector<GrowthPlanStaticData>& rows = GrowthPlanStaticData::s_GrowthPlanStaticDataList;
    // Compares counts, not IDs: 10 rows and 10 rewarded IDs mean nothing is left. An empty row
    // list with no rewarded IDs hides the entry too.
    if (rows.size() == record->RewardedIDs.size()) {
      self->IsShowGrowthPlan_Button = false;
      return;
    }
    const ::AccountInfo* info = Info();
    // Missing account info counts as level 0, so rows above that level do not light the dot.
    const int level = info ? info->Level : 0;
    // Replaces the seen-mark dot. At level 12, with rows for 10 and 15, the dot burns until the
    // first row is claimed, then stays dark until level 15.
    self->IsShowGrowthPlan_Remind = std::any_of(rows.begin(), rows.end(), [&](const GrowthPlanStaticData& inRow) {
      return !record->IsRewarded(inRow.ID) && inRow.Level <= level;
    });
  });
}

void LobbyMainUIControl::RefreshRemind_LuckyCat() {
  IsShowLuckyCat_Button = false;
  ::AccountManager* root = Root();
  if (!root) return;
  // Both draws are reached through this one type, so everything after the choice is shared.
  LuckyCatEvent* event = nullptr;
  // The new-account draw stands in for the normal one while it runs; its
  // seen mark carries no date, the normal one's the run's end date.
  bool isNewAccount = false;
  // Both conditions must hold. A new account whose own draw is switched off falls through to the
  // normal one.
  if (IsNewAccount() && IsVersionActive(VersionControlManager::LuckyCat_NewAccount)) {
    event = root->NewAccountLuckyCatManager.get();
    isNewAccount = true;
  } else if (IsVersionActive(VersionControlManager::LuckyCat)) {
    event = root->LuckyCatManager.get();
  }
  // Null when no switch fits or when the chosen manager is missing. A missing new-account manager
  // does not fall back to the normal draw.
  if (!event) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  event->QueryTable([self, event, isNewAccount](std::shared_ptr<::LuckyCatTable> inTable) {
    if (!self || !inTable) return;
    self->IsShowLuckyCat_Button = inTable->CheckTime();
    if (!self->IsShowLuckyCat_Button) return;
    const bool seen = isNewAccount
                          ? BusinessActivityRules::IsSeen(VersionControlManager::LuckyCat_NewAccount)
                          : BusinessActivityRules::IsSeen(VersionControlManager::LuckyCat, inTable->EndTime);
    if (!seen) {
      self->IsShowLuckyCat_Remind = true;
      return;
    }
    // Has to come before the record: ProcesskLuckyCatRemind leaves the dot untouched on some paths
    // and relies on it being dark.
    self->IsShowLuckyCat_Remind = false;
    event->QueryRecord(false, [self, inTable](std::shared_ptr<::LuckyCatRecord> inRecord) {
      if (self && inRecord) self->ProcesskLuckyCatRemind(*inTable, *inRecord);
    });
  });
}

// Finds the step named in the record and compares the player's gold with the cost of the one after
// it, so the order of the rows is the order of the draws. If that next step costs 500, then 500
// gold lights the dot and 499 leaves it as the caller set it.
void LobbyMainUIControl::ProcesskLuckyCatRemind(const LuckyCatTable& inTabke, const LuckyCatRecord& inRecord) {
  const std::vector<LuckyCatStepData>& steps = inTabke.Datas;
  if (steps.empty()) return;
  const auto drawn = std::find_if(steps.begin(), steps.end(),
                                  [&](const LuckyCatStepData& inStep) { return inStep.ID == inRecord.StepID; });
  // A StepID that matches no row lights the dot without looking at the player's gold.
  if (drawn == steps.end()) {
    IsShowLuckyCat_Remind = true;
    return;
  }
  const auto next = std::next(drawn);
  // No step follows the last one, so there is no cost to compare, and next must not be read.
  if (next == steps.end()) {
    if (!inRecord.StepID.empty()) IsShowLuckyCat_Remind = false;
    return;
  }
  const ::AccountInfo* info = Info();
  // Without account info, or with too little gold, nothing is written and the dot stays dark.
  if (info && info->Gold() >= next->GoldCost) IsShowLuckyCat_Remind = true;
}

void LobbyMainUIControl::RefreshRemind_LittleMary() {
  IsShowLittleMary_Button = false;
  IsShowLittleMary_Remind = false;
  ::AccountManager* root = Root();
  if (!IsVersionActive(VersionControlManager::LittleMaryVersionID_1) || !root || !root->LittleMaryManager) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  ::LittleMaryManager* manager = root->LittleMaryManager.get();
  manager->QueryTable([self, manager](std::shared_ptr<::LittleMaryTable> inTable) {
    if (!self || !inTable) return;
    self->IsShowLittleMary_Button = inTable->CheckTime();
    if (!self->IsShowLittleMary_Button) return;
    // An unseen run lights the dot and stops here, so the day's plays do not matter until the
    // window has been opened.
    if (!BusinessActivityRules::IsSeen(VersionControlManager::LittleMaryVersionID_1, inTable->EndTime)) {
      self->IsShowLittleMary_Remind = true;
      return;
    }
    self->IsShowLittleMary_Remind = false;
    manager->QueryRecord([self](std::shared_ptr<::LittleMaryRecord> inRecord) {
      // Reminds of the first play of the day: zero plays light the dot, one or more leave it dark.
      if (self && inRecord) self->IsShowLittleMary_Remind = inRecord->TodayPlayTimes == 0;
    });
  });
}

void LobbyMainUIControl::RefreshRemind_ExchangeCard() {
  GameControl* game = GameControl::Existing();
  // The account manager is tested first, and without it the account data is not asked for. No
  // account means no card held.
  const ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  // Items without a static row are skipped. A single matching card is enough, and an empty item
  // list gives false.
  const bool held = account && std::any_of(account->Items.begin(), account->Items.end(), [](const ItemData& inItem) {
                      const ::ItemStaticData* row = inItem.ItemStaticData();
                      return row && row->IsFreeChooseCard();
                    });
  // Both flags get the same value: the entry exists only while a card is held, and its dot burns
  // all that time.
  IsShowExchangeCard_Button = held;
  IsShowExchangeCard_Remind = held;
}

namespace {

// Both carnivals: the entry while the run's window holds, the dot while a
// quest of an opened day waits for its reward.
void RefreshCarnival(LobbyMainUIControl* inScreen, bool inIsNewAccount, bool LobbyMainUIControl::*inButton,
                     bool LobbyMainUIControl::*inRemind) {
  // Cleared first, so that each early return here and in the callback leaves entry and dot off.
  inScreen->*inButton = false;
  inScreen->*inRemind = false;
  ::AccountManager* root = Root();
  const std::string_view switchID =
      inIsNewAccount ? VersionControlManager::Carnival_NewAccount : VersionControlManager::Carnival;
  if (!IsVersionActive(switchID) || !root || !root->CarnivalManager) return;
  const engine::Ref<LobbyMainUIControl> self(inScreen);
  ::CarnivalManager* manager = root->CarnivalManager.get();
  // The account kind travels with the callback, so that the quests read there belong to the same
  // run as the table.
  manager->QueryTable(inIsNewAccount, [self, manager, inIsNewAccount, inButton,
                                       inRemind](std::shared_ptr<::CarnivalTable> inTable) {
    // A closed run simply returns, because both flags were already cleared above.
    if (!self || !inTable || !inTable->CheckTime()) return;
    self.get()->*inButton = true;
    const int days = CarnivalManager::DaysSinceStart(*inTable);
    const std::vector<QuestData>& quests = manager->Quests(inIsNewAccount);
    // An empty quest list leaves the dot dark while the entry stays visible.
    self.get()->*inRemind = std::any_of(quests.begin(), quests.end(), [&](const QuestData& inQuest) {
      return IsCarnivalQuestToClaim(inQuest, *inTable, days);
    });
  });
}

// Both online-time rewards: the entry while a step of the running table is
// left, the dot once the running step's wait is over.
void RefreshOnlineReward(LobbyMainUIControl* inScreen, OnlineRewardManager::eLoginRewardType inType,
                         bool LobbyMainUIControl::*inButton, bool LobbyMainUIControl::*inRemind) {
  inScreen->*inButton = false;
  inScreen->*inRemind = false;
  ::AccountManager* root = Root();
  // The switch is derived from the reward type, so both online rewards can share this path.
  if (!IsVersionActive(OnlineRewardManager::VersionID(inType)) || !root || !root->OnlineRewardManager) return;
  const engine::Ref<LobbyMainUIControl> self(inScreen);
  ::OnlineRewardManager* manager = root->OnlineRewardManager.get();
  manager->QueryTable(inType, [self, manager, inType, inButton, inRemind](std::shared_ptr<::OnlineRewardTable> inTable) {
    if (!self || !inTable || !inTable->CheckTime()) return;
    // Only the number of steps is needed later, so the count is captured and not the table.
    const std::size_t steps = inTable->LoginRewards.size();
    manager->QueryRecord(inType, inTable->_id,
                         [self, steps, inButton, inRemind](std::shared_ptr<::OnlineRewardRecord> inRecord) {
                           // RewardTimes doubles as the index of the running step. With five
                           // steps, 0 to 4 show the entry; 5 means all are taken and leaves it
                           // hidden, as does a negative count.
                           if (!self || !inRecord || inRecord->RewardTimes < 0 ||
                               static_cast<std::size_t>(inRecord->RewardTimes) >= steps)
                             return;
                           self.get()->*inButton = true;
                           // The wait counts as over at the very moment of StepEndTime, not only
                           // after it.
                           self.get()->*inRemind = TimeHelper::NowTime() >= inRecord->StepEndTime;
                         });
  });
}

}  // namespace

void LobbyMainUIControl::RefreshRemind_CarnivalNewAccount() {
  // Passing true picks the new-account switch, table and quests inside the helper;
  // RefreshRemind_Carnival passes false for the other run.
  RefreshCarnival(this, true, &LobbyMainUIControl::IsShowCarnivalNewAccount_Button,
                  &LobbyMainUIControl::IsShowCarnivalNewAccount_Remind);
}

void LobbyMainUIControl::RefreshRemind_Carnival() {
  RefreshCarnival(this, false, &LobbyMainUIControl::IsShowCarnival_Button, &LobbyMainUIControl::IsShowCarnival_Remind);
}

void LobbyMainUIControl::RefreshRemind_OnlineReward() {
  RefreshOnlineReward(this, OnlineRewardManager::eLoginRewardType::OnlineReward,
                      &LobbyMainUIControl::IsShowOnlineReward_Button, &LobbyMainUIControl::IsShowOnlineReward_Remind);
}

void LobbyMainUIControl::RefreshRemind_OnlineReward_NewAccount() {
  RefreshOnlineReward(this, OnlineRewardManager::eLoginRewardType::OnlineReward_NewAccount,
                      &LobbyMainUIControl::IsShowOnlineReward_NewAccount_Button,
                      &LobbyMainUIControl::IsShowOnlineReward_NewAccount_Remind);
}

void LobbyMainUIControl::RefreshRemind_AddGoldRank() {
  IsShowAddGoldRank_Button = false;
  IsShowAddGoldRank_Remind = false;
  ::AccountManager* root = Root();
  if (!IsVersionActive(VersionControlManager::AddGoldRank) || !root || !root->AddGoldRankManager) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  // The ranking has a dot only while its run is unseen.
  root->AddGoldRankManager->QueryTable([self](std::shared_ptr<AddGoldRankTable> inTable) {
    if (!self || !inTable) return;
    self->IsShowAddGoldRank_Button = inTable->CheckTime();
    if (!self->IsShowAddGoldRank_Button) return;
    // No record is asked for. Once the window has been opened the dot stays dark until a run with
    // another end time comes.
    self->IsShowAddGoldRank_Remind = !BusinessActivityRules::IsSeen(VersionControlManager::AddGoldRank, inTable->EndTime);
  });
}

void LobbyMainUIControl::RefreshRemind_AddGoldContinue() {
  IsShowAddGoldContinue_Button = false;
  IsShowAddGoldContinue_Remind = false;
  ::AccountManager* root = Root();
  if (!IsVersionActive(VersionControlManager::AddGoldContinue) || !root || !root->AddGoldContinueManager) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  ::AddGoldContinueManager* manager = root->AddGoldContinueManager.get();
  manager->QueryTable([self, manager](std::shared_ptr<AddGoldContinueTable> inTable) {
    if (!self || !inTable) return;
    self->IsShowAddGoldContinue_Button = inTable->CheckTime();
    if (!self->IsShowAddGoldContinue_Button) return;
    // An unseen run lights the dot without a record, even when nothing can be claimed yet.
    if (!BusinessActivityRules::IsSeen(VersionControlManager::AddGoldContinue, inTable->EndTime)) {
      self->IsShowAddGoldContinue_Remind = true;
      return;
    }
    // The dot was cleared at the start, so it stays dark if no record comes back.
    manager->QueryRecord(false, [self, manager, inTable](std::shared_ptr<AddGoldContinueRecord> inRecord) {
      if (!self || !inRecord) return;
      // The rows are those of the table the manager holds now: a day change
      // may have brought a newer one since the question.
      const std::shared_ptr<AddGoldContinueTable> table = manager->Table() ? manager->Table() : inTable;
      self->IsShowAddGoldContinue_Remind =
          std::any_of(table->Settings.begin(), table->Settings.end(), [&](const AddGoldContinueData& inRow) {
            // RewardCheck answers with a text, and an empty one counts as claimable. One such row
            // is enough to light the dot.
            return AddGoldContinueManager::RewardCheck(inRow.ID, *table, *inRecord).empty();
          });
    });
  });
}

void LobbyMainUIControl::RefreshRemind_FBShare() {
  IsFBShare_Button = false;
  IsShowFBShare_Remind = false;
  ::AccountManager* root = Root();
  if (!IsVersionActive(VersionControlManager::ShareVerID) || !root || !root->FBManager) return;
  const engine::Ref<LobbyMainUIControl> self(this);
  root->FBManager->QueryFBShareData([self](const WWWError* inError, std::shared_ptr<const ::FBShareData> inData) {
    // An error or missing data leaves the entry hidden, not just the dot dark.
    if (!self || inError || !inData) return;
    self->IsFBShare_Button = true;
    // The comparison is strict: at exactly NextTime the dot is still dark, unlike the online
    // rewards, which light at the moment their wait ends.
    self->IsShowFBShare_Remind = TimeHelper::NowTime() > inData->NextTime;
  });
}
