#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"
#include "guild/panels/GuildPanel.h"
#include "items/model/ItemStaticData.h"
#include "online/rankings/RankingPanel.h"
#include "social/FriendUIControl.h"
#include "startup/model/AccountData.h"
#include "store/NewStoreUIControl.h"
#include "store/StoreManager.h"

#include <algorithm>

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

void LobbyMainUIControl::RefreshRemind_ExchangeCard() {
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game && game->AccountManager ? game->AccountData() : nullptr;
  const bool held = account && std::any_of(account->Items.begin(), account->Items.end(), [](const ItemData& inItem) {
                      const ::ItemStaticData* row = inItem.ItemStaticData();
                      return row && row->IsFreeChooseCard();
                    });
  IsShowExchangeCard_Button = held;
  IsShowExchangeCard_Remind = held;
}
