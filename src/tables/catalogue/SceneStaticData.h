#pragma once

#include "foundation/core/HookRegistry.h"
#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VersionControlManager;
struct ActivityStaticData;
struct EnergyCostStaticData;

// The first columns of a stage row; the row is split in two because one
// description holds at most 52 fields.
struct SceneStaticDataHead {
  std::string ID = "0";
  std::string ClassID = "0";
  std::string GroupID = "0";
  std::string Name;
  std::string Description;
  std::string BossPicture;
  std::string BgPicture;
  int32_t MinFightValue = 0;
  int32_t FightValue = 0;
  int32_t PeopleCan = 0;
  std::string LevelName;
  std::string LevelDesign;
  std::string RandomLevelDesigns;
  std::string SceneType = "1";
  std::string BossID;
  int64_t BossHP = 0;
  float LimitTime = 180.0f;
  bool CanAutoFight = false;
  int32_t IsAllCharacter = 0;
  int32_t GuildPoint = 0;
  int32_t BOSSIcon = 0;
  std::string BossType;
  std::string RecommendRole;
  bool DefaultOpen = false;
  int32_t Energy = 0;
  int32_t PetLoveGained = 0;
  int32_t HeroExpGained = 0;
};
BOOST_DESCRIBE_STRUCT(SceneStaticDataHead, (),
                      (ID, ClassID, GroupID, Name, Description, BossPicture, BgPicture, MinFightValue, FightValue,
                       PeopleCan, LevelName, LevelDesign, RandomLevelDesigns, SceneType, BossID, BossHP, LimitTime,
                       CanAutoFight, IsAllCharacter, GuildPoint, BOSSIcon, BossType, RecommendRole, DefaultOpen,
                       Energy, PetLoveGained, HeroExpGained))

// The stage catalogue, table "StaticData/SCENE": one row per playable stage of
// every kind, keyed by ID and iterated in the order the ids first appear (a
// repeated id replaces the earlier row in its place).
//
// Rows that exist only under feature switches carry their ids in
// VERSION_SWITCH. List operations test them against a switch text with the
// table test of VersionControlManager (an empty list passes; an empty text
// fails the rest); GetStaticData given a manager tests them against the
// signed-in account instead.
//
// Filled on the table-parse thread; read on the main thread once the load has
// finished. The lists a row derives from its cells are made on first demand on
// the main thread and kept with the row.
struct SceneStaticData : SceneStaticDataHead, StaticDataTable<SceneStaticData, std::string> {
  enum class eType : int32_t {
    None = 0,
    Normal = 1,
    Elite = 2,
    Purgatory = 3,
    Story = 4,
    CoopBattle = 5,
    KingBattle = 6,
    PetStory = 7,
    Tutorial = 8,
    SkillTest = 9,
    Trial = 10,
    GuildBoss = 11,
    EndlessTower = 12,
    WorldBoss = 13,
    AIPVP = 14,
    PVP1V1 = 15,
    Expedition = 16,
    Abyss = 17,
    ActivityEndlessTower = 18,
    SideStoryNormal = 101,
    SideStoryElite = 102,
    SideStoryPurgatory = 103,
  };
  BOOST_DESCRIBE_NESTED_ENUM(eType, None, Normal, Elite, Purgatory, Story, CoopBattle, KingBattle, PetStory, Tutorial,
                             SkillTest, Trial, GuildBoss, EndlessTower, WorldBoss, AIPVP, PVP1V1, Expedition, Abyss,
                             ActivityEndlessTower, SideStoryNormal, SideStoryElite, SideStoryPurgatory)
  using Element = AttributeStaticData::Element;

  // Helper-hero modes of IsAllCharacter.
  static constexpr int32_t NoAllAI = 0;
  static constexpr int32_t InitAllAIWhenStart = 1;
  static constexpr int32_t InitAllAIWhenFinalWave = 2;

  std::string PassCardDrop;
  bool CanPassCard = false;
  bool CanUseDoubleItem = false;
  bool CanContinue = true;
  int32_t MinLevel = 1;
  int32_t MaxLevel = 1;
  bool CanReStart = false;
  std::string NextID;
  std::string FirstPassDropID;
  std::string ProtectionItem;
  std::string ProtectionSetting;
  std::string OneStarDropID;
  std::string TwoStarDropID;
  std::string ThreeStarDropID;
  int32_t ReviveCost = 0;
  int32_t ReviveCount = 0;
  std::string DropID;
  std::string NoCountDrop;
  int32_t PassLimit = 0;
  std::string ResetCost;
  std::string RoleOpenID;
  std::string DisableRoleID;
  std::string PetID;
  int32_t PetLevel = 0;
  std::string Activity;
  bool ShowSkillList = false;
  std::string EndGameUIText;
  std::string VERSION_SWITCH;

  static constexpr auto KeyField = &SceneStaticData::ID;

  // The arenas of the king battle, the AI battle and the one-against-one
  // battle: copies of the last row of type 6, 14 and 15 a load saw. A reload
  // without such a row keeps the former one.
  static inline std::shared_ptr<SceneStaticData> PVPSceneStaticData;
  static inline std::shared_ptr<SceneStaticData> AIPVPSceneStaticData;
  static inline std::shared_ptr<SceneStaticData> PVP1V1SceneStaticData;

  // Seams to areas that arrive with their own work. Each is installed by its
  // owner; until then the catalogue answers as described.
  // Players of a co-op and of a king-battle room (MatchRoomManager's PVECount
  // and PVPCount), fixed for the process.
  static inline int32_t MatchRoomPVECount = 4;
  static inline int32_t MatchRoomPVPCount = 4;
  // The amount of the gold currency item in one merged roll of a drop under a
  // switch text (DropMainStaticData.RandDropData, GetMergeData and
  // ItemStaticData.GoldItemID). Absent: 0.
  static inline std::function<int32_t(std::string_view inDropID, std::string_view inVersionInfo)> RollDropGold;

  static void OnStaticDataAdded(SceneStaticData& row);

  // The row of the id, or null for an empty or unknown id; with a manager,
  // also null for a row whose switches are not all on for the account.
  static SceneStaticData* GetStaticData(std::string_view inID, const VersionControlManager* inManager = nullptr);

  static std::vector<SceneStaticData*> GetStaticDataByType(const std::vector<eType>& inTypes,
                                                          std::string_view inVersionInfo);
  static std::vector<SceneStaticData*> GetStaticDataByType(eType inType, std::string_view inVersionInfo);
  // The chapter's rows of the type; Normal also brings the chapter's Story
  // rows.
  static std::vector<SceneStaticData*> GetStaticDataByClassID(std::string_view inClassID, eType inType,
                                                             std::string_view inVersionInfo);
  // Three stars per row of GetStaticDataByClassID that is not a Story row.
  static int32_t GetClassTotalStar(std::string_view inClassID, eType inType, std::string_view inVersionInfo);
  static std::vector<SceneStaticData*> GetStaticDataByPetID(std::string_view inPetID);
  // Sorted by MinLevel; the switches are tested only with a switch text.
  static std::vector<SceneStaticData*> GetStaticDataByActivity(std::string_view inActivityID,
                                                              std::string_view inVersionInfo);
  // Distinct chapter ids (neither empty nor "0") in order of first appearance.
  static std::vector<std::string> GetClassIDList(eType inType, std::string_view inVersionInfo);
  // The first Tutorial and SkillTest rows, remembered once found for the life
  // of the process (a reload does not forget them).
  static SceneStaticData* S1_0_StaticData();
  static SceneStaticData* TestSkillStaticData();
  // Empties the catalogue and forgets the arenas and the remembered rows.
  static void ResetForTests();
  static std::vector<SceneStaticData*> GetUnlimitedTowerDataList(std::string_view inVersionInfo);
  static std::vector<SceneStaticData*> GetActivityUnlimitedTowerDataList(std::string_view inVersionInfo);
  // An empty activity id gives every stage id.
  static std::vector<std::string> GetStageIDsByActivity(std::string_view inActivityID);
  static std::vector<std::string> GetPVESceneIDs(std::string_view inGroupID);
  // Trial stages, of the group when given, of the layer when above 0.
  static std::vector<std::string> GetDayTrialSceneIDs(std::string_view inGroupID, int32_t inLayer);
  static std::vector<SceneStaticData*> GetDefaultOpenList();
  // The ids of the chapter's rows of those activities, preceded by the
  // MinLevel of the last of them ("0" when none).
  static std::vector<std::string> GetStageListByActivity(const std::vector<std::string>& inActivityIDs,
                                                         std::string_view inClassID);
  // One element code of BossType: "8" Physical, "9" Light, "10" Dark, "11"
  // Fire, "12" Water, "13" Thunder, "14" Wind, anything else All.
  static Element GetType(std::string_view inCode);

  // The energy cost of entry inTimes of today under the cost id inID in a
  // room of inPlayerCount players; 0 for an id without cost rows.
  static int32_t GetEnergy(int32_t inID, int32_t inTimes, int32_t inPlayerCount);
  // What this account's next entry costs. theSceneData is the account's
  // record of the stage (its ToDayTimes counts today's entries) or null.
  template <class SceneRecord>
  int32_t GetEnergy(const SceneRecord* theSceneData, int32_t inPlayerCount) const {
    return EnergyOfEntry(NextEntry(theSceneData), inPlayerCount);
  }
  int32_t GetEnergy(std::nullptr_t, int32_t inPlayerCount) const { return EnergyOfEntry(1, inPlayerCount); }
  // The cost row of the next entry; null for a free stage or a missing row.
  template <class SceneRecord>
  const EnergyCostStaticData* GetCost(const SceneRecord* theSceneData) const {
    return CostOfEntry(NextEntry(theSceneData));
  }
  const EnergyCostStaticData* GetCost(std::nullptr_t) const { return CostOfEntry(1); }
  // Gold in one new roll of the drop of 1, 2 or 3 stars; 0 for any other.
  int32_t GetStarDiamond(int32_t inStar, std::string_view inVersionInfo) const;
  // LevelDesign when set, else one of RandomLevelDesigns at random ("" when
  // there is none).
  std::vector<std::string> GetRandomLevelDesigns() const;
  std::string RandomLevelDesign() const;

  // SceneType as a stage type; None when it is not a number.
  eType Type() const;
  // The switch ids; empty when VERSION_SWITCH is empty.
  const std::vector<std::string>& VersionList() const;
  // The numeric columns; 0 when the cell is not a decimal number.
  int32_t IntID() const;
  int32_t IntClassID() const;
  int32_t IntGroupID() const;
  // The floor of an endless-tower stage.
  int32_t Layer() const { return IntClassID(); }
  std::string SceneName() const;
  std::string SceneDesc() const;
  bool IsAllAIWhenStart() const { return IsAllCharacter == InitAllAIWhenStart; }
  bool IsAllAIWhenFinalWave() const { return IsAllCharacter == InitAllAIWhenFinalWave; }
  bool IsNormalBattle() const;
  bool IsAdventure() const;
  bool CanBattlePause() const { return Type() != eType::Tutorial; }
  bool IsFristScene() const { return Type() == eType::Tutorial; }
  bool IsNoChangeHelper() const { return ID == "2" || ID == "3"; }
  bool IsTestSkill() const { return Type() == eType::SkillTest; }
  bool IsStory() const { return Type() == eType::Story || Type() == eType::PetStory; }
  // The stage's activity row, null without one.
  const ::ActivityStaticData* ActivityStaticData() const;
  bool IsPVE() const;
  // Hero HP carries over between fights.
  bool IsRoleHPSaveScene() const { return Type() == eType::Expedition || Type() == eType::Abyss; }
  bool IsAbyss() const;
  bool IsGuildBoss() const;
  bool IsAIPVP() const { return Type() == eType::AIPVP; }
  // Running out of time fails every stage but the king battle.
  bool IsTimeUpFail() const { return Type() != eType::KingBattle; }
  bool IsBossBattle() const { return BOSSIcon == 1; }
  bool IsKingPVP() const { return Type() == eType::KingBattle; }
  bool IsPVP1V1() const { return Type() == eType::PVP1V1; }
  bool IsNormalPVE() const { return Type() == eType::CoopBattle; }
  bool IsWorldBoss() const { return Type() == eType::WorldBoss; }
  std::string_view LogTypeName() const;
  // The boss's elements. A non-story stage without BossType counts as a
  // physical boss, and its BossType reads "8" from then on.
  const std::vector<Element>& BossTypeList();
  bool RecommendBoy() const { return RecommendRole == "3"; }
  bool RecommendGirl() const { return RecommendRole == "4"; }
  bool RecommendLook() const { return RecommendRole == "5"; }
  bool RecommendMaru() const { return RecommendRole == "6"; }
  // "15" or "10 - 20".
  std::string RecommendLevel() const;
  int32_t PlayerCount() const;
  std::vector<std::string> NextIDs() const;
  const std::vector<std::string>& FirstPassDropIDs() const;
  const std::vector<std::string>& ProtectionSettingList() const;
  bool CanRevive() const { return ReviveCost > 0; }
  const std::vector<std::string>& DropIDs() const;
  bool CanPass3Time() const { return CanPassCard && PassLimit != 1 && PassLimit != 2; }
  bool CanPass10Time() const { return CanPassCard && !(PassLimit >= 1 && PassLimit <= 9); }
  bool CreateRole() const { return !RoleOpenID.empty(); }
  std::vector<std::string> RoleOpenIDs() const;
  std::vector<std::string> DisableRoleIDs() const;

 private:
  template <class SceneRecord>
  static int32_t NextEntry(const SceneRecord* theSceneData) {
    if (!theSceneData) return 1;
    const int32_t today = theSceneData->ToDayTimes;
    return today >= INT32_MAX ? INT32_MAX : today + 1;
  }
  int32_t EnergyOfEntry(int32_t inTimes, int32_t inPlayerCount) const;
  const EnergyCostStaticData* CostOfEntry(int32_t inTimes) const;

  static inline std::shared_ptr<SceneStaticData> s_S1_0_StaticData;
  static inline std::shared_ptr<SceneStaticData> s_TestSkillStaticData;

  mutable std::optional<std::vector<std::string>> m_VersionList;
  std::optional<std::vector<Element>> m_BossTypeList;
  mutable std::optional<std::vector<std::string>> m_DropIDs;
  mutable std::optional<std::vector<std::string>> m_FirstPassDropIDs;
  mutable std::optional<std::vector<std::string>> m_ProtectionSettingList;
};
BOOST_DESCRIBE_STRUCT(SceneStaticData, (SceneStaticDataHead),
                      (PassCardDrop, CanPassCard, CanUseDoubleItem, CanContinue, MinLevel, MaxLevel, CanReStart, NextID,
                       FirstPassDropID, ProtectionItem, ProtectionSetting, OneStarDropID, TwoStarDropID,
                       ThreeStarDropID, ReviveCost, ReviveCount, DropID, NoCountDrop, PassLimit, ResetCost, RoleOpenID,
                       DisableRoleID, PetID, PetLevel, Activity, ShowSkillList, EndGameUIText, VERSION_SWITCH))
GAME_HOOKS(SceneStaticData, RollDropGold);
