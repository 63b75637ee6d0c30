/*
 * Shows the stages of one activity row as a scrolling column beside a large card of the chosen
 * stage. ShowPanel fetches the window and hands it a row; DisplayActivity turns the row into
 * SceneList and NowSelectScene, and the scroll list then calls back into DisplayScene for the
 * cells it fills. A toggle change goes through OnSceneSelect, which moves NowSelectScene and
 * refreshes the cells so that the column follows the choice. Awake has to bind the list callbacks
 * before anything can be drawn, which m_IsBound tracks.
 */
#include "events/screens/activities/DayActivityPanel.h"

#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityWindowSteps.h"
#include "foundation/core/EngineHelper.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/navigation/LobbyToolBarTitleControl.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

void Emphasize(engine::Transform* inCell, bool IsSelected) {
  if (!inCell) return;
  const float scale = IsSelected ? DayActivityPanel::SelectScale : 1.0f;
  inCell->SetLocalScale({scale, scale, 1.0f});
  // The chosen card's toggle takes no clicks, so a second click can't switch it off and leave the
  // column without a choice.
  if (auto* toggle = inCell->gameObject()->GetComponent<engine::Toggle>()) toggle->interactable = !IsSelected;
}

}  // namespace

void DayActivityPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<DayActivityPanel>();
  using engine::UIHandlers;
  UIHandlers::Register<DayActivityPanel>("OnEnterScene", &DayActivityPanel::OnEnterScene);
  UIHandlers::Register<DayActivityPanel>("OnStore", &DayActivityPanel::OnStore);
}

void DayActivityPanel::ShowPanel(const ActivityStaticData* inActivity, std::function<void()> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    engine::Log::Warning("[DayActivityPanel] no canvas to show it on");
    if (inCallback) inCallback();
    return;
  }
  // The row is looked up again when the window is there: a table reload in
  // between frees the rows.
  const std::string id = inActivity ? inActivity->ID : std::string();
  canvas->GetPanelAsync<DayActivityPanel>(std::string(Name), true, [id, inCallback = std::move(inCallback)](
                                                                       DayActivityPanel* panel) {
    const ActivityStaticData* row = ActivityStaticData::GetStaticData(id);
    if (panel) {
      panel->NowActivity = row;
      panel->DisplayActivity(row);
      if (auto* title = panel->gameObject()->GetComponent<LobbyToolBarTitleControl>(); title && row) {
        title->TitleID = row->Name;
        title->ApplyTitle();
      }
      if (LobbyToolBar* bar = LobbyToolBar::Instance())
        bar->ShowPanel(panel->gameObject(), true);
      else
        panel->gameObject()->SetActive(true);
      engine::Log::Infof("[DayActivityPanel] activity {}: {} stages", id, panel->SceneList.size());
    }
    // Runs even when no panel came, so a caller waiting on it can go on; only the re-opener below
    // needs a panel.
    if (inCallback) inCallback();
    if (!panel) return;
    LobbyToolBar::SaveLoadActions().push_back([id](std::function<void()> inFinish) {
      ShowPanel(ActivityStaticData::GetStaticData(id), [inFinish] {
        if (inFinish) inFinish();
      });
    });
  });
}

void DayActivityPanel::Awake() {
  // Without a scroll list nothing is bound and m_IsBound stays false, which makes DisplayActivity
  // stop before it touches the list.
  if (m_IsBound || !SceneLoopScrollRect) return;
  m_IsBound = true;
  engine::Ref<DayActivityPanel> self = this;
  SceneLoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
    if (DayActivityPanel* panel = self.get()) panel->DisplayScene(inCell, inIndex);
  };
  // The listener is added when a cell is made, not when it is filled, since one more per fill
  // would pile up on a reused cell. It holds the card, so the stage is read at the time of the
  // click.
  SceneLoopScrollRect->cellCreated = [self](engine::Transform* inCell) {
    engine::Ref<engine::Toggle> toggle(inCell->gameObject()->GetComponent<engine::Toggle>());
    engine::Ref<DayActivitySceneUI> card(inCell->gameObject()->GetComponent<DayActivitySceneUI>());
    if (toggle && card)
      toggle->onValueChanged.AddListener([self, card](bool) {
        if (self && card) self->OnSceneSelect(*card);
      });
  };
}

void DayActivityPanel::Start() { StartCoroutine(DelayedDisplay()); }

engine::Task DayActivityPanel::DelayedDisplay() {
  // NowActivity is read after the wait, so a row set in the meantime is the one drawn.
  co_yield engine::WaitForSeconds{0.1f};
  DisplayActivity(NowActivity);
}

void DayActivityPanel::OnEnable() { DisplayActivity(NowActivity); }

void DayActivityPanel::DisplayActivity(const ActivityStaticData* inActivity) {
  // Stored ahead of the guard, so a row handed over before Awake has bound the list is still drawn
  // by a later OnEnable or the delayed redraw.
  NowActivity = inActivity;
  if (!inActivity || !m_IsBound) return;
  EngineHelper::SetActivity(StoreButton.get(), inActivity->IsAutoStoreUI);
  const AccountData* account = activity_windows::Account();
  SceneList.clear();
  // The switch text, not the account form: a guild boss row lists all its
  // stages here.
  for (const SceneStaticData* scene :
       inActivity->GetActivityScenes(account ? std::string_view(account->VersionControlInfo) : std::string_view()))
    SceneList.push_back(scene);
  if (BackGroundImage) ItemIconControl::GetIconSrpite(inActivity->BackgroundImg, BackGroundImage.get(), nullptr);
  if (HolidayTimeItemInfoUI) HolidayTimeItemInfoUI->SetActivityStaticData(inActivity);
  int place = 0;
  if (!SceneList.empty()) {
    const int level = activity_windows::AccountLevel();
    // The first stage is the fallback when the level reaches none. The loop runs to the end, so
    // the last stage in list order whose minimum is reached wins: with minimums 5, 10, 15, 20, 25
    // and 30, level 20 gives index 3.
    NowSelectScene = SceneList.front();
    for (size_t i = 0; i < SceneList.size(); ++i)
      if (SceneList[i]->MinLevel <= level) {
        NowSelectScene = SceneList[i];
        place = static_cast<int>(i);
      }
    if (NowDayActivitySceneUI) NowDayActivitySceneUI->SetSceneStaticData(NowSelectScene);
  }
  SceneLoopScrollRect->totalCount = static_cast<int>(SceneList.size());
  // Leaves up to three cards above the chosen one: place 3 starts at 0, place 4 at 1, place 5 at
  // 2.
  SceneLoopScrollRect->RefillCells(place < 4 ? 0 : place - 3);
}

void DayActivityPanel::DisplayScene(engine::Transform* inCell, int inIndex) {
  DayActivitySceneUI* card = inCell ? inCell->gameObject()->GetComponent<DayActivitySceneUI>() : nullptr;
  if (!card || inIndex < 0 || inIndex >= static_cast<int>(SceneList.size())) return;
  const SceneStaticData* scene = SceneList[static_cast<size_t>(inIndex)];
  card->SetSceneStaticData(scene);
  const bool selected = scene == NowSelectScene;
  // Set without notifying, because a notifying set would reach OnSceneSelect, whose refresh fills
  // the cells again.
  if (auto* toggle = inCell->gameObject()->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(selected);
  Emphasize(inCell, selected);
}

void DayActivityPanel::OnSceneSelect(DayActivitySceneUI& inCard) {
  auto* toggle = inCard.gameObject()->GetComponent<engine::Toggle>();
  if (!toggle) return;
  // The listener fires for both directions. Only a toggle going on moves the choice; one going off
  // just has its size and clickability put back.
  if (toggle->isOn()) {
    NowSelectScene = inCard.SceneStaticData();
    if (NowDayActivitySceneUI) NowDayActivitySceneUI->SetSceneStaticData(NowSelectScene);
    // The cells share no toggle group: the redraw switches the others off.
    if (SceneLoopScrollRect) SceneLoopScrollRect->RefreshCells();
  }
  Emphasize(inCard.transform(), toggle->isOn());
}

void DayActivityPanel::OnEnterScene() {
  StageControl* stages = StageControl::Current();
  if (!NowSelectScene || !stages) return;
  // The answer comes through a callback, so the stage travels as an ID and its row is looked up
  // again when the check has passed.
  const std::string id = NowSelectScene->ID;
  stages->CheckLimit(
      NowSelectScene,
      [id](bool isPass) {
        if (!isPass) return;
        if (const SceneStaticData* scene = SceneStaticData::GetStaticData(id)) activity_windows::OpenEnterScene(*scene);
      },
      "", 1);
}

void DayActivityPanel::OnStore() { activity_windows::OpenActivityStore(NowActivity); }
