#include "app/headless/HeadlessPlayer.h"

#include "engine/core/GameObject.h"
#include "social/screens/AnnounceUIPanel.h"
#include "store/model/CustomStoreProduct.h"
#include "store/screens/CustomStoreADUIControl.h"

#include <string>

void HeadlessPlayer::CustomStoreOffers(int frame) {
  for (CustomStoreADUIControl* popup : engine::GameObject::FindObjectsOfType<CustomStoreADUIControl>()) {
    Visit(popup, frame, [&] {
      std::string ids;
      for (const CustomStoreProduct& offer : popup->ProductList()) ids += (ids.empty() ? "'" : ", '") + offer.StoreID() + "'";
      const std::string group = popup->GroupName ? popup->GroupName->text : std::string();
      Tap(popup, "OnClose", "closes the offer pop-up '" + group + "' of " + ids);
    });
  }
  // The day's announcement lies over the first lobby of the day, over
  // everything else; it is read, once its page has come (or said it cannot),
  // and closed like the offers under it.
  for (AnnounceUIPanel* announcement : engine::GameObject::FindObjectsOfType<AnnounceUIPanel>())
    Visit(announcement, frame, [&] {
      if (announcement->PageAnswered()) Tap(announcement, "OnClose", "closes the day's announcement");
    });
}
