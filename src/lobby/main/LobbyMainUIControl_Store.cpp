#include "lobby/main/LobbyMainUIControl.h"

#include "guild/panels/GuildPanel.h"
#include "online/rankings/RankingPanel.h"
#include "social/FriendUIControl.h"
#include "store/NewStoreUIControl.h"

void LobbyMainUIControl::OnStore() { NewStoreUIControl::ShowPanel(); }

void LobbyMainUIControl::OnRanking() { RankingPanel::ShowPanel(); }

void LobbyMainUIControl::OnGuild() { GuildPanel::ShowGuildPanel({}); }

void LobbyMainUIControl::OnFriend() {
  ++FriendOpenCount;
  FriendUIControl::ShowPanel();
}
