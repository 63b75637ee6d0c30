#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>

// One custom-store offer as a tile, in the offer pop-ups and in the store
// window's grid: icon, name, purchase count, price or sold-out mark, badge
// and a limited offer's countdown. Tapping it opens the buy window. A cell
// shows the offer (a copy, with the links it was given) it was last handed;
// the lists hand cells new offers as they scroll. Main thread only.
class CustomStoreProductObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreProductObject";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::GameObject> SubObj;
  engine::Ref<engine::Text> SubName;
  engine::Ref<engine::RawImage> Image;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::Image> PriceIcon;
  engine::Ref<engine::Text> Price;
  engine::Ref<engine::GameObject> RateOffObj;
  engine::Ref<engine::Text> RateOffText;
  engine::Ref<engine::GameObject> TimeLimitObj;
  engine::Ref<engine::GameObject> SoldOutObj;
  engine::Ref<engine::Text> SoldOutText;
  engine::Ref<engine::Text> LimitProductEndTime;

  // The offer shown; null before the first.
  const CustomStoreProduct* Product() const { return _Product ? &*_Product : nullptr; }
  void SetProduct(const CustomStoreProduct& inProduct);
  // Shows the pack icon, asking the server for it when the cache has none.
  void ProcessIcon();
  void OnClick();
  // The buy window's report after a purchase attempt.
  void OnBuy(const CustomStoreProduct& inProduct);

 protected:
  void Update() override;

 private:
  std::optional<CustomStoreProduct> _Product;
  float _NextUpdateTime = 1;
};
BOOST_DESCRIBE_STRUCT(CustomStoreProductObject, (engine::Behaviour),
                      (Name, SubObj, SubName, Image, BuyButton, PriceIcon, Price, RateOffObj, RateOffText,
                       TimeLimitObj, SoldOutObj, SoldOutText, LimitProductEndTime))
