/*
 * Remembers the id of the activity the page was prepared for and switches the page's game object
 * on and off.
 */
#include "guild/GuildShopPanel.h"

#include "engine/core/GameObject.h"
#include "events/model/ActivityStaticData.h"

void GuildShopPanel::SetData(const ActivityStaticData* inActivity) {
  ++SetDataCount;
  ActivityID = inActivity ? inActivity->ID : std::string();
}

void GuildShopPanel::Show() { gameObject()->SetActive(true); }

void GuildShopPanel::Hide() { gameObject()->SetActive(false); }
