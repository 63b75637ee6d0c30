#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

class ItemIconControl;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A reward row of the first top-up window; the row's icon does the work.
class FirstAddGoldItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FirstAddGoldItem";
  engine::Ref<engine::Text> Name;
};
BOOST_DESCRIBE_STRUCT(FirstAddGoldItem, (engine::Behaviour), (Name))

// The first top-up reward window: the gift's items, and the claim button
// while the gift is not taken.
class FirstAddGoldPanel : public UIPanel<FirstAddGoldPanel> {
 public:
  static constexpr std::string_view kTypeName = "FirstAddGoldPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/FirstAddGold/FirstAddGoldPanel";
  // The feature id whose reward list is the gift.
  static constexpr std::string_view VersionID = "128";
  // The event's seen flag.
  static constexpr std::string_view CheckKey = "FirstAddGoldCheck";

  std::function<void()> onClose;
  engine::Ref<engine::GameObject> ReceiveButton;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;

  static void ShowPanel(std::function<void(FirstAddGoldPanel*)> inCallback, std::function<void()> inCloseCallback);

  void SetData();
  void OnReceive();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  static void OnShowItemInfo(ItemIconControl* inIcon);

  static void RegisterTypes();

 protected:
  void Start() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(FirstAddGoldPanel, (UIPanel<FirstAddGoldPanel>), (ReceiveButton, LoopScrollRect))
