#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string_view>

// One entry of a side bar: its name, its selection mark and what a click on
// it does. The owner of the entry adds the click handlers; a click runs them
// in the order they were added, each with the entry. A copy of an entry
// starts with no handlers.
//
// Main thread only.
class SelectObj : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SelectObj";

  engine::Ref<engine::Text> Name;
  // Shown while the entry is the selected one.
  engine::Ref<engine::GameObject> Select;
  engine::UIEvent<SelectObj*> onClick;

  // The entry's click handler; nothing happens while it has no handler.
  void OnClick() { onClick.Invoke(nullptr, this); }
};
BOOST_DESCRIBE_STRUCT(SelectObj, (engine::Behaviour), (Name, Select))
