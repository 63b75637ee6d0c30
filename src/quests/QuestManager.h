#pragma once

#include "quests/model/QuestData.h"
#include "quests/model/QuestProgress.h"
#include "quests/model/QuestResult.h"
#include "quests/model/QuestType.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;
struct KingRankData;

// The quests and achievements of one login: the list the server last sent
// plus the quests the client evaluates itself, the claims, the portrait frame
// earned by finished achievements, and the one entry by which every feature
// reports progress. A report changes the local copies only; the next query
// brings the server's values.
//
// Owned by the account root it is made with. Main thread only; requests are
// not serialised, each reply is applied when it comes.
class QuestManager {
 public:
  // The server's error ids of the quest routes (the spaces are the
  // server's). No caller tells them apart: a failed quest request gives an
  // empty result.
  static constexpr std::string_view ErrorNoVersion = "Error No Version";
  static constexpr std::string_view ErrorNoQuest = "Error No Quest";
  static constexpr std::string_view ErrorComplated = "Error Complated";
  static constexpr std::string_view ErrorRewarded = "Error Rewarded";
  static constexpr std::string_view ErrorNotComplate = "Error Not Complate";
  static constexpr std::string_view StaticIDKey = "StaticID";

  static constexpr std::string_view QueryAllQuestRoute = "QuestHandler.QueryAllQuest";
  static constexpr std::string_view ComplateQuestRoute = "QuestHandler.ComplateQuest";
  static constexpr std::string_view ComplateAllQuestRoute = "QuestHandler.ComplateAllQuest";

  // The granted items, null on failure or when nothing was claimable; they
  // live for the call.
  using ItemsCallback = std::function<void(const std::vector<ItemData>* inItems)>;

  explicit QuestManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The last quest list followed by the client-made quests, sorted.
  std::vector<QuestData> Quests;

  ::AccountData* AccountData() const;
  // The account's finished bits; null without an account copy.
  ::QuestProgress* QuestProgress() const;
  // The activity clock's shift in hours, for the daily reset countdown.
  static int TimeShift();

  // Rebuilds Quests from the server's list; the callback runs once the reply
  // is handled, also after a failure (which changes nothing).
  void QueryAllQuest(std::function<void()> inCallback);
  void ComplateQuest(const QuestData& inQuest, ItemsCallback inCallback);
  // Sends nothing, and answers none at once, when no held quest can be
  // claimed; otherwise the server decides which quests it pays.
  void ComplateAllQuest(ItemsCallback inCallback);

  // The progress report: every held quest, then the member's guild
  // activity quest.
  void ProcessQuestProgress(QuestType inType, int inValue, int inValue2);
  // The quests of the list the report applied to.
  static std::vector<QuestData*> ProcessQuestProgress(std::vector<QuestData>& ioQuests, QuestType inType, int inValue,
                                                      int inValue2);
  // True when the report applied to the quest. A quest without a row never
  // takes one.
  static bool ProcessQuestProgress(QuestData* ioQuest, QuestType inType, int inValue, int inValue2);

  // Completed quests first, each group by StaticID; quests whose row is
  // unknown last.
  void SortQuests();
  static void SortQuests(std::vector<QuestData>& ioQuests);

  // New quests for the client-evaluated rows that are open (their pre-task
  // finished) and not finished themselves, of every MainType, valued from
  // the account.
  static std::vector<QuestData> GetAllNonSaveQuest(::AccountData& inAccountData,
                                                   const std::vector<KingRankData>* inKingRankData,
                                                   std::string_view inVersionInfo);
  // Friends, social-network and in-game, gifted today.
  int GetSendEnergyCount() const;
  // Finished achievements (active rows whose Days is below 1).
  static int ComplateAchievementCount(const ::QuestProgress& inQuestProgress, std::string_view inVersionInfo);

  static bool IsNeedSave(int32_t inQuestType);
  static int32_t ProcessNonSaveQuestData(QuestData& ioQuest, ::AccountData& inAccountData,
                                         const std::vector<KingRankData>* inKingRankData,
                                         std::string_view inVersionInfo);

 private:
  // Sends the frame the finished achievements earn, when there is one.
  void ProcessHeadFrame();
  std::string AID() const;
};
