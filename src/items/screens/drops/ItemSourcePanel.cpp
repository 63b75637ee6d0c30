/*
 * Finds where a fragment can be obtained and shows the places as a scrolling list of rows. SetData
 * searches the summon store rows and then the stage tables, and collects the hits in _SceneIDList,
 * where an empty string stands for the store. The scroll list calls back into DisplayItem, which
 * hands one entry to the row component on the cell. The row decides by that same empty-or-id rule
 * what it shows and where OnGo leads.
 */
#include "items/screens/drops/ItemSourcePanel.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/GetSourceUI.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/NewStoreUIControl.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>

namespace {

std::string VersionInfo() {
  const ::AccountData* account = ItemScreens::Account();
  return account ? account->VersionControlInfo : std::string();
}

bool HasSceneRecord(std::string_view inSceneID) {
  const ::AccountData* account = ItemScreens::Account();
  return account && account->GetSceneData(inSceneID);
}

// The element of the fragment's hero; pet rows carry no element yet.
int FragmentElement(const ItemStaticData& inRow) {
  if (inRow.IsType(ItemStaticData::ItemType::RoleFragment))
    if (const CharacterStaticData* hero = CharacterStaticData::GetStaticData(inRow.Value)) return hero->Element;
  // Zero means there is no element to show, and SetData then leaves the Element image as it is.
  return 0;
}

}  // namespace

void ItemSourcePanel::SetData(const ItemStaticData* inStaticData) {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  // The cell callback is installed once per panel, however often SetData runs. It holds a Ref and
  // tests it, so a call that comes after the panel is gone does nothing.
  if (list && !_Installed) {
    _Installed = true;
    list->fillCell = [self = engine::Ref<ItemSourcePanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  _SceneIDList.clear();
  if (inStaticData) {
    if (engine::Text* name = ItemName.get()) name->text = inStaticData->ItemName();
    if (const int element = FragmentElement(*inStaticData); element != 0)
      ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(element), Element.get(), nullptr);

    const std::string version = VersionInfo();
    const std::string& itemID = inStaticData->ID;
    const std::vector<const NewStoreStaticData*>* summons = NewStoreStaticData::GetStaticDataList(SummonStoreType);
    // The conditional yields a vector by value, which the range-for keeps alive for the whole
    // loop; a missing list becomes an empty one.
    for (const NewStoreStaticData* row : summons ? *summons : std::vector<const NewStoreStaticData*>()) {
      // Regular and free drop ids are searched as one list, so a hit in either makes the store a
      // source.
      std::vector<std::string> drops = row->ItemIDList();
      const std::vector<std::string> free = row->FreeDiamodItemIDList();
      drops.insert(drops.end(), free.begin(), free.end());
      const bool found = std::any_of(drops.begin(), drops.end(), [&](const std::string& drop) {
        return DropMainStaticData::IsContainsItem(drop, itemID, version);
      });
      if (found) {
        // One matching row is enough, and the break keeps the store from being listed twice. As
        // stages are appended later, the store entry is at index 0 whenever it exists.
        _SceneIDList.emplace_back();
        break;
      }
    }
    using T = SceneStaticData::eType;
    for (const SceneStaticData* stage : SceneStaticData::GetStaticDataByType(
             {T::Normal, T::Elite, T::Purgatory, T::SideStoryNormal, T::SideStoryElite, T::SideStoryPurgatory}, version)) {
      const std::vector<std::string>& drops = stage->DropIDs();
      const bool found = std::any_of(drops.begin(), drops.end(), [&](const std::string& drop) {
        return DropMainStaticData::IsContainsItem(drop, itemID, version);
      });
      // The linear search keeps each stage id unique while preserving table order.
      if (found && std::find(_SceneIDList.begin(), _SceneIDList.end(), stage->ID) == _SceneIDList.end())
        _SceneIDList.push_back(stage->ID);
    }
  }
  if (list) {
    list->totalCount = static_cast<int>(_SceneIDList.size());
    list->RefillCells(0);
  }
  // This object is shown when no source was found, which includes a null item.
  EngineHelper::SetActivity(ActivityOrStore.get(), _SceneIDList.empty());
}

void ItemSourcePanel::DisplayItem(engine::Transform* inTransform, int inIndex) {
  if (!inTransform || inIndex < 0 || inIndex >= static_cast<int>(_SceneIDList.size())) return;
  if (auto* row = inTransform->gameObject()->GetComponent<ItemSourceItem>())
    row->SetData(_SceneIDList[static_cast<std::size_t>(inIndex)]);
}

void ItemSourceItem::SetData(std::string_view inSceneID) {
  // The row takes its own copy because OnGo reads the id later, when the viewed string may have
  // changed.
  _SceneID = std::string(inSceneID);
  EngineHelper::SetActivity(StoreIcon.get(), _SceneID.empty());
  EngineHelper::SetActivity(StageIcon.get(), !_SceneID.empty());
  if (_SceneID.empty()) {
    if (engine::Text* info = Info.get()) info->text = LocalizationText::Get("UI_ItemSource_Store");
    // The store has no stage record of its own, so its lock depends on the account having a record
    // for scene "1".
    EngineHelper::SetActivity(Lock.get(), !HasSceneRecord("1"));
    return;
  }
  // Without an initialised game control the stage is looked up with null switches.
  const VersionControlManager* switches =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->VersionControlManager();
  const SceneStaticData* stage = SceneStaticData::GetStaticData(_SceneID, switches);
  if (!stage) {
    EngineHelper::SetActivity(gameObject(), false);
    return;
  }
  EngineHelper::SetActivity(Lock.get(), !HasSceneRecord(_SceneID));
  if (engine::Text* info = Info.get()) info->text = stage->SceneName();
}

void ItemSourceItem::OnGo() {
  // The target is opened before the source panel is hidden, and _SceneID picks it by the same rule
  // as in SetData.
  if (_SceneID.empty())
    NewStoreUIControl::ShowPanel();
  else
    GetSourceUI::OpenStageList(_SceneID);
  ItemSourcePanel::HidePanel();
}

void ItemSourceItem::OnLockClick() {
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                 LocalizationText::Get("UI_ItemSourceMsg_NotOpen"));
}
