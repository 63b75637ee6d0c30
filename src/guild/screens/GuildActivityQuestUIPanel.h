#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "guild/model/GuildActivityQuestData.h"
#include "guild/model/GuildActivityQuestRecords.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

struct QuestStaticData;

// Where a quest row's slot comes from.
enum class GuildActivityQuestSlot { GuildNow = 0, MemberNow = 1, Pool = 2 };

// One quest row of the activity quest window: stars, progress, cool-down.
class GuildActivityQuestItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildActivityQuestItem";

  engine::Ref<engine::Text> QuestName;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Image> ProgressImage;
  engine::Ref<engine::Text> Score;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::GameObject> GuildQuestObject;
  engine::Ref<engine::GameObject> MyQuestObject;
  engine::Ref<engine::Image> GuildIcon;
  engine::Ref<engine::Image> GuildFrame;
  engine::Ref<engine::Image> GuildBg;
  engine::Ref<engine::Image> QuestIcon;
  engine::Ref<engine::GameObject> QuestInfo;
  engine::Ref<engine::GameObject> Waitting;
  engine::Ref<engine::Text> WaittingTime;
  std::vector<engine::Ref<engine::Image>> StarList;
  std::shared_ptr<engine::Sprite> StarActiveImage;
  std::shared_ptr<engine::Sprite> StarInactiveImage;
  std::function<void(GuildActivityQuestItem*)> onClick;
  std::optional<::GuildActivityQuestData> GuildActivityQuestData;
  GuildActivityQuestSlot Kind = GuildActivityQuestSlot::Pool;

  void SetData(const ::GuildActivityQuestData& inSlot, GuildActivityQuestSlot inKind);
  void OnClick();

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestItem, (engine::Behaviour),
                      (QuestName, ProgressText, ProgressImage, Score, Select, Remind, GuildQuestObject, MyQuestObject,
                       GuildIcon, GuildFrame, GuildBg, QuestIcon, QuestInfo, Waitting, WaittingTime, StarList))

// One row of the activity ranking: a member of the own guild or a guild of
// the world.
class GuildActivityQuestRankItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildActivityQuestRankItem";

  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> HeadIcon;
  engine::Ref<engine::Image> GuildIcon;
  engine::Ref<engine::Image> GuildFrame;
  engine::Ref<engine::Image> GuildColor;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::Text> Score;

  void SetData(const ::GuildActivityQuest_MemberInfo& inMember);
  // inIsOwn: the fixed row of the own guild, whose place the caller writes.
  void SetData(const ::GuildActivityQuest_GuildInfo& inGuild, bool inIsOwn);
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestRankItem, (engine::Behaviour),
                      (RankText, Name, HeadIcon, GuildIcon, GuildFrame, GuildColor, Count, Score))

// The weekly guild activity quest window: the guild's and the member's
// quests with the pool, the selected quest's detail and actions, the
// counters, and the member and world rankings. Forced refreshes of the
// states and of each ranking happen at most every 20 s of the device clock.
class GuildActivityQuestUIPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildActivityQuestUIPanel";
  static constexpr std::string_view Name = "UI/Guild/GuildActivityQuest/GuldActivityQuestPanel";
  static constexpr std::string_view NotLeaderText = "不是會長";
  static constexpr std::string_view NoQuestText = "沒有進行中的任務";
  static constexpr std::string_view CompletedText = "任務已完成，不可放棄";

  enum class eRankType { Guild = 0, World = 1 };

  eRankType _eRankType = eRankType::Guild;
  engine::Ref<engine::RecyclingScrollList> QuestLoopScrollRect;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::RecyclingScrollList> RankLoopScrollRect;
  engine::Ref<engine::GameObject> InfoObject;
  engine::Ref<GuildActivityQuestRankItem> SelfGuildActivityQuestRankItem;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Text> QuestCountText;
  engine::Ref<engine::Text> QuestInfoText;
  engine::Ref<engine::Text> GuildScore;
  engine::Ref<engine::Text> MemberScore;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Image> ProgressImage;
  engine::Ref<engine::Text> GuildAddScore;
  engine::Ref<engine::Text> MemberAddScore;
  engine::Ref<engine::Text> MemberAddScoreObject;
  engine::Ref<engine::GameObject> GetQuestButton;
  engine::Ref<engine::GameObject> ResetQuestButton;
  engine::Ref<engine::GameObject> ReceiveQuestButton;
  engine::Ref<engine::GameObject> GiveUpQuestButton;
  engine::Ref<engine::GameObject> NotFinishButton;
  engine::SysMillis _NextGuildInfoUpdataTime = engine::WallClock::LocalNow();
  engine::SysMillis _NextRankingUpdataTime_Guild = engine::WallClock::LocalNow();
  engine::SysMillis _NextRankingUpdataTime_World = engine::WallClock::LocalNow();
  float _UpdateCD = 20.0f;
  std::optional<DateTime> _EndTime;
  std::vector<::GuildActivityQuestData> _GuildActivityQuestDataList;
  std::vector<GuildActivityQuestSlot> _SlotKinds;
  // The index of the selected slot in the list; -1 for none.
  int _Selected = -1;

  void SetData();
  void RefreshRankData();
  void OnTab_GuildRank(bool inOn);
  void OnTab_WorldRank(bool inOn);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void DisplayRank(engine::Transform* inCell, int inIndex);
  void OnQuestItemClick(GuildActivityQuestItem* inRow);
  void RefreshQuestInfo();
  void RefreshMemberInfo();
  void OnGetQuest();
  void OnResetQuest();
  void OnGiveUpQuest();
  void OnReceiveQuest();
  // The rank reward table of the tab shown, the guilds' or the world's.
  void OnShowReward();

  // The quest's target: Value2 when set, else Value.
  static int32_t Target(const ::QuestStaticData& inQuest);
  // "d:hh:mm:ss" and "mm:ss".
  static std::string EndTimeText(DateTime::Ticks inLeft);
  static std::string CoolDownText(DateTime::Ticks inLeft);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const ::GuildActivityQuestData* SelectedSlot() const;
  // True when the guard has passed; it is then moved on by _UpdateCD.
  bool TakeForce(engine::SysMillis& ioGuard) const;
  void AfterAction();
  bool m_Bound = false;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestUIPanel, (engine::Behaviour),
                      (QuestLoopScrollRect, ItemListUIControl, RankLoopScrollRect, InfoObject,
                       SelfGuildActivityQuestRankItem, TimeText, QuestCountText, QuestInfoText, GuildScore, MemberScore,
                       ProgressText, ProgressImage, GuildAddScore, MemberAddScore, MemberAddScoreObject, GetQuestButton,
                       ResetQuestButton, ReceiveQuestButton, GiveUpQuestButton, NotFinishButton))
