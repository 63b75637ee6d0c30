#include "lobby/main/LobbyMainUIControl.h"

#include "app/GameControl.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "startup/model/AccountData.h"

#include <algorithm>

void LobbyMainUIControl::RefreshRemind_FirstAddGold() {}

void LobbyMainUIControl::RefreshRemind_GrowthPlan() {}

void LobbyMainUIControl::RefreshRemind_LuckyCat() {}

void LobbyMainUIControl::RefreshRemind_LittleMary() {}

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

void LobbyMainUIControl::RefreshRemind_CarnivalNewAccount() {}

void LobbyMainUIControl::RefreshRemind_Carnival() {}

void LobbyMainUIControl::RefreshRemind_OnlineReward() {}

void LobbyMainUIControl::RefreshRemind_OnlineReward_NewAccount() {}

void LobbyMainUIControl::RefreshRemind_AddGoldRank() {}

void LobbyMainUIControl::RefreshRemind_AddGoldContinue() {}

void LobbyMainUIControl::RefreshRemind_FBShare() {}
