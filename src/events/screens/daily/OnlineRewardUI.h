/*
 * Declares the window that lists the steps of one online-time run; SetData gives it a table and
 * type, and Refresh redraws the rows from them.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "events/OnlineRewardManager.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace engine {
class Transform;
}

// The online-time reward window, a tab of the event list: the run's title
// and one row per step.
class OnlineRewardUI : public UIPanel<OnlineRewardUI> {
 public:
  static constexpr std::string_view kTypeName = "OnlineRewardUI";
  static constexpr std::string_view Name = "UI/BusinessActivity/OnlineReward/OnlineRewardPanel";

  engine::Ref<engine::Text> ActivityName;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;

  OnlineRewardManager::eLoginRewardType eType = OnlineRewardManager::eLoginRewardType::OnlineReward;
  // The rows find their place by comparing addresses with the manager's cached table, so this has
  // to be that same object and not a copy.
  std::shared_ptr<::OnlineRewardTable> OnlineRewardTable;

  void SetData(std::shared_ptr<::OnlineRewardTable> inTable, OnlineRewardManager::eLoginRewardType inType);
  void Refresh();
  void DisplayItems(engine::Transform* inCell, int inIndex);
};
// Only the two widget references are described; the type and table are set at run time through
// SetData.
BOOST_DESCRIBE_STRUCT(OnlineRewardUI, (UIPanel<OnlineRewardUI>), (ActivityName, LoopScrollRect))
