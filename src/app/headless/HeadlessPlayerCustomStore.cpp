#include "app/headless/HeadlessPlayer.h"

#include "engine/core/GameObject.h"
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
}
