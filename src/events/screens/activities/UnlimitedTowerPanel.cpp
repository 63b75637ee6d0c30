/*
 * Fills a tower window and its rows. Both ways of opening meet in Open, which loads a template,
 * records the chosen tower in static fields and starts CreateTowerList; that coroutine gathers the
 * stages, picks one and refills the scroll list. The list draws its cells through DisplayLayer,
 * and a tapped row returns through OnClickLayer, which moves the mark and redraws the right pane.
 * SelectSceneStaticData joins the two paths, so it must be set before a refill. Locks, the enter
 * button and the entry itself each ask NextLayer again.
 */
#include "events/screens/activities/UnlimitedTowerPanel.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityWindowSteps.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>
#include <utility>

using activity_windows::Account;
using activity_windows::AccountLevel;

// ---- row

void UnlimitedTowerLayer::SetData(::SceneStaticData* inScene, bool IsShowTop, bool IsShowGround, bool IsShowSelect,
                                  std::function<void(UnlimitedTowerLayer*)> inClick) {
  if (!inScene) return;
  SceneStaticData = inScene;
  ClickAction = std::move(inClick);
  EngineHelper::SetTextValue(NameText.get(), inScene->SceneName());
  EngineHelper::SetTextValue(FirstKillText.get(), GetFirstKillName());
  EngineHelper::SetActivity(TopObj.get(), IsShowTop);
  EngineHelper::SetActivity(GroundObj.get(), IsShowGround);
  EngineHelper::SetActivity(LockObj.get(), UnlimitedTowerPanel::NextLayer() < inScene->Layer());
  EngineHelper::SetActivity(SelectObj.get(), IsShowSelect);
}

// Stops at the first entry for this layer, so a second one for it is never shown. A missing stage,
// account or list falls through to the same text as no match.
std::string UnlimitedTowerLayer::GetFirstKillName() const {
  const AccountData* account = Account();
  if (SceneStaticData && account && account->UnlimitedTowerFirstKillList) {
    const int layer = SceneStaticData->Layer();
    for (const UnlimitedTowerFirstKillData& kill : *account->UnlimitedTowerFirstKillList)
      if (kill.Layer == layer) return MarkupText::Plain(kill.Name);
  }
  return TextSource::Get("UI_Stage_Empty");
}

void UnlimitedTowerLayer::OnClick() {
  if (ClickAction) ClickAction(this);
}

// The icon is asked for once per change of the row's first boss element; a
// sprite that arrives for an element the row no longer shows is dropped.
void UnlimitedTowerLayer::Update() {
  if (!SceneStaticData || !ElemImage) return;
  const auto& elements = SceneStaticData->BossTypeList();
  if (elements.empty() || m_AskedElement == elements.front()) return;
  // Noted before the request, so the next frames don't ask again while the sprite is on its way. A
  // reused row whose new stage has the same element keeps its icon.
  m_AskedElement = elements.front();
  engine::Ref<UnlimitedTowerLayer> self = this;
  ItemIconControl::GetIconElementSprites(
      elements.front(), [self](AttributeStaticData::Element inElement, std::shared_ptr<engine::Sprite> inSprite) {
        UnlimitedTowerLayer* row = self.get();
        if (!row || !row->SceneStaticData || !row->ElemImage || !inSprite) return;
        const auto& now = row->SceneStaticData->BossTypeList();
        if (!now.empty() && now.front() == inElement) row->ElemImage->sprite = std::move(inSprite);
      });
}

// ---- window

void UnlimitedTowerPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<UnlimitedTowerPanel>();
  engine::ComponentRegistry::Register<UnlimitedTowerLayer>();
  using engine::UIHandlers;
  UIHandlers::Register<UnlimitedTowerPanel>("OnEnterScene", &UnlimitedTowerPanel::OnEnterScene);
  UIHandlers::Register<UnlimitedTowerPanel>("GoToShop", &UnlimitedTowerPanel::GoToShop);
  UIHandlers::Register<UnlimitedTowerLayer>("OnClick", &UnlimitedTowerLayer::OnClick);
  UIHandlers::Register<UnlimitedTowerLayer>("OnShowReward", &UnlimitedTowerLayer::OnShowReward);
}

void UnlimitedTowerPanel::ShowPanel() { Open(UnlimitedTowerPanel_Name::Name, true); }

void UnlimitedTowerPanel::ActivityShowPanel() { Open(UnlimitedTowerPanel_Activity::Name, false); }

void UnlimitedTowerPanel::Open(std::string_view inTemplate, bool IsOldTower) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    engine::Log::Warning("[UnlimitedTowerPanel] no canvas to show it on");
    return;
  }
  const std::string path(inTemplate);
  canvas->ShowPanelAsync<UnlimitedTowerPanel>(path, true, [path, IsOldTower](UnlimitedTowerPanel* panel) {
    if (!panel) return;
    // Set before the build, which picks its stages by NowSelectTower and its progress by
    // NowSelectOldTower. A panel that fails to load changes neither.
    NowSelectOldTower = IsOldTower;
    NowSelectTower = path;
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
    LobbyToolBar::SaveLoadActions().push_back([IsOldTower](std::function<void()> inFinish) {
      if (IsOldTower)
        ShowPanel();
      else
        ActivityShowPanel();
      if (inFinish) inFinish();
    });
    panel->StartCreateTowerList();
  });
}

// A record of 3 gives 4; with all of 7 layers cleared it gives 8, which no stage has, and callers
// must allow for that.
int UnlimitedTowerPanel::NextLayer() {
  const AccountData* account = Account();
  if (!account) return 1;
  if (NowSelectOldTower) return account->UnlimitedTowerData ? account->UnlimitedTowerData->Layer + 1 : 1;
  return account->ActivityUnlimitedTowerData ? account->ActivityUnlimitedTowerData->Layer + 1 : 1;
}

void UnlimitedTowerPanel::Start() {
  // Taken before ShowRightInfo can paint the level red, since that method needs the template's
  // colour to go back to.
  if (LevelText) LevelTextColor = LevelText->color;
  // Must be in place before the build refills the list, which draws through it. With the Ref a
  // late call does nothing once the panel is gone.
  if (LayerList) {
    engine::Ref<UnlimitedTowerPanel> self = this;
    LayerList->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (UnlimitedTowerPanel* panel = self.get()) panel->DisplayLayer(inCell, inIndex);
    };
  }
  StartCreateTowerList();
}

void UnlimitedTowerPanel::OnEnable() {
  ConnectionUI::Hide(LoadPrePanelFlag);
  StopCoroutine(m_ProcessResetTime);
  m_ProcessResetTime = StartCoroutine(ProcessResetTime());
  if (GmRefresh) {
    GmRefresh = false;
    StartCreateTowerList();
  }
}

void UnlimitedTowerPanel::OnDisable() {
  // A stopped coroutine never reaches its own Hide, so a build under way has its overlay taken
  // down here. With no build running nothing is hidden, as the overlay may be another's.
  if (!std::exchange(m_Building, false)) return;
  StopCoroutine(m_CreateTowerList);
  ConnectionUI::Hide();
}

void UnlimitedTowerPanel::StartCreateTowerList() {
  // Start, the open callback and a refresh can each ask for a build; stopping the former run
  // leaves one to fill the list.
  StopCoroutine(m_CreateTowerList);
  m_CreateTowerList = StartCoroutine(CreateTowerList());
}

engine::Task UnlimitedTowerPanel::CreateTowerList() {
  m_Building = true;
  ConnectionUI::Show();
  co_yield engine::WaitForEndOfFrame{};
  std::vector<::SceneStaticData*> layers;
  const AccountData* account = Account();
  if (NowSelectTower == Name) {
    layers = SceneStaticData::GetUnlimitedTowerDataList(account ? account->VersionControlInfo : std::string());
  } else {
    // Any missing link on the way to the activity row leaves the column empty, and the build still
    // runs to its end and hides the overlay.
    GameControl* game = GameControl::Existing();
    const ::ActivityManager* activities =
        game && game->AccountManager ? game->AccountManager->ActivityManager.get() : nullptr;
    const ActivityStaticData* row =
        activities && activities->ActivityGroupSettingContainer
            ? activities->ActivityGroupSettingContainer->GetFirstActivityByType(
                  ActivityStaticData::ActivityUnlimitedTowerType)
            : nullptr;
    if (row) layers = SceneStaticData::GetStaticDataByActivity(row->ID, std::string_view());
  }
  const int next = NextLayer();
  // Puts layer n at index count - n, provided the layers run from 1 without gaps; the selection
  // below depends on it. Stages of the same layer keep the order they came in.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const ::SceneStaticData* a, const ::SceneStaticData* b) { return a->Layer() > b->Layer(); });
  TowerStaticDataList = std::move(layers);
  const int count = static_cast<int>(TowerStaticDataList.size());
  // Seven layers with 3 cleared: next is 4 and the index 3, which is layer 4. With all 7 cleared
  // the index is -1.
  int selected = count - next;
  int start = selected;
  // Holds a long column at its end: with 7 layers and none cleared the selection is 6 but the
  // start 3, so the list begins at layer 4 and reaches down to layer 1.
  if (count > 5 && start > count - 4) start = count - 4;
  // Drawn rows read the selection, so it is known before the refill; a
  // selection past either end falls back to the top layer.
  if (selected < 0 || selected >= count) selected = 0;
  SelectSceneStaticData = count > 0 ? TowerStaticDataList[static_cast<size_t>(selected)] : nullptr;
  if (LayerList) {
    LayerList->totalCount = count;
    LayerList->RefillCells(start);
  }
  ShowRightInfo(SelectSceneStaticData);
  engine::Log::Infof("[UnlimitedTowerPanel] {} layers, next {}, selected {}", count, next,
                     SelectSceneStaticData ? SelectSceneStaticData->Layer() : 0);
  m_Building = false;
  ConnectionUI::Hide();
}

void UnlimitedTowerPanel::DisplayLayer(engine::Transform* inCell, int inIndex) {
  if (!inCell) return;
  UnlimitedTowerLayer* row = inCell->gameObject()->GetComponent<UnlimitedTowerLayer>();
  const int count = static_cast<int>(TowerStaticDataList.size());
  if (!row || inIndex < 0 || inIndex >= count) {
    inCell->gameObject()->SetActive(false);
    return;
  }
  ::SceneStaticData* scene = TowerStaticDataList[static_cast<size_t>(inIndex)];
  const bool selected = SelectSceneStaticData && scene && SelectSceneStaticData->ID == scene->ID;
  engine::Ref<UnlimitedTowerPanel> self = this;
  row->SetData(scene, inIndex == 0, inIndex == count - 1, selected, [self](UnlimitedTowerLayer* inLayer) {
    if (UnlimitedTowerPanel* panel = self.get()) panel->OnClickLayer(inLayer);
  });
}

void UnlimitedTowerPanel::OnClickLayer(UnlimitedTowerLayer* inLayer) {
  if (!inLayer || !inLayer->SceneStaticData) return;
  // Unmarks the drawn cells alone. Rows out of sight need nothing, because ShowRightInfo stores
  // the new selection and DisplayLayer sets the mark from it at the next draw.
  if (LayerList)
    for (engine::Transform* cell : LayerList->ShownCells())
      if (UnlimitedTowerLayer* row = cell->gameObject()->GetComponent<UnlimitedTowerLayer>())
        EngineHelper::SetActivity(row->SelectObj.get(), false);
  EngineHelper::SetActivity(inLayer->SelectObj.get(), true);
  ShowRightInfo(inLayer->SceneStaticData);
}

void UnlimitedTowerPanel::ShowRightInfo(::SceneStaticData* inScene) {
  SelectSceneStaticData = inScene;
  if (!inScene) {
    EngineHelper::SetTextValue(SceneNameText.get(), "");
    EngineHelper::SetTextValue(LevelText.get(), "");
    EngineHelper::SetTextValue(EnergyText.get(), "");
    EngineHelper::SetActivity(MonsterImage.get(), false);
    if (Reward) Reward->SetData(std::string_view());
    EngineHelper::SetActivity(BattleButton.get(), false);
    return;
  }
  const int level = AccountLevel();
  EngineHelper::SetTextValue(SceneNameText.get(), inScene->SceneName());
  EngineHelper::SetTextValue(LevelText.get(), std::to_string(inScene->MinLevel));
  EngineHelper::SetTextColor(LevelText.get(), level < inScene->MinLevel ? engine::Color::red() : LevelTextColor);
  if (MonsterImage) {
    EngineHelper::SetActivity(MonsterImage.get(), true);
    if (activity_windows::IsPictureName(inScene->BossPicture))
      ItemIconControl::GetIconSrpite(std::string(activity_windows::MonsterImageFolder()) + inScene->BossPicture,
                                     MonsterImage.get(), nullptr);
  }
  EngineHelper::SetTextValue(EnergyText.get(), std::to_string(SceneStaticData::GetEnergy(inScene->Energy, 1, 1)));
  if (Reward) Reward->SetData(inScene->DropID);
  // A tap can show any layer, but after clearing 3 a tap on layer 2 hides the button, and so does
  // layer 4 asking level 6 of a level 1 account.
  EngineHelper::SetActivity(BattleButton.get(), inScene->Layer() == NextLayer() && level >= inScene->MinLevel);
}

void UnlimitedTowerPanel::OnEnterScene() {
  if (!BattleButton || !BattleButton->activeSelf()) return;
  // Searches for the next layer instead of using the selection, and checks the level again, since
  // progress may have changed after the button was drawn.
  const int next = NextLayer();
  auto found = std::find_if(TowerStaticDataList.begin(), TowerStaticDataList.end(),
                            [next](const ::SceneStaticData* s) { return s && s->Layer() == next; });
  if (found == TowerStaticDataList.end() || AccountLevel() < (*found)->MinLevel) return;
  // Logged before the stage control is looked up: it tells that the checks passed, not that a
  // screen opened.
  engine::Log::Infof("[UnlimitedTowerPanel] enter layer {}", next);
  StageControl* stages = StageControl::Current();
  if (!stages) return;
  // The check answers through a callback, so it keeps the ID and looks the row up again; a stage
  // no longer in the table opens nothing.
  const std::string id = (*found)->ID;
  stages->CheckEnerge(*found, 1, [id](bool isPass) {
    if (!isPass) return;
    if (const ::SceneStaticData* scene = SceneStaticData::GetStaticData(id)) activity_windows::OpenEnterScene(*scene);
  });
}

void UnlimitedTowerPanel::GoToShop() {
  activity_windows::OpenActivityStore(ActivityStaticData::UnlimitedTowerActivityStaticData.get());
}

// Runs until stopped. Each pass works the time out from the clock, so the count doesn't drift and
// moves on to the next month by itself.
engine::Task UnlimitedTowerPanel::ProcessResetTime() {
  while (true) {
    if (ResetTimeText)
      ResetTimeText->text = TimeHelper::ToHourMinSecString(TimeHelper::NextMonthFirstDay() - TimeHelper::NowTime());
    co_yield engine::WaitForSeconds{1.0f};
  }
}
