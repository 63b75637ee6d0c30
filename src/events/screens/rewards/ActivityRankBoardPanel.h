/*
 * Shows a ready list of leaders: the caller hands the entries to the panel's SetData, and the
 * scroll list then has its cells drawn from them through DisplayItem, one row component per cell.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "events/model/AddGoldRankTable.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// One leader: place, portrait, name, guild and amount.
class ActivityRankBoardItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ActivityRankBoardItem";

  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> GName;
  engine::Ref<engine::Text> GoldNumText;

  void SetData(const ActivityRankInfo& inInfo);
};
BOOST_DESCRIBE_STRUCT(ActivityRankBoardItem, (engine::Behaviour), (RankText, HeadPic, HeadFrame, Name, GName, GoldNumText))

// The leaderboard of a ranking event, on the top canvas.
// Main thread only.
class ActivityRankBoardPanel : public UIPanel<ActivityRankBoardPanel> {
 public:
  static constexpr std::string_view kTypeName = "ActivityRankBoardPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/ActivityRankBoard";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // Owned by the panel and replaced whole by SetData, never appended to, so an index is valid only
  // for the latest list.
  std::vector<ActivityRankInfo> _InfoList;

  void SetData(std::vector<ActivityRankInfo> inInfoList);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnClose() { ClosePanel(); }
};
// Only the scroll list is described; _InfoList is runtime state that SetData fills, so it stays
// out.
BOOST_DESCRIBE_STRUCT(ActivityRankBoardPanel, (UIPanel<ActivityRankBoardPanel>), (LoopScrollRect))
