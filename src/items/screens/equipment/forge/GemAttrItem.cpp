/*
 * Draws one gem-hole row and decides which of its buttons can be seen. SetData keeps a copy of the
 * info, fills the sprites and texts, and then calls SetMode, which reads that copy to settle the
 * add and remove buttons. SetMode can therefore also be called alone to switch a row that is
 * already drawn. A press on remove goes out through onRemove.
 */
#include "items/screens/equipment/forge/GemAttrItem.h"

#include "app/MiscSetting.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/GemStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "tables/LocalizationText.h"

#include <vector>

void GemAttrItem::SetData(const GemAttrInfo& inInfo) {
  _GemAttrInfo = inInfo;
  const std::vector<std::string>& sprites = MiscSetting::Instance().HoleSpriteList;
  // The sign is tested before the cast, as -1 would turn into a huge index. With three sprites,
  // ids 0 to 2 pick one, while -1 and 3 leave the hole's image as it was.
  if (inInfo.HoleColorID >= 0 && static_cast<size_t>(inInfo.HoleColorID) < sprites.size())
    ItemIconControl::GetIconSrpite(sprites[static_cast<size_t>(inInfo.HoleColorID)], HoleIcon.get(), &_Async);

  const bool filled = !inInfo.GemItemID.empty();
  if (!filled) {
    EngineHelper::SetTextValue(GemInfo.get(),
                               LocalizationText::Get("UI_GemHoleName_" + std::to_string(inInfo.HoleColorID)));
  } else {
    const ItemStaticData* row = ItemStaticData::GetStaticData(inInfo.GemItemID);
    const GemStaticData* gem = row ? row->GemStaticData() : nullptr;
    if (gem) ItemIconControl::GetIconSrpite(gem->Icon, GemIcon.get(), &_Async);
    EngineHelper::SetTextValue(GemInfo.get(), gem ? gem->AttributeStaticData().DisplayAttribute(false, nullptr) : "");
  }
  EngineHelper::SetActivity(GemIcon.get(), filled);
  EngineHelper::SetActivity(LockObject.get(), inInfo.IsLock);
  EngineHelper::SetTextValue(LockInfo.get(), inInfo.LockInfo);
  // Has to follow the gem or hole text written above, so that a locked row shows only its lock
  // text.
  if (inInfo.IsLock) EngineHelper::SetTextValue(GemInfo.get(), "");
  SetMode(inInfo.eMode);
  EngineHelper::SetActivity(Select.get(), inInfo.IsSelect);
}

void GemAttrItem::SetMode(eGemAttrItemMode inMode) {
  _eGemAttrItemMode = inMode;
  const bool filled = !_GemAttrInfo.GemItemID.empty();
  const bool edit = inMode == eGemAttrItemMode::Edit;
  EngineHelper::SetActivity(AddGemButton.get(), !filled && edit && !_GemAttrInfo.IsLock);
  EngineHelper::SetActivity(RemoveButton.get(), filled && edit);
}

void GemAttrItem::SetLock(const std::string& inText) {
  EngineHelper::SetActivity(LockObject.get(), true);
  EngineHelper::SetTextValue(LockInfo.get(), inText);
}

void GemAttrItem::OnRemove() {
  // An unset onRemove is skipped, since calling an empty std::function throws.
  if (_eGemAttrItemMode == eGemAttrItemMode::Edit && onRemove) onRemove(this);
}
