/*
 * Shows the first top-up reward, with its data coming from two managers. FirstAddGoldManager
 * supplies the record that decides the claim button and carries out the claim, while
 * BusinessActivityManager supplies the reward list. SetData starts both queries side by side, and
 * neither waits for the other, so the list can appear without the button and the reverse. A
 * granted claim runs SetData again to hide the button from the new record.
 */
#include "events/screens/FirstAddGoldPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIEvent.h"
#include "events/BusinessActivityManager.h"
#include "events/FirstAddGoldManager.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/RequestRefusal.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"

namespace {

FirstAddGoldManager* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->FirstAddGoldManager.get() : nullptr;
}

BusinessActivityManager* Events() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->BusinessActivityManager.get() : nullptr;
}

}  // namespace

// The close callback is attached before inCallback runs, so it is already in place if the caller
// closes the window straight away. inCallback is also called with null when there is no panel, and
// callers must expect that. An empty inCloseCallback leaves the panel's present onClose as it is.
void FirstAddGoldPanel::ShowPanel(std::function<void(FirstAddGoldPanel*)> inCallback,
                                  std::function<void()> inCloseCallback) {
  UIPanel::ShowPanel([inCallback = std::move(inCallback),
                      inCloseCallback = std::move(inCloseCallback)](FirstAddGoldPanel* inPanel) {
    if (inPanel && inCloseCallback) inPanel->onClose = inCloseCallback;
    if (inCallback) inCallback(inPanel);
  });
}

// Can be called repeatedly: it returns once a fill callback is set. SetData relies on this.
void FirstAddGoldPanel::Start() {
  if (!LoopScrollRect || LoopScrollRect->fillCell) return;
  const engine::Ref<FirstAddGoldPanel> self(this);
  LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
    if (self) self->DisplayItem(inCell, inIndex);
  };
}

void FirstAddGoldPanel::SetData() {
  // Seen even when the record cannot be had.
  engine::PlayerPrefs::SetInt(CheckKey, 1);
  // Hidden until a record says the reward is unclaimed. If the query fails, the button stays
  // hidden, so no claim is offered on an unknown state.
  EngineHelper::SetActivity(ReceiveButton.get(), false);
  const engine::Ref<FirstAddGoldPanel> self(this);
  if (FirstAddGoldManager* manager = Manager())
    manager->QueryFirstAddGoldRecord([self](std::shared_ptr<FirstAddGoldRecord> inRecord) {
      if (self && inRecord) EngineHelper::SetActivity(self->ReceiveButton.get(), !inRecord->Rewarded);
    });
  if (BusinessActivityManager* events = Events())
    events->QueryRewardTable(VersionID, [self](const RewardItems* inList) {
      if (!self || !inList || !self->LoopScrollRect) return;
      // The list may arrive before the engine has called Start, and RefillCells needs the callback
      // that Start sets.
      self->Start();
      self->LoopScrollRect->totalCount = static_cast<int>(inList->AllRewardItems.size());
      self->LoopScrollRect->RefillCells(0);
    });
}

// Looks the list up again in the manager's map under VersionID instead of keeping the pointer from
// the reply. A missing entry or an index past its end leaves the cell as it is.
void FirstAddGoldPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  BusinessActivityManager* events = Events();
  if (!inCell || !events) return;
  auto list = events->ActivityRweardTables.find(VersionID);
  if (list == events->ActivityRweardTables.end() || inIndex < 0 ||
      static_cast<std::size_t>(inIndex) >= list->second.AllRewardItems.size())
    return;
  // The icon may sit on a child of the cell, hence the search through children; a cell without one
  // is skipped.
  ItemIconControl* icon = inCell->gameObject()->GetComponentInChildren<ItemIconControl>(true);
  if (!icon) return;
  icon->SetRewardItemIcon(list->second.AllRewardItems[static_cast<std::size_t>(inIndex)]);
  icon->SetOnClick(&FirstAddGoldPanel::OnShowItemInfo);
}

// Static, so the icon's click handler holds no reference to the panel. An icon with no item data
// ignores the click.
void FirstAddGoldPanel::OnShowItemInfo(ItemIconControl* inIcon) {
  if (inIcon && inIcon->ItemData()) ItemControl::ShowItemInfo(*inIcon->ItemData());
}

void FirstAddGoldPanel::OnReceive() {
  FirstAddGoldManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<FirstAddGoldPanel> self(this);
  manager->ReceiveReward([self](const std::vector<ItemData>* inItems) {
    // Null and empty differ: null shows the refusal message, while an empty list ends silently.
    // Neither refills the window nor refreshes the reminder.
    if (!inItems) RequestRefusal::Show(nullptr);
    if (!inItems || inItems->empty()) return;
    AddGoldRewardScreens::ShowRewards(*inItems);
    if (self) self->SetData();
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_FirstAddGold();
  });
}

// Runs on any disabling of the window, not just through ClosePanel. onClose comes last, after the
// reminder refresh, and is not cleared, so it runs again at the next closing unless ShowPanel
// replaces it.
void FirstAddGoldPanel::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_FirstAddGold();
  if (onClose) onClose();
}

// Must run before these types and handlers are looked up. The strings are the registered handler
// names, so renaming a method does not change them.
void FirstAddGoldPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<FirstAddGoldPanel>();
  engine::ComponentRegistry::Register<FirstAddGoldItem>();
  engine::UIHandlers::Register<FirstAddGoldPanel>("OnReceive", &FirstAddGoldPanel::OnReceive);
  engine::UIHandlers::Register<FirstAddGoldPanel>("ClosePanel", &FirstAddGoldPanel::ClosePanel);
}
