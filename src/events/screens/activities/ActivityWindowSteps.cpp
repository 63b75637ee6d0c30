/*
 * Looks up the account and opens the stage entry and store screens for the activity windows. Both
 * openers ask the canvas for a panel and do the rest in a callback, which sets the panel up and
 * shows it through the tool bar if there is one. Without a canvas, or when the panel comes back
 * null, they do nothing.
 */
#include "events/screens/activities/ActivityWindowSteps.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "foundation/core/PathGuard.h"
#include "foundation/ui/CanvasControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "startup/model/AccountData.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>

namespace activity_windows {

AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

int AccountLevel() {
  const AccountData* account = Account();
  return account && account->Info ? account->Info->Level : 0;
}

void OpenEnterScene(const SceneStaticData& inScene, bool IsHidePrePanel) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  // The id is copied because the callback may run after the caller's inScene has gone.
  const std::string id = inScene.ID;
  canvas->ShowPanelAsync<EnterSceneUIControl>(
      std::string(EnterSceneUIControl::Name), [id, IsHidePrePanel](EnterSceneUIControl* panel) {
        if (!panel) return;
        panel->SetEnterSceneStaticData(SceneStaticData::GetStaticData(id));
        panel->Reset();
        if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), IsHidePrePanel);
      });
}

void OpenActivityStore(const ActivityStaticData* inActivity) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  // Only the pointer is captured, so the row must still exist when the store arrives.
  canvas->ShowPanelAsync<StoreUIControl>(std::string(StoreUIControl::Name), [inActivity](StoreUIControl* store) {
    if (!store) return;
    store->IsDynamicStore = true;
    store->ProcessActivityButton();
    store->RefreshOnEnable();
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(store->gameObject(), true);
    // The shop is selected last, once the store has refreshed and the tool bar has shown it.
    store->SetActivityStoreSelect(inActivity);
  });
}

std::string_view MonsterImageFolder() { return "UI/MonsterImage/"; }

bool IsPictureName(std::string_view inPicture) { return PathGuard::IsPlainFileName(inPicture); }

}  // namespace activity_windows
