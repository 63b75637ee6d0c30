#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/KingRankData.h"

#include <boost/describe.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KingPlayerInfoUI;
class RewardUIItem;
struct WorldBossData;

namespace engine {
class RecyclingScrollList;
class Transform;
}  // namespace engine

// The boss card of the world boss window: the boss stage's name and least
// fight value, its picture, what is left of the boss's day while it lives,
// and the killed marker once it is down.
//
// Main thread only.
class WorldBossInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WorldBossInfoUI";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Damage;
  engine::Ref<engine::Text> LevelValue;
  engine::Ref<engine::GameObject> ValueBarRoot;
  engine::Ref<engine::Image> ValueBar;
  engine::Ref<engine::GameObject> KillGameObject;
  engine::Ref<engine::RawImage> MonsterIcon;
  engine::Ref<engine::GameObject> TimeOutGameObject;

  const std::shared_ptr<::WorldBossData>& WorldBossData() const { return m_WorldBossData; }
  void SetWorldBossData(std::shared_ptr<::WorldBossData> inData);

 protected:
  void Update() override;

 private:
  std::shared_ptr<::WorldBossData> m_WorldBossData;
};
BOOST_DESCRIBE_STRUCT(WorldBossInfoUI, (engine::Behaviour),
                      (Name, Damage, LevelValue, ValueBarRoot, ValueBar, KillGameObject, MonsterIcon,
                       TimeOutGameObject))

// The world boss window: today's boss, everyone's damage ranking with the
// player's own line and reward band, the player's damage, the attempts left
// and the energy a fight costs, and the start (a room of its own on a room
// server), store and reward-table buttons.
//
// The server is asked at most once per kQueryInterval seconds of game time,
// a limit the login arms too; a show inside it redraws the held copy. Once,
// in the first minutes after the daily rebirth, the window asks again
// whatever the limit, so a window left open over midnight gets the new boss.
//
// Opened from the online activity list and the quest list; the lobby reopens
// it after a battle. Main thread only.
class WorldBossPanel : public UIPanel<WorldBossPanel> {
 public:
  static constexpr std::string_view kTypeName = "WorldBossPanel";
  static constexpr std::string_view Name = "UI/Activity/WorldBossPanel";
  static constexpr float kQueryInterval = 30;
  // How long after the rebirth the one extra query may still go out.
  static constexpr int kReBornWatchMinutes = 5;

  // Game time (seconds) before which no query goes out; shared by every
  // window and armed at login.
  static inline float NextQueryTime = 0;

  engine::Ref<engine::Text> StartText;
  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> DamageTotalText;
  engine::Ref<engine::Text> DamageMaxText;
  engine::Ref<engine::Text> JoinCountText;
  engine::Ref<engine::Text> NeedEnergyText;
  engine::Ref<engine::Text> NeedEnergyText2;
  engine::Ref<engine::Text> StatusTipText;
  engine::Ref<::RewardUIItem> Reward;
  engine::Ref<engine::Button> StartButton;
  engine::Ref<engine::GameObject> BlockStartButton;
  engine::Ref<engine::RecyclingScrollList> RankingScrollView;
  engine::Ref<::WorldBossInfoUI> WorldBossInfoUI;
  engine::Ref<engine::GameObject> EnergyGameObject;
  engine::Ref<::KingPlayerInfoUI> KingPlayerInfoUIPrefab;
  engine::Ref<::KingPlayerInfoUI> MyKingPlayerInfoUI;

  bool BossReBornCheck = true;
  int MyRank = 999;
  bool IsStart = false;

  static void ShowPanel(std::function<void(WorldBossPanel*)> inCallback = {});
  static void SetNextQueryTime();

  const std::shared_ptr<::WorldBossData>& WorldBossData() const { return m_WorldBossData; }
  void SetWorldBossData(std::shared_ptr<::WorldBossData> inData);
  const std::vector<KingRankData>& RankDataList() const { return m_RankDataList; }
  void SetRankDataList(std::vector<KingRankData> inList);

  void QueryServerData();
  void OnQueryServerData();
  void DisplayWorldBossInfo();
  void DisplayRanking();
  void ProcessKingPlayerInfoUI();

  // A tab toggle: turned on, it asks again (within the limit).
  void OnToggle(bool isOn);
  void OnEnterScene();
  void OnStore();
  void OnReward();

  engine::Task ProcessMatch();
  void ProcessDisconnectWhenMatch();

  static void RegisterTypes();

 protected:
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void DisplayRankingItem(engine::Transform* inRow, int inIndex);
  // The damage of the ranking row at the index, as the score text shows it.
  std::string ScoreText(std::size_t inIndex) const;
  // The player's reward band line of the own-rank row.
  void ShowOwnBand();

  std::shared_ptr<::WorldBossData> m_WorldBossData;
  std::vector<KingRankData> m_RankDataList;
};
BOOST_DESCRIBE_STRUCT(WorldBossPanel, (UIPanel<WorldBossPanel>),
                      (StartText, RankText, DamageTotalText, DamageMaxText, JoinCountText, NeedEnergyText,
                       NeedEnergyText2, StatusTipText, Reward, StartButton, BlockStartButton, RankingScrollView,
                       WorldBossInfoUI, EnergyGameObject, KingPlayerInfoUIPrefab, MyKingPlayerInfoUI))
