#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "guild/model/GuildBossData.h"
#include "online/model/RankData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class ItemListUIControl;

// The guild boss view of the guild screen: this week's match side by side,
// the reward previews, the time left in the week, the joins left, and one
// damage ranking of both guilds' members, each row marked with its side.
// The match is asked at most once per 30 s of the frame clock; the guard is
// shared by every view and set by the login and the boss result too.
class GuildBossPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildBossPanel";
  static constexpr float QueryInterval = 30.0f;

  std::shared_ptr<engine::Sprite> MySideIcon;
  std::shared_ptr<engine::Sprite> EnemySideIcon;
  engine::Ref<engine::Text> MyBossName;
  engine::Ref<engine::Text> MyGuildName;
  engine::Ref<engine::GameObject> MyGuildIcon;
  engine::Ref<engine::Text> MyScore;
  engine::Ref<engine::Slider> MyBossHPSlider;
  engine::Ref<engine::Text> EnemyBossName;
  engine::Ref<engine::Text> EnemyGuildName;
  engine::Ref<engine::GameObject> EnemyGuildIcon;
  engine::Ref<engine::Text> EnemyScore;
  engine::Ref<engine::Slider> EnemyBossHPSlider;
  engine::Ref<::ItemListUIControl> KillBossReward;
  engine::Ref<::ItemListUIControl> WinReward;
  engine::Ref<::ItemListUIControl> FailReward;
  engine::Ref<engine::RawImage> BossImage;
  engine::Ref<engine::Slider> ScoreSlider;
  engine::Ref<engine::Text> LastTime;
  engine::Ref<engine::Text> CountInfo;
  engine::Ref<engine::Text> StartText;
  engine::Ref<engine::GameObject> RewardButton;
  engine::Ref<engine::RecyclingScrollList> RankingScrollView;
  std::vector<::RankData> RankDataList;
  // The full totals of RankDataList's rows: a row's own value is 32-bit.
  std::vector<int64_t> RankDamages;
  float NextTimeUpdate = 0.0f;

  // The earliest frame-clock time of the next match request.
  static inline float NextQueryTime = 0.0f;
  static void SetNextQueryTime();

  const std::optional<Guild::GuildBoss::GuildBossData>& SelectGuildBossData() const { return _SelectGuildBossData; }
  void SetSelectGuildBossData(const Guild::GuildBoss::GuildBossData* inData);
  void QueryServerData();
  void DisplayBossInfo();
  void DisplayRanking();
  void DisplayRankingItem(engine::Transform* inCell, int inIndex);
  void OnCreateRoom();
  void OnEnterScene();
  // The rank-reward table of the selected boss's stage, with the rewards of
  // a kill in time or of the other case.
  void OnReward(bool isOnTime);
  // The own side's share of both scores.
  static float ScoreShare(int64_t inOwn, int64_t inOther);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Fill();
  void CheckOwnStage(std::function<void(const ::SceneStaticData*)> inPassed);
  std::optional<Guild::GuildBoss::GuildBossData> _SelectGuildBossData;
  bool m_Started = false;
};
BOOST_DESCRIBE_STRUCT(GuildBossPanel, (engine::Behaviour),
                      (MySideIcon, EnemySideIcon, MyBossName, MyGuildName, MyGuildIcon, MyScore, MyBossHPSlider,
                       EnemyBossName, EnemyGuildName, EnemyGuildIcon, EnemyScore, EnemyBossHPSlider, KillBossReward,
                       WinReward, FailReward, BossImage, ScoreSlider, LastTime, CountInfo, StartText, RewardButton,
                       RankingScrollView))

// One boss of a match: its stage, HP and the hours left for the on-time
// reward, or the reward waiting once the boss is closed.
class GuildBossInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildBossInfoUI";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Damage;
  engine::Ref<engine::Text> LevelValue;
  engine::Ref<engine::Text> OnTimeValue;
  engine::Ref<engine::GameObject> ValueBarRoot;
  engine::Ref<engine::Image> ValueBar;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<::GuildBossPanel> GuildBossPanel;
  engine::Ref<engine::RawImage> MonsterIcon;

  const std::optional<Guild::GuildBoss::GuildBossData>& GuildBossData() const { return _GuildBossData; }
  void SetGuildBossData(const Guild::GuildBoss::GuildBossData& inData);
  bool IsSelected() const;
  // The on-time hours left: the limit less the hours since the start, not
  // below 0.
  static float HoursLeft(int32_t inLimitHours, DateTime inStart, DateTime inNow);

 private:
  std::optional<Guild::GuildBoss::GuildBossData> _GuildBossData;
};
BOOST_DESCRIBE_STRUCT(GuildBossInfoUI, (engine::Behaviour),
                      (Name, Damage, LevelValue, OnTimeValue, ValueBarRoot, ValueBar, Select, GuildBossPanel,
                       MonsterIcon))
