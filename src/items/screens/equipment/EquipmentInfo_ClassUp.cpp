/*
 * Shows what an equipment piece gains from its next class without changing the piece itself. Init
 * places the item icon, and SetCommonInfo needs that icon before it fills anything in.
 * SetCommonInfo steps deep clones up through the classes, writes the stars, level caps and main
 * attribute, and rebuilds the sub attribute and gem rows. Refilling the two scroll lists then
 * leads back, through the callbacks set at its start, to DisplaySubAttr and DisplayGemAttr, which
 * read those rows by index.
 */
#include "items/screens/equipment/EquipmentInfo_ClassUp.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <string>

namespace {

// A class chain is a handful of steps; a table whose chain loops back on
// itself must not hang the preview.
constexpr int kMaxClassSteps = 64;

std::string VersionInfo() {
  const AccountData* account = ItemScreens::Account();
  return account ? account->VersionControlInfo : std::string();
}

// A piece with no equip data or no class row counts as being at its last class, so callers stop
// stepping instead of working on missing data.
bool AtLastClass(const ItemData& inItem) {
  const EquipClassStaticData* row = inItem.EquipData ? inItem.EquipData->EquipClassStaticData() : nullptr;
  return !row || row->IsMaxClass(VersionInfo());
}

// Gives the label followed by level and cap, such as 20/40. With no level group row the current
// level stands in for the cap, giving 20/20.
std::string LevelCapText(const ItemData& inItem) {
  if (!inItem.EquipData) return {};
  const EquipLevelGroupStaticData* level = inItem.EquipData->EquipLevelGroupStaticData();
  const int32_t top = level ? level->MaxLevel(nullptr) : inItem.EquipData->Level;
  return LocalizationText::Get("UI_ItemLevel") + StringFormat::ToString(inItem.EquipData->Level) + "/" +
         StringFormat::ToString(top);
}

void Stars(IconStarControl* inStars, const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  if (inStars && row) inStars->SetData(row->StarCount, row->StarLimit);
}

}  // namespace

// The icon, the built rows and the async loader are left out, so a copy starts empty and its own
// Init accepts an icon.
EquipmentInfo_ClassUp::EquipmentInfo_ClassUp(const EquipmentInfo_ClassUp& other)
    : Behaviour(other),
      ItemAnchor(other.ItemAnchor),
      MainAttr(other.MainAttr),
      SubAttrList(other.SubAttrList),
      GemList(other.GemList),
      IconStarControl_Now(other.IconStarControl_Now),
      IconStarControl_Next(other.IconStarControl_Next),
      Level_Now(other.Level_Now),
      Level_Next(other.Level_Next),
      ExclusiveDescriptionText(other.ExclusiveDescriptionText),
      ExclusiveRoleImage(other.ExclusiveRoleImage),
      ExclusiveEquipObject(other.ExclusiveEquipObject) {}

void EquipmentInfo_ClassUp::Init(ItemIconControl* inMainIcon) {
  if (!inMainIcon) return;
  if (_MainIcon) {
    // The first icon stays for good; a later one is destroyed here, so the caller must not go on
    // using the pointer it passed.
    engine::Destroy(inMainIcon->gameObject());
    return;
  }
  engine::GameObject* anchor = ItemAnchor ? ItemAnchor.get() : gameObject();
  // Clearing has to come before SetParent, or the new icon would be destroyed along with the old
  // children.
  EngineHelper::DestroyAllChild(anchor);
  inMainIcon->transform()->SetParent(anchor->transform(), false);
  inMainIcon->SetOnClick(nullptr);
  _MainIcon = inMainIcon;
}

void EquipmentInfo_ClassUp::SetCommonInfo(const ItemData& inItemData) {
  engine::Ref<EquipmentInfo_ClassUp> self(this);
  if (SubAttrList && !SubAttrList->fillCell)
    SubAttrList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplaySubAttr(cell, index);
    };
  if (GemList && !GemList->fillCell)
    GemList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayGemAttr(cell, index);
    };
  if (!_MainIcon) return;
  _MainIcon->SetItemData(inItemData);
  _MainIcon->SetOnClick(nullptr);
  // The icon has already been updated at this point; for a last-class piece everything below keeps
  // its earlier content.
  if (!inItemData.EquipData || AtLastClass(inItemData)) return;

  const ItemData item = inItemData;
  // EquipClassUp changes the data it is called on, so it runs on a deep clone and item keeps the
  // current values for the comparison.
  std::optional<ItemData> next = EngineHelper::DeepClone(&item);
  if (!next || !next->EquipData) return;
  next->EquipClassUp();
  std::optional<ItemData> last = EngineHelper::DeepClone(&*next);
  if (!last || !last->EquipData) return;
  // The clone starts one class up already, and the test runs before each step. From class 1 of 4,
  // next is class 2 and this loop steps twice; if next is the last class, it does not step at all.
  for (int step = 0; step < kMaxClassSteps && !AtLastClass(*last); ++step) last->EquipClassUp();

  Stars(IconStarControl_Now.get(), item);
  Stars(IconStarControl_Next.get(), *next);
  EngineHelper::SetTextValue(Level_Now.get(), LevelCapText(item));
  EngineHelper::SetTextValue(Level_Next.get(), LevelCapText(*next));

  const AttributeStaticData mainNow = item.EquipData->MainAttributeStaticData();
  const AttributeStaticData mainNext = next->EquipData->MainAttributeStaticData();
  const InsertionOrderedMap<std::string> nextMap = mainNext.GetAttributeMap(false, false);
  // There is one main attribute widget, so with several entries the last one stays visible. The
  // next value is looked up by key, not by position.
  for (const auto& [key, text] : mainNow.GetAttributeMap(false, false)) {
    if (!MainAttr) break;
    MainAttr->SetAttrData(LocalizationText::Get(key), text);
    if (const std::string* after = nextMap.Find(key)) MainAttr->SetIncreaseValue(*after);
  }

  _SubAttrItems.clear();
  const AttributeStaticData subNow = item.EquipData->SubAttributeStaticData();
  for (const auto& [key, text] : subNow.GetAttributeMap(false, false)) {
    // An empty name marks a locked slot in DisplaySubAttr, so an entry without a key must not
    // become a row.
    if (key.empty()) continue;
    AttrDisplay& row = _SubAttrItems.emplace_back(LocalizationText::Get(key), text);
    row.IncreaseValue = "???";
  }
  // The slots the last class will roll, counted by rolled entries so that
  // two rolls of one attribute still open two slots.
  const size_t have = item.EquipData->SubAttrMap.size();
  const size_t will = last->EquipData->SubAttrMap.size();
  // Adds nameless rows for the slots still to open and selects only the first. With 2 rolled now
  // and 4 at the last class, n runs over 2 and 3, and the row for 2 is selected.
  for (size_t n = have; n < will; ++n) _SubAttrItems.emplace_back().IsSelect = n == have;
  if (SubAttrList) {
    // The rows and the count must be in place before the refill, because DisplaySubAttr reads both
    // the text and the lock state from them.
    SubAttrList->totalCount = static_cast<int>(_SubAttrItems.size());
    SubAttrList->RefillCells(0);
  }

  _GemAttrInfoList = EquipmentInfo::BuildGemRows(item);
  const ItemStaticData* row = item.ItemStaticData();
  // Only the first locked row is considered, and it is selected when the item's Color is its index
  // plus one. If that row has index 2, Color must be 3; later locked rows are not looked at.
  for (size_t i = 0; i < _GemAttrInfoList.size(); ++i) {
    if (!_GemAttrInfoList[i].IsLock) continue;
    _GemAttrInfoList[i].IsSelect = row && row->Color == static_cast<int32_t>(i) + 1;
    break;
  }
  if (GemList) {
    GemList->totalCount = static_cast<int>(_GemAttrInfoList.size());
    GemList->RefillCells(0);
  }

  const EquipClassStaticData* classNow = item.EquipData->EquipClassStaticData();
  // Without an exclusive role the whole block is hidden, and its image and text are not touched.
  if (!classNow || classNow->ExclusiveRole.empty()) {
    EngineHelper::SetActivity(ExclusiveEquipObject.get(), false);
    return;
  }
  EngineHelper::SetActivity(ExclusiveEquipObject.get(), true);
  if (const CharacterStaticData* hero = CharacterStaticData::GetStaticData(classNow->ExclusiveRole))
    ItemIconControl::GetIconSrpite(hero->ItemIcon, ExclusiveRoleImage.get(), &_Async);
  const EquipClassStaticData* classNext = next->EquipData->EquipClassStaticData();
  const std::string nextText = classNext ? LocalizationText::Get(classNext->ExclusiveDescription) : std::string();
  EngineHelper::SetTextValue(ExclusiveDescriptionText.get(),
                             LocalizationText::Get(classNow->ExclusiveDescription) + " > " +
                                 EngineHelper::AddColorTag(nextText, engine::Color(0, 0, 1, 1)));
}

void EquipmentInfo_ClassUp::DisplaySubAttr(engine::Transform* inCell, int inIndex) {
  EquipInfoAttrItem* cell = inCell ? inCell->GetComponent<EquipInfoAttrItem>() : nullptr;
  if (!cell || inIndex < 0 || static_cast<size_t>(inIndex) >= _SubAttrItems.size()) return;
  const AttrDisplay& row = _SubAttrItems[static_cast<size_t>(inIndex)];
  cell->SetSelect(row.IsSelect);
  // A nameless row is one of the unopened slots added by SetCommonInfo, so it gets a lock text
  // chosen by its index instead of values.
  if (row.Name.empty()) {
    cell->SetLock(true);
    cell->SetLockInfo(EquipmentInfo::SubSlotLockText(inIndex));
    return;
  }
  cell->SetAttrData(row.Name, row.Value);
  if (!row.IncreaseValue.empty()) cell->SetIncreaseValue(row.IncreaseValue);
}

void EquipmentInfo_ClassUp::DisplayGemAttr(engine::Transform* inCell, int inIndex) {
  GemAttrItem* cell = inCell ? inCell->GetComponent<GemAttrItem>() : nullptr;
  if (!cell || inIndex < 0 || static_cast<size_t>(inIndex) >= _GemAttrInfoList.size()) return;
  cell->SetData(_GemAttrInfoList[static_cast<size_t>(inIndex)]);
}
