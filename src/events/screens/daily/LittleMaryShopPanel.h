#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "store/model/NewStoreStaticData.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The slot machine's score shop: the products of its store type beside the
// player's score, and the paid refresh of the goods.
class LittleMaryShopPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LittleMaryShopPanel";
  static constexpr auto kStoreType = NewStoreStaticData::EStoreType::LittleMary;
  static inline int LastActivityIndex = 0;

  engine::Ref<engine::RecyclingScrollList> LoopScroll;
  std::vector<const NewStoreStaticData*> ShopItems;
  engine::Ref<engine::GameObject> ResetButton;
  engine::Ref<engine::Text> ResetCostText;
  engine::Ref<engine::Image> DKPIcon;
  engine::Ref<engine::Text> Score;

  // The shop's rows whose feature switches are on, in table order.
  static std::vector<const NewStoreStaticData*> ActiveRows();

  void OnSetData();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void RefreshScore();
  void OnBuy();
  void OnResetShop();
  void OnClose();
};
BOOST_DESCRIBE_STRUCT(LittleMaryShopPanel, (engine::Behaviour), (LoopScroll, ResetButton, ResetCostText, DKPIcon, Score))
