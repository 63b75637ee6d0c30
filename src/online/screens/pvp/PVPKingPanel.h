#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/KingRankData.h"
#include "online/pvp/PVPMatcher.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RewardUIItem;

namespace engine {
class RecyclingScrollList;
class Sprite;
class Transform;
}  // namespace engine

// A row of the King leaderboards (the window's list and own row, the result
// window, the world boss ranking): place, name, score, guild, kills and
// deaths, the head picture and, for the first places, a crown. Any text but
// Score may be left out. Main thread only.
class KingPlayerInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "KingPlayerInfoUI";

  engine::Ref<engine::Text> Rank;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Score;
  engine::Ref<engine::Text> Guild;
  engine::Ref<engine::Text> Kill;
  engine::Ref<engine::Text> Dead;
  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> HeadFrame;
  engine::Ref<engine::Image> Crown;
  // The crown pictures of place 1, 2, ... (resource paths).
  std::vector<std::string> CrownSprites;
  ::IconAsyncControl IconAsyncControl;

  KingRankData KingScore;

  void SetData(const KingRankData& inData);
  // The player card of the row's player.
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(KingPlayerInfoUI, (engine::Behaviour),
                      (Rank, Name, Score, Guild, Kill, Dead, HeadPic, HeadFrame, Crown, CrownSprites))

// The King battle's lobby window: the world leaderboard with the own row
// and score level, the reward of a won fight, the king buff in force, the
// entry tickets with their refill and weekly countdowns, and the matching
// into a four-player room. A room that does not fill is topped up with AI
// players by its master, at four checks 15 s apart after a random wait.
//
// Opened from the quest list and the activity list; the lobby reopens it
// after a battle, and a reopened window that was asked to fight on starts
// matching by itself. Main thread only.
class PVPKingPanel : public UIPanel<PVPKingPanel> {
 public:
  static constexpr std::string_view kTypeName = "PVPKingPanel";
  static constexpr std::string_view Name = "UI/Activity/KingPVPPanel";
  // Seconds between two requests of one leaderboard tab.
  static constexpr float kRankQuerySeconds = 60;
  static constexpr float kMinWaitSeconds = 11;
  static constexpr float kMaxWaitSeconds = 18;
  static constexpr int kAIChecks = 4;
  static constexpr float kAICheckSeconds = 15;

  // Set by the result window when the player chose to fight on.
  static inline bool IsContinueFight = false;

  engine::Ref<KingPlayerInfoUI> KingPlayerInfoUIPrefab;
  engine::Ref<::RewardUIItem> Reward;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<KingPlayerInfoUI> PlayerInfoUI;
  engine::Ref<engine::Text> ItemCount;
  engine::Ref<engine::Text> TimeDescription;
  engine::Ref<engine::Text> WeekResetTime;
  engine::Ref<engine::Image> KingImage;
  engine::Ref<engine::Text> KingDescription;
  engine::Ref<engine::Button> StartButton;
  engine::Ref<engine::GameObject> BlockStartButton;

  ::KingRankDataList KingRankDataList;
  float LastUpdateTime = 0;
  float PlayerRankNextQueryTime = 0;
  float WroldRankNextQueryTime = 0;
  PVPMatcher Matcher;
  ::IconAsyncControl IconAsyncControl;

  // Shows the window, puts it on the tool bar's history and adds its
  // re-opener to the actions replayed after a battle.
  static void ShowPanel(std::function<void(PVPKingPanel*)> inCallback = {});

  void OnQueryWorldRank(bool isOn);
  void OnQueryPlayerRank(bool isOn);
  void OnStartMatch();
  // The King activity is open on the game clock, or the account's GM switch
  // is on.
  static bool IsOpenToStart();
  void OnStore();
  // The rank-reward table of the mode.
  void OnShowReward();

  // The entry area: tickets held over their maximum, the start or blocked
  // start, the refill line while below the maximum.
  void RefreshItem();
  void ShowList(const ::KingRankDataList& inList);
  // The matching task's AI phase: the random wait, then the AI checks.
  engine::Task ProcessAIQuery();
  void OnNetRefreshList();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void QueryRank(float& ioNextQueryTime);
  void ShowRow(engine::Transform* inRow, int inIndex);
  bool m_Started = false;
};
BOOST_DESCRIBE_STRUCT(PVPKingPanel, (UIPanel<PVPKingPanel>),
                      (KingPlayerInfoUIPrefab, Reward, LoopScrollRect, PlayerInfoUI, ItemCount, TimeDescription,
                       WeekResetTime, KingImage, KingDescription, StartButton, BlockStartButton))
