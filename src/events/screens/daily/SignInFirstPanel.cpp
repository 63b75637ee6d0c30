/*
 * Builds the compact window from the data set the sign-in manager already holds and sends both
 * claim buttons through one shared claim. Refresh rebuilds the rows from scratch when the panel is
 * enabled and again when a claim is answered. Nothing here queries the data, so with an empty
 * cache the window only drops its old rows.
 */
#include "events/screens/daily/SignInFirstPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEvent.h"
#include "events/SignInManager.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "quests/screens/TeachingUIPanel.h"
#include "startup/AccountManager.h"

namespace {

SignInManager* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->SignInManager.get() : nullptr;
}

void ShowRewards(const std::vector<ItemData>* inItems) {
  if (inItems && !inItems->empty()) AddGoldRewardScreens::ShowRewards(*inItems);
}

}  // namespace

void SignInFirstPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<SignInFirstPanel>();
  // The handler is registered under this exact string, so its spelling is part of the key.
  engine::UIHandlers::Register<SignInFirstPanel>("OnReceieve", &SignInFirstPanel::OnReceieve);
  engine::UIHandlers::Register<SignInFirstPanel>("OnReceiveFinalReward", &SignInFirstPanel::OnReceiveFinalReward);
}

void SignInFirstPanel::OnEnable() { Refresh(); }

void SignInFirstPanel::Update() {
  const TeachingUIPanel* teaching = TeachingUIPanel::Instance();
  // Checked on each update, so the window also closes when the teaching panel appears later.
  if (teaching && teaching->gameObject()->activeInHierarchy()) gameObject()->SetActive(false);
}

void SignInFirstPanel::Refresh() {
  // Old rows go before the data is looked at, so none outlive a missing data set. FinalRewardItem
  // is not in the list and is kept.
  for (const engine::Ref<SignInRewardItem>& item : _Items)
    if (item) engine::Destroy(item->gameObject());
  _Items.clear();
  SignInManager* manager = Manager();
  const auto data = manager ? manager->SignInData : nullptr;
  if (!data) return;
  const int count = static_cast<int>(data->SignInTable.Rewards.size());
  auto effect = [this](SignInRewardItem* inRow) {
    // The Effect test matters for FinalRewardItem, which survives a refresh and would otherwise
    // collect a second copy.
    if (!inRow || inRow->Effect || !EffectPrefab || !inRow->CheckCanReceive()) return;
    inRow->Effect = engine::Instantiate(*EffectPrefab, inRow->transform(), false);
  };
  // Stops one short of the last day: with 7 rewards, days 1 to 6 become rows and day 7 goes to
  // FinalRewardItem.
  for (int day = 1; day < count; ++day) {
    if (!SignInRewardItemPrefab || !ItemAnchor) break;
    engine::GameObject* cell = engine::Instantiate(*SignInRewardItemPrefab, ItemAnchor.get(), false);
    SignInRewardItem* row = cell ? cell->GetComponent<SignInRewardItem>() : nullptr;
    if (!row) continue;
    cell->SetActive(true);
    row->SetData(day);
    effect(row);
    _Items.emplace_back(row);
  }
  if (FinalRewardItem && count > 0) {
    FinalRewardItem->SetData(count);
    EngineHelper::SetTextValue(FinalRewardItem->DayText.get(), "7");
    effect(FinalRewardItem.get());
  }
  EngineHelper::SetActivity(Rewarded.get(),
                            SignInManager::IsTheSameDay(data->SignInRecord.LastRewardTime, TimeHelper::NowTime()));
}

void SignInFirstPanel::Claim() {
  SignInManager* manager = Manager();
  if (!manager || !manager->SignInData) return;
  // The answer may come after the panel is gone; the rewards are still shown then, and only the
  // refresh is skipped.
  const engine::Ref<SignInFirstPanel> self(this);
  manager->ReciveReward(manager->SignInDataType, [self](const std::vector<ItemData>* inItems) {
    ShowRewards(inItems);
    if (self) self->Refresh();
  });
}

void SignInFirstPanel::OnReceieve() { Claim(); }

void SignInFirstPanel::OnReceiveFinalReward() {
  SignInManager* manager = Manager();
  // Exactly six days must be taken; with 5 or 7 the button does nothing.
  if (!manager || !manager->SignInData || manager->SignInData->SignInRecord.RewardTimes != 6) return;
  Claim();
}
