#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "store/screens/StoreProductItemControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The shop page of the store hub: one product row per NewStore row of its
// store kind, in table order, leaving out the ids the template ignores and
// rows whose feature switches are off. Rows are kept and reused across
// showings.
class ShopUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ShopUIControl";

  // A NewStoreStaticData::EStoreType; the diamond shop unless the template
  // says otherwise.
  int32_t StoreType = 3;
  std::vector<std::string> IgnoreIdList;
  engine::Ref<StoreProductItemControl> ShopItemPrefab;
  std::vector<engine::Ref<StoreProductItemControl>> ItemList;
  std::vector<engine::Ref<StoreProductItemControl>> CacheList;

  ShopUIControl() = default;
  ShopUIControl(const ShopUIControl& other)
      : Behaviour(other), StoreType(other.StoreType), IgnoreIdList(other.IgnoreIdList), ShopItemPrefab(other.ShopItemPrefab) {}

  void Show();
  void Hide() { gameObject()->SetActive(false); }

 protected:
  void OnEnable() override { Show(); }

 private:
  bool _Filling = false;
};
BOOST_DESCRIBE_STRUCT(ShopUIControl, (engine::Behaviour), (StoreType, IgnoreIdList, ShopItemPrefab))
