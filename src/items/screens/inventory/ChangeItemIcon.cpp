/*
 * Presents one item with a progress bar measured against the player's own stack of it. SetItemData
 * does the work once per item: it swaps in the real icon, then writes the name, the count and the
 * bar's fill. Update passes the bar's state on to the animator each frame, so the fill amount is
 * the one link between the two.
 */
#include "items/screens/inventory/ChangeItemIcon.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/ItemManager.h"
#include "items/model/ItemReferenceStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <string>

void ChangeItemIcon::SetItemData(const ItemData& inItemData) {
  // The swap happens once. If no icon can be made, NewItem stays false, the placeholder shows the
  // item and the next call tries again.
  if (!NewItem) {
    ItemIconControl* placeholder = ItemIcon.get();
    if (ItemIconControl* made = FileSystem::InstantiateObject(ItemPrefab.get())) {
      engine::Transform* parent = placeholder ? placeholder->transform()->parent() : transform();
      made->transform()->SetParent(parent, false);
      made->transform()->SetAsFirstSibling();
      EngineHelper::SetActivity(made->gameObject(), true);
      EngineHelper::SetActivity(placeholder, false);
      ItemIcon = made;
      NewItem = true;
    }
  }
  ItemIconControl* icon = ItemIcon.get();
  if (icon) {
    icon->SetItemData(inItemData);
    icon->ShowHideItemCount(true);
    icon->SetOnClick(nullptr);
  }
  if (engine::Text* name = ItemName.get()) name->text = inItemData.Name();

  const ItemManager* items = ItemScreens::Items();
  // The shown item may be a fresh reward, so the count and the level come from the owned stack
  // with the same static id.
  const ItemData* owned = items ? items->GetItemByID(inItemData.StaticID()) : nullptr;
  const ItemReferenceStaticData* level = owned ? owned->ItemReferenceStaticData() : nullptr;
  engine::Image* bar = Bar.get();
  engine::Text* barText = BarText.get();
  // The test for a positive cost also guards the division below. Owning 3 of 4 gives "3/4" and a
  // fill of 0.75; owning 10 of 4 gives "10/4" and a fill of 1.
  if (level && level->MaterialCost > 0) {
    if (barText) barText->text = std::to_string(owned->Count) + "/" + std::to_string(level->MaterialCost);
    // A bar fills up to full; the text tells how far past it the stack is.
    if (bar) bar->fillAmount = std::min(1.0f, static_cast<float>(owned->Count) / static_cast<float>(level->MaterialCost));
  } else if (level) {
    if (barText) barText->text = LocalizationText::Get("UI_MAX");
    if (bar) bar->fillAmount = 1;
  } else {
    if (bar && bar->transform()->parent()) EngineHelper::SetActivity(bar->transform()->parent()->gameObject(), false);
    if (barText) barText->text = "0/0";
    if (bar) bar->fillAmount = 0;
  }
  AssetBundleControl::ResetFont(gameObject());
}

void ChangeItemIcon::Update() {
  engine::Animator* flash = BarFlash.get();
  const engine::Image* bar = Bar.get();
  // The fill is capped at exactly 1, so reaching the cost or passing it both count as full.
  if (flash && bar) flash->SetBool(LevelBarFull, bar->fillAmount >= 1);
}
