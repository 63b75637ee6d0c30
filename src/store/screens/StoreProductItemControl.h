#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

struct NewStoreProduct;
struct NewStoreStaticData;

// One product row (or one buy button) of a store: a NewStore row with the
// account's purchase record of it, and its purchase when pressed. Lists bind
// rows to table rows; rows placed in a screen template carry their store id
// and bind themselves whenever they are shown. The record is looked up again
// at every binding, so counts and prices show after the next one.
//
// A template may leave out the badge, bar and description objects; every
// step skips an object that is not there. Main thread only.
class StoreProductItemControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StoreProductItemControl";

  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::GameObject> SubObj;
  engine::Ref<engine::Text> SubText;
  engine::Ref<engine::Image> DKPIcon;
  engine::Ref<engine::Text> DKPCount;
  engine::Ref<engine::GameObject> ItemIconParent;
  engine::Ref<ItemIconControl> ItemIconPrefab;
  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::GameObject> DescButton;
  engine::Ref<engine::GameObject> FreeObj;
  engine::Ref<engine::Image> FreeBar;
  engine::Ref<engine::Text> FreeTime;
  engine::Ref<engine::GameObject> FreeButton;
  engine::Ref<engine::Text> FreeButtonText;
  engine::Ref<engine::GameObject> FreeHide;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::Image> PriceItemIcon;
  engine::Ref<engine::Text> PriceText;
  engine::Ref<engine::GameObject> SpObj;
  engine::Ref<engine::Text> SpText;
  engine::Ref<engine::GameObject> DiscountObj;
  engine::Ref<engine::Text> DiscountText;
  engine::Ref<engine::Text> DiscountPriceText;
  engine::Ref<engine::GameObject> FreeExchangeButton;
  engine::Ref<engine::Image> FreeExchangeIcon;
  engine::Ref<engine::Text> FreeExchangeCountText;
  engine::Ref<engine::GameObject> SoldOut;
  engine::Ref<engine::Text> SoldOutText;

  // The bound row's id; a template may preset it.
  std::string StoreID;
  bool ShowItemIcon = true;
  // Run after a successful direct purchase.
  std::function<void()> onBuyEnd;

  StoreProductItemControl() = default;
  StoreProductItemControl(const StoreProductItemControl& other);

  const NewStoreStaticData* StoreStaticData() const { return _StoreStaticData; }
  // Binds and fills the row; an absent row hides it.
  void SetStoreStaticData(const NewStoreStaticData* inRow);
  // The account's record of the bound row, as of the last binding.
  const NewStoreProduct* StoreProduct() const { return _StoreProduct; }

  void OnBuyClick();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void RefreshFreeTimer();
  void BuyDirect();

  const NewStoreStaticData* _StoreStaticData = nullptr;
  const NewStoreProduct* _StoreProduct = nullptr;
};
BOOST_DESCRIBE_STRUCT(StoreProductItemControl, (engine::Behaviour),
                      (NameText, SubObj, SubText, DKPIcon, DKPCount, ItemIconParent, ItemIconPrefab, ItemIcon,
                       DescButton, FreeObj, FreeBar, FreeTime, FreeButton, FreeButtonText, FreeHide, BuyButton,
                       PriceItemIcon, PriceText, SpObj, SpText, DiscountObj, DiscountText, DiscountPriceText,
                       FreeExchangeButton, FreeExchangeIcon, FreeExchangeCountText, SoldOut, SoldOutText, StoreID,
                       ShowItemIcon))
