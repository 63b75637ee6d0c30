#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string_view>

struct ItemStaticData;

// The socket view of the equipment screen: the gem chosen for socketing with
// its name and attributes, and a button to the forge, where gems are merged.
// The template (layout, the button bound to OnGoPetGem) is made in the
// editor. Main thread only.
class GemMosaicInfo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GemMosaicInfo";

  engine::Ref<ItemIconControl> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Info;

  // Shows the gem row; null empties the view.
  void SetData(const ItemStaticData* inStaticData);
  void SetEmpty();
  // Opens the forge in the mode it had last.
  void OnGoPetGem();
};
BOOST_DESCRIBE_STRUCT(GemMosaicInfo, (engine::Behaviour), (Icon, Name, Info))
