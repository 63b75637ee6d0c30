/*
 * Fills a pet cell from an item row, passes its clicks to the listener and loads the large pet
 * pictures. SetData keeps just the row's id, which OnClick turns back into a row through the item
 * table.
 */
#include "pets/screens/PetIconControl.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "pets/PetManager.h"
#include "startup/AccountManager.h"

void PetIconControl::GetBigImage(const std::string& inName,
                                 std::function<void(std::shared_ptr<engine::Sprite>)> inCallback) {
  if (!inCallback) return;
  // Answered before the call returns, while a named picture goes through the asynchronous loader.
  if (inName.empty()) return inCallback(nullptr);
  FileSystem::Instance().LoadSpriteAsync(std::string(PetBigImageSpriteResourceName) + inName, std::move(inCallback));
}

const ItemStaticData* PetIconControl::_PetItemStaticData() const {
  return _PetItemID.empty() ? nullptr : ItemStaticData::GetStaticData(_PetItemID);
}

void PetIconControl::SetData(const ItemStaticData* inRow) {
  if (!inRow || !inRow->IsPetType()) return;
  // Later calls find ItemIcon set and refill it, so refreshing a cell does not pile up icons.
  if (!ItemIcon && ItemPrefab) {
    if (auto* icon = FileSystem::InstantiateObject(ItemPrefab.get())) {
      icon->transform()->SetParent(ItemIconAnchor ? ItemIconAnchor.get() : transform(), false);
      icon->gameObject()->SetActive(true);
      ItemIcon = icon;
      icon->ShowLevel();
    }
  }
  // Stored before the click handler is set, since OnClick finds its row by this id.
  _PetItemID = inRow->ID;
  GameControl* game = GameControl::Existing();
  ::ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  const ItemData* owned = items ? items->GetItemByID(inRow->ID) : nullptr;
  if (Name) Name->text = inRow->ItemName();
  if (ItemIcon) ItemIcon->SetIsDisable(owned == nullptr);
  const ::PetManager* pets = game && game->AccountManager ? game->AccountManager->PetManager.get() : nullptr;
  SetRemind(pets && pets->IsCanSummonOrAddClass(inRow->ID));
  if (ItemIcon) {
    // Null for a pet not owned, which blanks an icon that showed an owned one before.
    ItemIcon->SetItemData(owned);
    ItemIcon->SetOnClick([self = engine::Ref<PetIconControl>(this)](ItemIconControl* icon) {
      if (self) self->OnItemIconClick(icon);
    });
  }
  AssetBundleControl::ResetFont(gameObject());
}

void PetIconControl::OnItemIconClick(ItemIconControl* /*inIcon*/) { OnClick(); }

void PetIconControl::OnClick() {
  const ItemStaticData* row = _PetItemStaticData();
  // Before the first pet row there is no icon and no id, so a click is dropped.
  if (onClick && ItemIcon && row) onClick(*row);
}

void PetIconControl::SetRemind(bool inOn) { EngineHelper::SetActivity(Remind.get(), inOn); }
