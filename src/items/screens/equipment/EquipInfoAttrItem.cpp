/*
 * Writes texts into one attribute row and switches its parts on and off. SetAttrData resets the
 * row to a plain name and value, so a rise, a fall or a lock has to be set after it.
 */
#include "items/screens/equipment/EquipInfoAttrItem.h"

#include "foundation/core/EngineHelper.h"

void EquipInfoAttrItem::SetAttrData(std::string_view inName, std::string_view inValue) {
  EngineHelper::SetTextValue(NameText.get(), inName);
  EngineHelper::SetTextValue(MainAttrText.get(), inValue);
  EngineHelper::SetActivity(IncreaseObject.get(), false);
  EngineHelper::SetActivity(DecreaseObject.get(), false);
  // Cells are reused, so a row that was locked before must get its content back here.
  SetLock(false);
}

void EquipInfoAttrItem::SetLock(bool isLock) {
  // Content and lock cover are switched as opposites, so exactly one of them is asked to show.
  EngineHelper::SetActivity(MainObject.get(), !isLock);
  EngineHelper::SetActivity(LockObject.get(), isLock);
}

void EquipInfoAttrItem::SetLockInfo(std::string_view inInfo) { EngineHelper::SetTextValue(LockInfo.get(), inInfo); }

void EquipInfoAttrItem::SetSelect(bool isSelect) { EngineHelper::SetActivity(Select.get(), isSelect); }

void EquipInfoAttrItem::SetIncreaseValue(std::string_view inValue) {
  EngineHelper::SetTextValue(IncreaseText.get(), inValue);
  EngineHelper::SetActivity(IncreaseObject.get(), true);
  EngineHelper::SetActivity(DecreaseObject.get(), false);
}

void EquipInfoAttrItem::SetDecreaseValue(std::string_view inValue) {
  EngineHelper::SetTextValue(DecreaseText.get(), inValue);
  EngineHelper::SetActivity(DecreaseObject.get(), true);
  EngineHelper::SetActivity(IncreaseObject.get(), false);
}
