/*
 * Draws a reward tab from one record held by the account's service. SetData asks for that record
 * if it is missing, asks for the reward preview, and draws the buttons at once with what is known;
 * later answers redraw the buttons or fill the icon. RefreshButtons derives the state by comparing
 * the record's two times with the present. A successful claim goes into the item manager first,
 * and then the buttons, the popup and the lobby's reminder follow.
 */
#include "sdk/screens/FBSharePanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "sdk/FBManager.h"

#include <string>
#include <vector>

::FBManager* FBSharePanel::Manager() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->FBManager.get() : nullptr;
}

std::shared_ptr<const ::FBShareData> FBSharePanel::FBShareData() {
  ::FBManager* manager = Manager();
  return manager ? manager->FBShareData : nullptr;
}

void FBSharePanel::SetData() {
  ::FBManager* manager = Manager();
  if (!manager) {
    RefreshButtons();
    return;
  }
  // The answers may arrive after the panel has gone, so the callbacks hold a Ref and test it
  // instead of using this.
  const engine::Ref<FBSharePanel> self(this);
  if (!manager->FBShareData)
    manager->QueryFBShareData([self](const WWWError*, std::shared_ptr<const ::FBShareData>) {
      if (self) self->RefreshButtons();
    });
  manager->GetFBShareRewardData([self](const WWWError* inError, const std::vector<ItemData>* inItems) {
    if (inError || !inItems || inItems->empty() || !self || !self->ItmeIconSimple) return;
    self->ItmeIconSimple->SetItemData(inItems->front());
  });
  RefreshButtons();
}

void FBSharePanel::RefreshButtons() {
  const std::shared_ptr<const ::FBShareData> record = FBShareData();
  if (!record) {
    // Until the record is known neither the share nor the claim is offered.
    EngineHelper::SetActivity(GoShareButton.get(), false);
    EngineHelper::SetActivity(GetRewardButton.get(), false);
    EngineHelper::SetActivity(RewardButtonBlock.get(), true);
    return;
  }
  const DateTime now = TimeHelper::NowTime();
  // With NextTime at 10:00, a share at 08:00 seen at 11:00 gives the share button, and a share at
  // 10:30 seen at 11:00 gives the claim. The 08:00 share seen at 09:00 gives the blocker. Both
  // comparisons are strict, so at exactly 10:00 the period is still closed.
  const bool shared = record->ShareTime > record->NextTime;
  const bool open = now > record->NextTime;
  EngineHelper::SetActivity(GoShareButton.get(), !shared && open);
  EngineHelper::SetActivity(GetRewardButton.get(), shared && open);
  EngineHelper::SetActivity(RewardButtonBlock.get(), !shared && !open);
}

void FBSharePanel::OnGoShare() {
  RoleSelectUIControl::ShowPanel([](RoleSelectUIControl*) {});
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top || !top->ContainPanel(kEventListName)) return;
  top->GetPanelAsync<engine::Component>(std::string(kEventListName), [](engine::Component* window) {
    if (window) window->gameObject()->SetActive(false);
  });
}

void FBSharePanel::OnGetReward() {
  ::FBManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<FBSharePanel> self(this);
  manager->GetFBShareReward([self](const WWWError* inError, const std::vector<ItemData>* inItems) {
    if (inError || !inItems) return;
    // The whole grant enters the account copy, diamonds and items alike.
    GameControl* game = GameControl::Existing();
    if (::ItemManager* items = game ? game->ItemManager() : nullptr) {
      CreateItemResult granted{*inItems};
      items->ProcessCreateItemResult(granted);
    }
    // Only the buttons depend on the panel; the grant, the popup and the reminder go ahead without
    // it. The buttons are switched directly because no new record is asked for here.
    if (self) {
      EngineHelper::SetActivity(self->GetRewardButton.get(), false);
      EngineHelper::SetActivity(self->RewardButtonBlock.get(), true);
    }
    ExtraRewardUIControl::ShowPanel("", *inItems, nullptr, true);
    if (LobbyMainUIControl* lobby = LobbyMainUIControl::Instance()) lobby->RefreshRemind_FBShare();
  });
}
