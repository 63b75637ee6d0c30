#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// One rune set entry of a set list. Its icon, set texts and owned count come
// with the runes; here it shows its set and reports a tap.
class RuneSetItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RuneSetItem";

  engine::Ref<engine::Text> SetName;
  // Run with the set ID when the entry is tapped.
  std::function<void(const std::string&)> onClick;

  std::string SetID;

  RuneSetItem() = default;
  RuneSetItem(const RuneSetItem& other) : Behaviour(other), SetName(other.SetName) {}

  void SetData(std::string_view inSetID);
  // The entry's button.
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(RuneSetItem, (engine::Behaviour), (SetName))
