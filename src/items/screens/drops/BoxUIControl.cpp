/*
 * Shows a box item on a button and opens the treasure-box panel with that item's Value and name on
 * a tap; BoxAnimator puts three sprites on their images.
 */
#include "items/screens/drops/BoxUIControl.h"

#include "items/model/ItemStaticData.h"
#include "items/screens/drops/TreasureBoxPanel.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <string>
#include <utility>

void BoxUIControl::SetBoxItem(const ItemStaticData* inBoxItem) {
  _BoxItem = inBoxItem;
  // A null row is stored first, which makes OnClickBox do nothing; the picture and name stay as
  // they were.
  if (!inBoxItem) return;
  ItemIconControl::GetItemIcon(inBoxItem, BattleItemIcon.get());
  if (engine::Text* name = BattleItemName.get()) name->text = inBoxItem->ItemName();
}

void BoxUIControl::OnClickBox() {
  if (!_BoxItem) return;
  // The callback captures copies of both strings, so it needs neither this control nor the row
  // when it runs.
  const std::string drop = _BoxItem->Value;
  const std::string name = _BoxItem->ItemName();
  TreasureBoxPanel::ShowPanel([drop, name](TreasureBoxPanel* panel) {
    if (panel) panel->SetData(drop, name);
  });
}

void BoxAnimator::SetBoxImage(std::shared_ptr<engine::Sprite> inBox, std::shared_ptr<engine::Sprite> inBoxOpen,
                              std::shared_ptr<engine::Sprite> inBoxClose) {
  if (engine::Image* image = Box.get()) image->sprite = std::move(inBox);
  if (engine::Image* image = Box_open.get()) image->sprite = std::move(inBoxOpen);
  if (engine::Image* image = Box_close.get()) image->sprite = std::move(inBoxClose);
}
