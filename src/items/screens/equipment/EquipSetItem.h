#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/model/EquipsetStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

// One equipment set in a set list: its name, description and icon, and a
// tap that reports the set. The template (layout, the button bound to
// OnClick) is made in the editor.
//
// The row shown is kept as a copy, so a table reload leaves it valid. Main
// thread only.
class EquipSetItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EquipSetItem";

  engine::Ref<engine::Text> SetName;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::Image> Icon;
  // Run with the shown set when the entry is tapped.
  std::function<void(const EquipsetStaticData&)> onClick;

  EquipSetItem() = default;
  EquipSetItem(const EquipSetItem& other)
      : Behaviour(other), SetName(other.SetName), Info(other.Info), Icon(other.Icon) {}

  // Shows the set: its localized name and description, and its icon loaded
  // through the item icon loader (which loads only inside the resource
  // roots). Null changes nothing.
  void SetData(const EquipsetStaticData* inData);
  // The entry's button.
  void OnClick();

  const EquipsetStaticData* Data() const { return _Data ? &*_Data : nullptr; }

 private:
  std::optional<EquipsetStaticData> _Data;
};
BOOST_DESCRIBE_STRUCT(EquipSetItem, (engine::Behaviour), (SetName, Info, Icon))
