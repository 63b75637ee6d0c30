#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "online/pvp/PVPMatcher.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

class RankItemUI;
class RewardUIItem;

namespace engine {
class RecyclingScrollList;
class Transform;
}  // namespace engine

// The one-against-one window: the week's ladder with the own row and score
// level, the reward of a won fight, the entry tickets (shared with the AI
// battle) with their refill and weekly countdowns, and the matching into a
// two-player room. A room still holding only its master after a random wait
// gets one AI opponent.
//
// Opened from the activity list and the quest list; the lobby reopens it
// after a battle, and a reopened window that was asked to fight on starts
// matching by itself. Main thread only.
class PVP1V1Panel : public UIPanel<PVP1V1Panel> {
 public:
  static constexpr std::string_view kTypeName = "PVP1V1Panel";
  static constexpr std::string_view Name = "UI/Activity/PVP1V1Panel";
  static constexpr float kMinWaitSeconds = 11;
  static constexpr float kMaxWaitSeconds = 18;

  // Set by the result window when the player chose to fight on.
  static inline bool IsContinueFight = false;

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<::RankItemUI> PlayerRankUI;
  engine::Ref<::RewardUIItem> Reward;
  engine::Ref<engine::Text> ItemCount;
  engine::Ref<engine::Button> StartButton;
  engine::Ref<engine::GameObject> HideStartButton;
  engine::Ref<engine::Text> TimeTip;
  engine::Ref<engine::Text> WeekResetTime;

  float LastUpdateTime = 0;
  PVPMatcher Matcher;

  static void ShowPanel(std::function<void(PVP1V1Panel*)> inCallback = {});

  void OnStore();
  // The rank-reward table of the mode.
  void OnReward();
  void OnMatch();
  void RefreshItem();
  engine::Task ProcessAIQuery();
  void OnNetRefreshList();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowRow(engine::Transform* inRow, int inIndex);
};
BOOST_DESCRIBE_STRUCT(PVP1V1Panel, (UIPanel<PVP1V1Panel>),
                      (LoopScrollRect, PlayerRankUI, Reward, ItemCount, StartButton, HideStartButton, TimeTip,
                       WeekResetTime))
