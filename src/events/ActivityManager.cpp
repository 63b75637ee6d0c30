/*
 * Sends the activity requests, folds the replies into the account's records and the manager's own
 * members, and answers questions about attempts from them. The plain queries share the Query
 * template, whose keep step stores the reply before the caller's callback runs; the purchase and
 * the GM reset handle their replies themselves. OnEndScene books the attempt first and then passes
 * progress to the quest manager. The records sit in a vector of the account data, so a pointer
 * from GetActivityData goes stale when that vector changes.
 */
#include "events/ActivityManager.h"

#include "battle/model/SceneData.h"
#include "engine/core/Log.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/TimeHelper.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "startup/model/AccountData.h"
#include "tables/Languages.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr std::string_view kService = "ActivityManager";
constexpr std::string_view kQueryAcivitySettings = "ActivityHandler.QueryAcivitySettings";
constexpr std::string_view kQueryActivityContainer = "ActivityHandler.QueryActivityContainer";
constexpr std::string_view kQueryOutcastContainer = "ActivityHandler.QueryOutcastContainer";
constexpr std::string_view kAddAcivityCount = "ActivityHandler.AddAcivityCount";
constexpr std::string_view kQueryCompany = "ActivityHandler.QueryCompany";
constexpr std::string_view kQueryAIAccounts = "ActivityHandler.QueryAIAccounts";
constexpr std::string_view kGMResetAllActivity = "ActivityHandler.GMResetAllActivity";

// A stage id or an enemy id as a quest value; 0 for one that is no number.
int AsInt(std::string_view inText) {
  // from_chars writes nothing when it finds no digits or the number does not fit an int, so the 0
  // stays. It stops at the first other character: "1001" gives 1001 and "12ab" gives 12.
  int value = 0;
  std::from_chars(inText.data(), inText.data() + inText.size(), value);
  return value;
}


}  // namespace

ActivityManager::ActivityManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* ActivityManager::Account() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// inKeep gets the mapped record as mutable so that it can move it into a member. The pointer it
// returns is what the caller's callback sees: the member's object after a move, or the reply
// itself, which must not be used after the callback.
template <class T>
void ActivityManager::Query(std::string_view inRoute, boost::json::object inData, Callback<T> inCallback,
                            std::function<const T*(T&)> inKeep) {
  RequestRecord<T>(AccountManager, kService, inRoute, std::move(inData),
                   [inCallback = std::move(inCallback), inKeep = std::move(inKeep)](const WWWError* inError,
                                                                                   T* inRecord) {
                     // inKeep is skipped without a record, which is how a failed query leaves the
                     // earlier data alone.
                     const T* kept = inRecord ? inKeep(*inRecord) : nullptr;
                     if (inCallback) inCallback(inError, kept);
                   });
}

void ActivityManager::QueryAcivitySettings(Callback<::ActivityGroupSettingContainer> inCallback) {
  Query<::ActivityGroupSettingContainer>(kQueryAcivitySettings, {}, std::move(inCallback),
                                         [this](::ActivityGroupSettingContainer& ioReply) {
                                           // Each reply makes a new object, so a holder of the
                                           // earlier shared_ptr keeps its old settings unchanged.
                                           // After the move ioReply is hollow, so the pointer
                                           // returned has to be the member's.
                                           ActivityGroupSettingContainer =
                                               std::make_shared<::ActivityGroupSettingContainer>(std::move(ioReply));
                                           return ActivityGroupSettingContainer.get();
                                         });
}

void ActivityManager::QueryActivityContainer(Callback<ActivityDataContainer> inCallback) {
  Query<ActivityDataContainer>(kQueryActivityContainer, {}, std::move(inCallback),
                               [this](ActivityDataContainer& ioReply) {
                                 // Copied, not moved, because the callback gets this same reply
                                 // next and must still find its Datas. Without an account the
                                 // callback still receives the reply.
                                 if (::AccountData* account = Account()) account->ActivityDatas = ioReply.Datas;
                                 return &ioReply;
                               });
}

void ActivityManager::QueryOutcastEndTimeList(Callback<OutcastTimeDataContainer> inCallback) {
  Query<OutcastTimeDataContainer>(kQueryOutcastContainer, {}, std::move(inCallback),
                                  [this](OutcastTimeDataContainer& ioReply) {
                                    // Also a copy, for the same reason. The whole map is replaced,
                                    // so an area missing from the new list is forgotten.
                                    OutcastEndTimeList = ioReply.Datas;
                                    return &ioReply;
                                  });
}

void ActivityManager::AddAcivityCount(const std::string& inActivityID, DoneCallback inCallback) {
  RequestWhileAlive(
      AccountManager, kAddAcivityCount, {{ActivityIDKey, inActivityID}},
      [this, inCallback = std::move(inCallback)](const WWWError* inError, const boost::json::object* inReply) {
        // A missing reply ends here too, before the account is touched; with no error beside it
        // the callback gets null.
        if (inError || !inReply) {
          if (inCallback) inCallback(inError);
          return;
        }
        std::optional<ActivityData> record = MapReply<ActivityData>(*inReply, kService, kAddAcivityCount);
        if (!record) {
          // Lives on this stack frame, so the callback may read the error only while it runs.
          const WWWError unreadable(WWWError::WWW_ERROR, "the record does not map");
          if (inCallback) inCallback(&unreadable);
          return;
        }
        if (::AccountData* account = Account()) {
          auto& records = account->ActivityDatas;
          auto old = std::find_if(records.begin(), records.end(),
                                  [&](const ActivityData& r) { return r.Activity == record->Activity; });
          // Erasing and appending moves the bought activity to the end: [T, N] becomes [N, T]
          // after buying T. Nothing may rely on the order, or hold a record pointer across this
          // call.
          if (old != records.end()) records.erase(old);
          records.push_back(std::move(*record));
          // The diamonds follow the server's total only when it sends one
          // that is a whole number; anything else leaves them as they are.
          auto gold = inReply->find(::AccountManager::GoldKey);
          // A reply without the key is skipped quietly, and only a value of the wrong kind is
          // logged. The record above has been replaced by then in either case.
          if (gold != inReply->end() && account->Info) {
            const boost::json::value& value = gold->value();
            // Boost.JSON parses a whole number as int64 when it fits and as uint64 only above
            // that, so 450 takes the first branch. The second caps the value at the int64 maximum
            // before the cast, which would otherwise turn it negative. A string "400" or a
            // fraction 400.5 reaches the error.
            if (value.is_int64())
              account->Info->SetGoldClamped(value.get_int64());
            else if (value.is_uint64())
              account->Info->SetGoldClamped(static_cast<std::int64_t>(std::min<std::uint64_t>(
                  value.get_uint64(), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))));
            else
              engine::Log::Errorf("[{}] {}: \"Gold\" is no whole number; the diamonds stay", kService,
                                  kAddAcivityCount);
          }
        }
        // Called last, so the callback already sees the new record and diamond total.
        if (inCallback) inCallback(nullptr);
      });
}

void ActivityManager::QueryCompany(Callback<::CompanyProductData> inCallback) {
  const ::AccountData* account = Account();
  boost::json::object body{{::AccountManager::IDKey, account ? account->ID() : std::string()},
                           {::AccountManager::LanguageKey, LanguagesCode(LocalizationText::CurrentLanguage)}};
  Query<::CompanyProductData>(kQueryCompany, std::move(body), std::move(inCallback),
                              [this](::CompanyProductData& ioReply) -> const ::CompanyProductData* {
                                // Null here reaches the caller as (null, null), and a product kept
                                // from an earlier reply stays.
                                if (ioReply.IconBase64.empty()) return nullptr;
                                CompanyProductData = std::make_shared<::CompanyProductData>(std::move(ioReply));
                                return CompanyProductData.get();
                              });
}

void ActivityManager::QueryAIAccounts(Callback<AccountDataList> inCallback) {
  Query<AccountDataList>(kQueryAIAccounts, {}, std::move(inCallback), [](AccountDataList& ioReply) { return &ioReply; });
}

void ActivityManager::GMResetAllActivity(DoneCallback inCallback) {
  RequestDone(AccountManager, kGMResetAllActivity, {}, [this, inCallback = std::move(inCallback)](const WWWError* inError) {
    // The records are emptied before the callback runs. With none left, GetNowCanJoinCount gives
    // each row's full Count again.
    if (!inError)
      if (::AccountData* account = Account()) account->ActivityDatas.clear();
    if (inCallback) inCallback(inError);
  });
}

ActivityData* ActivityManager::GetActivityData(const ::SceneStaticData& inScene) const {
  // The row is tested first, so a record whose activity has no row in the table is not handed out
  // for its stage.
  if (!inScene.ActivityStaticData()) return nullptr;
  return GetActivityData(inScene.Activity);
}

ActivityData* ActivityManager::GetActivityData(std::string_view inActivityID) const {
  ::AccountData* account = Account();
  if (!account) return nullptr;
  auto& records = account->ActivityDatas;
  auto it = std::find_if(records.begin(), records.end(), [&](const ActivityData& r) { return r.Activity == inActivityID; });
  // Points into the account's vector, so callers can change the record in place, but only until
  // one is added or erased.
  return it == records.end() ? nullptr : &*it;
}

int32_t ActivityManager::GetNowCanJoinCount(std::string_view inActivityID) const {
  return GetNowCanJoinCount(::ActivityStaticData::GetStaticData(inActivityID));
}

int32_t ActivityManager::GetNowCanJoinCount(const ::ActivityStaticData* inRow) const {
  if (!inRow) return 0;
  const ActivityData* record = GetActivityData(inRow->ID);
  if (!record) return inRow->Count;
  // With a Count of 3, one used attempt leaves 2; a record of 7 would give -4 and is raised to 0.
  return std::max(0, inRow->Count - record->Count);
}

bool ActivityManager::CanPlay(const ::SceneStaticData& inScene) const {
  const ::AccountData* account = Account();
  // Info is checked before Level is read from it.
  if (!account || !account->Info || account->Info->Level < inScene.MinLevel) return false;
  const ::ActivityStaticData* row = inScene.ActivityStaticData();
  if (!row) return false;
  return row->IsInTime() && row->CheckActivityData(*account);
}

DateTime ActivityManager::GetOutcastEndTime(std::string_view inAreaID) const {
  auto it = OutcastEndTimeList.find(inAreaID);
  // An area without an entry thus never appears to have time left.
  return it == OutcastEndTimeList.end() ? TimeHelper::NowTime() : it->second;
}

void ActivityManager::OnEndScene(const ::SceneData& inScene, const std::map<std::string, int, std::less<>>& inKillEnemys,
                                 bool inIsGetReward) {
  const ::SceneStaticData* stage = inScene.StaticData();
  const ::ActivityStaticData* row = stage ? stage->ActivityStaticData() : nullptr;
  if (!row) return;
  ::AccountData* account = Account();
  if (!account) return;
  // A record is made even when the stage gave no reward; it then simply starts with nothing added.
  ActivityData* record = GetActivityData(stage->Activity);
  if (!record) {
    ActivityData made;
    made.Activity = stage->Activity;
    made.Time = TimeHelper::NowTime();
    account->ActivityDatas.push_back(std::move(made));
    // Taken again after push_back, since the vector may have moved its elements.
    record = &account->ActivityDatas.back();
  }
  if (inIsGetReward && row->Type != ::ActivityStaticData::ExpeditionType) record->Count += 1;

  // Looked up only after the attempt is booked, so the count is right even without a quest
  // manager.
  QuestManager* quests = AccountManager->QuestManager.get();
  if (!quests) return;
  const int stageID = AsInt(inScene.SceneID);
  // The first match wins, so a world boss stage of an earlier type reports only that type's
  // quests. A type with no branch still reaches Activity_Count below.
  const std::string& type = row->Type;
  if (type == ::ActivityStaticData::NetPVEType) {
    quests->ProcessQuestProgress(QuestType::PVE_Count, 1, 0);
    // The rate becomes a whole percentage, cut and not rounded: 0.256 is reported as 25.
    quests->ProcessQuestProgress(QuestType::PVE_DmgRate, stageID, static_cast<int>(std::trunc(inScene.PveDmgRate * 100.0f)));
    quests->ProcessQuestProgress(QuestType::PVE_Boss_Kill, stageID, 1);
  } else if (type == ::ActivityStaticData::ElementType) {
    quests->ProcessQuestProgress(QuestType::StageCount_Trial, 1, 0);
    quests->ProcessQuestProgress(QuestType::BossKillCount_Trial, stageID, 1);
  } else if (type == ::ActivityStaticData::UnlimitedTowerType || type == ::ActivityStaticData::ExpeditionType) {
    quests->ProcessQuestProgress(QuestType::StageCount_Trial, 1, 0);
  } else if (stage->IsWorldBoss() || type == ::ActivityStaticData::WorldBossType) {
    quests->ProcessQuestProgress(QuestType::WorldBoss_JoinCount, 1, 0);
  }
  // Where a report concerns a stage, group or enemy, its id comes first and the number second; the
  // plain counts above pass 1 and then 0.
  quests->ProcessQuestProgress(QuestType::Activity_Count, AsInt(row->Group), 1);
  // One report per kind of enemy killed, whatever the number.
  for (const auto& [enemyID, count] : inKillEnemys)
    if (count != 0) quests->ProcessQuestProgress(QuestType::PVE_Boss_Kill_ByCharacterID, AsInt(enemyID), 1);
}
