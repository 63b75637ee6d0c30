#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

class FBManager;
struct FBShareData;

// The share reward tab of the event window: the share button while the
// open period has no share, the claim once it has one, and the blocker
// until the next period opens. Main thread only.
class FBSharePanel : public UIPanel<FBSharePanel> {
 public:
  static constexpr std::string_view kTypeName = "FBSharePanel";
  static constexpr std::string_view Name = "UI/FBShare/FBSharePanel";
  // The event window it sits in, hidden while the player goes to share.
  static constexpr std::string_view kEventListName = "UI/Event/EventList";

  engine::Ref<engine::GameObject> GoShareButton;
  engine::Ref<engine::GameObject> GetRewardButton;
  engine::Ref<engine::GameObject> RewardButtonBlock;
  engine::Ref<ItemIconControl> ItmeIconSimple;

  // The share service of the current login; null without one.
  static ::FBManager* Manager();
  // The record the service holds; null until its query answers.
  static std::shared_ptr<const ::FBShareData> FBShareData();

  void SetData();
  void OnGoShare();
  void OnGetReward();

 protected:
  void OnEnable() override { SetData(); }

 private:
  void RefreshButtons();
};
BOOST_DESCRIBE_STRUCT(FBSharePanel, (UIPanel<FBSharePanel>), (GoShareButton, GetRewardButton, RewardButtonBlock, ItmeIconSimple))
