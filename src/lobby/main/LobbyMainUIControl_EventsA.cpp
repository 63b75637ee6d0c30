/*
 * Works out the button and dot flags of the main screen for the sign-in, top-up, spending and
 * month-card events, and holds the sweep that starts these refreshers together with those of the
 * other events. Typically a refresher asks a manager for its table, sets the entry from the switch
 * and the table's window, and lets an unseen run light the dot. Only for a run already seen does
 * it ask for the record, which then decides the dot. Answers may come after the call has returned,
 * so callbacks hold the screen by handle and write only their own event's flags.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/CostGoldRewardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/SignInManager.h"
#include "events/SignIn_MonthManager.h"
#include "events/SubscriptionManager.h"
#include "events/model/BusinessActivityRules.h"
#include "lobby/main/LobbyMainLookups.h"
#include "net/WWWError.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <algorithm>
#include <memory>

namespace {

using lobby_main::IsNewAccount;
using lobby_main::IsVersionActive;
using lobby_main::Root;

using Screen = engine::Ref<LobbyMainUIControl>;

// A run the player has not opened since it began always has its dot: lights
// it and answers false. True when the run has been seen, so that the caller
// goes on to look for a reached, unclaimed reward in the record.
bool LightWhileUnseen(bool& ioDot, std::string_view inFeatureID, const BaseBusinessActivityTable& inTable) {
  // The seen mark is looked up with the run's end time, so a later run of the same event, with
  // another end, counts as unseen again.
  if (BusinessActivityRules::IsSeen(inFeatureID, inTable.EndTime)) return true;
  // Callers return on false, which keeps the record query from overwriting the dot lit here.
  ioDot = true;
  return false;
}

// Both spending rewards share their rows and record.
bool AnyCostGoldClaimable(const CostGoldRewardTable& inTable, const CostGoldRewardRecord& inRecord) {
  // A table without rows gives false, so an empty event never lights the dot.
  return std::any_of(inTable.AllRewardItems.begin(), inTable.AllRewardItems.end(),
                     [&](const AccumulateCostGoldReward& inRow) { return inRecord.CanReceive(inRow); });
}

// The one-target top-up rewards pay once: reached and nothing claimed yet.
bool OneTargetClaimable(const AccumulateAddGoldTable_BC& inTable, const AccumulateAddGoldRecord& inRecord) {
  // With a target of 500, a total of 500 is enough and 499 is not. After a claim the answer is
  // false whatever the total.
  return inTable.TargetValue <= inRecord.AccumulateAddGold && !inRecord.AnyRewarded();
}

// The month cards ask nothing of the server: entry while a switch is on, dot
// until the card window has been opened once.
void MonthCardFlags(bool inOn, std::string_view inCheckKey, bool& outButton, bool& outDot) {
  outButton = inOn;
  // Switching the card off darkens the dot as well. The key is checked without an end time, so one
  // opening of the window counts for later runs too.
  outDot = inOn && !BusinessActivityRules::IsSeen(inCheckKey);
}

// The three seven-day sign-ins share one cache that holds one kind at a
// time; the callback reads it only when it holds the kind this refresher
// asked for, whatever the other two asked meanwhile.
void RefreshSevenDay(const Screen& inSelf, SignInManager::SevenDaySignIn inKind, std::string_view inSwitch,
                     bool LobbyMainUIControl::*inButton, bool LobbyMainUIControl::*inDot) {
  // The entry stays hidden until an answer for this kind arrives; the dot is written only together
  // with it, in the callback.
  inSelf.get()->*inButton = false;
  ::AccountManager* root = Root();
  if (!root || !root->SignInManager) return;
  SignInManager* manager = root->SignInManager.get();
  manager->QuerySignInData(
      inKind,
      [inSelf, manager, inKind, inSwitch, inButton, inDot] {
        // The sweep asks for the three kinds back to back. If the Activity answer runs while the
        // cache holds Return, it writes nothing, and the Activity entry stays hidden as set above.
        if (!inSelf || !manager->SignInData || manager->SignInDataType != inKind) return;
        const SignInRecord& record = manager->SignInData->SignInRecord;
        // The switch is tested when the answer comes, not before the query. The Return kind also
        // needs IsReturn in the record: without it both flags end up false even while the switch
        // is on. A sign-in with every reward taken loses its entry.
        const bool offered = IsVersionActive(inSwitch) && !manager->IsAllComplate() &&
                             (inKind != SignInManager::SevenDaySignIn::Return || record.IsReturn);
        inSelf.get()->*inButton = offered;
        // After today's reward is taken the entry stays and only the dot goes out.
        inSelf.get()->*inDot = offered && !record.IsRewardedToday();
      },
      false);
}

}  // namespace

// Returns without waiting for the queries, so flags may still change after it has ended. The
// refreshers do not depend on one another's results, and each can also be called alone.
void LobbyMainUIControl::RefreshRemind_BusinessActivity() {
  RefreshRemind_SignInReward();
  RefreshRemind_ActivitySignInReward();
  RefreshRemind_ReturnSignInReward();
  RefreshRemind_SignInReward_Month();
  RefreshRemind_AddGoldReward_A();
  RefreshRemind_AddGoldReward_B();
  RefreshRemind_AddGoldReward_C();
  RefreshRemind_AddGoldReward_Step();
  RefreshRemind_CostGoldReward();
  RefreshRemind_NewAccountCostGoldReward();
  RefreshRemind_MonthCard();
  RefreshRemind_MonthCard_IAP_Lv1();
  RefreshRemind_MonthCard_IAP_Lv2();
  RefreshRemind_FirstAddGold();
  RefreshRemind_GrowthPlan();
  RefreshRemind_LuckyCat();
  RefreshRemind_LittleMary();
  RefreshRemind_ExchangeCard();
  RefreshRemind_CarnivalNewAccount();
  RefreshRemind_Carnival();
  RefreshRemind_OnlineReward();
  RefreshRemind_OnlineReward_NewAccount();
  RefreshRemind_AddGoldRank();
  RefreshRemind_AddGoldContinue();
  RefreshRemind_FBShare();
  // The pets and the expedition read the subscription's benefits; the sweep
  // is where the lobby keeps that record fresh.
  Refresh_Subscription();
}

void LobbyMainUIControl::Refresh_Subscription() {
  // Both switches must be on; either one being off skips the query.
  if (!IsVersionActive(VersionControlManager::Subscription) ||
      !IsVersionActive(VersionControlManager::SubscriptionGoogle))
    return;
  ::AccountManager* root = AccountManager();
  if (!root || !root->SubscriptionManager) return;
  // The data in the answer is not used here, since the query is made for the manager's own record.
  // The callback touches no screen, so it needs no handle.
  root->SubscriptionManager->QuerySubscriptionData([](const WWWError* inError, const SubscriptionData*) {
    if (inError) engine::Log::Errorf("[LobbyMainUIControl] Refresh_Subscription: {}", inError->ToString());
  });
}

// The two flags are passed as member pointers, so the shared helper can write them through the
// handle after this call has returned.
void LobbyMainUIControl::RefreshRemind_SignInReward() {
  RefreshSevenDay(Screen(this), SignInManager::SevenDaySignIn::NewAccount, VersionControlManager::SignInReward,
                  &LobbyMainUIControl::IsShowSignReward_Button, &LobbyMainUIControl::IsShowSignReward_Remind);
}

void LobbyMainUIControl::RefreshRemind_ActivitySignInReward() {
  RefreshSevenDay(Screen(this), SignInManager::SevenDaySignIn::Activity, VersionControlManager::ActivitySignInReward,
                  &LobbyMainUIControl::IsShowActivitySignReward_Button,
                  &LobbyMainUIControl::IsShowActivitySignReward_Remind);
}

void LobbyMainUIControl::RefreshRemind_ReturnSignInReward() {
  RefreshSevenDay(Screen(this), SignInManager::SevenDaySignIn::Return, VersionControlManager::ReturnSignInReward,
                  &LobbyMainUIControl::IsShowReturnSignReward_Button,
                  &LobbyMainUIControl::IsShowReturnSignReward_Remind);
}

void LobbyMainUIControl::RefreshRemind_SignInReward_Month() {
  // The entry follows the switch alone, so it stays visible even when the table or the record
  // cannot be had.
  IsShowSignReward_Month_Button = IsVersionActive(VersionControlManager::SignInReward_Month);
  if (!IsShowSignReward_Month_Button) return;
  ::AccountManager* root = Root();
  if (!root || !root->SignIn_MonthManager) return;
  SignIn_MonthManager* manager = root->SignIn_MonthManager.get();
  const Screen self(this);
  manager->QueryTable([self, manager](std::shared_ptr<SignInTable_Month> inTable) {
    if (!self) return;
    // Without the table the number of days is unknown, so the dot goes dark instead of keeping an
    // old value.
    if (!inTable) {
      self->IsShowSignReward_Month_Remind = false;
      return;
    }
    // Capturing the table keeps it alive until the record answers. With 30 rewards, RewardTimes 29
    // lights the dot if today is not taken yet; at 30 it stays dark.
    manager->QueryRecord([self, inTable](std::shared_ptr<SignInRecord_Month> inRecord) {
      if (!self) return;
      // A month whose every day is taken stays dark until the next month.
      self->IsShowSignReward_Month_Remind = inRecord && !inRecord->IsRewardedToday() &&
                                           inRecord->RewardTimes < static_cast<int32_t>(inTable->Rewards.size());
    });
  });
}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_A() {
  // The dot goes dark at once, while the entry keeps its last value until a table arrives. A null
  // table therefore leaves the entry as it was.
  IsShowAddGoldReward_A_Remind = false;
  ::AccountManager* root = Root();
  if (!root || !root->AddGoldRewardManager_A) return;
  AddGoldRewardManager_A* manager = root->AddGoldRewardManager_A.get();
  const Screen self(this);
  manager->QueryAccumulateAddGoldTable_A([self, manager](std::shared_ptr<AccumulateAddGoldTable_A> inTable) {
    if (!self || !inTable) return;
    // The switch is tested only here, after the query, so a switched-off event still has its entry
    // hidden by the answer.
    self->IsShowAddGoldReward_A_Button = IsVersionActive(VersionControlManager::AddGold_A) && inTable->CheckTime();
    if (!self->IsShowAddGoldReward_A_Button ||
        !LightWhileUnseen(self->IsShowAddGoldReward_A_Remind, VersionControlManager::AddGold_A, *inTable))
      return;
    // Reached only for an open run the player has already looked at; from here on the dot means a
    // reward to claim.
    manager->QueryAccumulateAddGoldRecord_A(false, [self, inTable](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
      if (!self || !inRecord) return;
      self->IsShowAddGoldReward_A_Remind =
          std::any_of(inTable->AllRewardItems.begin(), inTable->AllRewardItems.end(),
                      [&](const AccumulateAddGoldRewatdItem_A& inRow) {
                        // Each row is judged alone. With targets 100 and 300 and a total of 200,
                        // the first row lights the dot until it is claimed; the second fails on
                        // the total, so the dot then stays dark.
                        return inRow.TargetValue <= inRecord->AccumulateAddGold &&
                               !inRecord->IsRewarded(inRow.RewardItem.IndexID);
                      });
    });
  });
}

// Follows the same path as the A reward, but its table has a single target in place of a list of
// rows.
void LobbyMainUIControl::RefreshRemind_AddGoldReward_B() {
  IsShowAddGoldReward_B_Remind = false;
  ::AccountManager* root = Root();
  if (!root || !root->AddGoldRewardManager_B) return;
  AddGoldRewardManager_B* manager = root->AddGoldRewardManager_B.get();
  const Screen self(this);
  manager->QueryTable([self, manager](std::shared_ptr<AccumulateAddGoldTable_BC> inTable) {
    if (!self || !inTable) return;
    self->IsShowAddGoldReward_B_Button = IsVersionActive(VersionControlManager::AddGold_B) && inTable->CheckTime();
    if (!self->IsShowAddGoldReward_B_Button ||
        !LightWhileUnseen(self->IsShowAddGoldReward_B_Remind, VersionControlManager::AddGold_B, *inTable))
      return;
    manager->QueryRecord(false, [self, inTable](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
      // Without a record the dot stays dark, as set at the start.
      if (self && inRecord) self->IsShowAddGoldReward_B_Remind = OneTargetClaimable(*inTable, *inRecord);
    });
  });
}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_C() {
  // The switch is tested before the query here, unlike in A and B. Switching off therefore has to
  // clear both flags itself, as no callback will.
  if (!IsVersionActive(VersionControlManager::AddGold_C)) {
    IsShowAddGoldReward_C_Button = false;
    IsShowAddGoldReward_C_Remind = false;
    return;
  }
  ::AccountManager* root = Root();
  if (!root || !root->AddGoldRewardManager_C) return;
  AddGoldRewardManager_C* manager = root->AddGoldRewardManager_C.get();
  const Screen self(this);
  manager->QueryTable([self, manager](std::shared_ptr<AccumulateAddGoldTable_BC> inTable) {
    if (!self || !inTable) return;
    // A closed window hides the entry only: the dot keeps its last value.
    self->IsShowAddGoldReward_C_Button = inTable->CheckTime();
    if (!self->IsShowAddGoldReward_C_Button ||
        !LightWhileUnseen(self->IsShowAddGoldReward_C_Remind, VersionControlManager::AddGold_C, *inTable))
      return;
    // The dot is not cleared before this query: its last value stays until a record arrives to
    // replace it.
    manager->QueryRecord(false, [self, inTable](std::shared_ptr<AccumulateAddGoldRecord> inRecord) {
      if (self && inRecord) self->IsShowAddGoldReward_C_Remind = OneTargetClaimable(*inTable, *inRecord);
    });
  });
}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_Step() {
  // Cleared ahead of the switch test, so every early return below leaves the dot dark.
  IsShowAddGoldReward_Step_Remind = false;
  if (!IsVersionActive(VersionControlManager::AddGoldReward_Step)) {
    IsShowAddGoldReward_Step_Button = false;
    return;
  }
  ::AccountManager* root = Root();
  if (!root || !root->AddGoldRewardManager_Step) return;
  AddGoldRewardManager_Step* manager = root->AddGoldRewardManager_Step.get();
  const Screen self(this);
  manager->QueryTable([self, manager](std::shared_ptr<AddGoldRewardTable_Step> inTable) {
    if (!self || !inTable) return;
    // The window alone decides here, because the switch was tested before the query went out.
    self->IsShowAddGoldReward_Step_Button = inTable->CheckTime();
    if (!self->IsShowAddGoldReward_Step_Button ||
        !LightWhileUnseen(self->IsShowAddGoldReward_Step_Remind, VersionControlManager::AddGoldReward_Step, *inTable))
      return;
    // The steps are in the table and the claims in the record, so the callback needs both; the
    // capture keeps the table alive for it.
    manager->QueryRecord(false, [self, inTable](std::shared_ptr<AddGoldRewardRecord_Step> inRecord) {
      if (!self || !inRecord) return;
      // Claimed steps are keyed by the target's text, as the server writes it.
      self->IsShowAddGoldReward_Step_Remind =
          std::any_of(inTable->StepDatas.begin(), inTable->StepDatas.end(),
                      [&](const AddGoldRewardItem_Step& inStep) { return inRecord->CanReceive(inStep); });
    });
  });
}

void LobbyMainUIControl::RefreshRemind_CostGoldReward() {
  // As with the C reward, switching off clears both flags here and sends no query.
  if (!IsVersionActive(VersionControlManager::CostGoldReward)) {
    IsShowCostGoldReward_Button = false;
    IsShowCostGoldReward_Remind = false;
    return;
  }
  ::AccountManager* root = Root();
  if (!root || !root->CostGoldRewardManager) return;
  CostGoldRewardManager* manager = root->CostGoldRewardManager.get();
  const Screen self(this);
  manager->QueryTable(false, [self, manager](std::shared_ptr<CostGoldRewardTable> inTable) {
    if (!self || !inTable) return;
    // A closed window hides the entry only: the dot keeps its last value.
    self->IsShowCostGoldReward_Button = inTable->CheckTime();
    if (!self->IsShowCostGoldReward_Button ||
        !LightWhileUnseen(self->IsShowCostGoldReward_Remind, VersionControlManager::CostGoldReward, *inTable))
      return;
    // Cleared before asking, so a missing record leaves the dot dark. The C reward differs: it
    // keeps its old dot in that case.
    self->IsShowCostGoldReward_Remind = false;
    manager->QueryRecord(false, [self, inTable](std::shared_ptr<CostGoldRewardRecord> inRecord) {
      if (self && inRecord) self->IsShowCostGoldReward_Remind = AnyCostGoldClaimable(*inTable, *inRecord);
    });
  });
}

void LobbyMainUIControl::RefreshRemind_NewAccountCostGoldReward() {
  // Only the dot is reset here. The entry is rewritten when a table arrives, although its value
  // does not come from the table.
  IsShowNewAccountCostGoldReward_Remind = false;
  ::AccountManager* root = Root();
  if (!root || !root->NewAccountCostGoldRewardManager) return;
  NewAccountCostGoldRewardManager* manager = root->NewAccountCostGoldRewardManager.get();
  const Screen self(this);
  manager->QueryTable(false, [self, manager](std::shared_ptr<CostGoldRewardTable> inTable) {
    if (!self || !inTable) return;
    // The new-account run lasts as long as the account is new, whatever its
    // table's window says.
    self->IsShowNewAccountCostGoldReward_Button =
        IsNewAccount() && IsVersionActive(VersionControlManager::CostGoldReward_NewAccount);
    // The table still matters although its window is ignored: its EndTime is part of the seen
    // mark, and its rows decide the dot below.
    if (!self->IsShowNewAccountCostGoldReward_Button ||
        !LightWhileUnseen(self->IsShowNewAccountCostGoldReward_Remind, VersionControlManager::CostGoldReward_NewAccount,
                          *inTable))
      return;
    // Not a mere repeat of the first line: the answer to an earlier refresh may have lit the dot
    // in the meantime.
    self->IsShowNewAccountCostGoldReward_Remind = false;
    manager->QueryRecord(false, [self, inTable](std::shared_ptr<CostGoldRewardRecord> inRecord) {
      if (self && inRecord) self->IsShowNewAccountCostGoldReward_Remind = AnyCostGoldClaimable(*inTable, *inRecord);
    });
  });
}

void LobbyMainUIControl::RefreshRemind_MonthCard() {
  // Two cards share one entry, so either switch shows it, and both share one seen key.
  MonthCardFlags(IsVersionActive(VersionControlManager::MonthCard) ||
                     IsVersionActive(VersionControlManager::MonthCard_AllLife),
                 BusinessActivityRules::MonthCardCheckKey, IsShowMonthCard_Button, IsShowMonthCard_Remind);
}

void LobbyMainUIControl::RefreshRemind_MonthCard_IAP_Lv1() {
  // This card has a switch and a seen key of its own, so opening another card's window leaves its
  // dot alone.
  MonthCardFlags(IsVersionActive(VersionControlManager::MonthCard_IAP_Lv1),
                 BusinessActivityRules::MonthCardCheck_IAP_Lv1Key, IsShowMonthCard_IAP_Lv1_Button,
                 IsShowMonthCard_IAP_Lv1_Remind);
}

void LobbyMainUIControl::RefreshRemind_MonthCard_IAP_Lv2() {
  MonthCardFlags(IsVersionActive(VersionControlManager::MonthCard_IAP_Lv2),
                 BusinessActivityRules::MonthCardCheck_IAP_Lv2Key, IsShowMonthCard_IAP_Lv2_Button,
                 IsShowMonthCard_IAP_Lv2_Remind);
}
