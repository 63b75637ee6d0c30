/*
 * Opens the forge screen and hands it to the lobby tool bar, if there is one, before the caller's
 * callback runs; a null panel skips the bar but still reaches the callback.
 */
#include "items/equipment/forge/PetForgingPanel.h"

#include "lobby/navigation/LobbyToolBar.h"

void PetForgingPanel::ShowPanel(std::function<void(PetForgingPanel*)> inCallback) {
  UIPanel<PetForgingPanel>::ShowPanel([inCallback = std::move(inCallback)](PetForgingPanel* panel) {
    if (panel)
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject());
    if (inCallback) inCallback(panel);
  });
}

void PetForgingPanel::OnItemExchangeFormulaClick(const std::string& inStaticID) { _ItemExchangeFormulaID = inStaticID; }
