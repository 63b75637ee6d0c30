/*
 * Offers a one-time reward after a defeat and claims it when the player confirms. IsDue decides
 * from cached data, and ShowPanel loads the template and places a copy on the top canvas. The
 * copy's Start queries the reward table and fills the scrolling list through DisplayItem. OnOK
 * sends the claim and destroys the copy when the answer arrives. Both requests go through the
 * activity manager, which Manager looks up anew each time.
 */
#include "battle/hud/results/FirstFailGameControl.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "events/BusinessActivityManager.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <cstddef>
#include <string>

// Null before the game is initialised or while there is no account manager. The pointer is
// borrowed, so callers do not keep it.
BusinessActivityManager* FirstFailGameControl::Manager() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const GameControl* game = GameControl::Instance();
  return game->AccountManager ? game->AccountManager->BusinessActivityManager.get() : nullptr;
}

bool FirstFailGameControl::IsDue() {
  // Read from what the login fetched: a defeat sends nothing.
  const BusinessActivityManager* manager = Manager();
  if (!manager || manager->FirstFailGameRecord) return false;
  // A null table, like an empty one, means the offer is not due.
  const RewardItems* list = manager->CachedFirstFailGameRewardTable();
  return list && !list->AllRewardItems.empty();
}

void FirstFailGameControl::ShowPanel(std::function<void()>) {
  FileSystem::Instance().LoadGameObjectAsync(std::string(Name), [](engine::GameObject* asset) {
    // Looked up after loading has finished, because the top canvas may have changed in the
    // meantime.
    CanvasControl* top = CanvasControl::TopCanva();
    if (!asset || !top) {
      engine::Log::Warningf("[FirstFailGameControl] {} cannot be shown", Name);
      return;
    }
    engine::GameObject* go = FileSystem::InstantiateObject(asset);
    if (!go) return;
    go->transform()->SetParent(top->transform(), false);
    go->transform()->SetAsLastSibling();
    EngineHelper::SetActivity(go, true);
  });
}

void FirstFailGameControl::Start() {
  BusinessActivityManager* manager = Manager();
  if (!manager || !ItemScrollRect) return;
  manager->QueryFirstFailGameRewardTable(
      [self = engine::Ref<FirstFailGameControl>(this)](const RewardItems* inTable) {
        if (!self || !inTable) return;
        // The rewards, the cell callback and the count must be in place before RefillCells, since
        // DisplayItem reads m_Rewards by index.
        self->m_Rewards = inTable->AllRewardItems;
        self->ItemScrollRect->fillCell = [raw = self.get()](engine::Transform* cell, int index) { raw->DisplayItem(cell, index); };
        self->ItemScrollRect->totalCount = static_cast<int>(self->m_Rewards.size());
        self->ItemScrollRect->RefillCells(0);
      });
}

void FirstFailGameControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || static_cast<std::size_t>(inIndex) >= m_Rewards.size()) return;
  ItemIconControl* icon = inCell->gameObject()->GetComponentInChildren<ItemIconControl>(true);
  if (!icon) return;
  icon->SetRewardItemIcon(m_Rewards[static_cast<std::size_t>(inIndex)]);
  icon->SetOnClick(&FirstFailGameControl::OnShowItemInfo);
}

void FirstFailGameControl::OnShowItemInfo(ItemIconControl* inIcon) {
  if (inIcon && inIcon->ItemData()) ItemControl::ShowItemInfo(*inIcon->ItemData());
}

void FirstFailGameControl::OnOK() {
  // Blocks a second claim from repeated presses. The flag is not reset because the answer destroys
  // this copy, and a new showing starts with false.
  if (m_Claiming) return;
  m_Claiming = true;
  BusinessActivityManager* manager = Manager();
  const auto close = [self = engine::Ref<FirstFailGameControl>(this)] {
    if (self) engine::Destroy(self->gameObject());
  };
  // With no manager there will be no answer to wait for, so the panel closes at once.
  if (!manager) {
    close();
    return;
  }
  manager->FirstFailGameReward([close](const std::vector<ItemData>* inItems) {
    // A null or empty answer skips the reward window, but the panel closes either way.
    if (inItems && !inItems->empty())
      ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_MsgBox_GetItem"), *inItems, nullptr, true);
    close();
  });
}
