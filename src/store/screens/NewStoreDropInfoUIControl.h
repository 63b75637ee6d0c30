#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "store/model/NewStoreDropInfo.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

struct ItemStaticData;

// The row widget of one drop-rate group: its rate and a grid of the icons
// of the group's items the account's feature switches allow.
class NewStoreDropInfoUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NewStoreDropInfoUIControl";

  engine::Ref<engine::Text> RateText;
  // The icon grid; each cell carries an item icon.
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;

  std::vector<const ItemStaticData*> ShownItems;

  NewStoreDropInfoUIControl() = default;
  NewStoreDropInfoUIControl(const NewStoreDropInfoUIControl& other)
      : Behaviour(other), RateText(other.RateText), LoopScrollRect(other.LoopScrollRect) {}

  const ::NewStoreDropInfo& NewStoreDropInfo() const { return _Info; }
  void SetNewStoreDropInfo(const ::NewStoreDropInfo& inInfo);

 private:
  ::NewStoreDropInfo _Info;
};
BOOST_DESCRIBE_STRUCT(NewStoreDropInfoUIControl, (engine::Behaviour), (RateText, LoopScrollRect))
