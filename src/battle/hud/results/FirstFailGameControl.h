#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

class BusinessActivityManager;
class ItemIconControl;

// The first-failure offer: a one-time consolation reward shown over the
// defeat screen until the player claims it. Not a registry panel: each
// showing is a new copy of the template on top of the dialog canvas,
// destroyed once the claim has been answered. Main thread only.
class FirstFailGameControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FirstFailGameControl";
  static constexpr std::string_view Name = "UI/FirstFailGame/FirstFailGamePanel";

  engine::Ref<engine::RecyclingScrollList> ItemScrollRect;

  // The callback is not used.
  static void ShowPanel(std::function<void()> inCallback);
  // The offer is due: not taken yet and its reward list is not empty.
  static bool IsDue();

  void OnOK();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  static void OnShowItemInfo(ItemIconControl* inIcon);

 protected:
  void Start() override;

 private:
  static BusinessActivityManager* Manager();

  std::vector<RewardItem> m_Rewards;
  bool m_Claiming = false;
};
BOOST_DESCRIBE_STRUCT(FirstFailGameControl, (engine::Behaviour), (ItemScrollRect))
