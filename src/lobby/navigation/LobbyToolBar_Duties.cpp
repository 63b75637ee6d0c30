// The lobby's timed duties, run from the tool bar's per-frame step: the
// silent re-login at the change of the hour, the ten-minute analytics report
// and the custom-store offers whose trigger fired.
#include "lobby/navigation/LobbyToolBar.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/AddGoldContinueManager.h"
#include "events/AddGoldRankManager.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/CarnivalManager.h"
#include "events/CharacterBonusGiftManager.h"
#include "events/CostGoldRewardManager.h"
#include "events/FirstAddGoldManager.h"
#include "events/LittleMaryManager.h"
#include "events/LuckyCatManager.h"
#include "events/MonthCardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/OnlineRewardManager.h"
#include "events/PetSendEnergyManager.h"
#include "events/SignInManager.h"
#include "events/SignIn_MonthManager.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "sdk/AnalysisEventManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/LoginInfo.h"
#include "store/CustomStoreManager.h"
#include "store/screens/CustomStoreADUIControl.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

::AccountManager* CurrentRoot() {
  // Readiness is tested before Instance() is called, so callers get null while the application
  // object is not set up and need one check of their own.
  return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountManager.get();
}

// Skips a manager the account root does not hold, so the caller can name them one after another
// without a test for each.
template <class Manager>
void Clear(const std::unique_ptr<Manager>& inManager) {
  if (inManager) inManager->ClearCache();
}

}  // namespace

// Checks once per second of play time whether the hour has changed since the last login, then lets
// a short random countdown run out before logging in again. The callback later refreshes the lobby
// and, on a new day, empties the event managers.
void LobbyToolBar::ProcessReLogin() {
  const float now = DutyClocks().PlayTime();
  if (now < NextUpdateTime) return;
  NextUpdateTime = now + 1.0f;
  if (!LobbyMainUIControl::Instance() || GameControl::IsNotInit_ForBot()) return;
  GameControl* game = GameControl::Instance();
  ::AccountManager* root = game->AccountManager.get();
  const ::AccountData* data = game->AccountData();
  if (!root || !data || !data->Info) return;

  const DateTime clock = DutyClocks().GameTime();
  // The hour number is compared, not the elapsed time: a login at 10:59 is due again at 11:00,
  // while one at 10:01 rests until the hour ends.
  if (game->LastLoginTime.Hour() == clock.Hour()) return;
  // Each check that gets this far uses up one count. Starting from 4, the fourth check logs in (3,
  // 2, 1, 0); starting from 0 or 1, the first one does. This spreads the logins of many clients
  // over a few seconds.
  if (--_NextLoginCountDown > 0) return;
  // Must be worked out before the next line overwrites LastLoginTime, or the two days would match
  // every time.
  const bool isNewDay = game->LastLoginTime.Day() != clock.Day();
  // Moved forward before the request goes out, so the checks of the next seconds find the same
  // hour and do not send it again.
  game->LastLoginTime = clock;
  _NextLoginCountDown = DutyClocks().Random(0, 4);

  // The record every re-login of a known account sends, nothing more.
  const engine::Ref<LobbyToolBar> self(this);
  root->Login(LoginInfo(*data->Info), [self, isNewDay](const WWWError*, const AccountInfoList*) {
    // The outcome is not looked at: a failed re-login still refreshes, and
    // the next attempt waits for the next hour.
    engine::Log::Info("Relogin");
    // The answer arrives later, when the bar may be gone; everything below works through self.
    if (!self) return;
    if (isNewDay) self->ProcessReQueryBusinessActivity();
    if (LobbyMainUIControl* main = LobbyMainUIControl::Instance()) {
      main->SetNextRefreshTime(0);
      self->StartCoroutine(main->RefreshRemind());
    }
    if (engine::GameObject* panel = self->NowPanel()) {
      // The panel's on-enable refresh reads the new account copy.
      panel->SetActive(false);
      panel->SetActive(true);
    }
  });
}

void LobbyToolBar::ProcessReQueryBusinessActivity() {
  ::AccountManager* root = CurrentRoot();
  if (!root) return;
  Clear(root->AddGoldContinueManager);
  Clear(root->AddGoldRankManager);
  Clear(root->AddGoldRewardManager_A);
  Clear(root->AddGoldRewardManager_B);
  Clear(root->AddGoldRewardManager_C);
  Clear(root->AddGoldRewardManager_Step);
  Clear(root->CharacterBonusGiftManager);
  Clear(root->CostGoldRewardManager);
  Clear(root->FirstAddGoldManager);
  Clear(root->NewAccountCostGoldRewardManager);
  Clear(root->MonthCardManager);
  Clear(root->CarnivalManager);
  Clear(root->LittleMaryManager);
  Clear(root->OnlineRewardManager);
  Clear(root->SignInManager);
  Clear(root->SignIn_MonthManager);
  Clear(root->LuckyCatManager);
  Clear(root->PetSendEnergyManager);
}

// The next slot is booked before the account is looked at, so a call without account data also
// waits ten minutes.
void LobbyToolBar::ProcessTenMinuteUpdate() {
  const DateTime now = DutyClocks().GameTime();
  if (now < _TenMinuteCDTime) return;
  _TenMinuteCDTime = now + std::chrono::minutes(10);
  if (GameControl::IsNotInit_ForBot()) return;
  const ::AccountData* data = GameControl::Instance()->AccountData();
  if (!data || !data->Info) return;
  const AccountInfo& info = *data->Info;
  if (const std::string taskel = info.TaskelID(); !taskel.empty()) AnalysisEventManager::UserEvent(taskel, info.Name);
  AnalysisEventManager::UserEvent(info.ID(), info.Name);
  AnalysisEventManager::LevelEvent(info.Level);
}

void LobbyToolBar::ProcessCustomStoreAD() {
  const DateTime now = DutyClocks().GameTime();
  if (now < _ProcessCustomStoreADCDTime) return;
  _ProcessCustomStoreADCDTime = now + std::chrono::seconds(1);
  ::AccountManager* root = CurrentRoot();
  ::CustomStoreManager* store = root ? root->CustomStoreManager.get() : nullptr;
  // Leaving here keeps the fired triggers in the map, so they are handled on a later pass once the
  // store data is there.
  if (!store || !store->NetCustomStore || store->TriggerProductMap.empty()) return;

  using Trigger = CustomStoreManager::Trigger;
  auto& map = store->TriggerProductMap;
  if (auto login = map.find(Trigger::Login); login != map.end()) {
    // Shown when the lobby is next entered from the login.
    for (const std::string& id : login->second) engine::PlayerPrefs::SetInt("CustomStoreAD_" + id, 1);
  }
  if (auto rightNow = map.find(Trigger::RightNow); rightNow != map.end()) {
    // A copy, so the list handed to the panel does not depend on the map entry erased below.
    const std::vector<std::string> ids(rightNow->second.begin(), rightNow->second.end());
    // The pop-ups tell the server about every offer they show.
    CustomStoreADUIControl::ShowPanel(ids);
  }
  // The Lobby entry waits for the next Home.
  map.erase(Trigger::Login);
  // Without the two erasures the next pass, a second later, would show the same offers again.
  map.erase(Trigger::RightNow);
}

// Handles the one trigger ProcessCustomStoreAD leaves in the map. The list is refreshed first, so
// offers that become due with this visit are found by the lookup, and the entry is dropped once
// shown.
void LobbyToolBar::ProcessCustomStoreADOnLobby() {
  ::AccountManager* root = CurrentRoot();
  ::CustomStoreManager* store = root ? root->CustomStoreManager.get() : nullptr;
  if (!store || !store->NetCustomStore) return;
  store->RefreshTriggerList("", "", "");
  auto& map = store->TriggerProductMap;
  auto lobby = map.find(CustomStoreManager::Trigger::Lobby);
  if (lobby == map.end()) return;
  const std::vector<std::string> ids(lobby->second.begin(), lobby->second.end());
  if (ids.empty()) return;
  CustomStoreADUIControl::ShowPanel(ids);
  map.erase(lobby);
}
