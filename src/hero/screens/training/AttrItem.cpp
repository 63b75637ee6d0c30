/*
 * Fills one attribute row: a name with a value, optionally a second value or a comparison, plus an
 * added-value text, a lock cover and head images. The calls that set names and values leave the
 * lock, the added value and the images alone, so a host combines the calls it needs.
 */
#include "hero/screens/training/AttrItem.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <memory>
#include <string>

void AttrItem::SetData(std::string_view inName, std::string_view inValue) {
  EngineHelper::SetActivity(AttrValue_2.get(), false);
  EngineHelper::SetActivity(Arrow.get(), false);
  EngineHelper::SetTextValue(AttrName.get(), inName);
  EngineHelper::SetTextValue(AttrValue_1.get(), inValue);
  EngineHelper::SetActivity(Compareobject.get(), false);
  AssetBundleControl::ResetFont(gameObject());
}

void AttrItem::SetData(std::string_view inName, std::string_view inValue1, std::string_view inValue2) {
  EngineHelper::SetActivity(AttrValue_2.get(), true);
  EngineHelper::SetActivity(Arrow.get(), true);
  EngineHelper::SetTextValue(AttrName.get(), inName);
  EngineHelper::SetTextValue(AttrValue_1.get(), inValue1);
  EngineHelper::SetTextValue(AttrValue_2.get(), inValue2);
  AssetBundleControl::ResetFont(gameObject());
}

void AttrItem::SetData_Compare(std::string_view inName, std::string_view inValue, std::string_view inValue2) {
  // The plain SetData has to run first, since it hides the compare object and the arrow that the
  // lines below show.
  SetData(inName, inValue);
  EngineHelper::SetActivity(Compareobject.get(), true);
  EngineHelper::SetTextValue(CompareValue.get(), inValue2);
  EngineHelper::SetActivity(Arrow.get(), true);
}

std::string AttrItem::AddValueText(float inValue) {
  float shown = inValue;
  // Below 1 the value is cut, not rounded, to two decimals: 0.256 becomes 25 and then 0.25. From 1
  // up it reaches the formatter unchanged.
  if (inValue < 1.0f) shown = static_cast<float>(static_cast<int>(inValue * 100.0f)) / 100.0f;
  return "+" + StringFormat::ToString(shown);
}

void AttrItem::SetAddValue(float inValue) {
  // The negated test catches NaN as well as zero and negative values, and hides the text for all
  // of them.
  if (!(inValue > 0.0f)) {
    EngineHelper::SetActivity(NewAddValue.get(), false);
    return;
  }
  EngineHelper::SetActivity(NewAddValue.get(), true);
  EngineHelper::SetTextValue(NewAddValue.get(), AddValueText(inValue));
}

void AttrItem::SetLock(bool isLock) {
  // A row without a LockObject cannot be locked, and its MainObject keeps the state it has.
  if (!LockObject) return;
  EngineHelper::SetActivity(LockObject.get(), isLock);
  EngineHelper::SetActivity(MainObject.get(), !isLock);
}

void AttrItem::SetLockInfo(std::string_view inInfo) { EngineHelper::SetTextValue(LockInfo.get(), inInfo); }

void AttrItem::SetHeadPic(std::string_view inID) {
  if (!HeadPic) return;
  const HeadPicStaticData* row = HeadPicStaticData::GetStaticData(inID);
  if (row) ItemIconControl::GetIconSrpite(row->IconFullName(), HeadPic.get(), nullptr);
}

void AttrItem::SetHeadFrame(std::string_view headFrame) {
  if (!HeadFrame) return;
  const HeadFrameStaticData* row = HeadFrameStaticData::GetStaticData(headFrame);
  if (!row) return;
  FileSystem::Instance().LoadSpriteAsync(
      row->IconFullName(), [frame = HeadFrame](std::shared_ptr<engine::Sprite> sprite) {
        if (!frame) return;
        // The sprite is copied because the next line still tests it; a moved-from pointer would be
        // null and hide the frame, which is meant for a failed load.
        if (sprite) frame->sprite = sprite;
        EngineHelper::SetActivity(frame.get(), sprite != nullptr);
      });
}
