/*
 * Keeps the client's quest list in step with the server and moves it forward locally between
 * queries. A query replaces the list and the account's finished bits, values the quests the client
 * evaluates itself, adds those the server did not make, and sorts the result. Claims pay through
 * the item manager, renew the bits and pick a head frame by counting them, so the order of the
 * steps inside each reply handler matters. Progress reports go through one static function that
 * changes a single quest, shared by the held list and the guild quest.
 */
#include "quests/QuestManager.h"

#include "engine/core/Log.h"
#include "events/ActivityManager.h"
#include "foundation/core/BaseBitData.h"
#include "guild/GuildActivityQuestManager.h"
#include "hero/model/HeadFrameStaticData.h"
#include "items/ItemManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "online/MatchRoomManager.h"
#include "quests/model/QuestRules.h"
#include "quests/model/QuestStaticData.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr std::string_view kService = "QuestManager";

// A null error means that the request ended without a reply object, which is logged as no answer.
void LogFailure(std::string_view inRoute, const WWWError* inError) {
  if (inError)
    engine::Log::Warningf("[QuestManager] {} failed: {}", inRoute, inError->ToString());
  else
    engine::Log::Warningf("[QuestManager] {} failed: no answer", inRoute);
}

// Turns both kinds of failure, an error and a missing body, into an empty optional and logs them
// here, so the handlers need one test and no logging of their own.
template <class T>
std::optional<T> ReplyAs(std::string_view inRoute, const WWWError* inError, const boost::json::object* inReply) {
  if (inError || !inReply) {
    LogFailure(inRoute, inError);
    return std::nullopt;
  }
  return MapReply<T>(*inReply, kService, inRoute);
}

// Expects a sum already made in 64 bits. 2147483647 + 1 stays at 2147483647 instead of wrapping to
// a negative value.
int Saturated(int64_t inValue) {
  return static_cast<int>(std::clamp<int64_t>(inValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The root is kept as a plain pointer and not owned. Several members bear the name of their type,
// so the types need the leading :: inside this class.
QuestManager::QuestManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* QuestManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

::QuestProgress* QuestManager::QuestProgress() const {
  ::AccountData* data = AccountData();
  return data ? &data->QuestProgress : nullptr;
}

int QuestManager::TimeShift() { return ActivityManager::TimeShift; }

// Gives an empty id when there is no account copy; the requests below are sent all the same.
std::string QuestManager::AID() const {
  const ::AccountData* data = AccountData();
  return data ? data->ID() : std::string();
}

// False marks a type whose value the client works out from account data; such quests are valued
// again on every query.
bool QuestManager::IsNeedSave(int32_t inQuestType) { return QuestRules::IsNeedSave(inQuestType); }

int32_t QuestManager::ProcessNonSaveQuestData(QuestData& ioQuest, ::AccountData& inAccountData,
                                              const std::vector<KingRankData>* inKingRankData,
                                              std::string_view inVersionInfo) {
  return QuestRules::ProcessNonSaveQuestData(ioQuest, inAccountData, inKingRankData, inVersionInfo);
}

// Several queries may be out at once, and each answer rebuilds the whole list, so the last one to
// arrive decides what is held.
void QuestManager::QueryAllQuest(std::function<void()> inCallback) {
  boost::json::object body;
  body[AccountManager::IDKey] = AID();
  // The reply comes later and its handler holds a raw this, so it is wrapped by WhileAlive of the
  // root that owns this manager.
  AccountManager->HttpManager->Request(
      std::string(QueryAllQuestRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<QuestResult> result = ReplyAs<QuestResult>(QueryAllQuestRoute, inError, inReply);
        ::AccountData* account = AccountData();
        // The list and the bits stay as they were, but the callback still runs, so a caller
        // waiting for it can go on.
        if (!result || !account) {
          if (inCallback) inCallback();
          return;
        }
        // Progress reported since the last query is dropped here. The bits must be in place before
        // GetAllNonSaveQuest below, which reads them from the account to decide which rows are
        // open.
        Quests = std::move(result->Quests);
        account->QuestProgress = std::move(result->QuestProgress);
        // Points at the live ranking rather than a copy and is used only within this handler; null
        // when there is no match room manager.
        const std::vector<KingRankData>* ranking =
            AccountManager->MatchRoomManager ? &AccountManager->MatchRoomManager->WorldKingRankDatas.RankList : nullptr;
        for (QuestData& quest : Quests) {
          const QuestStaticData* row = quest.QuestStaticData();
          // A quest whose row this client does not know stays in the list with the server's value,
          // and sorting puts it last.
          if (!row) continue;
          // Gifts and the guild check-in are known locally, so they overwrite the server's number.
          // Without check-in data the server's value stands.
          if (row->Type == static_cast<int32_t>(QuestType::SendEnergy)) quest.Value = GetSendEnergyCount();
          if (row->Type == static_cast<int32_t>(QuestType::GuildSignIn) && account->GuildCheckinData)
            quest.Value = account->GuildCheckinData->Checkined ? 1 : 0;
          // The server may also send quests of a client-evaluated type; they get their value the
          // same way as the ones made below.
          if (!IsNeedSave(row->Type))
            ProcessNonSaveQuestData(quest, *account, ranking, account->VersionControlInfo);
        }
        // The returned vector lives until the loop ends, so its quests can be moved out. Rows of
        // other main types are valued too, but not listed.
        for (QuestData& quest : GetAllNonSaveQuest(*account, ranking, account->VersionControlInfo)) {
          const QuestStaticData* row = quest.QuestStaticData();
          const bool shown = row && (row->MainType == static_cast<int32_t>(QuestStaticData::MainQuestType::Normal) ||
                                     row->MainType == static_cast<int32_t>(QuestStaticData::MainQuestType::Drama));
          if (shown) Quests.push_back(std::move(quest));
        }
        // Must follow all the valuing above, because whether a quest is complete is the first sort
        // key.
        SortQuests();
        engine::Log::Infof("[QuestManager] {} answered: {} quests", QueryAllQuestRoute, Quests.size());
        if (inCallback) inCallback();
      }));
}

// Works from the bits the account holds at the moment of the call, so its place in a claim handler
// decides whether that claim is counted. No frame for the count means that nothing is sent, and
// the result of the request is ignored.
void QuestManager::ProcessHeadFrame() {
  const ::AccountData* account = AccountData();
  if (!account) return;
  const int count = ComplateAchievementCount(account->QuestProgress, account->VersionControlInfo);
  if (const HeadFrameStaticData* frame = HeadFrameStaticData::GetStaticDataByAchievementCount(count))
    AccountManager->SetHeadFrame(frame->ID, [](const WWWError*) {});
}

void QuestManager::ComplateQuest(const QuestData& inQuest, ItemsCallback inCallback) {
  // The id is copied because inQuest may refer into Quests, which a query can replace before the
  // reply comes.
  const int32_t staticID = inQuest.StaticID;
  boost::json::object body;
  body[StaticIDKey] = staticID;
  body[AccountManager::IDKey] = AID();
  AccountManager->HttpManager->Request(
      std::string(ComplateQuestRoute), std::move(body),
      AccountManager->WhileAlive([this, staticID, inCallback](const WWWError* inError,
                                                             const boost::json::object* inReply) {
        std::optional<ComplateQuestResult> result = ReplyAs<ComplateQuestResult>(ComplateQuestRoute, inError, inReply);
        ::AccountData* account = AccountData();
        if (!result || !account) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // The list may have been rebuilt without the quest while the claim
        // was out; only the marking needs it, the reward is paid all the same.
        auto held = std::find_if(Quests.begin(), Quests.end(),
                                 [staticID](const QuestData& quest) { return quest.StaticID == staticID; });
        if (held != Quests.end()) held->Rewarded = true;
        // The frame counts the bits held before this claim.
        ProcessHeadFrame();
        // Only the bit text is taken over, and a reply without progress leaves the old bits.
        if (result->QuestProgress) account->QuestProgress.Progress = result->QuestProgress->Progress;
        // Done before the callback, so the caller already finds the items in the inventory.
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(result->Rewards);
        // Looked up by id in the table, not through the held quest, so a daily claim counts even
        // if the quest has left the list. Days above 0 marks a daily row, and claiming one reports
        // 1 to the quests that count daily claims.
        const QuestStaticData* row = QuestStaticData::GetQuestStaticData(staticID);
        if (row && row->Days > 0) ProcessQuestProgress(QuestType::EveryDayQuestCount, 1, 0);
        if (inCallback) inCallback(&result->Rewards.Items);
      }));
}

void QuestManager::ComplateAllQuest(ItemsCallback inCallback) {
  // Judged by the local values, which may be ahead of or behind the server's. The body names no
  // quest, so this test only saves a pointless request.
  if (std::none_of(Quests.begin(), Quests.end(), [](const QuestData& quest) { return quest.IsCanReceieve(); })) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[AccountManager::IDKey] = AID();
  AccountManager->HttpManager->Request(
      std::string(ComplateAllQuestRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<ComplateQuestResult> result =
            ReplyAs<ComplateQuestResult>(ComplateAllQuestRoute, inError, inReply);
        ::AccountData* account = AccountData();
        if (!result || !account) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        if (result->QuestProgress) account->QuestProgress = std::move(*result->QuestProgress);
        if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(result->Rewards.Items, "");
        // Runs after the new bits are stored, unlike in the single claim: if this claim brings the
        // finished achievements from 0 to 3, the frame for 3 is sent. The held quests are not
        // marked as rewarded here.
        ProcessHeadFrame();
        if (inCallback) inCallback(&result->Rewards.Items);
      }));
}

void QuestManager::ProcessQuestProgress(QuestType inType, int inValue, int inValue2) {
  engine::Log::Infof("[QuestManager] progress {} {} {}", QuestTypeName(inType), inValue, inValue2);
  ProcessQuestProgress(Quests, inType, inValue, inValue2);
  if (!AccountManager || !AccountManager->GuildActivityQuestManager) return;
  // The answer may come later, so the report is captured by value. The lambda holds no this and
  // calls the static overload, so it does not depend on this manager.
  AccountManager->GuildActivityQuestManager->QueryMemberQuestInfo(
      false, [inType, inValue, inValue2](GuildActivityQuest_MemberInfo* inInfo) {
        if (inInfo && inInfo->NowQuest && inInfo->NowQuest->QuestData)
          ProcessQuestProgress(&*inInfo->NowQuest->QuestData, inType, inValue, inValue2);
      });
}

// The pointers lead into ioQuests and become invalid when that vector is resized or replaced.
std::vector<QuestData*> QuestManager::ProcessQuestProgress(std::vector<QuestData>& ioQuests, QuestType inType,
                                                           int inValue, int inValue2) {
  std::vector<QuestData*> applied;
  for (QuestData& quest : ioQuests)
    if (ProcessQuestProgress(&quest, inType, inValue, inValue2)) applied.push_back(&quest);
  return applied;
}

// True says that the report matched the quest, not that Value changed. Reward state plays no part,
// so a quest already paid still counts on.
bool QuestManager::ProcessQuestProgress(QuestData* ioQuest, QuestType inType, int inValue, int inValue2) {
  if (!ioQuest) return false;
  const QuestStaticData* row = ioQuest->QuestStaticData();
  if (!row || row->Type != static_cast<int32_t>(inType)) return false;
  int amount = 0;
  // Value2 decides how a report is read. At 0 the first number is the amount and the second is
  // ignored. Otherwise Value is a key and the second number is the amount: a row with Value 1201
  // and Value2 3 takes (1201, 1) as one step and refuses (1202, 1).
  if (row->Value2 == 0) {
    if (inValue == 0) return false;
    amount = inValue;
  } else {
    if (inValue != row->Value) return false;
    amount = inValue2;
  }
  // An exact target must not be passed: at 100 of 100, adding 5 would give 105 and undo the
  // completion.
  if (row->Condition == "==" && ioQuest->IsComplated()) return false;
  // These quests keep one figure instead of a sum: the latest for ==, the highest for >=, the
  // lowest for <=. With >= at 4, a report of 3 leaves 4 and a report of 6 gives 6.
  if (row->IsNonAccumulateQuest()) {
    if (row->Condition == "==") {
      ioQuest->Value = amount;
    } else if (row->Condition == ">=") {
      if (amount > ioQuest->Value) ioQuest->Value = amount;
    } else if (row->Condition == "<=") {
      if (amount < ioQuest->Value) ioQuest->Value = amount;
    }
    return true;
  }
  // Added in 64 bits, since the sum of two large ints could overflow before the clamp.
  ioQuest->Value = Saturated(static_cast<int64_t>(ioQuest->Value) + amount);
  return true;
}

void QuestManager::SortQuests() { SortQuests(Quests); }

void QuestManager::SortQuests(std::vector<QuestData>& ioQuests) {
  // 0: completed, 1: open, 2: a row this client does not know.
  auto group = [](const QuestData& quest) {
    // Tested first, so that completion is judged only for quests that have a row.
    if (!quest.QuestStaticData()) return 2;
    return quest.IsComplated() ? 0 : 1;
  };
  // Being stable, the sort keeps quests with the same StaticID in the order they came.
  std::stable_sort(ioQuests.begin(), ioQuests.end(), [&group](const QuestData& a, const QuestData& b) {
    const int ga = group(a);
    const int gb = group(b);
    if (ga != gb) return ga < gb;
    return a.StaticID < b.StaticID;
  });
}

std::vector<QuestData> QuestManager::GetAllNonSaveQuest(::AccountData& inAccountData,
                                                        const std::vector<KingRankData>* inKingRankData,
                                                        std::string_view inVersionInfo) {
  // Bits are indexed by quest id, so one set answers both questions below: whether the pre-task is
  // done and whether the row itself is.
  BaseBitData finished;
  finished.SetBitString(inAccountData.QuestProgress.Progress);
  std::vector<QuestData> quests;
  for (const QuestStaticData* row : QuestStaticData::GetAllQuests(inVersionInfo)) {
    if (IsNeedSave(row->Type)) continue;
    // 0 means no pre-task. A row with PreTasks 20 gets a quest only once bit 20 is set.
    if (row->PreTasks != 0 && !finished.IsContainIndex(row->PreTasks)) continue;
    if (finished.IsContainIndex(row->ID)) continue;
    QuestData quest;
    // Everything but the id keeps its default until the next call values it; the server's _id
    // stays empty.
    quest.StaticID = row->ID;
    ProcessNonSaveQuestData(quest, inAccountData, inKingRankData, inVersionInfo);
    quests.push_back(std::move(quest));
  }
  return quests;
}

// Without a friend manager or loaded friend data a null list is passed on, and the count rests on
// the account's own friends.
int QuestManager::GetSendEnergyCount() const {
  const NetGameFriendData* gameFriends = nullptr;
  if (AccountManager && AccountManager->FriendManager && AccountManager->FriendManager->GameFriendData)
    gameFriends = &*AccountManager->FriendManager->GameFriendData;
  return QuestRules::SendEnergyCount(AccountData(), gameFriends);
}

int QuestManager::ComplateAchievementCount(const ::QuestProgress& inQuestProgress, std::string_view inVersionInfo) {
  BaseBitData finished;
  finished.SetBitString(inQuestProgress.Progress);
  int count = 0;
  // Walks the rows active for this version, not the bits, so a set bit without such a row adds
  // nothing. MainType is not looked at.
  for (const QuestStaticData* row : QuestStaticData::GetAllQuests(inVersionInfo))
    if (row->Days < 1 && finished.IsContainIndex(row->ID)) ++count;
  return count;
}
