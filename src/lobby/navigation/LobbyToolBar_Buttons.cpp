// The tool bar's buttons: settings, mail, chat, the store hub, and the money
// and energy buttons.
#include "lobby/navigation/LobbyToolBar.h"

#include "app/GameControl.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/settings/SettingsUIControl.h"
#include "social/screens/ChatPanel.h"
#include "social/screens/MailPanel.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/BuyEnergyPopupUIControl.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string>

namespace {

// The panel callbacks may run on a later frame: the bar may be gone by then.
template <class Panel, class Then>
auto OnLoaded(LobbyToolBar* inBar, Then inThen) {
  // A Ref tests false once its object is gone, which a captured raw `this` could not tell. If the
  // bar has gone or no panel arrives, `inThen` is skipped.
  const engine::Ref<LobbyToolBar> bar(inBar);
  return [bar, inThen](Panel* panel) {
    if (bar && panel) inThen(*bar, *panel);
  };
}

}  // namespace

void LobbyToolBar::OnSettings() {
  SettingsUIControl::ShowSettingPanel(true, OnLoaded<SettingsUIControl>(this, [](LobbyToolBar& bar, SettingsUIControl& panel) {
    bar.ShowPanel(panel.gameObject(), true);
  }));
}

void LobbyToolBar::OnMail() {
  // Done at once, before the mail panel arrives, so a pop-up on top does not stay in the history
  // beneath it.
  ClosePopupUI();
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->GetPanelAsync<Game::MailPanel>(std::string(Game::MailPanel::Name),
                                   OnLoaded<Game::MailPanel>(this, [](LobbyToolBar& bar, Game::MailPanel& panel) {
                                     panel.Refresh();
                                     panel.Show();
                                     bar.ShowPanel(panel.gameObject(), true);
                                     // Runs last, when the panel has been refreshed, shown and
                                     // made the bar's current panel.
                                     panel.OnMailInfo();
                                   }));
}

void LobbyToolBar::OnChat() {
  ClosePopupUI();
  // Not a history panel: the back-key chain closes it.
  if (CanvasControl* top = CanvasControl::TopCanva())
    top->ShowPanelAsync<ChatPanel>(std::string(ChatPanel::Name), [](ChatPanel*) {});
}

// Does not close pop-ups itself; OnBuyMoney does that before it calls this.
void LobbyToolBar::OnShop() {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<StoreUIControl>(std::string(StoreUIControl::Name),
                                         OnLoaded<StoreUIControl>(this, [](LobbyToolBar& bar, StoreUIControl& store) {
                                           // The mode is set before the hub refreshes. The hub
                                           // enters the history last, with its shop page already
                                           // chosen.
                                           store.IsDynamicStore = true;
                                           store.ProcessActivityButton();
                                           store.RefreshOnEnable();
                                           store.OnShop();
                                           store.ResetToggle(nullptr, false);
                                           bar.ShowPanel(store.gameObject(), true);
                                         }));
}

// Opens the hub at the activity whose choice-ticket shop takes the given item as its price.
// Without such a shop the hub still opens, with no activity row.
void LobbyToolBar::OnActivityShop(std::string_view inItemID) {
  std::string activity;
  for (const auto& entry : NewStoreStaticData::s_StaticDataMap) {
    const NewStoreStaticData& row = entry.second;
    // Both conditions must hold, and the first match in map order wins. For item 7001, a row of
    // another type is passed over even if it comes first.
    if (row.PriceItemID == inItemID && row.IsSelfChoseType()) {
      activity = row.Activity;
      break;
    }
  }
  // Looked up again once the hub is there: the row is the table's.
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<StoreUIControl>(
      std::string(StoreUIControl::Name),
      OnLoaded<StoreUIControl>(this, [activity](LobbyToolBar& bar, StoreUIControl& store) {
        EngineHelper::SetActivity(store.OnSelect.get(), false);
        store.IsDynamicStore = true;
        store.ProcessActivityButton();
        store.RefreshOnEnable();
        // Null when no store row matched or the activity table does not know the id; the calls
        // below get that null as it is.
        const ActivityStaticData* row = activity.empty() ? nullptr : ActivityStaticData::GetStaticData(activity);
        store.OnActivityStore(row);
        store.ResetToggle(row, true);
        bar.ShowPanel(store.gameObject(), true);
      }));
}

void LobbyToolBar::OnBuyMoney() {
  // Asked first, so a refused press leaves an open pop-up and the history as they were.
  if (!OnCheckStoreOpen()) return;
  ClosePopupUI();
  OnShop();
}

void LobbyToolBar::OnBuyEnergy() {
  if (!OnCheckStoreOpen()) return;
  // Opens as a pop-up of its own and is not added to the bar's history.
  BuyEnergyPopupUIControl::ShowPanel();
}

// Returns true once the first stage has a star; otherwise it tells the player which stage to clear
// and returns false.
bool LobbyToolBar::OnCheckStoreOpen() {
  static constexpr std::string_view kFirstStage = "1";
  // The game is asked for only after the init check. With no game there is no account data, and
  // the store counts as locked.
  const ::AccountData* data = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
  if (data) {
    if (const SceneData* record = data->GetSceneData(kFirstStage); record && record->Star() > 0) return true;
  }
  // Without a table row there is no name to show, so the press is refused without a message.
  if (const SceneStaticData* stage = SceneStaticData::GetStaticData(kFirstStage))
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"),
                                   TextSource::GetFormat("UI_Teaching_LockMsg", stage->SceneName()));
  return false;
}
