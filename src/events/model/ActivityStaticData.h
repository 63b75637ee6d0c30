#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct AccountData;
struct ActivityStaticDataList;
struct SceneStaticData;

// A row of the activity table "StaticData/Activity": one timed play mode
// (trials, co-op stages, the king battle, the towers, the expedition, the
// world boss, holiday events...) with its kind, group, daily attempts,
// weekdays, open hours, end dates and the prices of paid extra attempts.
// The stages of a mode are the stage rows whose Activity column names the
// row's ID.
//
// The table is keyed by ID and walked in table order (a repeated ID replaces
// the earlier row in its place). The login's server rows change Count,
// Weeks and the dates of the loaded rows in place, so every holder of a row
// sees them at once; Weeks and ResetCosts are therefore parsed on each call,
// while the open hours, tested every second by the list tiles, are parsed
// once per row.
//
// Every time rule reads the game clock (TimeHelper::NowTime) when it is
// called; weekdays are 0 = Sunday to 6 = Saturday of that clock.
//
// Filled on the table-parse thread; read and merged on the main thread once
// the load has finished.
struct ActivityStaticData : StaticDataTable<ActivityStaticData, std::string> {
  // The meaning of the Group numbers. Group stays text; nothing converts.
  enum class eGroup : int32_t {
    WealthTrial = 2,
    EternalTower = 3,
    ExtremeTrial = 4,
    GuildCrusade = 6,
    WorldBoss = 7,
    ElementTrial = 8,
    Arena = 51,
    CoopBattle = 52,
    OverlordBattle = 53,
    HeroTrial = 54,
    KingTrial = 55,
    DimensionRift = 70,
    Other = 99,
  };

  static constexpr std::string_view IconPath = "";
  // Rows of this group are left out of GetAllIDByGroup and GetAllActivityName.
  static constexpr std::string_view OtherGroup = "99";

  // The kinds of mode, as the Type column writes them. The blanks are part of
  // the texts: " AIPVP" matches only itself.
  static constexpr std::string_view ElementType = "Element";
  static constexpr std::string_view NetPVEType = "NetPVE";
  static constexpr std::string_view NetPVPType = "NetPVP";
  static constexpr std::string_view HolidayType = "Holiday";
  static constexpr std::string_view GuildBossType = "Gboss";
  static constexpr std::string_view WorldBossType = "WBoss";
  static constexpr std::string_view AIPVPType = " AIPVP";
  static constexpr std::string_view PVP1V1Type = "1V1PVP";
  static constexpr std::string_view UnlimitedTowerType = "UnlimitedTower";
  static constexpr std::string_view ActivityUnlimitedTowerType = "Activity UnlimitedTower";
  static constexpr std::string_view ExpeditionType = "Expedition";
  static constexpr std::string_view GuildActivityQuestType = "GuildActivityQuest";
  static constexpr std::string_view GuildWarType = "GuildWar";
  static constexpr std::string_view AbyssType = "Abyss";

  // What GetMiniFightValueActivityByType answers when no stage qualifies.
  static constexpr int32_t NoMinLevel = 99999999;

  std::string ID;
  // Open weekdays, '-'-separated 0-6; empty: every day.
  std::string Weeks;
  std::string Group;
  std::string Type;
  // Attempts a day; below 0 unlimited. A cell "0" is skipped and leaves 1.
  int32_t Count = 1;
  // A feature switch that must be on for the row to be offered.
  std::string VERSION_SWITCH;
  // A stage that must have been cleared first; empty: none.
  std::string PreScene;
  std::string Icon;
  std::string RewardInfo;
  bool InPanelList = false;
  std::string StageIcon;
  std::string StoreIcon;
  std::string BannerImg;
  std::string ForegroundImg;
  std::string BackgroundImg;
  // The event's point currency.
  std::string DKPItemID;
  // Open hours of the day, '-'-separated 0-23; empty: all day.
  std::string OpenTime;
  // Ends of the event and of its shop as date-and-time texts on the game
  // clock ("2024/5/1 12:00:00", "2024-05-01 12:00", "2024/5/1"); empty: none.
  std::string EndTime;
  std::string StoreEndTime;
  bool IsAutoStoreUI = false;
  // A co-op PVE mode played through online rooms.
  bool CanPVE = false;
  // Diamond prices of the day's paid extra attempts, '-'-separated, in order.
  std::string ResetCosts;
  std::string Name;
  std::string ShopName;

  static constexpr auto KeyField = &ActivityStaticData::ID;

  // The last row of each single-row mode in table order, kept across loads
  // as copies (a forced reload without such a row keeps the former one);
  // null while no load had one. The login's merge reaches them too.
  static inline std::shared_ptr<ActivityStaticData> PVPActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> PVP1V1ActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> ExpeditionActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> GuildBossActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> UnlimitedTowerActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> ActivityUnlimitedTowerActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> GuildQuestActivityStaticData;
  static inline std::shared_ptr<ActivityStaticData> AbyssActivityStaticData;

  static bool OnStaticDataLoaded();
  // Empties the table and forgets the single-row modes.
  static void ResetForTests();

  // The server's changes of known rows, in list order: Count always, Weeks
  // only when the server's is not empty, both end dates as sent (empty clears
  // them). Unknown ids are skipped; nothing else changes.
  static void MergeServerActivity(const ActivityStaticDataList& inList);

  // Rows of the type whose switch is on in the switch text (an empty text
  // has every switch off).
  static std::vector<const ActivityStaticData*> GetStaticDatasByType(std::string_view inType,
                                                                    std::string_view inVersionInfo);
  static std::vector<const ActivityStaticData*> GetStaticDatasByType(std::string_view inType);
  // The Type texts of the rows marked for the store hub whose switch is on,
  // once each, in table order.
  static std::vector<std::string> GetAutoStoreUITypeList(std::string_view inVersionInfo);
  static std::vector<const ActivityStaticData*> GetStaticDataListByGroup(std::string_view inGroup);
  static std::vector<std::string> GetAllIDInGroup(std::string_view inGroup);
  // As GetAllIDInGroup, but group "99" never counts.
  static std::vector<std::string> GetAllIDByGroup(std::string_view inGroup);
  // "ID-name" of each row of the group.
  static std::vector<std::string> GetActivityByGroup(std::string_view inGroup);
  // The localized name of the row of that ID and group; "" when none.
  static std::string GetActivityNameByID(std::string_view inGroup, std::string_view inID);
  // "Group-name" of each row outside group "99"; a name met again in its
  // group adds "Group-name-All" once.
  static std::vector<std::string> GetAllActivityName();
  // The lowest MinLevel of the stages of the type's rows; NoMinLevel when none.
  static int32_t GetMiniFightValueActivityByType(std::string_view inType, std::string_view inVersionInfo);
  static int32_t GetMiniFightValueActivityByTypes(const std::vector<std::string>& inTypes,
                                                  std::string_view inVersionInfo);
  static bool CanJoinActivityByType(std::string_view inType, int32_t inFightValue, std::string_view inVersionInfo);

  std::string NameText() const;
  std::string RewardInfoText() const;
  std::string ShopNameText() const;
  std::string StageIconFullName() const { return std::string(IconPath) + StageIcon; }
  std::string StoreIconFullName() const { return std::string(IconPath) + StoreIcon; }
  bool IsUnLimitCount() const { return Count < 0; }
  // Parsed anew on each call, pieces that are no integers dropped.
  std::vector<int32_t> ResetGoldCosts() const;
  std::vector<int32_t> GetDayOfWeeks() const;
  // OpenTime's hours, parsed on first use and kept.
  const std::set<int32_t>& OpenTimeSet() const;

  // Open on today's weekday (every day without Weeks). The end date plays no
  // part: an ended event is in time, it only has no stages.
  bool IsInTime() const;
  // Open in the hour of inTime (all day without OpenTime).
  bool CheckOpenTime(DateTime inTime) const;
  // The next whole hour from now at which the row opens, or closes; none
  // when no hour of the day does (no valid hour, or every hour open).
  std::optional<DateTime> GetNextTime() const;
  std::optional<DateTime> GetNextCantPlayTime() const;
  // The end dates; now when the text is empty or does not parse.
  DateTime EndDate() const;
  DateTime StoreEndDate() const;
  // The event shop has closed: its end is set, parses, and is not later
  // than now.
  bool IsTimeOut() const;
  // "UI_Time2" with the whole days, hours and minutes to the end.
  std::string LeftTime() const;
  std::string StoreLeftTime() const;

  bool CanPlayAnyTime() const { return Type == NetPVEType; }
  bool NeedCheckCountWhenEnterScene() const { return Type != NetPVEType && Type != NetPVPType; }
  bool IsEndSceneFromRoomServer() const;
  bool UpdateCountWhenEndSceneProcess() const { return Type != ExpeditionType && Type != GuildBossType; }
  bool IsMutiPVE() const { return CanPVE && Type != AbyssType && Type != WorldBossType; }
  bool IsInNetActivityUIGroup() const { return CanPVE || Type == PVP1V1Type || Type == WorldBossType; }

  // The row's stages whose switches are on for the switch text, by MinLevel,
  // then MaxLevel, then ID as text; none once the event has ended.
  std::vector<SceneStaticData*> GetActivityScenes(std::string_view inVersionInfo) const;
  // The same for the account's switches.
  std::vector<SceneStaticData*> GetActivityScenes(const ::AccountData& inAccount) const;
  // The stage itself when it is one of its activity's stages under the
  // switches, else null.
  static SceneStaticData* GetGBossScene(const SceneStaticData& inScene, std::string_view inVersionInfo);
  // The stage before it among its activity's stages by MinLevel; null for
  // the first or an absent one.
  static SceneStaticData* GetPreLevelGBossScene(const SceneStaticData& inScene, std::string_view inVersionInfo);

  // The account may play the row now: its weekday rule, and, with an
  // attempt record (not for co-op rows), an attempt left.
  bool CheckActivityData(const ::AccountData& inAccount) const;

 private:
  mutable std::optional<std::set<int32_t>> m_OpenTimeSet;
};
BOOST_DESCRIBE_STRUCT(ActivityStaticData, (),
                      (ID, Weeks, Group, Type, Count, VERSION_SWITCH, PreScene, Icon, RewardInfo, InPanelList,
                       StageIcon, StoreIcon, BannerImg, ForegroundImg, BackgroundImg, DKPItemID, OpenTime, EndTime,
                       StoreEndTime, IsAutoStoreUI, CanPVE, ResetCosts, Name, ShopName))

// The server's form of activity rows, as the login answer carries them under
// "SActivity". Only ID, Count, Weeks and the end dates are used.
struct ActivityStaticDataList {
  std::vector<ActivityStaticData> Datas;
};
BOOST_DESCRIBE_STRUCT(ActivityStaticDataList, (), (Datas))
