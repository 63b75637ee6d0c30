#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"
#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

// The custom gift store's buy window: the pack's picture, name, content
// lines, limits and price, and the purchase for coins or diamonds. One
// registered panel reused for every offer; it stays open after a purchase
// until the player closes it or the lobby hides it. Main thread only.
class CustomStoreBuyUIControl : public UIPanel<CustomStoreBuyUIControl> {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreBuyUIControl";
  static constexpr std::string_view Name = "UI/Store/New/CustomStoreBuyUIControl";
  static constexpr bool IsPopup = true;

  using BuyCallback = std::function<void(const CustomStoreProduct&)>;

  engine::Ref<engine::RawImage> Image;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> SubText;
  engine::Ref<engine::Text> TimeLimitText;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::Image> PriceIcon;
  engine::Ref<engine::Text> Price;
  engine::Ref<engine::GameObject> RateOffObj;
  engine::Ref<engine::Text> RateOffText;
  engine::Ref<engine::Text> SoldOutText;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;

  // The content lines as items, in display order.
  std::vector<ItemData> ItemDataList;
  // Told after every purchase attempt that got an answer.
  BuyCallback onBuy;

  // Opens the window for the offer (with the links it carries).
  static void ShowPanel(const CustomStoreProduct& inProduct, BuyCallback inCallback);

  const CustomStoreProduct* Product() const { return _Product ? &*_Product : nullptr; }
  void Show(const CustomStoreProduct& inProduct);
  void ProcessItemList();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnClick();
  void OnHide();

 private:
  void BuyItem();

  std::optional<CustomStoreProduct> _Product;
};
BOOST_DESCRIBE_STRUCT(CustomStoreBuyUIControl, (UIPanel<CustomStoreBuyUIControl>),
                      (Image, NameText, SubText, TimeLimitText, BuyButton, PriceIcon, Price, RateOffObj, RateOffText,
                       SoldOutText, LoopScrollRect))
