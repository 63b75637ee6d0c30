#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

struct ItemStaticData;

// One currency line of the treasure-box panel: icon, name and amount.
class DropDKPItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DropDKPItem";

  engine::Ref<engine::Text> DKPName;
  engine::Ref<engine::Text> DKPCount;
  engine::Ref<engine::Image> DKPIcon;

  void SetData(const ItemStaticData* inItemStaticData, int32_t inCount);
};
BOOST_DESCRIBE_STRUCT(DropDKPItem, (engine::Behaviour), (DKPName, DKPCount, DKPIcon))

// A small colour icon with a count.
class DropUIItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DropUIItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Count;

  // The lobby's card-colour sprite of the colour (none outside the list or
  // without the lobby) and "x" with the count.
  void SetData(int inColor, int32_t inCount);
};
BOOST_DESCRIBE_STRUCT(DropUIItem, (engine::Behaviour), (Icon, Count))
