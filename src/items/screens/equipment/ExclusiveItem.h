#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string_view>

// One exclusive-gear slot of a hero on the training and preview screens:
// the gear's icon, Disable while the account owns no gear of the slot's
// class chain, Select while the hero wears some. The template is made in
// the editor.
//
// Reads the signed-in account's copy; main thread only.
class ExclusiveItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ExclusiveItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> Disable;
  engine::Ref<engine::GameObject> Select;

  ExclusiveItem() = default;
  ExclusiveItem(const ExclusiveItem& other)
      : Behaviour(other), Icon(other.Icon), Disable(other.Disable), Select(other.Select) {}

  // Draws the slot of the hero's exclusive item inItemID: its icon, then
  // Disable and Select from the owned items of every exclusive item of the
  // hero in the same class chain. Select shows when any owned one is worn by
  // the hero. Nothing changes for a hero the account does not own.
  void SetData(std::string_view inRoleID, std::string_view inItemID);
};
BOOST_DESCRIBE_STRUCT(ExclusiveItem, (engine::Behaviour), (Icon, Disable, Select))
