/*
 * Sends stage outcomes and stage-related purchases to the server and merges the answers into the
 * account held by the account manager. The request methods share one path: build a JSON body, add
 * the account id, post it to a route, then handle the reply inside a WhileAlive wrapper. Account
 * state changes in that handler and not at send time, so a failed request leaves the account as it
 * was. Full account answers go through ReplaceAccount, while partial ones are merged record by
 * record. A caller's callback runs after the merge, so it can read the new state.
 */
#include "battle/stage/StageManager.h"

#include "app/AppServices.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/MathHelper.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "items/model/DropMainStaticData.h"
#include "net/ConnectionUI.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <boost/describe/enum_to_string.hpp>

#include <fmt/format.h>

#include <charconv>
#include <set>

namespace {

// EndStory passes this same flag to Show and Hide, which pairs the two calls.
constexpr std::string_view kConnectionFlag = "StageManager";

// An empty object counts as no data, just like a missing reply, so it is refused before it reaches
// MapReply.
bool HasData(const WWWError* inError, const boost::json::object* inReply) {
  return !inError && inReply && !inReply->empty();
}

WWWError BadAnswer(std::string_view inRoute) {
  WWWError error;
  error.Message = fmt::format("{}: the answer does not map", inRoute);
  return error;
}

// The reply as T; otherwise the failure (the request layer's, or one for an
// empty or unmappable answer) goes to inOnFailure and nothing comes back.
template <class T, class OnFailure>
std::optional<T> ReplyOrFailure(const WWWError* inError, const boost::json::object* inReply, std::string_view inRoute,
                                OnFailure&& inOnFailure) {
  if (!HasData(inError, inReply)) {
    inOnFailure(inError);
    return std::nullopt;
  }
  std::optional<T> mapped = MapReply<T>(*inReply, "StageManager", inRoute);
  if (!mapped) {
    // This error lives on the stack, so its pointer holds for the duration of the callback; a
    // callback that needs the message later must copy it.
    const WWWError error = BadAnswer(inRoute);
    inOnFailure(&error);
  }
  return mapped;
}

// Keeps empty parts, so positions stay meaningful: "50-100" gives two parts, "50-" gives "50" and
// an empty one, and empty text gives one empty part. The parts are views into inText, which must
// outlive them.
std::vector<std::string_view> SplitDash(std::string_view inText) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= inText.size()) {
    size_t end = inText.find('-', start);
    if (end == std::string_view::npos) end = inText.size();
    parts.push_back(inText.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Accepts the text when the whole of it is one number: "1203" gives 1203, while "12a" stops before
// its end and gives nothing. Empty text and numbers too large for int give nothing as well.
std::optional<int> ParseInt(std::string_view inText) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  if (ec != std::errc() || ptr != inText.data() + inText.size() || inText.empty()) return std::nullopt;
  return value;
}

// The log fields are int, so wide totals go through the saturating helper; a plain cast could turn
// 3000000000 into a negative number.
int Narrow(int64_t inValue) { return MathHelper::SaturateToInt32(inValue); }

}  // namespace

StageManager::StageManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* StageManager::AccountData() const {
  // Null without an account manager or without a loaded account, so the handlers that merge an
  // answer test it first.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// Turns the fight's statistics into the log sent with a result. The type starts as "Normal";
// MoppingUp and FailGameLog overwrite it after this call, so that order matters.
StageFightLog StageManager::ProcessLogInfo(const std::string& inSceneID, const StageMissionControl& inStatistics) {
  StageFightLog log;
  log.SceneID = inSceneID;
  // The cast drops a fraction instead of rounding: 83.9 seconds are logged as 83.
  log.PlayTime = static_cast<int>(inStatistics.FinishTime);
  log.ComplateType = "Normal";
  // There may be no running battle scene, for instance on a mop-up; the stars are then worked out
  // with the end flag false.
  const BattleStageControl* root = BattleStageControl::Instance();
  log.StarInfo = inStatistics.GetStarString(inSceneID, root ? root->IsEndGame : false);
  log.AccountLevel = inStatistics.AccountLevel;
  log.P1 = inStatistics.P1;
  log.P2 = inStatistics.P2;
  log.AI1 = inStatistics.AI1;
  log.AI2 = inStatistics.AI2;
  log.IsAutoFight = inStatistics.IsAutoFight;
  log.Dead = inStatistics.Dead;
  log.AIDead = inStatistics.AIDead;
  log.Hurt = Narrow(inStatistics.Hurt);
  log.MaxHurt = Narrow(inStatistics.MaxHurt);
  log.BeHurt = Narrow(inStatistics.BeHurt);
  log.NotFound = inStatistics.NotFound;
  log.PetHurt = Narrow(inStatistics.PetHurt);
  log.UseSkillMap = inStatistics.UseSkillMapString();
  log.PetUseSkillMap = inStatistics.PetUseSkillMapString();
  log.KillEnemyMap = inStatistics.KillEnemyMapString();
  return log;
}

// The short form for a result without statistics: the reward is asked for, and the kills and the
// fight log stay at their defaults.
void StageManager::EndGame(const std::string& inSceneID, const std::string& inStarString, ResultCallback inCallback) {
  ::EndGameRequest request;
  request.SceneData.SceneID = inSceneID;
  request.SceneData.StarString = inStarString;
  request.IsMopUp = false;
  request.GetReward = 1;
  EndGameRequest(request, std::move(inCallback));
}

// The full form after a played fight. inGetReward is sent as given, but the reply handler treats
// nothing except 1 as a reward claim.
void StageManager::EndGame(const SceneData& inSceneData, const std::string& inUseItemIDs, int inGetReward,
                           const std::vector<std::string>& inCharacterGenres, const std::string& inFriendName,
                           const StageMissionControl& inStatistics, ResultCallback inCallback) {
  ::EndGameRequest request;
  request.CharacterGenres = inCharacterGenres;
  request.UseFriendName = inFriendName;
  request.SceneData = inSceneData;
  request.IsMopUp = false;
  request.GetReward = inGetReward;
  request.UseItemIDs = inUseItemIDs;
  // Kills travel twice: here as a map of counts, which the reply handler also passes to the
  // activity hook, and as text inside the fight log.
  for (const auto& [id, count] : inStatistics.KillEnemyMap) request.KilledEnemys.emplace(id, count);
  request.StageFightLog = ProcessLogInfo(inSceneData.SceneID, inStatistics);
  EndGameRequest(request, std::move(inCallback));
}

// Reports damage along with the stage. The star string is fixed to "111" whatever the fight was
// like, and without statistics the fight log keeps its defaults.
void StageManager::GuildBossEndGame(const std::string& inSceneID, int inDamage, ResultCallback inCallback,
                                    const std::string& inUseItemIDs, const StageMissionControl* inStatistics,
                                    bool inCheckDamage, const std::vector<std::string>* inCharacterGenres) {
  ::EndGameRequest request;
  if (inCharacterGenres) request.CharacterGenres = *inCharacterGenres;
  request.SceneData.SceneID = inSceneID;
  request.SceneData.StarString = "111";
  request.IsMopUp = false;
  request.GetReward = 1;
  request.UseItemIDs = inUseItemIDs;
  if (inStatistics) {
    request.StageFightLog = ProcessLogInfo(inSceneID, *inStatistics);
    // ProcessLogInfo has just filled this from the statistics, so it must be set again afterwards
    // to agree with the star string in SceneData.
    request.StageFightLog.StarInfo = "111";
  }
  request.Damage = int64_t{inDamage};
  request.CheckDamage = inCheckDamage;
  EndGameRequest(request, std::move(inCallback));
}

// Shares the EndGame route with played fights; IsMopUp and the log type tell them apart.
void StageManager::MoppingUp(const std::string& inSceneID, int inGetReward, const std::string& inUseItemIDs,
                             const std::vector<std::string>& inCharacterGenres, ResultCallback inCallback) {
  ::EndGameRequest request;
  request.CharacterGenres = inCharacterGenres;
  request.SceneData.SceneID = inSceneID;
  request.IsMopUp = true;
  request.UseItemIDs = inUseItemIDs;
  request.GetReward = inGetReward;
  // No fight took place, so a blank statistics object supplies the log's values.
  request.StageFightLog = ProcessLogInfo(inSceneID, StageMissionControl{});
  request.StageFightLog.ComplateType = "MopUp";
  EndGameRequest(request, std::move(inCallback));
}

// The common end of the EndGame overloads, GuildBossEndGame and MoppingUp. On success it reports
// quests, merges the result and then calls back with it; on failure the callback gets a null
// result and nothing is merged. The result pointer refers to a local of the handler, so a callback
// must copy what it wants to keep.
void StageManager::EndGameRequest(const ::EndGameRequest& inRequest, ResultCallback inCallback) {
  static constexpr std::string_view kRoute = "StageHandler.EndGame";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inRequest);
  // Added after serializing because the id is not taken from the request object. Without an
  // account an empty id is sent.
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  // The handler needs these after the caller's request object may be gone, so they are copied and
  // captured by value.
  const std::string sceneID = inRequest.SceneData.SceneID;
  const bool getReward = inRequest.GetReward == 1;
  auto kills = inRequest.KilledEnemys;
  const ::StageFightLog& fight = inRequest.StageFightLog;
  engine::Log::Infof("[StageManager] {}: stage {}, stars {}, fight log {} in {} s, kills {}", kRoute, sceneID,
                     inRequest.SceneData.StarString, fight.ComplateType, fight.PlayTime,
                     fight.KillEnemyMap.empty() ? "none" : fight.KillEnemyMap);
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, sceneID, getReward, kills, inCallback](const WWWError* inError,
                                                                               const boost::json::object* inReply) {
        std::optional<SceneResultData> result =
            ReplyOrFailure<SceneResultData>(inError, inReply, kRoute, [&inCallback](const WWWError* inFailure) {
              if (inCallback) inCallback(inFailure, nullptr);
            });
        if (!result) {
          engine::Log::Warningf("[StageManager] {} failed: {}", kRoute, inError ? inError->Message : "an answer that does not read");
          return;
        }
        auto listed = [](const std::vector<ItemData>& inItems) {
          std::string text;
          for (const ItemData& item : inItems)
            text += fmt::format("{}{} x{}", text.empty() ? "" : ", ", item.StaticID(), item.Count);
          return text.empty() ? std::string("none") : text;
        };
        engine::Log::Infof("[StageManager] {} answered: {} stage records, items {}, first-clear items {}", kRoute,
                           result->Scenes.size(), listed(result->ItemList), listed(result->FirstPassItemList));
        // Comes before the merge, so quest progress is reported while the account still holds its
        // earlier stage records. A failed answer has already returned above and counts nothing.
        ReportStageQuests(sceneID);
        ProcessEndSceneResult(&*result, kills, getReward);
        if (inCallback) inCallback(nullptr, &*result);
      }));
  // Stands outside the reply handler, so it does not depend on how the answer turns out.
  AccountManager->SendDataAnalysis();
}

// Reports one cleared stage to the quests: by difficulty and in total when its row has a listed
// type, then by its own id. A stage without a row skips the first part but still gets the second.
void StageManager::ReportStageQuests(const std::string& inSceneID) {
  ::QuestManager* quests = AccountManager->QuestManager.get();
  if (!quests) return;
  if (const SceneStaticData* row = SceneStaticData::GetStaticData(inSceneID)) {
    const int type = static_cast<int>(row->Type());
    // Stays empty for types outside the three pairs. Type 102, for example, adds one to
    // StageCount_Normal and one to StageCount_All, while type 16 adds to neither.
    std::optional<QuestType> count;
    if (type == 1 || type == 101) count = QuestType::StageCount_Easy;
    if (type == 2 || type == 102) count = QuestType::StageCount_Normal;
    if (type == 3 || type == 103) count = QuestType::StageCount_Hard;
    if (count) {
      quests->ProcessQuestProgress(*count, 1, 0);
      quests->ProcessQuestProgress(QuestType::StageCount_All, 1, 0);
    }
  }
  // A stage id that is not a number has no keyed stage quest; the rest of
  // the answer still merges.
  if (const std::optional<int> id = ParseInt(inSceneID))
    quests->ProcessQuestProgress(QuestType::Stage_Count, *id, 1);
  else
    engine::Log::Warningf("[StageManager] stage id '{}' is not a number: no Stage_Count report", inSceneID);
}

// Sends the log of a lost or abandoned fight without claiming a reward. It uses the running
// battle's statistics when there are some and blank ones otherwise. The answer changes nothing in
// the account.
void StageManager::FailGameLog(const std::string& inSceneID, MissionComplateType inFailType,
                               std::function<void()> inCallback) {
  ::EndGameRequest request;
  request.SceneData.SceneID = inSceneID;
  request.IsMopUp = true;
  request.GetReward = 0;
  const BattleStageControl* root = BattleStageControl::Instance();
  if (root && root->StageMissionControl)
    request.StageFightLog = ProcessLogInfo(inSceneID, *root->StageMissionControl);
  else
    request.StageFightLog = ProcessLogInfo(inSceneID, StageMissionControl{});
  // Replaces the "Normal" set by ProcessLogInfo with the enumerator's name; a value without a
  // described name is sent as "None".
  request.StageFightLog.ComplateType = boost::describe::enum_to_string(inFailType, "None");
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(request);
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      "StageHandler.FailGameLog", std::move(body),
      AccountManager->WhileAlive([inCallback](const WWWError*, const boost::json::object*) {
        // Runs on failure as well as on success, so a caller can move on even when the log was not
        // delivered.
        if (inCallback) inCallback();
      }));
  AccountManager->SendDataAnalysis();
}

// Reports a story stage as watched or skipped. An id without a stage row returns at once, with
// neither a request nor a callback.
void StageManager::EndStory(const std::string& inSceneID, bool inIsSkip, ResultCallback inCallback) {
  static constexpr std::string_view kRoute = "StageHandler.EndStory";
  if (!SceneStaticData::GetStaticData(inSceneID)) return;
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[SceneIDKey] = inSceneID;
  body["IsSkip"] = inIsSkip;
  body[AccountManager::PlatformKey] = AccountManager::AndroidKey;
  ConnectionUI::Show(kConnectionFlag);
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Hidden before the answer is looked at, because the failure path returns early and would
        // otherwise leave the indicator on screen.
        ConnectionUI::Hide(kConnectionFlag);
        std::optional<SceneResultData> result =
            ReplyOrFailure<SceneResultData>(inError, inReply, kRoute, [&inCallback](const WWWError* inFailure) {
              if (inCallback) inCallback(inFailure, nullptr);
            });
        if (!result) return;
        // A full account already contains the items and stage records, so granting them again from
        // the lists would count them twice.
        if (result->AccountData) {
          ReplaceAccount(*result->AccountData);
        } else {
          if (::ItemManager* items = AccountManager->ItemManager.get()) {
            CreateItemResult granted{result->FirstPassItemList};
            items->ProcessCreateItemResult(granted);
          }
          if (::AccountData* account = AccountData()) {
            for (const SceneData& reply : result->Scenes) {
              // A known record takes the answer's star string without a comparison and keeps its
              // other fields; an unknown one is added whole.
              auto it = std::find_if(account->Scenes.begin(), account->Scenes.end(),
                                     [&](const SceneData& r) { return r.SceneID == reply.SceneID; });
              if (it == account->Scenes.end())
                account->Scenes.push_back(reply);
              else
                it->StarString = reply.StarString;
            }
          }
        }
        if (inCallback) inCallback(nullptr, &*result);
      }));
}

// Asks the server for a revive and takes the gold once it agrees. A missing row or a stage that
// does not allow revival returns without a request or a callback.
void StageManager::Revive(const std::string& inSceneID, std::function<void(const WWWError*)> inCallback) {
  const SceneStaticData* row = SceneStaticData::GetStaticData(inSceneID);
  if (!row || !row->CanRevive()) return;
  // Read at send time and captured, so the handler needs no second row lookup. A cost of 50
  // becomes AddGold(-50).
  const int cost = row->ReviveCost;
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[SceneIDKey] = inSceneID;
  AccountManager->HttpManager->Request(
      "StageHandler.Revive", std::move(body),
      AccountManager->WhileAlive([this, cost, inCallback](const WWWError* inError, const boost::json::object*) {
        if (!inError) AccountManager->AddGold(-cost);
        if (inCallback) inCallback(inError);
      }));
}

// Buys further attempts at a stage: the answer's record updates the counters first, and its new
// reset count then picks the price to charge.
void StageManager::ResetPassLimit(const std::string& inSceneID,
                                  std::function<void(bool, const WWWError*)> inCallback) {
  static constexpr std::string_view kRoute = "StageHandler.ResetPassLimit";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[SceneIDKey] = inSceneID;
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inSceneID, inCallback](const WWWError* inError,
                                                               const boost::json::object* inReply) {
        std::optional<SceneData> reply = HasData(inError, inReply) ? MapReply<SceneData>(*inReply, "StageManager", kRoute) : std::nullopt;
        ::AccountData* account = AccountData();
        // The flag carries the outcome. An answer that does not map gives false with a null error,
        // so callers should not judge by the error.
        if (!reply || !account) {
          if (inCallback) inCallback(false, inError);
          return;
        }
        auto it = std::find_if(account->Scenes.begin(), account->Scenes.end(),
                               [&](const SceneData& r) { return r.SceneID == reply->SceneID; });
        if (it == account->Scenes.end()) {
          account->Scenes.push_back(*reply);
        } else {
          // The daily count and the reset count are taken together, since the price lookup below
          // follows the answer's reset count.
          it->StarString = reply->StarString;
          it->ToDayTimes = reply->ToDayTimes;
          it->ResetTimes = reply->ResetTimes;
        }
        // The price list is counted from 1; a reset outside it has no price
        // the client can know, so nothing is charged rather than a guess.
        const SceneStaticData* row = SceneStaticData::GetStaticData(reply->SceneID);
        const std::vector<std::string_view> prices = row ? SplitDash(row->ResetCost) : std::vector<std::string_view>{};
        const int index = reply->ResetTimes;
        std::optional<int> price;
        // With the list "50-100-150", reset 2 reads part 1 and costs 100, while resets 0 and 4
        // fall outside and have no price. A part that is not a number gives none either.
        if (row && !row->ResetCost.empty() && index >= 1 && index <= static_cast<int>(prices.size()))
          price = ParseInt(prices[static_cast<size_t>(index - 1)]);
        // The balance is lowered here on the client: 500 gold and a price of 100 leave 400.
        if (price && account->Info) {
          account->Info->SetGold(account->Info->Gold() - *price);
        } else {
          engine::Log::Errorf("[StageManager] {}: stage '{}' reset {} has no price in '{}': nothing charged", kRoute,
                              reply->SceneID, index, row ? row->ResetCost : std::string());
        }
        if (inCallback) inCallback(true, nullptr);
      }));
}

// Claims the reward of one star step of a class. Failure, which includes having no account, calls
// back with false and a null list.
void StageManager::ClassStarReward(const std::string& inClassID, SceneStaticData::eType inType, int inStep,
                                   std::function<void(bool, const std::vector<ItemData>*)> inCallback) {
  static constexpr std::string_view kRoute = "StageHandler.ClassStarReward";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[ClassIDKey] = inClassID;
  body[TypeKey] = static_cast<int>(inType);
  body[ClassStarStepKey] = inStep;
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inClassID, inType, inStep, inCallback](const WWWError* inError,
                                                                               const boost::json::object* inReply) {
        std::optional<CreateItemResult> result =
            HasData(inError, inReply) ? MapReply<CreateItemResult>(*inReply, "StageManager", kRoute) : std::nullopt;
        ::AccountData* account = AccountData();
        if (!result || !account) {
          if (inCallback) inCallback(false, nullptr);
          return;
        }
        // Marks the step as taken under the same class, type and step that were sent, and does so
        // even when no item manager exists.
        account->ClassStarGetStepReward(inClassID, static_cast<int>(inType), inStep);
        // Copied before the item manager receives the result by reference, so the callback lists
        // what the answer granted even if processing alters it.
        std::vector<ItemData> items = result->Items;
        if (::ItemManager* manager = AccountManager->ItemManager.get()) manager->ProcessCreateItemResult(*result);
        if (inCallback) inCallback(true, &items);
      }));
}

// Refreshes the stage records from the server. The callback means the merge is done; a failed,
// empty or unmappable answer does not call it.
void StageManager::QueryAllRecord(std::function<void()> inCallback) {
  static constexpr std::string_view kRoute = "StageHandler.QueryAllRecord";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (!HasData(inError, inReply)) return;
        std::optional<SceneResultData> result = MapReply<SceneResultData>(*inReply, "StageManager", kRoute);
        if (!result) return;
        // Passing true brings the daily counts along with the stars. Local records that the answer
        // does not mention stay.
        MergeScenes(result->Scenes, true);
        if (inCallback) inCallback();
      }));
}

// Sends the current buff and hands the answered one to the callback, as a pointer that holds for
// the duration of the call.
void StageManager::RandomBuff(const BattleBuff& inBuff,
                              std::function<void(const WWWError*, const BattleBuff*)> inCallback) {
  static constexpr std::string_view kRoute = "StageHandler.RandomBuff";
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inBuff);
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Unlike the HasData check elsewhere, this lets an empty object through to MapReply, which
        // decides whether it reads as a buff.
        if (inError || !inReply) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        std::optional<BattleBuff> buff = MapReply<BattleBuff>(*inReply, "StageManager", kRoute);
        if (!buff) {
          const WWWError error = BadAnswer(kRoute);
          if (inCallback) inCallback(&error, nullptr);
          return;
        }
        // The cost hook runs before the callback, so the caller's code sees the state after it.
        if (Neighbours.RandomBuffStoreCost) Neighbours.RandomBuffStoreCost(*buff);
        if (inCallback) inCallback(nullptr, &*buff);
      }));
}

// The answer is a whole account, not a list of stages, so heroes, items and skills are replaced
// together with the stage records.
void StageManager::GmOpenAllScene(std::function<void(const WWWError*)> inCallback) {
  static constexpr std::string_view kRoute = "GMHandler.GmOpenAllScene";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::AccountData> data =
            ReplyOrFailure<::AccountData>(inError, inReply, kRoute, [&inCallback](const WWWError* inFailure) {
              if (inCallback) inCallback(inFailure);
            });
        if (!data) return;
        ReplaceAccount(*data);
        if (inCallback) inCallback(nullptr);
      }));
}

void StageManager::GmResetSceneLimitCount(std::function<void(const WWWError*)> inCallback) {
  static constexpr std::string_view kRoute = "GMHandler.GmResetSceneLimitCount";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<SceneResultData> result =
            ReplyOrFailure<SceneResultData>(inError, inReply, kRoute, [&inCallback](const WWWError* inFailure) {
              if (inCallback) inCallback(inFailure);
            });
        if (!result) return;
        // The daily counts are what this call is about, so takeToDay must be true; with false,
        // known records would keep their old ones.
        MergeScenes(result->Scenes, true);
        if (inCallback) inCallback(nullptr);
      }));
}

// Takes no callback: the outcome shows as a message, and the account is replaced before the
// success text appears.
void StageManager::GmOpenScene(const std::string& inFromSceneID, const std::string& inToSceneID) {
  static constexpr std::string_view kRoute = "GMHandler.GMOpenScene";
  boost::json::object body;
  body[AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body["FromSceneID"] = inFromSceneID;
  body["ToSceneID"] = inToSceneID;
  AccountManager->HttpManager->Request(
      std::string(kRoute), std::move(body),
      AccountManager->WhileAlive([this](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::AccountData> data =
            HasData(inError, inReply) ? MapReply<::AccountData>(*inReply, "StageManager", kRoute) : std::nullopt;
        if (!data) {
          // The text says that there is no such stage id; the one below says that the stage setup
          // is done.
          ShowGmMessage("無此場景ID");
          return;
        }
        ReplaceAccount(*data);
        ShowGmMessage("場景設定完成");
      }));
}

void StageManager::ShowGmMessage(const std::string& inText) {
  // The message box is a hook that may not be installed; the text then goes to the log instead of
  // being lost.
  auto& show = AppServices::Current().MessageBoxControl.ShowMessage;
  if (show)
    show("msg", inText, nullptr, false, false);
  else
    engine::Log::Infof("[StageManager] msg: {}", inText);
}

// Copies the answer into the existing account object, so pointers to the account itself stay
// valid. Pointers into its stage records or items should be fetched again afterwards. Members not
// named here, such as the tower data, keep their values.
void StageManager::ReplaceAccount(const ::AccountData& inData) {
  ::AccountData* account = AccountData();
  if (!account) return;
  // An answer without a header leaves the current one in place.
  if (inData.Info) AccountManager->ReplaceAccountInfo(*inData.Info);
  account->RoleMap = inData.RoleMap;
  account->Scenes = inData.Scenes;
  account->Items = inData.Items;
  account->Skills = inData.Skills;
  account->ItemNextUID = inData.ItemNextUID;
  // Must follow the assignment of Items, so that the item manager sets up its map from the new
  // list.
  if (::ItemManager* items = AccountManager->ItemManager.get()) items->InitItemsMap();
}

// Merges records by stage id. The answer's stars win even when lower, in contrast to
// ProcessEndSceneResult, which keeps the better ones. Nothing is removed.
void StageManager::MergeScenes(const std::vector<SceneData>& inScenes, bool takeToDay) {
  ::AccountData* account = AccountData();
  if (!account) return;
  for (const SceneData& reply : inScenes) {
    auto it = std::find_if(account->Scenes.begin(), account->Scenes.end(),
                           [&](const SceneData& r) { return r.SceneID == reply.SceneID; });
    if (it == account->Scenes.end()) {
      // A new record is added whole, its daily count included, even when takeToDay is false.
      account->Scenes.push_back(reply);
      continue;
    }
    it->StarString = reply.StarString;
    if (takeToDay) it->ToDayTimes = reply.ToDayTimes;
  }
}

// Applies a stage result to the account. The hooks run first, then either the full account
// replaces the old data or the parts are merged one by one, and the tower data comes last. Without
// an account nothing happens, the hooks included.
void StageManager::ProcessEndSceneResult(const SceneResultData* theResultData,
                                         const std::map<std::string, int, std::less<>>& inKillEnemys,
                                         bool isGetReward) {
  if (!theResultData) return;
  const SceneResultData& result = *theResultData;
  ::AccountData* account = AccountData();
  if (!account) return;
  // The emptiness test guards front(). The hook receives just the first record, before the
  // account's own records change.
  if (!result.Scenes.empty() && Neighbours.ActivityOnEndScene)
    Neighbours.ActivityOnEndScene(result.Scenes.front(), inKillEnemys, isGetReward);
  if (result.FriendFightHelpData && Neighbours.SetFriendFightHelpData)
    Neighbours.SetFriendFightHelpData(*result.FriendFightHelpData);

  if (result.AccountData) {
    ReplaceAccount(*result.AccountData);
  } else {
    ::ItemManager* items = AccountManager->ItemManager.get();
    // Without an item manager the item steps are skipped, but the header, stage records and heroes
    // are still merged.
    if (items) {
      CreateItemResult granted;
      // The three lists are joined into one grant: two drops, one first-clear item and no
      // three-star item make one call with three entries.
      for (const auto* list : {&result.ItemList, &result.FirstPassItemList, &result.ThreeStarItemList})
        granted.Items.insert(granted.Items.end(), list->begin(), list->end());
      items->ProcessCreateItemResult(granted);
    }
    // A result without a header leaves the old one rather than the merge
    // stopping half way.
    if (result.AccountInfo)
      AccountManager->ReplaceAccountInfo(*result.AccountInfo);
    else
      engine::Log::Warning("[StageManager] a stage result without an account header: the header stays");

    for (const SceneData& reply : result.Scenes) {
      auto it = std::find_if(account->Scenes.begin(), account->Scenes.end(),
                             [&](const SceneData& r) { return r.SceneID == reply.SceneID; });
      if (it == account->Scenes.end()) {
        account->Scenes.push_back(reply);
        continue;
      }
      // A replay cannot lower the stars: with 3 held and 2 answered the old string stays, and on a
      // tie it stays too. The daily count is taken either way, as the attempt was still made.
      if (reply.Star() > it->Star()) it->StarString = reply.StarString;
      it->ToDayTimes = reply.ToDayTimes;
    }

    if (items) {
      ::QuestManager* quests = AccountManager->QuestManager.get();
      // Takes one piece per listed id, so "301-301" takes two if enough are held. Empty parts,
      // which an empty list also yields, and items not held are skipped. This follows the grant
      // above, so items just received can be found.
      for (std::string_view id : SplitDash(result.UseItemIDs)) {
        if (id.empty()) continue;
        ItemData* held = items->GetItemByID(id);
        if (!held) continue;
        items->CostItem(held->UID(), 1);
        if (quests) quests->ProcessQuestProgress(QuestType::StageAdditionItemCount, 1, 0);
      }
      // Sets the count to the answer's figure instead of subtracting. Coming after the loop, it
      // has the last word if the same item was also listed there.
      if (result.CostItme) {
        if (ItemData* held = items->GetItemByID(result.CostItme->StaticID())) held->Count = result.CostItme->Count;
      }
    }

    for (const RoleData& role : result.RoleDataList) {
      // Updates heroes the account already has; one it does not have is ignored, not added.
      if (account->RoleMap.Contains(role.StaticID)) account->RoleMap.Set(role.StaticID, role);
    }
    if (items && !result.PetItemList.empty()) items->UpdateClientItem(result.PetItemList);
  }

  // Outside the branches above because ReplaceAccount does not copy the tower fields. The
  // first-kill list is replaced only along with the tower data.
  if (result.UnlimitedTower) {
    account->UnlimitedTowerData = result.UnlimitedTower;
    account->UnlimitedTowerFirstKillList = result.UnlimitedTowerFirstKillList;
  }
  if (result.ActivityUnlimitedTower) account->ActivityUnlimitedTowerData = result.ActivityUnlimitedTower;
}

// Finds the stages that can drop at least one of the wanted items, in the order of the stage
// table. The pointers lead into that table and are not owned by the caller. An empty wish list
// gives an empty result.
std::vector<const SceneStaticData*> StageManager::DropItemSceneList(const std::vector<std::string>& inItemIDList) const {
  std::vector<const SceneStaticData*> scenes;
  const std::set<std::string, std::less<>> wanted(inItemIDList.begin(), inItemIDList.end());
  const ::AccountData* account = AccountData();
  // Drops are looked up for the account's version info; without an account an empty string is
  // passed.
  const std::string versions = account ? account->VersionControlInfo : std::string();
  for (const auto& [id, row] : SceneStaticData::s_StaticDataMap) {
    for (const ItemStaticData* item : DropMainStaticData::GetAllDropItems(row.DropID, versions)) {
      if (item && wanted.count(item->ID)) {
        // One match is enough: leaving here keeps a stage with two wanted drops from being listed
        // twice.
        scenes.push_back(&row);
        break;
      }
    }
  }
  return scenes;
}
