#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The portrait picker. Its list and the portrait request come with the hero
// screens; the settings screen opens it and is told when the portrait has
// changed.
class HeadPicPanel : public UIPanel<HeadPicPanel> {
 public:
  static constexpr std::string_view kTypeName = "HeadPicPanel";
  static constexpr std::string_view Name = "UI/Settings/HeadPicPanel";
  static constexpr bool IsPopup = true;

  // Runs after the player has changed the portrait.
  std::function<void()> onHeadPicChange;
  // Fills the list with the current choice marked.
  void SetData() {}
  // Fills the list with the owned portraits, for the forge to pick a hero
  // or pet by.
  void MakeEquipSetData() {}
};
BOOST_DESCRIBE_STRUCT(HeadPicPanel, (UIPanel<HeadPicPanel>), ())
