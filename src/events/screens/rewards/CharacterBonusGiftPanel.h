#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class CharacterBonusGiftManager;

// The hero-pack window: each pack's price for this account, the time left
// of the offer, and on a pack's button the product's contents panel, from
// which the player buys it as from the store.
// Main thread only.
class CharacterBonusGiftPanel : public UIPanel<CharacterBonusGiftPanel> {
 public:
  static constexpr std::string_view kTypeName = "CharacterBonusGiftPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/CharacterDiamond/CharacterDiamond";

  // The pack buttons and their price texts, in pack order.
  std::vector<engine::Ref<engine::GameObject>> Buttons;
  std::vector<engine::Ref<engine::Text>> Prices;
  engine::Ref<engine::Text> EndTime;

  // Hides the window while the offer is off or out of time; otherwise
  // writes the packs' prices. With a pack count that differs from the price
  // texts the template's prices stay; the filling stops at the first pack
  // that names no product.
  void SetData();
  // A pack button: opens the contents panel of that pack's product. A
  // button that is not one of Buttons, or past the packs, does nothing.
  void OnBuy(engine::GameObject* inButton);
  // The buttons' template handler: the pack button of that name.
  void OnBuyNamed(std::string_view inButtonName);
  void OnClose() { HidePanel(); }

  static CharacterBonusGiftManager* Manager();
  // The window's component type and its buttons' handler, for templates.
  static void RegisterTypes();

 protected:
  // The time left, every frame, into negative values past the end.
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(CharacterBonusGiftPanel, (UIPanel<CharacterBonusGiftPanel>), (Buttons, Prices, EndTime))
