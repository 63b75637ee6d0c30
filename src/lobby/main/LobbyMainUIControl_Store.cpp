#include "lobby/main/LobbyMainUIControl.h"

#include "guild/panels/GuildPanel.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/rankings/RankingPanel.h"
#include "social/FriendUIControl.h"
#include "store/NewStoreUIControl.h"

void LobbyMainUIControl::OnStore() { NewStoreUIControl::ShowPanel(); }

void LobbyMainUIControl::OnRanking() {
  RankingPanel::ShowPanel([](RankingPanel* panel) {
    if (LobbyToolBar* bar = LobbyToolBar::Instance(); panel && bar) bar->ShowPanel(panel->gameObject(), true);
  });
}

void LobbyMainUIControl::OnGuild() { GuildPanel::ShowGuildPanel({}); }

void LobbyMainUIControl::OnFriend() {
  FriendUIControl::ShowPanel([](FriendUIControl* panel) {
    if (LobbyToolBar* bar = LobbyToolBar::Instance(); panel && bar) bar->ShowPanel(panel->gameObject(), true);
  });
}
