/*
 * Previews how far a chosen set of materials would raise an equipment piece. Init places the icon
 * and SetCommonInfo stores the piece on it; SetAddExpInfo later reads the piece back from that
 * icon, so both must come first. The select, remove and one-key methods only edit
 * _SelectedMaterialMap and redraw nothing, so SetAddExpInfo has to run after them. It applies the
 * summed experience to a deep clone, writes the resulting level, bar and attribute, and refills
 * the material list, whose cells are drawn by DisplayMaterialItems.
 */
#include "items/screens/equipment/EquipmentInfo_LevelUp.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string LevelText(int32_t inLevel) { return LocalizationText::Get("UI_ItemLevel") + StringFormat::ToString(inLevel); }

}  // namespace

// The icon and the chosen materials are not copied, so a copy starts with no piece and an empty
// selection.
EquipmentInfo_LevelUp::EquipmentInfo_LevelUp(const EquipmentInfo_LevelUp& other)
    : Behaviour(other),
      Main_AddExp_ItemAnchor(other.Main_AddExp_ItemAnchor),
      SubAttrList(other.SubAttrList),
      MainAttr_AddExp(other.MainAttr_AddExp),
      NowLevelText(other.NowLevelText),
      NextLevelText(other.NextLevelText),
      ExpBarText(other.ExpBarText),
      ExpAddLvText(other.ExpAddLvText),
      MaterialCountText(other.MaterialCountText),
      NextExpBar(other.NextExpBar),
      AddExpSelectItemsScroll(other.AddExpSelectItemsScroll) {}

void EquipmentInfo_LevelUp::Start() { InstallDrawer(); }

void EquipmentInfo_LevelUp::InstallDrawer() {
  // Does nothing once a callback is set, which lets both Start and SetAddExpInfo call it in either
  // order.
  if (!AddExpSelectItemsScroll || AddExpSelectItemsScroll->fillCell) return;
  engine::Ref<EquipmentInfo_LevelUp> self(this);
  AddExpSelectItemsScroll->fillCell = [self](engine::Transform* cell, int index) {
    if (self) self->DisplayMaterialItems(cell, index);
  };
}

void EquipmentInfo_LevelUp::Init(ItemIconControl* inMainIcon) {
  if (!inMainIcon) return;
  if (_MainIcon) {
    // Only the first icon is kept; a later one would hang about unparented.
    engine::Destroy(inMainIcon->gameObject());
    return;
  }
  engine::GameObject* anchor = Main_AddExp_ItemAnchor ? Main_AddExp_ItemAnchor.get() : gameObject();
  // Old children go first; clearing after SetParent would destroy the icon just attached.
  EngineHelper::DestroyAllChild(anchor);
  inMainIcon->transform()->SetParent(anchor->transform(), false);
  inMainIcon->SetOnClick(nullptr);
  _MainIcon = inMainIcon;
}

void EquipmentInfo_LevelUp::SetCommonInfo(const ItemData& inItemData) {
  if (!_MainIcon) return;
  _MainIcon->SetItemData(inItemData);
  _MainIcon->SetOnClick(nullptr);
}

// Entries are matched by UID, not by item type, and an item that was not chosen gives 0.
int32_t EquipmentInfo_LevelUp::ChosenCount(const ItemData& inItem) const {
  for (const auto& [item, count] : _SelectedMaterialMap)
    if (item.UID() == inItem.UID()) return count;
  return 0;
}

void EquipmentInfo_LevelUp::OnSelectAddExpMaterial(const ItemData& inItem) {
  for (auto& [item, count] : _SelectedMaterialMap)
    if (item.UID() == inItem.UID()) {
      ++count;
      return;
    }
  // The item data is stored on the first pick only; later picks of the same UID just raise the
  // count.
  _SelectedMaterialMap.emplace_back(inItem, 1);
}

void EquipmentInfo_LevelUp::OnRemoveAddExpMaterial(const ItemData& inItem) {
  for (auto it = _SelectedMaterialMap.begin(); it != _SelectedMaterialMap.end(); ++it) {
    if (it->first.UID() != inItem.UID()) continue;
    const ItemStaticData* row = it->first.ItemStaticData();
    // An entry whose stack limit is 1 goes at once whatever its count; others lose one unit, so 3
    // becomes 2. At 1 the entry is erased, so a removal never leaves a count of 0 behind.
    if ((row && row->StackLimit() == 1) || it->second <= 1)
      _SelectedMaterialMap.erase(it);
    else
      --it->second;
    // Leaving right away matters, since the erase has made the iterator invalid.
    return;
  }
}

// Replaces the whole selection instead of adding to it. Each UID should occur once, because the
// lookups above stop at the first match.
void EquipmentInfo_LevelUp::OnOneKeyMaterial(std::vector<std::pair<ItemData, int32_t>> inMaterials) {
  _SelectedMaterialMap = std::move(inMaterials);
}

void EquipmentInfo_LevelUp::OnAddExpMaterialItemClick(ItemIconControl* inIcon) {
  if (const ItemData* item = inIcon ? inIcon->ItemData() : nullptr) OnRemoveAddExpMaterial(*item);
}

void EquipmentInfo_LevelUp::SetAddExpInfo() {
  const ItemData* shown = _MainIcon ? _MainIcon->ItemData() : nullptr;
  if (!shown || !shown->EquipData) return;
  const ItemData a = *shown;
  std::optional<ItemData> copy = EngineHelper::DeepClone(&a);
  if (!copy || !copy->EquipData) return;
  ItemData& b = *copy;

  const AttributeStaticData mainA = a.EquipData->MainAttributeStaticData();
  for (const auto& [key, text] : mainA.GetAttributeMap(false, false))
    if (!key.empty() && MainAttr_AddExp) MainAttr_AddExp->SetData(LocalizationText::Get(key), text, "0");
  if (SubAttrList) {
    const AttributeStaticData subA = a.EquipData->SubAttributeStaticData();
    SubAttrList->totalCount = static_cast<int>(subA.GetAttributeMap(false, false).size());
    SubAttrList->RefillCells(0);
  }
  // Must be written before ProcessAddExp, which can raise the level held in b.
  EngineHelper::SetTextValue(NowLevelText.get(), LevelText(b.EquipData->Level));

  int64_t total = 0;
  for (const auto& [item, count] : _SelectedMaterialMap) {
    const ItemStaticData* row = item.ItemStaticData();
    // Locked items and those without base experience add nothing, though they still count as
    // entries and appear in the list. Three units worth 100 each plus a locked item give 300.
    if (!row || row->Exp_Lv1 < 1 || item.IsLock) continue;
    total += int64_t{item.SupportExp()} * count;
  }
  // The sum is kept in 64 bits and cut to the int32 range before the cast, so a total of
  // 3000000000 becomes 2147483647 instead of turning negative.
  total = std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max());
  const AccountData* account = ItemScreens::Account();
  b.EquipData->ProcessAddExp(static_cast<int32_t>(total), account ? account->NowLevel() : nullptr);

  // Read after the experience is applied, so the cost belongs to the level reached and matches the
  // Exp shown beside it.
  const EquipLevelGroupStaticData* level = b.EquipData->EquipLevelGroupStaticData();
  const int32_t cost = level ? level->CostExp : 0;
  EngineHelper::SetTextValue(ExpAddLvText.get(),
                             StringFormat::ToString(b.EquipData->Exp) + "/" + StringFormat::ToString(cost));
  // A missing group row or a cost below 1 shows an empty bar and avoids dividing by zero.
  if (cost < 1) {
    EngineHelper::SetTextValue(ExpBarText.get(), "0%");
    if (NextExpBar) NextExpBar->fillAmount = 0;
  } else {
    // Exp 45 against a cost of 120 gives 0.375, shown as 37.5%. The limit of 1 keeps the bar at
    // full when Exp exceeds the cost.
    const float r = std::min(1.0f, static_cast<float>(b.EquipData->Exp) / static_cast<float>(cost));
    EngineHelper::SetTextValue(ExpBarText.get(), StringFormat::ToString(FormatArg(r * 100.0f), "#0.#") + "%");
    if (NextExpBar) NextExpBar->fillAmount = r;
  }
  EngineHelper::SetTextValue(NextLevelText.get(), LevelText(b.EquipData->Level));

  std::string after;
  const AttributeStaticData mainB = b.EquipData->MainAttributeStaticData();
  for (const auto& [key, text] : mainB.GetAttributeMap(false, false))
    if (!key.empty()) after = text;
  // A rate keeps its percent sign; the number itself is shown plainly.
  const bool isRate = after.find('%') != std::string::npos;
  std::string number = after;
  // The sign is removed before parsing and put back afterwards: 12.5% is parsed as 12.5 and ends
  // with its percent sign again.
  std::erase(number, '%');
  number = StringFormat::ToString(AttributeStaticData::GetFloat(number)) + (isRate ? "%" : "");
  // Name and current value are read back from the row filled earlier, so this second SetData only
  // replaces the placeholder 0.
  if (AttrItem* row = MainAttr_AddExp.get())
    row->SetData(row->AttrName ? row->AttrName->text : std::string(),
                 row->AttrValue_1 ? row->AttrValue_1->text : std::string(), number);

  // This counts entries, not units: three of one item and one of another show 2.
  EngineHelper::SetTextValue(MaterialCountText.get(), StringFormat::ToString(static_cast<int32_t>(_SelectedMaterialMap.size())));
  InstallDrawer();
  if (AddExpSelectItemsScroll) {
    AddExpSelectItemsScroll->totalCount =
        std::min(kListedMaterials, static_cast<int>(_SelectedMaterialMap.size()));
    AddExpSelectItemsScroll->RefillCells(0);
  }
}

void EquipmentInfo_LevelUp::DisplayMaterialItems(engine::Transform* inCell, int inIndex) {
  ItemIconControl* icon = inCell ? inCell->GetComponent<ItemIconControl>() : nullptr;
  const int entries = static_cast<int>(_SelectedMaterialMap.size());
  if (!icon || inIndex < 0 || inIndex >= entries) return;
  // When there are more entries than cells, the last ones are shown. With 7 entries and a limit of
  // 5, the offset is 2 and cell 0 shows entry 2. The index stays in range because SetAddExpInfo
  // caps totalCount at that same limit.
  const auto& [item, count] = _SelectedMaterialMap[static_cast<size_t>(inIndex + std::max(0, entries - kListedMaterials))];
  icon->SetItemData(item);
  icon->SetOnClick(nullptr);
  // Chosen units against the count held by the item, for example 3/10.
  EngineHelper::SetTextValue(icon->Count.get(), StringFormat::ToString(count) + "/" + StringFormat::ToString(item.Count));
}

// Gives a snapshot of the cells shown at the time of the call, or an empty vector when no scroll
// list is set.
std::vector<engine::GameObject*> EquipmentInfo_LevelUp::GetMaterialItemObjects() const {
  std::vector<engine::GameObject*> objects;
  if (!AddExpSelectItemsScroll) return objects;
  for (engine::Transform* cell : AddExpSelectItemsScroll->ShownCells()) objects.push_back(cell->gameObject());
  return objects;
}
