#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "store/StoreManager.h"

engine::Task LobbyMainUIControl::RefreshRemind() {
  // The event reminders come with their events; the subscription's benefits
  // are read by the pets and the expedition, so its record is fetched now.
  Refresh_Subscription();
  co_return;
}

void LobbyMainUIControl::RefreshRemind_Store() {
  GameControl* game = GameControl::Existing();
  IsShowStoreRemind = game && game->AccountManager && game->AccountData() && game->StoreManager()->AnyFreeNormalSummon();
  EngineHelper::SetActivity(Remind_Store.get(), IsShowStoreRemind);
}

void LobbyMainUIControl::RefreshRemind_Friend() {}
