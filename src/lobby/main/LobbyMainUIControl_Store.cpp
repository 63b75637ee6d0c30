/*
 * Opens the store, ranking, guild and friends panels from the main screen; the ranking and friends
 * panels are also handed to the lobby tool bar in their callbacks.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "guild/screens/GuildPanel.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rankings/RankingPanel.h"
#include "social/screens/FriendUIControl.h"
#include "store/screens/NewStoreUIControl.h"

void LobbyMainUIControl::OnStore() { NewStoreUIControl::ShowPanel(); }

void LobbyMainUIControl::OnRanking() {
  RankingPanel::ShowPanel([](RankingPanel* panel) {
    // Without a panel or a bar there is nothing to hand over.
    if (LobbyToolBar* bar = LobbyToolBar::Instance(); panel && bar) bar->ShowPanel(panel->gameObject(), true);
  });
}

void LobbyMainUIControl::OnGuild() { GuildPanel::ShowGuildPanel({}); }

void LobbyMainUIControl::OnFriend() {
  FriendUIControl::ShowPanel([](FriendUIControl* panel) {
    if (LobbyToolBar* bar = LobbyToolBar::Instance(); panel && bar) bar->ShowPanel(panel->gameObject(), true);
  });
}
