#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// One slot cell of a hero's rune page: the rune worn on one part, or the
// empty slot of that part. The owner fills it and binds onClick.
//
// The shown rune is kept as a copy, so a later account update leaves it
// valid. Main thread only.
class RuneItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RuneItem";

  // The slot parts and their empty-slot stones; the keys are the valid parts.
  static const std::map<std::string, std::string, std::less<>> EmptyIconMap;

  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Head;
  engine::Ref<engine::Text> Level;
  std::function<void(RuneItem*)> onClick;

  std::optional<ItemData> RuneItemData;
  std::string PartID;

  RuneItem() = default;
  RuneItem(const RuneItem& other)
      : Behaviour(other), Select(other.Select), Icon(other.Icon), Head(other.Head), Level(other.Level) {}

  // Shows the rune (its icon, level and head picture) or, for null, an
  // empty cell of the part it had.
  void SetData(const ItemData* inItem);
  // Empties the cell and makes it the part's; a text that names no part
  // changes nothing.
  void SetEmpty(std::string_view inPartID);
  // The cell's button.
  void OnClickShow();
  void SetSelect(bool inSelect);

 private:
  // Counts the shows, so a head picture that arrives after the cell moved
  // on to another rune is dropped.
  int _ShowSerial = 0;
};
BOOST_DESCRIBE_STRUCT(RuneItem, (engine::Behaviour), (Select, Icon, Head, Level))
