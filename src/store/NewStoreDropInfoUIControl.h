#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "store/model/NewStoreDropInfo.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

struct ItemStaticData;

// The row widget of one drop-rate group: its rate and the group's items the
// account's feature switches allow. The item icons come with the stores;
// the row keeps the items it would show.
class NewStoreDropInfoUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NewStoreDropInfoUIControl";

  engine::Ref<engine::Text> RateText;

  std::vector<const ItemStaticData*> ShownItems;

  NewStoreDropInfoUIControl() = default;
  NewStoreDropInfoUIControl(const NewStoreDropInfoUIControl& other) : Behaviour(other), RateText(other.RateText) {}

  const ::NewStoreDropInfo& NewStoreDropInfo() const { return _Info; }
  void SetNewStoreDropInfo(const ::NewStoreDropInfo& inInfo);

 private:
  ::NewStoreDropInfo _Info;
};
BOOST_DESCRIBE_STRUCT(NewStoreDropInfoUIControl, (engine::Behaviour), (RateText))
