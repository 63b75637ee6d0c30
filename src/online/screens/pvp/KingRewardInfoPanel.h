#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct KingPVPRewardStaticData;
struct WorldBossData;

namespace Guild::GuildBoss {
struct GuildBossData;
}

namespace engine {
class RecyclingScrollList;
class Transform;
}  // namespace engine

// One row of a rank-reward table.
struct KingRewardItemInfo {
  InsertionOrderedMap<int32_t> Reward;
  std::string RankInfo;
  // The player's own band.
  bool IsSelect = false;
};

// The rank-reward table of a PVP mode: one row per rank band, highest first,
// with the band's rewards at the account's fight value and the player's own
// band marked; the guild activity quest kinds list their bands in table
// order. A kind whose data has not been loaded shows no mark. The two boss
// kinds are filled by their opener with the boss shown there. Main thread
// only.
class KingRewardInfoPanel : public UIPanel<KingRewardInfoPanel> {
 public:
  enum class ERewardType { King = 0, BossGuild = 1, WorldBoss = 2, AIPVP = 3, PVP1V1 = 4, GulidQuestRank_Guild = 5,
                           GulidQuestRank_World = 6, Abyss = 7 };

  static constexpr std::string_view kTypeName = "KingRewardInfoPanel";
  static constexpr std::string_view Name = "UI/Activity/KingRewardInfoPanel";
  static constexpr std::string_view RankTextID = "UI_WorldBossRankingReward";
  static constexpr std::string_view WeekRankTextID = "UI_Activity_WeekRankReward";
  static const std::map<ERewardType, std::string_view>& TypeTitleMap();

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> Title;
  ERewardType RewardType = ERewardType::King;
  std::vector<KingRewardItemInfo> KingRewardItemInfoList;

  // Shows the table of the kind on top and hands it on.
  static void ShowPanel(ERewardType inType, std::function<void(KingRewardInfoPanel*)> inCallback = {});
  static bool IsPanelShow() { return IsShow(); }
  static void ClosePanel() { HidePanel(); }

  // The close button.
  void OnClose() { gameObject()->SetActive(false); }
  std::string_view GetTitleID() const;
  // The rows of the kind, the list refilled from the top.
  void Refresh();
  // The player's value compared with the bands of the kind; -1 for none.
  static int32_t PlayerValue(ERewardType inType);
  // The bands of the boss's stage, highest first, with the guild boss's
  // reward for a kill in time or the other one, and the player's band by
  // damage rank marked. Nothing without a boss.
  void OnGuildBossReward(const Guild::GuildBoss::GuildBossData* inData, bool isOnTime);
  void OnGuildBossReward(const ::WorldBossData* inData, bool isOnTime);
  // The template's single-battle button: every single-battle band of the
  // player's fight value, highest first, none marked.
  void OnSingleReward();

 protected:
  void OnEnable() override;

 private:
  void FillFrom(const std::vector<KingPVPRewardStaticData>& inRows, int32_t inValue);
  void FillBoss(const std::string& inScene, int32_t inRank, bool isOnTime);
  void RefillList();
  void ShowRow(engine::Transform* inRow, int inIndex);
};
BOOST_DESCRIBE_STRUCT(KingRewardInfoPanel, (UIPanel<KingRewardInfoPanel>), (LoopScrollRect, Title))
