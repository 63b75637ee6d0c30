/*
 * Lends a panel's title and help text to the tool bar while the panel is enabled.
 */
#include "lobby/navigation/LobbyToolBarTitleControl.h"

#include "foundation/core/TextSource.h"
#include "lobby/navigation/DescriptionPanel.h"
#include "lobby/navigation/LobbyToolBar.h"

void LobbyToolBarTitleControl::ApplyTitle() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->SetTitleHelper(TextSource::Get(TitleID), TextSource::Get(HelperID));
}

void LobbyToolBarTitleControl::OnEnable() { ApplyTitle(); }

// Passes its own texts, so the bar can keep a title that a newer panel has set meanwhile.
void LobbyToolBarTitleControl::OnDisable() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->ResetTitleHelper(TextSource::Get(TitleID), TextSource::Get(HelperID));
}

void LobbyToolBarTitleControl::OnShowDescription() { DescriptionPanel::ShowPanel(TextSource::Get(HelperID)); }
