/*
 * Shows one of two activity lists, online or solo, as a scrolling row of tiles with one tile in
 * the centre. ShowPanel loads the window and RefreshData reads the rows for its flag; the scroll
 * view then calls back to fill each cell and to report a new centre. AllActivitys is the shared
 * state: cell indexes point into it, and tiles are matched to it by row pointer. A press on an
 * unlocked tile refills the list from that row's index.
 */
#include "events/screens/activities/ActivityPanel.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityRemindUI.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

// The suffix gives each list a window of its own, while both are built from the same template,
// Name.
std::string ActivityPanel::PanelName(bool isNet) { return std::string(Name) + (isNet ? "_Net" : "_Nor"); }

void ActivityPanel::ShowPanel(bool isNet, std::function<void()> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<ActivityPanel>(
      PanelName(isNet), std::string(Name), true, [isNet, inCallback = std::move(inCallback)](ActivityPanel* panel) {
        if (!panel) return;
        // The flag must be set before the refresh, which picks its rows by it; on a new window
        // Awake may already have refreshed with the default.
        panel->IsNetActivity = isNet;
        panel->RefreshData();
        if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
        EngineHelper::SetActivity(panel->ActivityText.get(), !isNet);
        EngineHelper::SetActivity(panel->NetText.get(), isNet);
        if (inCallback) inCallback();
        // Running a re-opener goes through ShowPanel again and so adds a further entry to this
        // list.
        LobbyToolBar::SaveLoadActions().push_back([isNet](std::function<void()> inFinish) {
          ShowPanel(isNet, [inFinish] {
            if (inFinish) inFinish();
          });
        });
      });
}

void ActivityPanel::Awake() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), TextSource::Get("UI_Activity_Title"));
  if (CenterScrollRect) {
    // The scroll view keeps these callbacks, so they hold a Ref and do nothing once the panel is
    // gone.
    engine::Ref<ActivityPanel> self = this;
    CenterScrollRect->ChangeTargetAction = [self](engine::Transform* inCell, int inIndex) {
      if (ActivityPanel* panel = self.get()) panel->OnChangeTarget(inCell, inIndex);
    };
    CenterScrollRect->ItemDisplayAction = [self](engine::Transform* inCell, int inIndex) {
      if (ActivityPanel* panel = self.get()) panel->OnShowItem(inCell, inIndex);
    };
  }
  // RefreshData does nothing until this is set, because cells filled before the callbacks are in
  // place would stay empty.
  isSetUp_ = true;
  RefreshData();
}

void ActivityPanel::RefreshData() {
  if (!isSetUp_) return;
  GameControl* game = GameControl::Existing();
  const ::ActivityManager* activities =
      game && game->AccountManager ? game->AccountManager->ActivityManager.get() : nullptr;
  if (activities && activities->ActivityGroupSettingContainer) {
    AllActivitys = activities->ActivityGroupSettingContainer->GetAllActivitys_InPanelList(IsNetActivity);
    // The start index decides the centred tile: three rows start at index 1, the second tile, and
    // six at index 2, the third.
    Refill(AllActivitys.size() < 5 ? 1 : 2);
  } else {
    // Without rotations the old rows are dropped too, so a reopened window cannot show a stale
    // list.
    AllActivitys.clear();
    Refill(0);
  }
}

void ActivityPanel::Refill(int inStartIndex) {
  if (!CenterScrollRect) return;
  CenterScrollRect->totalCount = static_cast<int>(AllActivitys.size());
  CenterScrollRect->RefillCells(inStartIndex);
}

void ActivityPanel::OnShowItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(AllActivitys.size())) return;
  const ::ActivityStaticData* row = AllActivitys[inIndex];
  if (ActivityUIControl* tile = inCell->gameObject()->GetComponent<ActivityUIControl>())
    tile->SetActivityStaticData(row);
  WireSelect(inCell);
  inCell->gameObject()->set_name("ActivityGroup_" + (row ? row->Group : std::string()));
}

void ActivityPanel::WireSelect(engine::Transform* inCell) {
  // A template call carries no tile, so the press is listened to here.
  engine::Button* button = inCell->gameObject()->GetComponent<engine::Button>();
  ActivityUIControl* tile = inCell->gameObject()->GetComponent<ActivityUIControl>();
  if (!button || !tile) return;
  // Buttons destroyed since the last call are forgotten first. The search then keeps a reused cell
  // from getting a second listener.
  std::erase_if(selectWired_, [](const engine::Ref<engine::Button>& wired) { return !wired; });
  if (std::any_of(selectWired_.begin(), selectWired_.end(),
                  [button](const engine::Ref<engine::Button>& wired) { return wired.get() == button; }))
    return;
  selectWired_.emplace_back(button);
  // The tile is captured and not its index, because cells are reused: the row is read when the
  // press comes.
  button->onClick.AddListener([self = engine::Ref<ActivityPanel>(this), cell = engine::Ref<ActivityUIControl>(tile)] {
    if (ActivityPanel* panel = self.get()) panel->OnSelected(cell.get());
  });
}

void ActivityPanel::OnSelected(ActivityUIControl* inTile) {
  if (!inTile || (inTile->LockObject && inTile->LockObject->activeSelf())) return;
  // Rows are compared by address, so a tile still holding a row from an earlier list is not found
  // and its press is ignored.
  const auto it = std::find(AllActivitys.begin(), AllActivitys.end(), inTile->ActivityStaticData());
  if (it == AllActivitys.end()) return;
  Refill(static_cast<int>(std::distance(AllActivitys.begin(), it)));
}

void ActivityPanel::OnChangeTarget(engine::Transform*, int inIndex) {
  if (!CenterScrollRect) return;
  // Inactive cells are included, so that a pooled one does not come back with an old selection
  // mark.
  for (ActivityUIControl* tile : CenterScrollRect->gameObject()->GetComponentsInChildren<ActivityUIControl>(true)) {
    const auto it = std::find(AllActivitys.begin(), AllActivitys.end(), tile->ActivityStaticData());
    const bool centred = it != AllActivitys.end() && std::distance(AllActivitys.begin(), it) == inIndex;
    EngineHelper::SetActivity(tile->Select.get(), centred);
    EngineHelper::SetActivity(tile->Mask.get(), !centred);
  }
}

void ActivityPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<ActivityPanel>();
  engine::ComponentRegistry::Register<ActivityRemindUI>();
  engine::ComponentRegistry::Register<ActivityUIControl>();
  // The template's button finds its handler by this text, so the name must stay as the template
  // has it.
  engine::UIHandlers::Register<ActivityUIControl>("OnEnterActivity", &ActivityUIControl::OnEnterActivity);
}
