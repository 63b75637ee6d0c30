#include "routes/AccountItems.h"

#include "rules/AccountJson.h"
#include "rules/Economy.h"
#include "routes/PetRoutes.h"
#include "world/GameClock.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The stage routes. The server keeps each account's stage records: a report
// keeps the better star string and counts one more entry today (the account
// access starts each game day's entries from none, GameDays.h); a rewarded
// clear grants coins and one skill tome, and the first clear a chest on top.
// Stage ids are those of the content the server was given; without content
// every id is taken.

namespace {

boost::json::array& ScenesOf(boost::json::object& account) { return ArrayAt(account, "Scenes"); }

boost::json::object* SceneOf(boost::json::object& account, std::string_view inID) {
  boost::json::array& scenes = ScenesOf(account);
  auto it = FindItem(scenes, "SceneID", inID);
  return it == scenes.end() ? nullptr : &it->as_object();
}

boost::json::object& NewScene(boost::json::object& account, std::string_view inID) {
  ScenesOf(account).push_back(boost::json::object{
      {"SceneID", inID}, {"StarString", "000"}, {"ToDayTimes", 0}, {"ResetTimes", 0}, {"PveDmgRate", 0}});
  return ScenesOf(account).back().as_object();
}

// The chapters' stages (types 1 to 4 and 101 to 103) and the tutorial
// open by the account's records: from the start, or by the clear before
// them, as the stage list shows them open. Other stages open by their own
// rules (level, activity, tower floor).
bool OpensByRecord(std::int64_t inType) {
  return (inType >= 1 && inType <= 4) || (inType >= 101 && inType <= 103) || inType == 8;
}

// Whether the account has the stage open; a stage the content does not
// describe is taken as open.
bool IsOpen(const StageRecordsConfig& inConfig, boost::json::object& account, std::string_view inID) {
  auto row = inConfig.economy.stages.find(inID);
  return row == inConfig.economy.stages.end() || !OpensByRecord(row->second.type) || SceneOf(account, inID);
}

// The expedition's levels, which its own panel sweeps.
constexpr std::int64_t kExpeditionStageType = 16;

// The quest reports of a stage result: the count of its stage type's
// difficulty (types 1 to 3 and 101 to 103) and of all of them, and the
// stage's own count.
void NoteStageQuests(const EconomyContent& inEconomy, boost::json::object& account, const std::string& inStageID) {
  if (auto row = inEconomy.stages.find(inStageID); row != inEconomy.stages.end()) {
    const std::int64_t type = row->second.type > 100 ? row->second.type - 100 : row->second.type;
    if (type >= 1 && type <= 3) {
      NoteQuestProgress(account, kQuestStageCountEasy + static_cast<int>(type) - 1, 1);
      NoteQuestProgress(account, kQuestStageCountAll, 1);
    }
  }
  if (const std::int64_t number = ToNumber(inStageID); number > 0 && std::to_string(number) == inStageID)
    NoteQuestProgress(account, kQuestStageCount, number, 1);
}

// A stage route's refusal: the client's screens read its message, one of
// the stage manager's error texts ("Stage no open", "Energy not enough"...).
Reply StageError(std::string_view inText) { return Reply::Error(inText, inText); }

// A cleared stage opens the stages that follow it: each gets its record,
// which the answer carries after the played stage's.
void OpenNextStages(boost::json::object& account, const StageRules& inRules, std::string_view inClearedID,
                    boost::json::array& outScenes) {
  auto next = inRules.nextStages.find(inClearedID);
  if (next == inRules.nextStages.end()) return;
  for (const std::string& id : next->second) {
    if (SceneOf(account, id)) continue;
    outScenes.push_back(NewScene(account, id));
  }
}

// A dropped item onto the account: coins, diamonds, energy and account
// experience go to the header (experience with its level-ups), the rest
// into the bag. The answer lists each as an item.
boost::json::object GiveStageItem(const EconomyContent& inEconomy, boost::json::object& account, const DroppedItem& inItem) {
  boost::json::object& info = InfoOf(account);
  if (inItem.itemID == "1") return GiveCoins(account, inItem.count);
  if (inItem.itemID == "50" || inItem.itemID == "11" || inItem.itemID == "12") {
    if (inItem.itemID == "50") info["FreeGold"] = Number(info, "FreeGold") + inItem.count;
    if (inItem.itemID == "11") info["Energy"] = Number(info, "Energy") + inItem.count;
    if (inItem.itemID == "12") AddAccountExp(inEconomy, info, inItem.count);
    return {{"_id", ""}, {"_StaticID", inItem.itemID}, {"Count", inItem.count}};
  }
  boost::json::object entry = GiveItem(account, inItem.itemID, inItem.count);
  SyncBagCount(account);
  return entry;
}

// Equipment comes as pieces of its own, one entry each: a stack would add to
// a piece a hero already wears.
void GiveStageItems(const EconomyContent& inEconomy, boost::json::object& account, const DroppedItem& inItem,
                    boost::json::array& outList) {
  if (const SamplePiece* piece = SamplePieceOf(inItem.itemID)) {
    for (std::int64_t n = 0; n < inItem.count; ++n) outList.push_back(NewPiece(account, inItem.itemID, *piece));
    SyncBagCount(account);
    return;
  }
  outList.push_back(GiveStageItem(inEconomy, account, inItem));
}

// A chapter star step is paid once, to an account that holds the step's
// stars in the chapter's stages of the ladder's type: the ladder row's drops
// (the items the star panel previews). The account keeps the steps it took,
// and its login answer carries them back.
Reply ClaimClassStar(const StageRecordsConfig& inConfig, const boost::json::object& inData, boost::json::object& account) {
  const EconomyContent& economy = inConfig.economy;
  const std::string classID = Text(inData, "ClassID");
  const std::int64_t type = Number(inData, "Type");
  const std::int64_t step = RequestCountAt(inData, "Step").value_or(0);
  if (step < 1 || step > 3) return StageError("Data error");
  // The story stages share the normal stages' ladder.
  const std::int64_t ladderType = type == 4 ? 1 : type;
  auto ladder = economy.starLadders.find({classID == "0" ? std::string() : classID, ladderType});
  if (ladder == economy.starLadders.end()) return StageError("StaticData not found");
  // The account's record of the chapter and type; null while it has none.
  auto recordOf = [&]() -> boost::json::object* {
    boost::json::value* records = account.if_contains("ClassStarList");
    if (!records || !records->is_array()) return nullptr;
    for (boost::json::value& value : records->as_array())
      if (boost::json::object* candidate = value.if_object();
          candidate && Text(*candidate, "ClassID") == classID && Number(*candidate, "Type") == type)
        return candidate;
    return nullptr;
  };
  if (boost::json::object* record = recordOf())
    for (const boost::json::value& done : ArrayAt(*record, "GetRewards"))
      if (done.is_int64() && done.as_int64() == step) return StageError("Reward has been get");
  if (ChapterStars(economy, account, classID, ladderType) < ladder->second.stars[step - 1])
    return StageError("Star not enough");
  boost::json::object* record = recordOf();
  if (!record) {
    boost::json::array& records = ArrayAt(account, "ClassStarList");
    records.push_back(boost::json::object{{"ClassID", classID}, {"Type", type}, {"GetRewards", boost::json::array{}}});
    record = &records.back().as_object();
  }
  ArrayAt(*record, "GetRewards").push_back(step);
  // Rolled from the account's code and the step, as a clear rolls its drops.
  std::mt19937_64 dice(std::hash<std::string>{}(Text(InfoOf(account), "CUID") + "/class/" + classID + "/" +
                                                std::to_string(type) + "/" + std::to_string(step)));
  boost::json::array granted;
  for (const std::string& drop : ladder->second.drops[step - 1])
    for (const DroppedItem& item : RollDrop(economy, drop, dice, Text(account, "VersionControlInfo")))
      GiveStageItems(economy, account, item, granted);
  SyncBagCount(account);
  return Reply::Json({{"Items", std::move(granted)}});
}

}  // namespace

// A new account has the stages the table opens from the start; nothing is
// earned on them yet.
void OpenDefaultStages(boost::json::object& account, const StageRules& inRules) {
  for (const std::string& id : inRules.defaultOpen)
    if (!SceneOf(account, id)) NewScene(account, id);
}

// Coins go to the header's wallet; the answer lists them as the coin item.
boost::json::object GiveCoins(boost::json::object& account, std::int64_t inAmount) {
  boost::json::object& info = InfoOf(account);
  info["Money"] = Number(info, "Money") + inAmount;
  return {{"_id", ""}, {"_StaticID", "1"}, {"Count", inAmount}};
}

void RegisterStageRoutes(DevServer& inServer, WithAccount withAccount, std::shared_ptr<const StageRecordsConfig> config) {
  using Request = const ReceivedRequest&;
  const auto unknown = [] { return StageError("StaticData not found"); };

  inServer.On("StageHandler.EndGame", withAccount([config, unknown](Request request, boost::json::object& account) {
                const boost::json::value* sent = request.data.if_contains("SceneData");
                const boost::json::object none;
                const boost::json::object& scene = sent && sent->is_object() ? sent->as_object() : none;
                const std::string id = Text(scene, "SceneID");
                if (id.empty() || !config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                std::string stars = Text(scene, "StarString");
                if (stars.empty()) stars = "000";
                // A room's win, paid by the room server: the activity's
                // attempt was checked and counted when the player took its
                // seat.
                const bool seated = IsRoomServerKey(Text(request.data, "RoomKey"));
                // The entry is paid by the day's entry number before anything
                // of it counts.
                const EconomyContent& economy = config->economy;
                // A sweep clears a stage the record holds three stars of, for
                // one sweep ticket, and pays as a clear at those stars. The
                // expedition sweeps its levels by its own rules (TrialRoutes).
                bool ticketed = false;
                if (Flag(request.data, "IsMopUp") && Number(request.data, "GetReward") == 1 && !seated) {
                  auto row = economy.stages.find(id);
                  if (row != economy.stages.end() && row->second.canSweep) {
                    const boost::json::object* held = SceneOf(account, id);
                    if (!held || StarsOf(Text(*held, "StarString")) < 3) return StageError("Data error");
                    if (HeldUnits(account, kSweepTicketItem) < 1) return StageError("Item not enough");
                    stars = Text(*held, "StarString");
                    ticketed = true;
                  } else if (row != economy.stages.end() && row->second.type != kExpeditionStageType) {
                    return StageError("Data error");
                  }
                }
                {
                  const boost::json::object* held = SceneOf(account, id);
                  const std::int64_t entry = (held ? Number(*held, "ToDayTimes") : 0) + 1;
                  auto row = economy.stages.find(id);
                  if (row != economy.stages.end() && Number(InfoOf(account), "Level") < row->second.minLevel)
                    return StageError("Stage no open");
                  // A room's stage is won in its room alone: the room server
                  // reports the win, never the player.
                  if (row != economy.stages.end() && IsRoomStageType(row->second.type) && !seated)
                    return StageError("Data error");
                  if (Number(request.data, "GetReward") == 1 && row != economy.stages.end() && !seated) {
                    bool preSceneCleared = false;
                    if (auto activity = economy.activities.find(row->second.activity);
                        activity != economy.activities.end() && !activity->second.preScene.empty())
                      if (const boost::json::object* before = SceneOf(account, activity->second.preScene))
                        preSceneCleared = StarsOf(Text(*before, "StarString")) > 0;
                    if (const std::string refusal = ActivityRefusal(economy, account, id, preSceneCleared, GameNow());
                        !refusal.empty())
                      return StageError(refusal);
                  }
                  // A booking without the reward (an expedition battle) is
                  // the activity's to count.
                  if (row != economy.stages.end() && row->second.passLimit >= 1 &&
                                                          entry > row->second.passLimit &&
                                                          Number(request.data, "GetReward") == 1)
                    return StageError("Times not enough");
                  if (!ChargeEnergy(economy, InfoOf(account), EntryEnergy(economy, id, entry), GameNow()))
                    return StageError("Energy not enough");
                }
                if (ticketed) TakeOneUnit(account, kSweepTicketItem);
                boost::json::object* record = SceneOf(account, id);
                const bool firstClear = !record || StarsOf(Text(*record, "StarString")) == 0;
                if (!record) record = &NewScene(account, id);
                if (StarsOf(stars) > StarsOf(Text(*record, "StarString"))) (*record)["StarString"] = stars;
                (*record)["ToDayTimes"] = Number(*record, "ToDayTimes") + 1;
                (*record)["DevDay"] = DayOf(GameNow());
                if (Number(request.data, "GetReward") == 1 && !seated) CountActivityEntry(economy, account, id, GameNow());
                boost::json::array scenes{*record};
                if (StarsOf(stars) > 0) OpenNextStages(account, config->rules, id, scenes);
                boost::json::array items;
                boost::json::array firstPass;
                boost::json::array threeStars;
                boost::json::array heroes;
                boost::json::array pets;
                auto stage = economy.stages.find(id);
                if (Number(request.data, "GetReward") == 1 && stage != economy.stages.end()) {
                  const EconomyContent::Stage& row = stage->second;
                  const int earned = StarsOf(stars);
                  // Each rewarded clear rolls from its own seed (the account's
                  // code, the stage and the account's clear count), so one
                  // account's drops never depend on what others played
                  // meanwhile and a replayed history drops the same.
                  const std::int64_t clears = Number(account, "DevRewardedClears");
                  account["DevRewardedClears"] = clears + 1;
                  std::mt19937_64 dice(std::hash<std::string>{}(Text(InfoOf(account), "CUID") + "/" + id + "/" +
                                                                std::to_string(clears)));
                  auto roll = [&](const std::string& inDrop, boost::json::array& outList) {
                    for (const DroppedItem& item : RollDrop(economy, inDrop, dice, Text(account, "VersionControlInfo")))
                      GiveStageItems(economy, account, item, outList);
                  };
                  if (earned > 0) {
                    roll(row.drop, items);
                    for (int star = 1; star <= std::min(earned, 2); ++star) roll(row.starDrops[star - 1], items);
                    if (earned >= 3) roll(row.starDrops[2], threeStars);
                    if (firstClear) roll(row.firstPassDrop, firstPass);
                    // The team's heroes learn from the clear, and the pets
                    // that follow them grow fonder.
                    std::set<std::string> team;
                    if (const boost::json::value* genres = request.data.if_contains("CharacterGenres"); genres && genres->is_array())
                      for (const boost::json::value& genre : genres->as_array())
                        if (genre.is_string() && !genre.as_string().empty()) team.emplace(genre.as_string());
                    for (const std::string& heroID : team)
                      if (boost::json::object* hero = HeroOf(account, heroID); hero && row.heroExp > 0) {
                        GiveHeroExp(economy, account, *hero, row.heroExp);
                        heroes.push_back(*hero);
                      }
                    const EconomyContent::Level* level = AccountLevelOf(economy, account);
                    const std::int64_t loveCap = level ? level->petLevelCap : INT64_MAX;
                    for (boost::json::value& item : ItemList(account)) {
                      boost::json::object& held = item.as_object();
                      boost::json::value* pet = held.if_contains("PetData");
                      if (!pet || !pet->is_object() || !team.contains(Text(held, "EquipRoleID")) || row.petLove <= 0) continue;
                      GivePetLove(pet->as_object(), row.petLove, loveCap);
                      pets.push_back(held);
                    }
                  }
                } else if (Number(request.data, "GetReward") == 1) {
                  items.push_back(GiveCoins(account, 100));
                  items.push_back(GiveItem(account, "3001", 1));
                  // The stage's own first-clear items where the content
                  // names them, else the plain chest.
                  if (firstClear && StarsOf(stars) > 0) {
                    auto own = config->firstClear.find(id);
                    if (own == config->firstClear.end()) {
                      firstPass.push_back(GiveItem(account, "8001", 1));
                    } else {
                      for (const StageReward& reward : own->second)
                        firstPass.push_back(reward.itemID == "1" ? GiveCoins(account, reward.count)
                                                                 : GiveItem(account, reward.itemID, reward.count));
                    }
                  }
                }
                SyncBagCount(account);
                // Every stage result the player reports counts for quests,
                // as the client counts it: a room's win the room reports.
                if (!seated) NoteStageQuests(economy, account, id);
                boost::json::object answer{{"Scenes", std::move(scenes)}, {"AccountInfo", InfoOf(account)}};
                if (!items.empty()) answer["ItemList"] = std::move(items);
                if (!firstPass.empty()) answer["FirstPassItemList"] = std::move(firstPass);
                if (!threeStars.empty()) answer["ThreeStarItemList"] = std::move(threeStars);
                if (!heroes.empty()) answer["RoleDataList"] = std::move(heroes);
                if (!pets.empty()) answer["PetItemList"] = std::move(pets);
                // The answer names the ticket taken, as the client takes its
                // used items off its copy.
                if (ticketed) answer["UseItemIDs"] = std::string(kSweepTicketItem) + "-";
                return Reply::Json(answer);
              }));
  // A lost battle was entered all the same: its energy is paid, and its
  // entry counts for the day.
  inServer.On("StageHandler.FailGameLog", withAccount([config](Request request, boost::json::object& account) {
                const boost::json::value* sent = request.data.if_contains("SceneData");
                const std::string id = sent && sent->is_object() ? Text(sent->as_object(), "SceneID") : "";
                if (id.empty() || !config->Knows(id) || config->economy.stages.empty()) return Reply::Ok();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                boost::json::object* record = SceneOf(account, id);
                const std::int64_t entry = (record ? Number(*record, "ToDayTimes") : 0) + 1;
                if (ChargeEnergy(config->economy, InfoOf(account), EntryEnergy(config->economy, id, entry), GameNow()) &&
                    record) {
                  (*record)["ToDayTimes"] = entry;
                  (*record)["DevDay"] = DayOf(GameNow());
                }
                return Reply::Ok();
              }));
  inServer.On("StageHandler.EndStory", withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "SceneID");
                if (id.empty() || !config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                boost::json::object* record = SceneOf(account, id);
                const bool first = !record || StarsOf(Text(*record, "StarString")) == 0;
                if (!record) record = &NewScene(account, id);
                (*record)["StarString"] = "111";
                boost::json::array scenes{*record};
                OpenNextStages(account, config->rules, id, scenes);
                boost::json::object answer{{"Scenes", std::move(scenes)}};
                if (first) answer["FirstPassItemList"] = boost::json::array{GiveItem(account, "8001", 1)};
                SyncBagCount(account);
                return Reply::Json(answer);
              }));
  // A revive costs the stage row's diamonds, as the client takes them from
  // its copy.
  inServer.On("StageHandler.Revive", withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "SceneID");
                if (!config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                auto row = config->economy.stages.find(id);
                if (row == config->economy.stages.end()) return Reply::Ok();
                if (row->second.reviveCost < 1) return StageError("Can't revive");
                if (!SpendGold(InfoOf(account), row->second.reviveCost)) return StageError("Gold not enough");
                return Reply::Ok();
              }));
  // A reset of the day's entries costs the next price of the stage row's
  // list, and the day has no more resets than prices.
  inServer.On("StageHandler.ResetPassLimit",
              withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string id = Text(request.data, "SceneID");
                if (id.empty() || !config->Knows(id)) return unknown();
                if (!IsOpen(*config, account, id)) return StageError("Stage no open");
                boost::json::object* record = SceneOf(account, id);
                auto row = config->economy.stages.find(id);
                if (row != config->economy.stages.end()) {
                  const std::vector<std::int64_t>& prices = row->second.resetCosts;
                  // A stage without a day's limit has nothing to reset.
                  if (row->second.passLimit < 1) return StageError("Data error");
                  const std::int64_t resets = record ? std::max<std::int64_t>(Number(*record, "ResetTimes"), 0) : 0;
                  if (resets >= static_cast<std::int64_t>(prices.size())) return StageError("Times not enough");
                  if (!SpendGold(InfoOf(account), prices[static_cast<std::size_t>(resets)]))
                    return StageError("Gold not enough");
                }
                if (!record) record = &NewScene(account, id);
                (*record)["DevDay"] = DayOf(GameNow());
                (*record)["ToDayTimes"] = 0;
                (*record)["ResetTimes"] = Number(*record, "ResetTimes") + 1;
                return Reply::Json(*record);
              }));
  inServer.On("StageHandler.ClassStarReward", withAccount([config](Request request, boost::json::object& account) {
                return ClaimClassStar(*config, request.data, account);
              }));
  inServer.On("StageHandler.QueryAllRecord", withAccount([](Request, boost::json::object& account) {
                return Reply::Json({{"Scenes", ScenesOf(account)}});
              }));
  inServer.On("StageHandler.RandomBuff", withAccount([](Request request, boost::json::object& account) {
                boost::json::object buff = request.data;
                buff.erase("AID");
                buff["DEF"] = 0.05;
                buff["NowGold"] = Number(InfoOf(account), "FreeGold");
                buff["NowMoney"] = Number(InfoOf(account), "Money");
                return Reply::Json(buff);
              }));
  // A GM route: only GM accounts get this far (RegisterGameRoutes).
  inServer.On("GMHandler.GmOpenAllScene", withAccount([config](Request, boost::json::object& account) {
                for (const std::string& id : config->rules.stageIDs) {
                  boost::json::object* record = SceneOf(account, id);
                  if (!record) record = &NewScene(account, id);
                  (*record)["StarString"] = "111";
                }
                return Reply::Json(ClientCopy(account));
              }));
  inServer.On("GMHandler.GmResetSceneLimitCount", withAccount([](Request, boost::json::object& account) {
                for (boost::json::value& scene : ScenesOf(account))
                  if (scene.is_object()) scene.as_object()["ToDayTimes"] = 0;
                return Reply::Json({{"Scenes", ScenesOf(account)}});
              }));
  inServer.On("GMHandler.GMOpenScene", withAccount([config, unknown](Request request, boost::json::object& account) {
                const std::string to = Text(request.data, "ToSceneID");
                if (to.empty() || !config->Knows(to)) return unknown();
                boost::json::object* record = SceneOf(account, to);
                if (!record) record = &NewScene(account, to);
                (*record)["StarString"] = "111";
                return Reply::Json(ClientCopy(account));
              }));
}

FirstClearRewards ReadFirstClearRewards(const std::filesystem::path& inContent) {
  FirstClearRewards rewards;
  if (inContent.empty()) return rewards;
  const auto drops = ReadFixedItemDrops(inContent);
  for (auto& row : ReadContentTable(inContent / "StaticData" / "SCENE.txt")) {
    auto drop = drops.find(row["FirstPassDropID"]);
    if (row["ID"].empty() || drop == drops.end()) continue;
    rewards[row["ID"]] = drop->second;
  }
  return rewards;
}

}  // namespace devserver
