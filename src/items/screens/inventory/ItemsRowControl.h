#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>
#include <vector>

// One row cell of an item grid: exposes the icons among its children.
//
// Main thread only.
class ItemsRowControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemsRowControl";

  ItemsRowControl() = default;
  // A copied row finds its own icons.
  ItemsRowControl(const ItemsRowControl& other) : Behaviour(other) {}

  // The icons among the row's children (inactive ones too), ordered by their
  // object names; collected on the first call and kept.
  const std::vector<engine::Ref<ItemIconControl>>& ItemIconControls();

 private:
  std::optional<std::vector<engine::Ref<ItemIconControl>>> _ItemIconControls;
};
BOOST_DESCRIBE_STRUCT(ItemsRowControl, (engine::Behaviour), ())
