/*
 * Lists the stages that drop an item and opens the adventure lists for a chosen one. SetData
 * empties the panel through Init, asks the stage manager for the stages, and gives each
 * instantiated row the account's record or a blank one. A row keeps its own copy of that record,
 * and GoToStage reads the stage id from it. OpenStageList is static, so navigation needs no panel
 * instance.
 */
#include "items/screens/drops/GetSourceUI.h"

#include "app/GameControl.h"
#include "battle/stage/StageManager.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>

void GetSourceItem::SetData(const SceneData& inSceneData) {
  _SceneData = inSceneData;
  const SceneStaticData* stage = SceneStaticData::GetStaticData(inSceneData.SceneID);
  if (engine::Text* name = SceneName.get()) name->text = stage ? stage->SceneName() : std::string();
  const int stars = inSceneData.Star();
  // Shows as many star objects as were earned: with 2 stars, indices 0 and 1 are shown and the
  // rest hidden.
  for (std::size_t i = 0; i < Stars.size(); ++i) EngineHelper::SetActivity(Stars[i].get(), static_cast<int>(i) < stars);
  AssetBundleControl::ResetFont(gameObject());
}

void GetSourceItem::GoToStage() {
  if (_SceneData) GetSourceUI::OpenStageList(_SceneData->SceneID);
}

void GetSourceUI::OpenStageList(std::string_view inSceneID) {
  const SceneStaticData* stage = SceneStaticData::GetStaticData(inSceneID);
  if (!stage) return;
  // The stage's list is opened from the callback, so it follows the chapter list and is skipped
  // when that panel comes back null.
  AdventureListUIControl::ShowPanel(stage, [stage](AdventureListUIControl* chapters) {
    if (chapters) AdventureSubListUIControl::ShowPanel(stage, nullptr);
  });
}

void GetSourceUI::RemoveAllChild(engine::GameObject* inParent) { EngineHelper::DestroyAllChild(inParent); }

void GetSourceUI::Init() {
  _Items.clear();
  RemoveAllChild(ItemAnchor.get());
}

void GetSourceUI::SetData(const ItemStaticData* inItemStaticData) {
  Init();
  _ItemStaticData = inItemStaticData;
  // Init has already run, so a null item leaves an empty list, not the previous item's rows.
  if (!inItemStaticData || GameControl::IsNotInit_ForBot()) return;
  const ::StageManager* stages = GameControl::Instance()->StageManager();
  const ::AccountData* account = ItemScreens::Account();
  if (!stages) return;
  for (const SceneStaticData* stage : stages->DropItemSceneList({inItemStaticData->ID})) {
    GetSourceItem* row = FileSystem::InstantiateObject(GetSourceItemPrefab.get());
    if (!row) continue;
    if (ItemAnchor) row->transform()->SetParent(ItemAnchor->transform(), false);
    row->gameObject()->set_name(stage->ID);
    row->gameObject()->SetActive(true);
    const SceneData* record = account ? account->GetSceneData(stage->ID) : nullptr;
    // A stage without a record still gets a row; the blank record carries the id that the name
    // lookup and GoToStage depend on.
    SceneData data;
    data.SceneID = stage->ID;
    row->SetData(record ? *record : data);
    _Items.emplace_back(row);
  }
  AssetBundleControl::ResetFont(gameObject());
}

void GetSourceUI::OnClose() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->OnBack();
}
