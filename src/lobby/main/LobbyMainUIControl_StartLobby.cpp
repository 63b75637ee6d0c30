/*
 * Runs the lobby's start sequence as a coroutine, together with the login offers that depend on
 * it. StartLobby waits for the game and its account data, sets up the main screen's buttons, asks
 * for the store products, fades the loading screen, reopens panels and then sends the remaining
 * queries. Callbacks that it has to wait for set shared flags, which WaitUntil polls.
 * ProcessCustomStoreADOnLogin runs from the custom store's answer and needs IsEnterLobbyByLogin,
 * so StartLobby clears that flag only after the answer.
 */
#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/CharacterBonusGiftManager.h"
#include "events/SerialNumberManager.h"
#include "events/model/CharacterBonusGiftTable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyControl.h"
#include "net/ConnectionUI.h"
#include "quests/TeachingControl.h"
#include "quests/model/TeachingStaticData.h"
#include "sdk/FBManager.h"
#include "sdk/VerrinControl.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreManager.h"
#include "store/StoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreADUIControl.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

void Step(std::string_view inWhat) { engine::Log::Infof("[LobbyMainUIControl] StartLobby: {}", inWhat); }

// False when there is no account manager or no version manager, so a button driven by this stays
// hidden rather than shown by default.
bool IsVersionActive(GameControl& inGame, std::string_view inID) {
  const ::VersionControlManager* versions = inGame.AccountManager ? inGame.VersionControlManager() : nullptr;
  return versions && versions->IsVersionActive(inID);
}

// The timer is started and ended even without a canvas, so its two calls stay paired.
void ResetFont(GameControl& inGame, CanvasControl* inCanvas, std::string_view inTimer) {
  inGame.OnStartTime(inTimer);
  if (inCanvas) AssetBundleControl::ResetFont(inCanvas->gameObject());
  inGame.OnEndTime(inTimer);
}

}  // namespace

// The screen may go (a battle, the login scene) while this runs on the
// application object: every step that touches it checks the handle first.
// Every request answers also on failure, so no wait below outlives its
// answer. Waits that hold state are named before their co_yield (see
// engine/runtime/Task.h).
engine::Task LobbyMainUIControl::StartLobby(engine::Ref<LobbyMainUIControl> inScreen) {
  GameControl* game = GameControl::Instance();

  Step("loading screen");
  NewLoadingPanel::Show(NewLoadingPanel::LoadingType::None, true, [] {});
  if (game->CustomSetting) game->CustomSetting->SetRenderSetting();
  GameControl::ResumeGame();
  game->SetCurrentGameState(GameControl::GameState::LobbyState);

  co_yield engine::WaitUntil([game] { return game->GameReady; });
  // Code below uses AccountManager and the account's data without waiting again, so steps that
  // need them must stay after these two waits.
  co_yield engine::WaitUntil([game] { return game->AccountData() != nullptr; });
  Step("account ready");

  game->OnStartTime("ProcessHolidayActivity");
  if (inScreen) inScreen->ProcessActivity();
  game->OnEndTime("ProcessHolidayActivity");

  // The button is hidden first and only the answer below can show it, so a missing manager or a
  // null table leaves it hidden.
  if (inScreen) EngineHelper::SetActivity(inScreen->CharacterBonusGiftButton.get(), false);
  if (game->AccountManager->CharacterBonusGiftManager) {
    // Nothing waits for this answer. It may come after StartLobby has moved on, which is why the
    // callback holds the handle and tests it again.
    game->AccountManager->CharacterBonusGiftManager->QueryTable(
        false, [inScreen, game](std::shared_ptr<const CharacterBonusGiftTable> inTable) {
          if (!inScreen) return;
          const bool show =
              inTable && inTable->CheckTime() && IsVersionActive(*game, VersionControlManager::CharacterBonusGift);
          if (show) EngineHelper::SetActivity(inScreen->CharacterBonusGiftButton.get(), true);
        });
  }

  if (inScreen) {
    EngineHelper::SetActivity(inScreen->CustomStoreButton.get(), IsVersionActive(*game, VersionControlManager::CustomStore));
    EngineHelper::SetActivity(inScreen->AnnounceButton.get(), IsVersionActive(*game, VersionControlManager::AnnounceVerID));
    EngineHelper::SetActivity(inScreen->AdMobButton.get(), IsVersionActive(*game, VersionControlManager::AdMod));
    EngineHelper::SetTextValue(inScreen->TouchHeadResetButtonText.get(),
                               TextSource::GetFormat("UI_Pet_ResetTouchHead_Cost", std::string()));
  }

  ResetFont(*game, CanvasControl::Instance(), "ResetFont_CanvasControl");
  ResetFont(*game, CanvasControl::TopCanva(), "ResetFont_TopCanva");

  Step("store products");
  // The flag is shared by the callback and the wait, so neither depends on the other's lifetime.
  // If the answer comes before the wait begins, the first check already finds true.
  auto productsDone = std::make_shared<bool>(false);
  if (game->AccountManager->StoreManager) {
    // A failure is only logged. The flag is set either way, so a store that can't be reached
    // doesn't hold up the lobby.
    game->AccountManager->StoreManager->QueryStoreProducts([productsDone](bool inSuccess) {
      if (!inSuccess) engine::Log::Warning("[LobbyMainUIControl] the store products could not be had");
      *productsDone = true;
    });
  } else {
    *productsDone = true;
  }
  engine::WaitUntil productsDoneWait{[productsDone] { return *productsDone; }};
  co_yield std::move(productsDoneWait);

  Step("loading screen fades");
  auto faded = std::make_shared<bool>(false);
  // Without a panel no callback would come, so the flag is set here or the wait below would never
  // end.
  if (NewLoadingPanel::Instance()) NewLoadingPanel::Hide([faded] { *faded = true; });
  else *faded = true;
  engine::WaitUntil fadedWait{[faded] { return *faded; }};
  co_yield std::move(fadedWait);

  // Stays up through the wait for the tool bar as well. The LoadPrePanel callback takes it down
  // with the same key, so the two strings must match.
  ConnectionUI::Show("LoadPrePanel");
  game->OnStartTime("ShowTeaching");
  // The call to LoadPrePanel below uses the instance without a null check and relies on this wait.
  co_yield engine::WaitUntil([] { return LobbyToolBar::Instance() != nullptr; });
  Step("reopening panels");
  auto reopened = std::make_shared<bool>(false);
  LobbyToolBar::Instance()->LoadPrePanel([reopened] {
    ConnectionUI::Hide("LoadPrePanel");
    // The bar is fetched again because it may have gone by the time the panels are loaded.
    // Tutorials start only when no panel was reopened on the main panel, or when there is no bar;
    // an id of 12 is started as "12".
    LobbyToolBar* bar = LobbyToolBar::Instance();
    if (!bar || !bar->HasAnyPanelOnMainPanel())
      for (int32_t id : TeachingStaticData::ContinueOnLobbyList()) TeachingControl::StartTeach(std::to_string(id));
    *reopened = true;
  });
  engine::WaitUntil reopenedWait{[reopened] { return *reopened; }};
  co_yield std::move(reopenedWait);
  game->OnEndTime("ShowTeaching");
  if (Game::LobbyControl* showroom = Game::LobbyControl::Instance()) showroom->Init();

  // Both calls must come before IsEnterLobbyByLogin is cleared at the end, since on a later entry
  // of the same login their pop-ups stay shut.
  if (inScreen) {
    game->OnStartTime("ProcessAnnonuceUI");
    inScreen->ProcessAnnonuceUI();
    game->OnEndTime("ProcessAnnonuceUI");
    game->OnStartTime("CompanyProductUI");
    inScreen->CompanyProductUI();
    game->OnEndTime("CompanyProductUI");
  }

  Step("friends, gift codes, custom store, social");
  ::AccountManager* root = game->AccountManager.get();
  if (root->FriendManager) {
    // Not awaited. On success the bottom marquee is emptied and filled again; on failure, or once
    // the screen has gone, it is left as it was.
    root->FriendManager->QueryGameFriends([inScreen](bool inSuccess) {
      if (!inSuccess || !inScreen) return;
      if (inScreen->MarqueeUIBottom) inScreen->MarqueeUIBottom->ClearMessage();
      inScreen->ProcessMarqueeMessage();
    });
  }
  if (root->SerialNumberManager) root->SerialNumberManager->QuerySerialNumberShowData();
  auto customStoreDone = std::make_shared<bool>(false);
  if (root->CustomStoreManager) {
    // The answer's own argument is ignored, because the work below goes through the manager. The
    // flag is set even if the manager or the screen has gone, so the wait still ends.
    root->CustomStoreManager->QueryShowData(true, [customStoreDone, inScreen](std::shared_ptr<const NetCustomStore>) {
      GameControl* app = GameControl::Instance();
      if (app->AccountManager && app->AccountManager->CustomStoreManager)
        app->AccountManager->CustomStoreManager->RefreshTriggerList("", "", "");
      if (inScreen) inScreen->ProcessCustomStoreADOnLogin();
      *customStoreDone = true;
    });
  } else {
    *customStoreDone = true;
  }
  // Both social answers are awaited, refusals included: the event window
  // and the friends screens read the records they leave.
  auto inviteDone = std::make_shared<bool>(!root->FBManager);
  // With no FBManager both flags start out true, since no query is sent that could set them.
  auto shareDone = std::make_shared<bool>(!root->FBManager);
  if (root->FBManager) {
    root->FBManager->QueryFBInviteData(
        [inviteDone](const WWWError*, std::shared_ptr<const FBInviteData>) { *inviteDone = true; });
    root->FBManager->QueryFBShareData(
        [shareDone](const WWWError*, std::shared_ptr<const FBShareData>) { *shareDone = true; });
  }
  // One wait covers three queries that are already under way, so it lasts as long as the slowest
  // of them, not as long as their sum.
  engine::WaitUntil customStoreDoneWait{
      [customStoreDone, inviteDone, shareDone] { return *customStoreDone && *inviteDone && *shareDone; }};
  co_yield std::move(customStoreDoneWait);

  // Must stay after the wait above: ProcessCustomStoreADOnLogin returns at once when this is
  // false, and the login offers would be lost for this entry.
  game->IsEnterLobbyByLogin = false;
  VerrinControl::OnFirstEnterLobby();
  game->OnEndTime("LobbyMainUIStart");
  // Set last, so true means that the whole sequence ran and the screen was still there at its end.
  if (inScreen) inScreen->m_IsStartLobbyDone = true;
  Step("done");
}

// Gathers the login offers marked in the preferences, then shows them or leaves them for the Lobby
// trigger. It returns without touching any mark if this is not a login entry or if the store or
// account data is missing.
void LobbyMainUIControl::ProcessCustomStoreADOnLogin() {
  GameControl* game = GameControl::Existing();
  if (!game || !game->IsEnterLobbyByLogin || !game->AccountManager) return;
  ::CustomStoreManager* store = game->AccountManager->CustomStoreManager.get();
  const ::AccountData* data = game->AccountData();
  if (!store || !store->NetCustomStore || !data) return;
  std::vector<std::string> ids;
  for (const CustomStoreProduct* product : store->NetCustomStore->GetCanADList(*data)) {
    if (!product || product->AD_Trigger != CustomStoreManager::Trigger::Login) continue;
    const std::string key = "CustomStoreAD_" + product->StoreID();
    // Only a stored 1 counts. For a store id "A7" the key is "CustomStoreAD_A7"; a key that was
    // never written reads as 0 and the offer is skipped.
    if (engine::PlayerPrefs::GetInt(key, 0) != 1) continue;
    ids.push_back(product->StoreID());
    // Using up the mark keeps the offer from coming back on the next call. It goes even when the
    // offer is only queued below, so from then on the pending set carries it.
    engine::PlayerPrefs::DeleteKey(key);
  }
  if (ids.empty()) return;
  if (isActiveAndEnabled()) {
    // The pop-ups tell the server about every offer they show.
    CustomStoreADUIControl::ShowPanel(ids);
    return;
  }
  // The screen is not active, so the offers wait under Lobby instead of Login. Inserting adds to
  // what is already pending and drops repeats: {A} with A and B becomes {A, B}.
  std::set<std::string>& pending = store->TriggerProductMap[CustomStoreManager::Trigger::Lobby];
  pending.insert(ids.begin(), ids.end());
}
