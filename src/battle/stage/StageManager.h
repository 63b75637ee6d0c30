#pragma once

#include "battle/model/BattleBuff.h"
#include "battle/model/EndGameRequest.h"
#include "battle/model/MissionComplateType.h"
#include "battle/model/SceneResultData.h"
#include "battle/model/StageFightLog.h"
#include "foundation/core/HookRegistry.h"
#include "net/WWWError.h"
#include "tables/catalogue/SceneStaticData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
class StageMissionControl;
struct AccountData;
struct FriendFightHelpData;
struct ItemData;

// The stage requests of one login: the report of a cleared, failed or swept
// stage, the end of a story, the paid revive, buying back today's entries,
// chapter star rewards, the record query, the buff roll and the GM stage
// routes, with the merge of the server's answers into the account copy.
//
// Owned by the account root it is made with; replies that arrive after the
// root has gone are dropped. Main thread only.
class StageManager {
 public:
  static constexpr std::string_view LastSceneIDKey = "LastSceneID";
  static constexpr std::string_view FirstSceneID = "1";
  static constexpr std::string_view SecondSceneID = "2";
  static constexpr std::string_view FirstHeroSceneID = "61";
  static constexpr std::string_view FirstHellSceneID = "121";
  static constexpr std::string_view SceneIDKey = "SceneID";
  static constexpr std::string_view ReviveCostKey = "ReviveCost";
  static constexpr std::string_view ReviveCountKey = "ReviveCount";
  static constexpr std::string_view ClassIDKey = "ClassID";
  static constexpr std::string_view TypeKey = "Type";
  static constexpr std::string_view ClassStarStepKey = "Step";

  // The server's error texts of stage requests; screens compare a failed
  // request's message with them.
  static constexpr std::string_view ErrorStaticData = "StaticData not found";
  static constexpr std::string_view ErrorVersion = "Version Not Active";
  static constexpr std::string_view ErrorBagFull = "Bag Full";
  static constexpr std::string_view ErrorStageNoOpen = "Stage no open";
  static constexpr std::string_view ErrorEnergyNotEnough = "Energy not enough";
  static constexpr std::string_view ErrorItemNotEnough = "Item not enough";
  static constexpr std::string_view ErrorTimesNotEnough = "Times not enough";
  static constexpr std::string_view ErrorGoldNotEnough = "Gold not enough";
  static constexpr std::string_view ErrorMoneyNotEnough = "Money not enough";
  static constexpr std::string_view ErrorSoulNotEnough = "Soul not enough";
  static constexpr std::string_view ErrorDataError = "Data error";
  static constexpr std::string_view ErrorNeed3Star = "Stage need 3 star";
  static constexpr std::string_view ErrorRewardBeenGet = "Reward has been get";
  static constexpr std::string_view ErrorCantRevive = "Can't revive";
  static constexpr std::string_view ErrorUseBuffError = "Use Buff Error";
  static constexpr std::string_view ErrorFightValueNotEnough = "Fight value not enough";
  static constexpr std::string_view ErrorUnlimitedTower = "Unlimited tower error layer";
  static constexpr std::string_view ErrorStarNotEnough = "Star not enough";
  static constexpr std::string_view ErrorDamage = "DamageError";
  static constexpr std::string_view ErrorSubscription = "SubscriptionError";

  using ResultCallback = std::function<void(const WWWError*, const SceneResultData*)>;

  // Receivers of the merge that other subsystems own. Each absent one is
  // skipped.
  struct NeighbourHooks {
    // The activity manager counts the attempt and the activity quests.
    std::function<void(const SceneData&, const std::map<std::string, int, std::less<>>&, bool)> ActivityOnEndScene;
    // Becomes the friend-helper manager's record of today's usage.
    std::function<void(const FriendFightHelpData&)> SetFriendFightHelpData;
    // Applies a paid buff roll's price from the server's totals.
    std::function<void(const BattleBuff&)> RandomBuffStoreCost;
  };
  static inline NeighbourHooks Neighbours;

  explicit StageManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  ::AccountData* AccountData() const;
  // The daily-reset hour offset shared with the activities; nothing sets it.
  static int TimeShift() { return 0; }

  // A clear without statistics (the GM pass).
  void EndGame(const std::string& inSceneID, const std::string& inStarString, ResultCallback inCallback);
  // A played clear.
  void EndGame(const SceneData& inSceneData, const std::string& inUseItemIDs, int inGetReward,
               const std::vector<std::string>& inCharacterGenres, const std::string& inFriendName,
               const StageMissionControl& inStatistics, ResultCallback inCallback);
  void GuildBossEndGame(const std::string& inSceneID, int inDamage, ResultCallback inCallback,
                        const std::string& inUseItemIDs, const StageMissionControl* inStatistics, bool inCheckDamage,
                        const std::vector<std::string>* inCharacterGenres);
  void MoppingUp(const std::string& inSceneID, int inGetReward, const std::string& inUseItemIDs,
                 const std::vector<std::string>& inCharacterGenres, ResultCallback inCallback);
  // Sends a prepared request; the reply is applied before the callback.
  void EndGameRequest(const ::EndGameRequest& inRequest, ResultCallback inCallback);
  void FailGameLog(const std::string& inSceneID, MissionComplateType inFailType, std::function<void()> inCallback);
  static StageFightLog ProcessLogInfo(const std::string& inSceneID, const StageMissionControl& inStatistics);
  // Sends nothing for an id without a stage row.
  void EndStory(const std::string& inSceneID, bool inIsSkip, ResultCallback inCallback);
  // Sends nothing for a stage that allows no revive.
  void Revive(const std::string& inSceneID, std::function<void(const WWWError*)> inCallback);
  // The callback gets true once the record is in, or false with the
  // server's refusal (none for an answer that could not be read).
  void ResetPassLimit(const std::string& inSceneID, std::function<void(bool, const WWWError*)> inCallback);
  void ClassStarReward(const std::string& inClassID, SceneStaticData::eType inType, int inStep,
                       std::function<void(bool, const std::vector<ItemData>*)> inCallback);
  void QueryAllRecord(std::function<void()> inCallback);
  void RandomBuff(const BattleBuff& inBuff, std::function<void(const WWWError*, const BattleBuff*)> inCallback);
  void GmOpenAllScene(std::function<void(const WWWError*)> inCallback);
  void GmResetSceneLimitCount(std::function<void(const WWWError*)> inCallback);
  void GmOpenScene(const std::string& inFromSceneID, const std::string& inToSceneID);

  // Merges an end-of-stage answer into the account copy.
  void ProcessEndSceneResult(const SceneResultData* theResultData,
                             const std::map<std::string, int, std::less<>>& inKillEnemys, bool isGetReward);
  // The stages whose drops can yield any of the items, in catalogue order.
  std::vector<const SceneStaticData*> DropItemSceneList(const std::vector<std::string>& inItemIDList) const;

 private:
  // The whole account of a reply replaces the copy's header, heroes, stage
  // records, items, skills and next item id.
  void ReplaceAccount(const ::AccountData& inData);
  // Every reply record into the copy; takeToDay also takes today's count.
  void MergeScenes(const std::vector<SceneData>& inScenes, bool takeToDay);
  void ReportStageQuests(const std::string& inSceneID);
  void ShowGmMessage(const std::string& inText);
};
BOOST_DESCRIBE_STRUCT(StageManager::NeighbourHooks, (),
                      (ActivityOnEndScene, SetFriendFightHelpData, RandomBuffStoreCost))
GAME_HOOKS(StageManager, Neighbours);
