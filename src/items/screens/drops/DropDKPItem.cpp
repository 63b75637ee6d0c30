/*
 * Fills two kinds of small drop entry, one from an item row and one from a colour index, writing
 * to just those labels and images that are bound.
 */
#include "items/screens/drops/DropDKPItem.h"

#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"

#include <string>

void DropDKPItem::SetData(const ItemStaticData* inItemStaticData, int32_t inCount) {
  if (!inItemStaticData) return;
  ItemIconControl::GetItemIcon(inItemStaticData, DKPIcon.get());
  if (engine::Text* name = DKPName.get()) name->text = inItemStaticData->ItemName();
  if (engine::Text* count = DKPCount.get()) count->text = std::to_string(inCount);
}

void DropUIItem::SetData(int inColor, int32_t inCount) {
  if (engine::Image* icon = Icon.get()) {
    const LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
    // With five sprites, 0 to 4 pass. For another index, or without a lobby, the icon keeps its
    // current sprite, and the count is still written.
    if (lobby && inColor >= 0 && inColor < static_cast<int>(lobby->CardColorIcon.size()))
      icon->sprite = lobby->CardColorIcon[static_cast<std::size_t>(inColor)];
  }
  if (engine::Text* count = Count.get()) count->text = "x" + std::to_string(inCount);
}
