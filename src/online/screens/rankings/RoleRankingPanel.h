#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/RankData.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

// One hero's fight-value leaderboard, opened from the hero list on a hero.
// Each hero's board is asked of the server at most once per 50 seconds
// while the window lives; in between the manager's kept board is shown.
// Main thread only.
class RoleRankingPanel : public UIPanel<RoleRankingPanel> {
 public:
  static constexpr std::string_view kTypeName = "RoleRankingPanel";
  static constexpr std::string_view Name = "UI/LeaderBoard/RoleLeaderBoardPanel";
  static constexpr float QueryInterval = 50.0f;

  // The hero's name; may be absent.
  engine::Ref<engine::Text> RoleName;
  engine::Ref<engine::RecyclingScrollList> LoopVerticalScrollRect;

  RankDataList NowRankDatas;
  // Each hero's next query time in engine seconds.
  std::map<std::string, float, std::less<>> QueryActiveTime;
  // The hero whose board is shown.
  std::string NowRole;

  void SetData(std::string_view inRoleID);
  void DisplayItem(engine::Transform* inCell, int inIndex);

 private:
  bool m_ListWired = false;
};
BOOST_DESCRIBE_STRUCT(RoleRankingPanel, (UIPanel<RoleRankingPanel>), (RoleName, LoopVerticalScrollRect))
