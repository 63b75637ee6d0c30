/*
 * Lets the player choose a co-op activity and one of its stages, and hands the choice to the
 * caller that opened the panel. ShowPanel stores the caller's callback and InitAllData fills the
 * activity list, then the stage list through DisplayScenes. Selecting a tile changes NowActivity
 * or NowScene, and OnCreate answers with the stage once its entry checks pass. Answers leave
 * through Callback, which is emptied before it is called, so each opening is answered at most
 * once.
 */
#include "online/screens/rooms/CreateNetScenePanel.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/RoomPickerLists.h"
#include "online/screens/rooms/RoomScreenHelpers.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <utility>

void CreateNetScenePanel::RegisterTypes() {
  engine::ComponentRegistry::Register<CreateNetScenePanel>();
  using engine::UIHandlers;
  UIHandlers::Register<CreateNetScenePanel>("OnCreate", &CreateNetScenePanel::OnCreate);
  UIHandlers::Register<CreateNetScenePanel>("ClosePanel", &CreateNetScenePanel::ClosePanel);
}

void CreateNetScenePanel::ShowPanel(const ActivityStaticData* inActivity, const SceneStaticData* inScene,
                                    Answer inCallback) {
  UIPanel<CreateNetScenePanel>::ShowPanel(
      [inActivity, inScene, inCallback = std::move(inCallback)](CreateNetScenePanel* panel) mutable {
        if (!panel) {
          // Nothing could be shown: the opening still gets its one answer.
          if (inCallback) inCallback(nullptr, false);
          return;
        }
        // Opened again before answering: the earlier opening hears that
        // nothing was chosen.
        if (Answer earlier = std::exchange(panel->Callback, nullptr)) earlier(nullptr, false);
        panel->Callback = std::move(inCallback);
        // A null argument keeps the panel's current choice; InitAllData falls back to the first
        // entry only where there is none.
        if (inActivity) panel->NowActivity = inActivity;
        if (inScene) panel->NowScene = inScene;
        panel->InitAllData();
      });
}

// Bound as soon as the panel is made, so that the opening's own fill
// already sees the lists.
void CreateNetScenePanel::Awake() { BindLists(); }

// An opening may therefore fill the lists twice. The second pass keeps the choices already made
// and only rebuilds the lists.
void CreateNetScenePanel::Start() { InitAllData(); }

void CreateNetScenePanel::BindLists() {
  if (m_IsBound) return;
  m_IsBound = true;
  room_screens::BindActivityAndSceneLists(*this);
}

void CreateNetScenePanel::InitAllData() {
  if (!m_IsBound) return;
  AllPVEActivitys = room_screens::RunningCoopActivities();
  // With no co-op activity running and none passed in, NowActivity stays null and DisplayScenes
  // empties the stage list.
  if (!NowActivity && !AllPVEActivitys.empty()) NowActivity = AllPVEActivitys.front();
  if (ActivityLoopScrollRect) {
    ActivityLoopScrollRect->totalCount = static_cast<int>(AllPVEActivitys.size());
    ActivityLoopScrollRect->RefillCells(0);
  }
  DisplayScenes();
}

void CreateNetScenePanel::DisplayScenes() {
  if (!NowActivity) {
    AllScenes.clear();
  } else {
    AllScenes = room_screens::ActivityScenes(*NowActivity);
    if (!AllScenes.empty() && !NowScene) NowScene = AllScenes.front();
  }
  if (SceneLoopScrollRect) {
    // AllScenes is replaced before the refill because DisplaySceneItem reads it by index, up to
    // the count set here.
    SceneLoopScrollRect->totalCount = static_cast<int>(AllScenes.size());
    SceneLoopScrollRect->RefillCells(0);
  }
}

void CreateNetScenePanel::DisplayActivityItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(AllPVEActivitys.size())) return;
  const ActivityStaticData* row = AllPVEActivitys[static_cast<std::size_t>(inIndex)];
  if (ActivityUIControl* tile = inCell->gameObject()->GetComponent<ActivityUIControl>()) tile->SetActivityStaticData(row);
  // Set without notifying: drawing a cell only mirrors the current choice and must not count as
  // the player selecting it.
  if (engine::Toggle* toggle = inCell->gameObject()->GetComponent<engine::Toggle>())
    toggle->SetIsOnWithoutNotify(row == NowActivity);
}

void CreateNetScenePanel::DisplaySceneItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(AllScenes.size())) return;
  DayActivitySceneUI* card = inCell->gameObject()->GetComponent<DayActivitySceneUI>();
  if (!card) return;
  const SceneStaticData* row = AllScenes[static_cast<std::size_t>(inIndex)];
  card->SetSceneStaticData(row);
  if (engine::Toggle* toggle = inCell->gameObject()->GetComponent<engine::Toggle>())
    toggle->SetIsOnWithoutNotify(row == NowScene);
}

void CreateNetScenePanel::OnActivitySelect(engine::Toggle& inToggle) {
  const ActivityUIControl* tile = inToggle.gameObject()->GetComponent<ActivityUIControl>();
  const ActivityStaticData* row = tile ? tile->ActivityStaticData() : nullptr;
  if (!row) return;
  if (inToggle.isOn()) {
    if (row == NowActivity) return;
    NowActivity = row;
    // DisplayScenes picks a default only while NowScene is null, so the old activity's stage has
    // to be dropped first. If the new activity has no stages it stays null, and OnCreate then does
    // nothing.
    NowScene = nullptr;
    DisplayScenes();
    // Runs after NowActivity has changed. The previous tile's switch-off can come back into this
    // handler, where its row no longer matches NowActivity and is ignored. In the other order it
    // would be taken for the current tile and shown on again.
    ResetAllToggle(&inToggle);
    return;
  }
  // The current activity cannot be switched off: the refill shows it on again.
  if (row == NowActivity && ActivityLoopScrollRect) ActivityLoopScrollRect->RefillCells(ActivityLoopScrollRect->firstIndex());
}

void CreateNetScenePanel::OnSceneSelect(DayActivitySceneUI& inCard) {
  engine::Toggle* toggle = inCard.gameObject()->GetComponent<engine::Toggle>();
  const SceneStaticData* row = inCard.SceneStaticData();
  if (!toggle || !row) return;
  if (toggle->isOn()) {
    NowScene = row;
    ResetAllToggle(toggle);
    return;
  }
  // Like the current activity, the current stage can't be switched off. Refilling from firstIndex
  // redraws its toggle as on while keeping the list at the same place.
  if (row == NowScene && SceneLoopScrollRect) SceneLoopScrollRect->RefillCells(SceneLoopScrollRect->firstIndex());
}

void CreateNetScenePanel::ResetAllToggle(engine::Toggle* inToggle) {
  if (!inToggle || !inToggle->transform()->parent()) return;
  // The list's cells share a parent, so searching below it reaches the toggles of the other cells.
  for (engine::Toggle* toggle :
       inToggle->transform()->parent()->gameObject()->GetComponentsInChildren<engine::Toggle>())
    if (toggle != inToggle && toggle->isOn()) toggle->SetIsOn(false);
}

void CreateNetScenePanel::OnCreate() {
  if (!NowScene || NowScene->ID.empty()) return;
  StageControl* stages = room_screens::Stages();
  if (!stages) return;
  engine::Ref<CreateNetScenePanel> self(this);
  // The stage is fixed at the press, so picking another while the check runs doesn't change the
  // answer. The auto-match toggle is read only once the check has passed.
  const SceneStaticData* scene = NowScene;
  stages->CheckLimit(
      scene,
      [self, scene](bool isPass) {
        if (!isPass || !self) return;
        const bool isAutoMatch = self->AutoMatchToggle && self->AutoMatchToggle->isOn();
        // Must come before ClosePanel: closing leads to OnDisable, which answers with no stage. By
        // then Callback is empty and that second answer goes nowhere; in the other order the
        // caller would hear that nothing was chosen.
        self->GiveAnswer(scene, isAutoMatch);
        self->ClosePanel();
      },
      "", 1);
}

void CreateNetScenePanel::OnDisable() {
  // Closed by the player: the caller hears that nothing was chosen.
  GiveAnswer(nullptr, false);
}

void CreateNetScenePanel::GiveAnswer(const SceneStaticData* inScene, bool isAutoMatch) {
  // Emptied before the call, so a caller that opens the panel again from inside its answer can
  // store a new callback without losing it here.
  Answer answer = std::exchange(Callback, nullptr);
  if (answer) answer(inScene, isAutoMatch);
}
