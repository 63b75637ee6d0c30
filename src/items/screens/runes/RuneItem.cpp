/*
 * Fills one rune cell from an item, or clears it for a named part. SetData and SetEmpty both
 * advance _ShowSerial, and the head picture, which loads asynchronously, is applied only if that
 * number is still the one its request began with. Taps go out through onClick with the cell itself
 * as the argument.
 */
#include "items/screens/runes/RuneItem.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"

// std::less<> lets SetEmpty look up a string_view without first building a std::string.
const std::map<std::string, std::string, std::less<>> RuneItem::EmptyIconMap = {
    {"1", "Icon/Item/Runes/Rune_Stone_01"}, {"2", "Icon/Item/Runes/Rune_Stone_02"},
    {"3", "Icon/Item/Runes/Rune_Stone_03"}, {"4", "Icon/Item/Runes/Rune_Stone_04"},
    {"5", "Icon/Item/Runes/Rune_Stone_05"}, {"6", "Icon/Item/Runes/Rune_Stone_06"},
};

void RuneItem::SetData(const ItemData* inItem) {
  // Raised before the null check, so clearing the cell also outdates a picture still loading.
  const int serial = ++_ShowSerial;
  RuneItemData = inItem ? std::optional<ItemData>(*inItem) : std::nullopt;
  if (!inItem) {
    EngineHelper::SetActivity(Icon.get(), false);
    EngineHelper::SetActivity(Head.get(), false);
    EngineHelper::SetActivity(Level.get(), false);
    return;
  }
  const ::ItemStaticData* row = inItem->ItemStaticData();
  // EQUIP_PART 3 becomes "3", the form of the map's keys. Without a table row the former part
  // stays.
  if (row) PartID = std::to_string(row->EQUIP_PART);
  EngineHelper::SetActivity(Icon.get(), true);
  // Stays hidden until its own sprite arrives, so the former rune's picture is not seen on the new
  // one.
  EngineHelper::SetActivity(Head.get(), false);
  if (Level) {
    EngineHelper::SetActivity(Level.get(), true);
    EngineHelper::SetTextValue(Level.get(), "+" + std::to_string(inItem->RuneData ? inItem->RuneData->Level : 0));
  }
  if (row) ItemIconControl::GetItemIcon(row, Icon.get());
  const RuneBasicStaticData* rune = inItem->RuneData ? inItem->RuneData->RuneStaticData() : nullptr;
  if (!rune) return;
  // The name comes from a table: the sprite loader keeps it inside the
  // resource roots.
  FileSystem::Instance().LoadSpriteAsync(
      "Icon/Item/" + rune->Icon,
      [self = engine::Ref<RuneItem>(this), head = Head, icon = Icon, serial](std::shared_ptr<engine::Sprite> sprite) {
        if (!sprite || !self || !head || !icon || self->_ShowSerial != serial) return;
        head->sprite = std::move(sprite);
        EngineHelper::SetActivity(head.get(), true);
      });
}

void RuneItem::SetEmpty(std::string_view inPartID) {
  // Returns before the serial is raised, so an unknown part leaves a picture under way still
  // wanted.
  if (!EmptyIconMap.contains(inPartID)) return;
  ++_ShowSerial;
  PartID = std::string(inPartID);
  RuneItemData.reset();
  EngineHelper::SetActivity(Level.get(), false);
  EngineHelper::SetActivity(Icon.get(), false);
  EngineHelper::SetActivity(Head.get(), false);
}

void RuneItem::OnClickShow() {
  if (onClick) onClick(this);
}

void RuneItem::SetSelect(bool inSelect) { EngineHelper::SetActivity(Select.get(), inSelect); }
