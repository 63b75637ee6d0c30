/*
 * Draws the rune being fed and previews what the picked materials would do to it. SetData stores
 * and draws the rune and starts from an empty pick; UpdateAddExpMaterial then hands over a pick,
 * and SetAddExpInfo feeds its experience to a clone and draws level, bar and main attribute from
 * that clone. SetAddExpInfo does nothing until SetData has stored a rune. The material list reads
 * the same map through DisplayMaterialItems, so its cell count and the map's size have to be
 * brought up to date together.
 */
#include "items/screens/runes/RuneUpgradePanel.h"

#include "items/runes/RuneAttributes.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/model/AttributeData.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "tables/LocalizationText.h"

namespace {

using rune_attributes::DisplayMap;
using rune_attributes::DisplayOf;
using rune_attributes::MainRow;
using rune_attributes::SubAttrs;

// Gives null when there is no game, no account manager, no item manager or no such item. The
// pointer is the inventory's own, so it is used at once and not kept.
const ItemData* OwnedItem(std::string_view inUID) {
  GameControl* game = GameControl::Existing();
  ItemManager* items = game && game->AccountManager ? game->ItemManager() : nullptr;
  return items ? items->GetItemByUID(inUID) : nullptr;
}

std::string LevelText(int32_t inLevel) { return LocalizationText::Get("UI_ItemLevel") + std::to_string(inLevel); }

}  // namespace

// Copies the references set up on the template and nothing else: the icon, the rune, the pick and
// onCancel start from their defaults. Copying the shared pointer would make two panels share one
// pick. A new template field has to be added to this list too, or copies lack it.
RuneUpgradePanel::RuneUpgradePanel(const RuneUpgradePanel& other)
    : Behaviour(other),
      ItemIconPrefab(other.ItemIconPrefab),
      IconAnchor(other.IconAnchor),
      RuneName(other.RuneName),
      Level_Source_Text(other.Level_Source_Text),
      Level_New_Text(other.Level_New_Text),
      ExpBar(other.ExpBar),
      ExpBar_Text(other.ExpBar_Text),
      Exp_Text(other.Exp_Text),
      BattleValue(other.BattleValue),
      AliveValue(other.AliveValue),
      MainAttrItem(other.MainAttrItem),
      ViceAttrItemList(other.ViceAttrItemList),
      MaterialCount_Text(other.MaterialCount_Text),
      AddExpSelectItemsScroll(other.AddExpSelectItemsScroll) {}

int32_t RuneUpgradePanel::MaterialExp(const MaterialMap& inMaterials) {
  int64_t total = 0;
  // Three essences of 20 and one rune worth 50 give 3 * 20 + 50 = 110. The product is widened
  // first, so a large stack can't overflow before the sum is clamped.
  for (const auto& [uid, count] : inMaterials)
    if (const ItemData* material = OwnedItem(uid)) total += int64_t{material->SupportExp()} * count;
  return static_cast<int32_t>(
      std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void RuneUpgradePanel::Init() {
  // Returning when the icon exists lets SetData call this each time. With no prefab the anchor's
  // children are left alone.
  if (_ItemIcon || !ItemIconPrefab) return;
  // Clears whatever stands under the anchor before the new icon is put there.
  EngineHelper::DestroyAllChild(IconAnchor.get());
  ItemIconControl* made = FileSystem::InstantiateObject(ItemIconPrefab.get());
  if (!made) return;
  if (IconAnchor) made->transform()->SetParent(IconAnchor->transform(), false);
  made->gameObject()->SetActive(true);
  _ItemIcon = made;
}

// Draws the bar, the percentage and the raw numbers for the given rune, be it the stored one or
// the fed clone. With 40 of 100 the bar stands at 0.4 and the texts read "40%" and "40/100".
void RuneUpgradePanel::DrawExp(const RuneData& inRune) {
  const RuneLevelGroupStaticData* level = inRune.RuneNowLevelStaticData();
  const int32_t cost = level ? level->CostExp : 0;
  // A missing level row or a cost below 1 leaves the bar empty, which also avoids dividing by
  // zero.
  const float ratio = cost >= 1 ? static_cast<float>(inRune.Exp) / static_cast<float>(cost) : 0.0f;
  if (ExpBar) ExpBar->fillAmount = std::min(ratio, 1.0f);
  // Bar and percentage stop at full, while the raw text doesn't: 250 of 100 would read "100%" and
  // "250/100".
  EngineHelper::SetTextValue(ExpBar_Text.get(), StringFormat::ToString(std::min(100.0f, ratio * 100.0f), "0.#") + "%");
  EngineHelper::SetTextValue(Exp_Text.get(), std::to_string(inRune.Exp) + "/" + std::to_string(cost));
}

void RuneUpgradePanel::SetData(const ItemData* inRuneItem) {
  if (!inRuneItem) return;
  Init();
  // Set while the list has no fill action, so later calls keep the one already there.
  if (AddExpSelectItemsScroll && !AddExpSelectItemsScroll->fillCell)
    AddExpSelectItemsScroll->fillCell = [self = engine::Ref<RuneUpgradePanel>(this)](engine::Transform* cell,
                                                                                     int index) {
      if (self) self->DisplayMaterialItems(cell, index);
    };
  if (ItemIconControl* icon = _ItemIcon.get()) icon->SetItemData(*inRuneItem);
  // The rest of the method reads the stored copy, so what is drawn is what SetAddExpInfo will
  // later feed.
  _RuneItemData = *inRuneItem;
  const ItemData& item = *_RuneItemData;
  if (item.RuneData) {
    const RuneData& rune = *item.RuneData;
    EngineHelper::SetTextValue(RuneName.get(), "+" + std::to_string(rune.Level) + item.Name());
    EngineHelper::SetTextValue(Level_Source_Text.get(), LevelText(rune.Level));
    // Nothing is picked yet, so both sides show the present level.
    EngineHelper::SetTextValue(Level_New_Text.get(), LevelText(rune.Level));
    DrawExp(rune);

    AttributeData total;
    total.CalculateAttr(rune.AttributeData(), 1.0f);
    EngineHelper::SetTextValue(BattleValue.get(), std::to_string(total.AttackValue()));
    EngineHelper::SetTextValue(AliveValue.get(), std::to_string(total.AliveValue()));

    // Without its value row the main attribute keeps what it showed.
    if (const RuneMainAttrRefrenceStaticData* main = MainRow(rune, rune.Level))
      if (AttrItem* row = MainAttrItem.get())
        for (const auto& [key, text] : DisplayOf(main->AttributeStaticData()))
          row->SetData_2(LocalizationText::Get(key), text, text);

    const DisplayMap subs = DisplayOf(SubAttrs(rune));
    const size_t opened = subs.size();
    const RuneLevelGroupStaticData* levelRow = rune.RuneNowLevelStaticData();
    // Without a level row the limit is the rune's own level; a locked row opens later than that,
    // so the locked rows are then hidden.
    const int32_t maxLevel = levelRow ? levelRow->MaxLevel() : rune.Level;
    const int32_t step = RuneManager::OpenSubAttributeLevelStep;
    int32_t locked = 0;
    for (size_t i = 0; i < ViceAttrItemList.size(); ++i) {
      AttrItem* row = ViceAttrItemList[i].get();
      if (!row) continue;
      if (i < opened) {
        EngineHelper::SetActivity(row, true);
        row->SetLock(false);
        continue;
      }
      row->SetLock(true);
      // Integer division finds the last opening level reached, and each further locked row lies
      // one step beyond. With a step of 3, level 4 gives 3 * (1 + 1) = 6, then 9 and 12; level 14
      // gives 15, then 18, which is hidden when the top is 15. A null row is skipped above and
      // uses up no step.
      const int32_t opens = step * (rune.Level / step + ++locked);
      row->SetLockInfo(LocalizationText::GetFormat("UI_RuneLockInfo", opens));
      EngineHelper::SetActivity(row, opens <= maxLevel);
    }
    // The values fill the unlocked rows from the last one back.
    size_t entry = 0;
    for (const auto& [key, text] : subs) {
      // With two sub attributes the first goes to row index 1 and the second to 0. The counter
      // moves on even when a row is missing, so the other values keep their places; when there are
      // more values than rows, the first ones are not shown.
      const size_t index = opened - 1 - entry++;
      AttrItem* row = index < ViceAttrItemList.size() ? ViceAttrItemList[index].get() : nullptr;
      if (!row) continue;
      // A percentage is shown as it is, a plain number with a plus sign: "5.0%" but "+8".
      row->SetData(LocalizationText::Get(key), text.find('%') != std::string::npos ? text : "+" + text);
    }
  }

  EngineHelper::SetTextValue(MaterialCount_Text.get(), "0");
  // Emptied in place, since the map object is shared; the pointer itself may be null after
  // UpdateAddExpMaterial.
  if (_SelectedMaterialMap) _SelectedMaterialMap->clear();
  if (engine::RecyclingScrollList* list = AddExpSelectItemsScroll.get()) {
    list->totalCount = 0;
    list->RefillCells(0);
  }
}

void RuneUpgradePanel::SetAddExpInfo() {
  if (!_RuneItemData || !_RuneItemData->RuneData) return;
  const MaterialMap empty;
  // A null map previews as an empty pick: no experience, the same level on both sides and no
  // cells.
  const MaterialMap& materials = _SelectedMaterialMap ? *_SelectedMaterialMap : empty;
  const RuneData& rune = *_RuneItemData->RuneData;
  // ProcessAddExp changes the rune it is called on, so it gets a deep clone. Feeding the stored
  // rune would make each redraw add the same materials once more.
  std::optional<ItemData> copy = EngineHelper::DeepClone(&*_RuneItemData);
  if (!copy || !copy->RuneData) return;
  RuneData& fed = *copy->RuneData;
  fed.ProcessAddExp(MaterialExp(materials));

  EngineHelper::SetTextValue(Level_New_Text.get(), LevelText(fed.Level));
  DrawExp(fed);

  // A missing choice row leaves the row as it was; a missing value row
  // leaves its side empty.
  if (RuneMajorAttrGroupStaticData::GetStaticData(rune.MainAttrID) && MainAttrItem) {
    // Gives nothing without a row, two empty strings for a row with nothing to display, and
    // otherwise the last displayed attribute, as the main attribute has a single line here.
    auto last = [](const RuneMainAttrRefrenceStaticData* inRow) -> std::optional<std::pair<std::string, std::string>> {
      if (!inRow) return std::nullopt;
      const DisplayMap shown = DisplayOf(inRow->AttributeStaticData());
      if (shown.empty()) return std::pair<std::string, std::string>{};
      const auto& [key, text] = *std::prev(shown.end());
      return std::pair{LocalizationText::Get(key), text};
    };
    const auto before = last(MainRow(rune, rune.Level));
    const auto after = last(MainRow(fed, fed.Level));
    // The name comes from the level reached, and from the present level when that one has no value
    // row.
    const std::string name = after ? after->first : before ? before->first : std::string();
    MainAttrItem->SetData_2(name, before ? before->second : std::string(), after ? after->second : std::string());
  }

  // Counts map entries, not units: three of one essence and one rune read "2".
  EngineHelper::SetTextValue(MaterialCount_Text.get(), std::to_string(materials.size()));
  if (engine::RecyclingScrollList* list = AddExpSelectItemsScroll.get()) {
    list->totalCount = std::min(kListedMaterials, static_cast<int>(materials.size()));
    list->RefillCells(0);
  }
}

void RuneUpgradePanel::UpdateAddExpMaterial(std::shared_ptr<MaterialMap> inMaterials) {
  _SelectedMaterialMap = std::move(inMaterials);
  SetAddExpInfo();
}

std::vector<engine::GameObject*> RuneUpgradePanel::GetMaterialItemObjects() const {
  std::vector<engine::GameObject*> objects;
  if (!AddExpSelectItemsScroll) return objects;
  for (engine::Transform* cell : AddExpSelectItemsScroll->ShownCells()) objects.push_back(cell->gameObject());
  return objects;
}

void RuneUpgradePanel::DisplayMaterialItems(engine::Transform* inCell, int inIndex) {
  ItemIconControl* icon = inCell ? inCell->GetComponent<ItemIconControl>() : nullptr;
  const int entries = _SelectedMaterialMap ? static_cast<int>(_SelectedMaterialMap->size()) : 0;
  if (!icon || inIndex < 0 || inIndex >= entries) return;
  // Skips the older picks: with 12 entries and 10 listed, cell 0 shows entry 2 and cell 9 shows
  // entry 11. With 10 or fewer the offset is 0.
  const auto& [uid, count] =
      *std::next(_SelectedMaterialMap->begin(), inIndex + std::max(0, entries - kListedMaterials));
  const ItemData* material = OwnedItem(uid);
  icon->SetItemData(material);
  // Drops any handler the cell carried, so the listed materials don't react to taps.
  icon->SetOnClick(nullptr);
  const ItemStaticData* row = material ? material->ItemStaticData() : nullptr;
  // A row is found only through a material, so the count is read when the material is known to
  // exist. For unstackable or vanished items the text is cleared.
  EngineHelper::SetTextValue(icon->Count.get(), row && row->StackLimit() > 1
                                                    ? std::to_string(count) + "/" + std::to_string(material->Count)
                                                    : std::string());
}

// The parameters are taken by value because the coroutine resumes after its caller has moved on;
// references could point at objects already gone by then.
engine::Task RuneUpgradePanel::ProcessUpgrade(bool /*isTenTimes*/, std::string inMessage, ItemData inNewRuneItem,
                                              RuneData /*inOldRune*/) {
  co_yield engine::WaitForSeconds{3.0f};
  SetData(&inNewRuneItem);
  FloatingUpMessage::ShowMessage(inMessage, false, 0);
}

void RuneUpgradePanel::OnDisable() {
  // Runs a copy of the handler, so a handler that replaces or clears onCancel doesn't destroy
  // itself while running.
  if (std::function<void()> cancel = onCancel) cancel();
}
