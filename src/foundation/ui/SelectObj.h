#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// One entry of a side bar: its name, its selection mark and what a click
// on it does (set by the bar).
class SelectObj : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SelectObj";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::GameObject> Select;
  std::function<void(SelectObj*)> onClick;

  // The entry's click handler.
  void OnClick() {
    if (onClick) onClick(this);
  }
};
BOOST_DESCRIBE_STRUCT(SelectObj, (engine::Behaviour), (Name, Select))
