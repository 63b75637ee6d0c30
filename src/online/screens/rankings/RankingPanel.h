#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/RankData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

class RankingManager;
namespace engine {
class Transform;
}

// The lobby's ranking window: five boards, one tab each. A tab acts when its
// toggle is on; within 50 seconds of its last query it shows the board the
// manager keeps, else it asks the server again. The waits live as long as
// the window. Main thread only.
class RankingPanel : public UIPanel<RankingPanel> {
 public:
  static constexpr std::string_view kTypeName = "RankingPanel";
  static constexpr std::string_view Name = "UI/LeaderBoard/LeaderBoardPanel";
  // Seconds between two queries of one tab.
  static constexpr float QueryInterval = 50.0f;

  enum class RankType : int32_t {
    BestFightValue = 0,
    TotalFightValue = 1,
    AchieveCount = 2,
    GuildFightValue = 3,
    GuildActive = 4,
  };

  engine::Ref<engine::RecyclingScrollList> LoopVerticalScrollRect;
  engine::Ref<engine::Toggle> FightValueToggle;
  engine::Ref<engine::Toggle> TotalFightValueToggle;
  engine::Ref<engine::Toggle> AchieveToggle;
  engine::Ref<engine::Toggle> GuildFightValueToggle;
  engine::Ref<engine::Toggle> GuildActiveToggle;

  RankDataList NowRankDatas;
  RankType NowRankType = RankType::BestFightValue;
  // Which board type picture the rows show.
  int32_t TypeIndex = 0;
  // Each tab's next query time in engine seconds.
  float FightValueTime = 0;
  float TotalFightValueTime = 0;
  float AchieveTime = 0;
  float GuildFightTime = 0;
  float GuildActiveTime = 0;

  void OnFightValue();
  void OnTotalFightValue();
  void OnAchieve();
  void OnGuildFightValue();
  void OnGuildActive();
  // The window's close button. The lobby's ranking button puts the window
  // on the tool bar's panels: it leaves as the tool bar's Back would take
  // it, so the screen under it shows again; shown otherwise, it hides.
  void OnClose();
  void DisplayItem(engine::Transform* inCell, int inIndex);

 protected:
  void Start() override;

 private:
  using Query = void (RankingManager::*)(std::function<void(const RankDataList&)>);
  void OnTab(const engine::Toggle* inToggle, RankType inType, int32_t inTypeIndex, float& ioNextTime, Query inQuery,
             RankDataList RankingManager::*inKept);
  void Show(const RankDataList& inList);
  bool m_Started = false;
};
BOOST_DESCRIBE_STRUCT(RankingPanel, (UIPanel<RankingPanel>),
                      (LoopVerticalScrollRect, FightValueToggle, TotalFightValueToggle, AchieveToggle,
                       GuildFightValueToggle, GuildActiveToggle))
