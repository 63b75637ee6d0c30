#pragma once

#include "battle/model/SceneClassStarData.h"
#include "battle/model/SceneData.h"
#include "events/model/ActivityData.h"
#include "events/model/ActivityUnlimitedTowerData.h"
#include "events/model/UnlimitedTowerData.h"
#include "events/model/UnlimitedTowerFirstKillData.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "guild/model/GuildAccountInfo.h"
#include "guild/model/GuildActivityQuestSkillData.h"
#include "guild/model/GuildBossData.h"
#include "guild/model/GuildCheckinData.h"
#include "guild/model/GuildData.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillDataList.h"
#include "hero/model/StarInfo.h"
#include "items/model/ItemData.h"
#include "items/model/ItemHelper.h"
#include "quests/model/QuestProgress.h"
#include "quests/model/TeachingData.h"
#include "startup/model/AccountSubInfo.h"
#include "social/model/FriendData.h"
#include "startup/model/SocialInfo.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/NewStoreSummonData.h"
#include "store/model/NewStoreSummonOfferData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelEventStaticData;

// The header of an account copy: profile, wallet, energy and level. The
// server is authoritative; between its answers the client applies the same
// rules (energy every 300 s, the petting counter, level-ups from experience,
// the diamond split) so the screens stay right without asking.
//
// Times are game-clock values (TimeHelper::NowTime); "now" defaults are taken
// when the record is made. Main thread only.
class AccountInfo {
 public:
  // Seconds per regained energy point.
  static constexpr int EnergyUpdateTime = 300;
  // The cap of coins and of diamonds.
  static constexpr int MaxCurrency = 2000000000;

  std::string _id;
  std::string DBID = "1";
  std::optional<::SocialInfo> SocialInfo;
  std::string CNChannel;
  // Empty until the player names the account.
  std::string Name;
  int Level = 1;
  // Experience gathered within the current level.
  int Exp = 0;
  int Money = 0;
  // May pass the cap through grants.
  int Energy = 60;
  int FightValue = 1;
  std::string Leader = "2";
  DateTime LastLogin = Now();
  DateTime CreateTime = Now();
  int PlayTime = 0;
  int BagItemCount = 0;
  int AddBagCount = 0;
  // The start of the running energy period.
  DateTime LastEnergyTime = Now();
  std::string HeadPic;
  std::string HeadFrame;
  int TouchHead = TouchHeadCap();
  DateTime LastTouchHeadTime = Now();
  int PetAddMaxEnergy = 0;
  std::string Guild;
  std::string GName;
  int GuildEnergy = 0;
  // The account's public code from the login answer; never on the wire.
  std::string CUID;

  // Diamonds are kept as a free and a paid part. Setting a total raises the
  // free part; a cut takes the paid part first and the free part only for
  // what the paid part cannot cover. A total below 1 empties both.
  int Gold() const;
  void SetGold(int inValue);
  int GetFreeGold() const { return FreeGold; }
  int GetRealdGold() const { return RealGold; }
  void SetFreeGold(int inValue) { FreeGold = inValue; }
  // Sets a total that may lie outside the range, then clamps it to 0 ...
  // MaxCurrency through the setter again (so a total past the cap is first
  // split as set, then cut).
  void SetGoldClamped(std::int64_t inValue);

  const std::string& ID() const { return _id; }
  // The social ids, empty without a SocialInfo.
  std::string FBID() const;
  std::string FBName() const;
  std::string GoogleAdsID() const;
  std::string AppleIDFA() const;
  std::string GoogleID() const;
  std::string AppleID() const;
  std::string TaskelID() const;
  std::string CNQbid() const;

  // Level rows; null when the table has none.
  const LevelEventStaticData* NowLevel() const;
  const LevelEventStaticData* LastLevel() const;
  const LevelEventStaticData* NextLevel(std::string_view inVersionInfo) const;
  const LevelEventStaticData* MaxLevel(std::string_view inVersionInfo) const;

  // The guild's bonus, the level's cap and the pets' bonus; 0 while the
  // level table has no row for the level (no level, no energy cap).
  int MaxEnergy() const;
  int BagSize() const;
  bool BagIsFull() const { return BagItemCount >= BagSize(); }

  void SetGuild(const Guild::GuildData* inGuild);
  void CreateNewAccount(const std::string& inID, const std::string& inDBID, int inMoney, int inGold);

  // Adds the whole energy periods passed since LastEnergyTime, keeping the
  // part-period, up to the cap; nothing at or above the cap. True when energy
  // changed.
  bool UpdateEnergyByTime();
  // No upper clamp: grants may lift energy above the cap. Spending from a
  // full bar starts a new period now; energy never falls below 0.
  void AddEnergy(int inValue);
  // Seconds to the next point; 0 at or above the cap.
  double GetEnergyNextUpdatSecond() const;
  // Seconds until the bar is full; 0 or less when it already is.
  double GetMaxEnergyFullRemainTime();

  // The same rules for the pet-petting counter, with the public constants'
  // cap (PetTouchHeadCheck) and period in seconds (PetRecoverTouch).
  bool UpdateTouchHeadByTime();
  // Kept within 0 and the cap; the period start is not touched.
  void AddTouchHead(int inValue);
  double GetTouchHeadNextUpdatSecond() const;
  double GetTouchHeadFullRemainTime();

  // Adds experience and rises through every level it covers that the switch
  // text lets the account reach, granting each level's energy. At the highest
  // reachable level the experience is dropped and Exp becomes 0. True when
  // the level changed.
  bool AddExp(int inValue, std::string_view inVersionInfo);

 private:
  static DateTime Now();
  static int TouchHeadCap();

  int FreeGold = 0;
  int RealGold = 0;

  BOOST_DESCRIBE_CLASS(AccountInfo, (),
                       (_id, DBID, SocialInfo, CNChannel, Name, Level, Exp, Money, Energy, FightValue, Leader,
                        LastLogin, CreateTime, PlayTime, BagItemCount, AddBagCount, LastEnergyTime, HeadPic, HeadFrame,
                        TouchHead, LastTouchHeadTime, PetAddMaxEnergy, Guild, GName, GuildEnergy),
                       (), (FreeGold, RealGold))
};

// The client copy of the signed-in account: replaced whole by each login
// answer, patched by the answers of every feature. Lookups return null, -1, 0
// or false for what is missing; none fails.
//
// Main thread only. Pointers it hands out point into its own lists and hold
// until those lists change.
struct AccountData {
  // Always there in an installed copy: a login answer without one is refused.
  std::optional<AccountInfo> Info = AccountInfo{};
  std::optional<Guild::GuildData> Guild;
  std::optional<Guild::GuildCheckinData> GuildCheckinData;
  std::optional<::GuildAccountInfo> GuildAccountInfo;
  ::StarInfo StarInfo;
  std::optional<::GuildActivityQuestSkillData> GuildActivityQuestSkillData;
  Guild::GuildBoss::GuildBossContainer GuildBossContainer;
  // Owned heroes by character-table id.
  // In the order the server listed the heroes, which numbers them.
  InsertionOrderedMap<RoleData> RoleMap;
  std::vector<ActivityData> ActivityDatas;
  // Every owned item. Items stay where they are while others are added or
  // removed: the inventory's indexes and callers hold them.
  std::list<ItemData> Items;
  SkillDataList Skills;
  std::vector<SceneData> Scenes;
  std::vector<SceneClassStarData> ClassStarList;
  ::QuestProgress QuestProgress;
  ::TeachingData TeachingData;
  // The server's feature-switch bits, Base64.
  std::string VersionControlInfo;
  std::optional<NewStoreProducts> StoreProducts;
  std::vector<NewStoreSummonData> StoreSummonList;
  std::vector<NewStoreSummonSpecialData> StoreSummonSpecialList;
  std::vector<FriendData> Friends;
  std::optional<::UnlimitedTowerData> UnlimitedTowerData;
  std::optional<::ActivityUnlimitedTowerData> ActivityUnlimitedTowerData;
  std::optional<std::vector<UnlimitedTowerFirstKillData>> UnlimitedTowerFirstKillList;
  // The next local item id.
  int ItemNextUID = 1;

  std::string ID() const { return Info ? Info->_id : std::string(); }
  // The item queries over this copy. Made on each call, so a copy of the
  // account (other players' accounts are copies) queries its own items.
  ::ItemHelper ItemHelper() { return ::ItemHelper(this); }
  const LevelEventStaticData* NowLevel() const { return Info ? Info->NowLevel() : nullptr; }
  const LevelEventStaticData* LastLevel() const { return Info ? Info->LastLevel() : nullptr; }
  const LevelEventStaticData* NextLevel(std::string_view inVersionInfo) const {
    return Info ? Info->NextLevel(inVersionInfo) : nullptr;
  }

  std::vector<std::string> RoleIDs() const;
  // The best hero's last computed fight value (truncated) when it beats the
  // header's, which is then raised to it; returns the header's. 0 without a
  // header.
  int GetAccountMaxFightValue();
  int GetRoleIndex(std::string_view inID) const;
  RoleData* GetRoleDataByID(std::string_view inID);
  // Only a hero whose character row exists is kept, under the row's id.
  void AddRole(const RoleData& inRole);
  void SetRoles(const std::vector<RoleData>& inRoles);

  // Stackable items join the first stack of their table id; items that do
  // not stack (or have no row) are appended.
  void MergeItems(const std::vector<ItemData>& inItems);
  // Keeps pets, the kinds the hero equipment lists show, and whatever is
  // fitted to a hero: what can change a fight value.
  void RemoveNotAboutFightValueItems();

  SceneClassStarData* GetClassStarRecord(std::string_view inClassID, int inType);
  // Marks a chapter reward step as taken, making the record when needed.
  void ClassStarGetStepReward(std::string_view inClassID, int inType, int inStep);

  // The highest stage id (compared as numbers) among the played stages of
  // the type whose switches are all on; Normal also counts Story stages.
  // Empty when none.
  std::string GetLastPassSceneID(SceneStaticData::eType inType) const;
  bool IsAdventureClassScenePass(std::string_view inClassID) const;
  const SceneData* GetSceneData(std::string_view inSceneID) const;
  bool CheckScenePass(std::string_view inSceneID) const;
  int GetSceneEnergy(const SceneStaticData& inRow) const;
  // A stage of the chapter and type has been played; Story and Normal stand
  // for each other.
  bool CheckSceneOpen(std::string_view inClassID, SceneStaticData::eType inType) const;

  const NewStoreProduct* GetStoreProduct(std::string_view inStoreID) const;
  // A known product takes the new counts and times (its item stays); an
  // unknown one is appended.
  void UpdateStoreProduct(const NewStoreProduct* inRecord);
  // The price of the next purchase, after a special offer below 1. The
  // discount is worked in single precision, as the server does.
  int GetStorePrice(const NewStoreStaticData& inRow) const;
  const NewStoreSummonSpecialData* GetStoreSummonSpecialData(std::string_view inStoreID, int inBuyCount) const;
  // The manual refresh record of a shop kind; null when none or not loaded.
  const NewStoreReset* GetStoreResetData(NewStoreStaticData::EStoreType inType) const;
  // The summon definitions of a kind that are in their window, the one
  // ending soonest first.
  std::vector<const NewStoreSummonData*> GetStoreSummonList(NewStoreSummonData::eType inType) const;

  // The decimal text of ItemNextUID, which then moves on.
  std::string GetNextItemUID();

 private:
  bool IsVersionListOn(const std::vector<std::string>& inVersionIDs) const;
};
BOOST_DESCRIBE_STRUCT(AccountData, (),
                      (Info, Guild, GuildCheckinData, GuildAccountInfo, StarInfo, GuildActivityQuestSkillData,
                       GuildBossContainer, RoleMap, ActivityDatas, Items, Skills, Scenes, ClassStarList, QuestProgress,
                       TeachingData, VersionControlInfo, StoreProducts, StoreSummonList, StoreSummonSpecialList,
                       Friends, UnlimitedTowerData, ActivityUnlimitedTowerData, UnlimitedTowerFirstKillList,
                       ItemNextUID))

// A login answer that lists several accounts, and the Facebook binding's answer.
struct AccountInfoList {
  std::vector<AccountInfo> Accounts;
  std::vector<std::string> CheckinMembers;
};
BOOST_DESCRIBE_STRUCT(AccountInfoList, (), (Accounts, CheckinMembers))

// Whole accounts of other players (computer-steered opponents and the like).
struct AccountDataList {
  std::vector<AccountData> Datas;
};
BOOST_DESCRIBE_STRUCT(AccountDataList, (), (Datas))

struct AccountCreateTime {
  DateTime CreateTime;
};
BOOST_DESCRIBE_STRUCT(AccountCreateTime, (), (CreateTime))
