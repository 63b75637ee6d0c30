/*
 * Fills one equipment slot and decides its remind dot. SetData builds the icon on first use
 * through Init, hands it the piece and switches the icon object on or off; Item reads the piece
 * back from that icon, so the slot keeps no second record of it. CheckRemind depends on Item and
 * therefore has to run after SetData.
 */
#include "items/screens/equipment/EquipmentItem.h"

#include "app/GameControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/EquipmentManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

void EquipmentItem::Init() {
  if (_Inited) return;
  // Set before the checks, so a slot without an anchor or prefab is tried once and then stays
  // without an icon.
  _Inited = true;
  if (!Anchor || !ItemIconPrefab) return;
  EngineHelper::DestroyAllChild(Anchor.get());
  engine::GameObject* go = FileSystem::InstantiateObject(ItemIconPrefab->gameObject());
  if (!go) return;
  go->set_name("ItemIcon");
  go->transform()->SetParent(Anchor->transform(), false);
  ItemIcon = go->GetComponent<ItemIconControl>();
}

void EquipmentItem::SetData(const ItemData* inItemData) {
  Init();
  if (!ItemIcon) return;
  ItemIcon->SetItemData(inItemData);
  EngineHelper::SetActivity(ItemIcon.get(), inItemData != nullptr);
}

const ItemData* EquipmentItem::Item() const {
  // An inactive icon counts as an empty slot, whatever data it still holds.
  return ItemIcon && ItemIcon->gameObject()->activeSelf() ? ItemIcon->ItemData() : nullptr;
}

void EquipmentItem::CheckRemind(const std::vector<const ItemData*>& inList) {
  const auto partOf = [](const ItemData& item) {
    const ItemStaticData* row = item.ItemStaticData();
    return row ? row->EQUIP_PART : -1;
  };
  const auto isEquip = [](const ItemData& item) {
    const ItemStaticData* row = item.ItemStaticData();
    return row && row->IsEquipType();
  };
  bool remind = false;
  if (const ItemData* piece = Item()) {
    const ItemStaticData* pieceRow = piece->ItemStaticData();
    const int32_t color = pieceRow ? pieceRow->Color : 0;
    // isEquip is tested first and proves that the row is there, so Color can be read directly.
    // With a piece of colour 3 on, a colour 4 item of the part lights the dot and another colour 3
    // does not.
    for (const ItemData* item : inList)
      if (item && isEquip(*item) && partOf(*item) == PartID && item->ItemStaticData()->Color > color) remind = true;
    if (!remind) {
      GameControl* game = GameControl::Existing();
      Game::EquipmentManager* manager =
          game && game->AccountManager ? game->AccountManager->SetManager.get() : nullptr;
      remind = manager && manager->EquipCanUpgrade(piece);
    }
  } else if (GameControl* game = GameControl::Existing(); game && game->AccountData()) {
    for (const ItemData& item : game->AccountData()->Items)
      if (isEquip(item) && partOf(item) == PartID && item.EquipRoleID.empty()) remind = true;
  }
  EngineHelper::SetActivity(Remind.get(), remind);
}
