#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// One hero's fight-value leaderboard. Its rows and their query come with the
// rankings; the hero list opens it on a hero.
class RoleRankingPanel : public UIPanel<RoleRankingPanel> {
 public:
  static constexpr std::string_view kTypeName = "RoleRankingPanel";
  static constexpr std::string_view Name = "UI/LeaderBoard/RoleLeaderBoardPanel";

  // The hero whose board is shown.
  std::string RoleID;
  void SetData(std::string_view inRoleID) { RoleID = std::string(inRoleID); }
};
BOOST_DESCRIBE_STRUCT(RoleRankingPanel, (UIPanel<RoleRankingPanel>), ())
