#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "guild/panels/GuildPanel.h"
#include "online/rankings/RankingPanel.h"
#include "social/FriendUIControl.h"
#include "store/NewStoreUIControl.h"
#include "store/StoreManager.h"

void LobbyMainUIControl::OnStore() { NewStoreUIControl::ShowPanel(); }

void LobbyMainUIControl::OnRanking() { RankingPanel::ShowPanel(); }

void LobbyMainUIControl::OnGuild() { GuildPanel::ShowGuildPanel({}); }

void LobbyMainUIControl::OnFriend() {
  ++FriendOpenCount;
  FriendUIControl::ShowPanel();
}

void LobbyMainUIControl::RefreshRemind_Store() {
  GameControl* game = GameControl::Existing();
  IsShowStoreRemind = game && game->AccountManager && game->AccountData() && game->StoreManager()->AnyFreeNormalSummon();
  EngineHelper::SetActivity(Remind_Store.get(), IsShowStoreRemind);
}
