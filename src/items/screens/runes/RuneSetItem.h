#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// One rune set entry of a set list: the set's icon, name and bonus texts,
// and how many of its runes lie in the bag. Main thread only.
class RuneSetItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RuneSetItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::Text> SetInfo;
  engine::Ref<engine::GameObject> CountObject;
  // Run with the set ID when the entry is tapped.
  std::function<void(const std::string&)> onClick;

  std::string SetID;

  RuneSetItem() = default;
  RuneSetItem(const RuneSetItem& other)
      : Behaviour(other),
        Icon(other.Icon),
        Name(other.Name),
        Count(other.Count),
        SetInfo(other.SetInfo),
        CountObject(other.CountObject) {}

  // Shows the set; an ID not in the set table changes nothing.
  void SetData(std::string_view inSetID);
  // The entry's toggle: switching it on acts as a tap.
  void OnToggle(bool inOn);
  // The entry's button.
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(RuneSetItem, (engine::Behaviour), (Icon, Name, Count, SetInfo, CountObject))
