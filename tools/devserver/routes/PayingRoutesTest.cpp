// What the dev server charges and pays as a player keeps playing, on the
// shipped content: the upgrade routes' prices and refusals, the quests it
// counts from the requests it sees, sweeps, requests that come again, and
// the ids of the items it makes.

#include "rules/AccountJson.h"
#include "rules/Economy.h"
#include "routes/EconomyFixture.h"
#include "routes/GameRoutes.h"
#include "routes/PetRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using devserver::Number;
using devserver::Text;
using devserver::ToNumber;
using devserver_testing::Economy;
using devserver_testing::PlayedClear;
using devserver_testing::Units;

// What the account holds as its next login shows it: what a paying route
// may change.
boost::json::object Held(Economy& e) {
  boost::json::object login = e.Login();
  boost::json::object& info = login.at("Info").as_object();
  return {{"Items", login.at("Items")},          {"RoleMap", login.at("RoleMap")},
          {"Skills", login.at("Skills")},        {"Scenes", login.at("Scenes")},
          {"Money", info.at("Money")},           {"FreeGold", info.at("FreeGold")},
          {"RealGold", info.at("RealGold")},     {"Energy", info.at("Energy")},
          {"Exp", info.at("Exp")},               {"QuestProgress", login["QuestProgress"]}};
}

std::int64_t HeldUnits(const boost::json::object& inHeld, std::string_view inItem) {
  std::int64_t units = 0;
  for (const boost::json::value& item : inHeld.at("Items").as_array())
    if (Text(item.as_object(), "_StaticID") == inItem) units += Number(item.as_object(), "Count");
  return units;
}

// The first row of a shipped table, as the shipped edition reads it, whose
// cells hold those values.
std::map<std::string, std::string> ShippedRow(const std::string& inTable,
                                              const std::map<std::string, std::string>& inCells) {
  for (auto& row : devserver::ReadContentTable(devserver::EditionTable(engine::testing::ShippedContentFolder(), inTable))) {
    bool match = true;
    for (const auto& [column, value] : inCells) match = match && row[column] == value;
    if (match) return row;
  }
  ADD_FAILURE() << "no row of " << inTable;
  return {};
}

// One upgrade request of a player's road, and what its rows make it cost.
struct UpgradeStep {
  const char* name;
  const char* route;
  std::function<boost::json::object(Economy&)> data;
  // The refusal's error id; empty for a request done.
  const char* refusal;
  std::int64_t money = 0;
  std::map<std::string, std::int64_t> items = {};
};

// Every upgrade route on one new account, in a player's order: each done
// step takes exactly its row's money and materials, each refused one
// changes nothing. The prices are read from the shipped rows.
TEST(DevServerUpgrades, EachRouteChargesItsRowsAndRefusesWhatTheyDoNotAllow) {
  const auto classRow = ShippedRow("CharacterClassRefrence.txt", {{"ID", "2"}, {"Class", "1"}});
  const std::string fragment = classRow.at("FragmentID");
  const std::int64_t classFragments = ToNumber(classRow.at("FragmentCount"));
  const auto summonRow = ShippedRow("Character.txt", {{"ID", "1"}});
  const std::int64_t summonFragments = ToNumber(summonRow.at("FragmentCount"));
  const auto skillRow = ShippedRow("SkillUpgrade.txt", {{"Genre", "2101"}, {"SkillLevel", "2"}});
  const auto potion = ShippedRow("ITEM.txt", {{"ID", "3201"}});
  const auto whetstone = ShippedRow("ITEM.txt", {{"ID", "3101"}});
  const auto levelOne = ShippedRow("LevelEvent.txt", {{"Level", "1"}});
  ASSERT_EQ(ToNumber(levelOne.at("EuipLvRestrict")), 2) << "the steps below climb to the account's equipment cap";
  ASSERT_EQ(ToNumber(levelOne.at("PetLvRestrict")), 5);

  Economy e;
  e.MakeGM();
  auto add = [&e](const char* inItem, std::int64_t inCount) {
    ASSERT_EQ(Economy::Refusal(e.Call("GMHandler.AddItem", {{"ItemID", inItem}, {"Count", inCount}})), "") << inItem;
  };
  auto hero = [](const char* inItem) {
    return [inItem](Economy& e) { return boost::json::object{{"StaticID", "2"}, {"ItemUID", e.UID(inItem)}}; };
  };
  auto skill = [](const char* inHero, const char* inGenre) {
    return [inHero, inGenre](Economy&) { return boost::json::object{{"CharGenre", inHero}, {"Genre", inGenre}}; };
  };
  auto feed = [](const char* inItem, std::int64_t inUnits) {
    return [inItem, inUnits](Economy& e) {
      return boost::json::object{{"RoleID", "2"}, {"MaterialMap", {{e.UID(inItem), inUnits}}}};
    };
  };
  auto whet = [](std::int64_t inUnits) {
    return [inUnits](Economy& e) {
      return boost::json::object{{"ItemUID", e.UID("5201")}, {"SupportItemUIDs", {{e.UID("3101"), inUnits}}}};
    };
  };
  auto petFood = [](std::int64_t inUnits) {
    return [inUnits](Economy& e) {
      return boost::json::object{{"PetUID", e.UID("6012")}, {"ExpMaterialMap", {{e.UID("6201"), inUnits}}}};
    };
  };
  const std::int64_t whetExp = 3 * ToNumber(whetstone.at("Exp_Lv1"));
  const UpgradeStep kSteps[] = {
      {"a class-up naming potions for fragments", "RoleHandler.AddClass", hero("3201"), "Error Role Data"},
      {"a class-up", "RoleHandler.AddClass", hero(fragment.c_str()), "", -ToNumber(classRow.at("CostMoney")),
       {{fragment, -classFragments}}},
      {"a class-up past the top class", "RoleHandler.AddClass", hero(fragment.c_str()), "Error Role Class Max"},
      {"a summon with another hero's fragments", "RoleHandler.SummonRole",
       [](Economy& e) { return boost::json::object{{"StaticID", "1"}, {"ItemUID", e.UID("4002")}}; }, "Error Role Data"},
      {"a summon", "RoleHandler.SummonRole",
       [&](Economy& e) {
         add("4001", summonFragments);
         return boost::json::object{{"StaticID", "1"}, {"ItemUID", e.UID("4001")}};
       },
       "", 0, {{"4001", -summonFragments}}},
      {"a skill level above the hero's", "SkillHandler.SkillUpgrade", skill("2", "2101"), "RoleLevelError"},
      {"feeding what is no hero experience", "RoleHandler.AddExp", feed("3001", 1), "Error Role Data"},
      {"feeding potions", "RoleHandler.AddExp", feed("3201", 2), "", 0, {{"3201", -2}}},
      {"a skill level", "SkillHandler.SkillUpgrade", skill("2", "2101"), "", -ToNumber(skillRow.at("CostMoney"))},
      {"a skill level past the account's hero cap", "SkillHandler.SkillUpgrade", skill("2", "2101"), "RoleLevelError"},
      {"a skill the hero lacks", "SkillHandler.SkillUpgrade", skill("2", "1101"), "SkillNotFoundError"},
      {"a skill of a hero not owned", "SkillHandler.SkillUpgrade", skill("3", "1101"), "RoleNotFoundError"},
      {"a piece up to the account's cap", "EquipHandler.AddExp", whet(3), "", -whetExp, {{"3101", -3}}},
      {"a piece at the account's cap", "EquipHandler.AddExp", whet(1), "Error Level Max"},
      {"pet food up to the account's cap", "PetHandler.AddPetExp", petFood(5), "", 0, {{"6201", -5}}},
      {"pet food at the account's cap", "PetHandler.AddPetExp",
       [&](Economy& e) {
         add("6201", 2);
         boost::json::object data = petFood(1)(e);
         // The last step left the pet one unit of love short of its cap.
         const boost::json::object fed = Economy::Object(e.Call("PetHandler.AddPetExp", data));
         EXPECT_EQ(Number(fed.at("PetData").as_object(), "FeelLevel"), 5);
         return data;
       },
       "Error_PetLvMax"},
  };
  for (const UpgradeStep& step : kSteps) {
    SCOPED_TRACE(step.name);
    const boost::json::object data = step.data(e);
    const boost::json::object before = Held(e);
    const devserver::Reply reply = e.Call(step.route, data);
    const boost::json::object after = Held(e);
    if (*step.refusal == '\0')
      EXPECT_EQ(Economy::Refusal(reply), "") << reply.body;
    else
      EXPECT_EQ(reply.body.rfind(std::string(step.refusal) + "_", 0), 0u) << reply.body;
    if (*step.refusal != '\0') {
      EXPECT_EQ(after, before) << "a refusal changes nothing";
      continue;
    }
    EXPECT_EQ(Number(after, "Money") - Number(before, "Money"), step.money);
    for (const auto& [item, change] : step.items)
      EXPECT_EQ(HeldUnits(after, item) - HeldUnits(before, item), change) << item;
  }
  const boost::json::object login = e.Login();
  EXPECT_EQ(Number(login.at("RoleMap").at("2").as_object(), "Class"), 2);
  EXPECT_TRUE(login.at("RoleMap").as_object().contains("1")) << "the summoned hero";
  EXPECT_EQ(HeldUnits(Held(e), "4001"), 0) << "the summon took its character row's fragments";
  for (const boost::json::value& item : login.at("Items").as_array())
    if (Text(item.as_object(), "_StaticID") == "5201")
      EXPECT_EQ(Number(item.at("EquipData").as_object(), "Level"), 2);
  EXPECT_EQ(ToNumber(potion.at("TYPE")), 3) << "the potions fed are hero experience items";
}

// The pet, rune and equipment routes write the sample's rules out by hand;
// every shipped row they stand for is held here to what the route does on
// an account that holds exactly the row's price, and one unit less.
TEST(DevServerUpgrades, TheHandWrittenRulesAreTheShippedRows) {
  const std::filesystem::path shipped = engine::testing::ShippedContentFolder();
  auto table = [&shipped](const char* inName) { return devserver::ReadContentTable(devserver::EditionTable(shipped, inName)); };
  auto account = [](std::int64_t inMoney, boost::json::array inItems) {
    return boost::json::object{{"Info", {{"_id", "a"}, {"Money", inMoney}, {"Level", 1}}}, {"Items", std::move(inItems)}};
  };
  auto stack = [](const std::string& inItem, std::int64_t inCount) {
    return boost::json::object{{"_id", "s" + inItem}, {"_StaticID", inItem}, {"Count", inCount}};
  };
  auto pet = [](const std::string& inPet, std::int64_t inClass, std::int64_t inLevel, std::int64_t inFeeling) {
    return boost::json::object{{"_id", "pet"}, {"_StaticID", "60" + inPet}, {"Count", 1},
                               {"PetData", {{"PetID", inPet}, {"Class", inClass}, {"FeelLevel", inLevel},
                                            {"Feeling", inFeeling}, {"Awakened", false}}}};
  };
  auto done = [](const devserver::Reply& inReply) { return devserver::IsDone(inReply); };
  // A price held and one unit short of each of its parts.
  auto holdsToPrice = [&](const std::string& inWhat, const char* inRoute, boost::json::object inData,
                          boost::json::object inPet, std::int64_t inMoney,
                          const std::vector<std::pair<std::string, std::int64_t>>& inMaterials) {
    SCOPED_TRACE(inWhat);
    auto with = [&](std::int64_t inMoneyHeld, std::size_t inShort) {
      boost::json::array items{inPet};
      for (std::size_t i = 0; i < inMaterials.size(); ++i)
        items.push_back(stack(inMaterials[i].first, inMaterials[i].second - (i + 1 == inShort ? 1 : 0)));
      return account(inMoneyHeld, std::move(items));
    };
    boost::json::object paying = with(inMoney, 0);
    ASSERT_TRUE(done(devserver::PetRoute(inRoute, inData, paying)));
    EXPECT_EQ(Number(devserver::InfoOf(paying), "Money"), 0);
    for (const auto& [item, units] : inMaterials) EXPECT_EQ(HeldUnits(paying, item), 0) << item << " all taken";
    if (inMoney > 0) {
      boost::json::object poor = with(inMoney - 1, 0);
      EXPECT_FALSE(done(devserver::PetRoute(inRoute, inData, poor))) << "a coin short";
    }
    for (std::size_t i = 1; i <= inMaterials.size(); ++i) {
      boost::json::object shortOne = with(inMoney, i);
      EXPECT_FALSE(done(devserver::PetRoute(inRoute, inData, shortOne))) << inMaterials[i - 1].first << " short";
    }
  };

  std::map<std::string, std::map<std::int64_t, std::map<std::string, std::string>>> classes;
  for (auto& row : table("PetClassRefrence.txt")) classes[row["ID"]][ToNumber(row["Class"])] = row;
  int checked = 0;
  for (auto& row : table("Pet.txt")) {
    if (row["FragmentID"].empty()) continue;
    const std::string id = row["ID"];
    holdsToPrice("pet " + id + "'s summon", "PetHandler.SummonPet", {{"PetID", id}}, stack("none", 1), 0,
                 {{row["FragmentID"], ToNumber(row["FragmentCount"])}});
    std::vector<std::pair<std::string, std::int64_t>> awakening;
    for (const char* n : {"1", "2", "3"})
      if (!row[std::string("AwakeningMaterial_") + n].empty())
        awakening.emplace_back(row[std::string("AwakeningMaterial_") + n], ToNumber(row[std::string("AwakeningMaterialCount_") + n]));
    holdsToPrice("pet " + id + "'s awakening", "PetHandler.Awakening", {{"PetUID", "pet"}}, pet(id, 0, 1, 0),
                 ToNumber(row["CostMoney"]), awakening);
    for (const auto& [petClass, step] : classes[id]) {
      if (!classes[id].contains(petClass + 1)) {
        boost::json::object top = account(1000000, {pet(id, petClass, 1, 0)});
        EXPECT_FALSE(done(devserver::PetRoute("PetHandler.AddClass", {{"PetUID", "pet"}}, top))) << id << " at its top";
        continue;
      }
      holdsToPrice("pet " + id + "'s class " + std::to_string(petClass), "PetHandler.AddClass", {{"PetUID", "pet"}},
                   pet(id, petClass, 1, 0), ToNumber(step.at("CostMoney")),
                   {{step.at("FragmentID"), ToNumber(step.at("FragmentCount"))},
                    {step.at("material_1"), ToNumber(step.at("cost_1"))}});
      // Love stops at the class row's top level.
      boost::json::object fed = account(0, {pet(id, petClass, ToNumber(step.at("MaxLv")), 0), stack("6201", 1)});
      EXPECT_FALSE(done(devserver::PetRoute("PetHandler.AddPetExp", {{"PetUID", "pet"}, {"ExpMaterialMap", {{"s6201", 1}}}}, fed)))
          << id << " class " << petClass << " at its love cap";
      ++checked;
    }
  }
  EXPECT_EQ(checked, 9) << "three classes a pet to climb from";

  // Love levels: a unit of food (its item row's experience) short of a
  // level's LoveValue keeps the level, the unit reaching it passes it.
  const std::int64_t food = ToNumber(ShippedRow("ITEM.txt", {{"ID", "6201"}}).at("Exp_Lv1"));
  for (auto& row : table("PetLoveLevel.txt")) {
    const std::int64_t level = ToNumber(row["LoveLevel"]);
    if (level >= 20) continue;
    for (const std::int64_t below : {std::int64_t{0}, std::int64_t{1}}) {
      boost::json::object fed = account(0, {pet("12", 3, level, ToNumber(row["LoveValue"]) - food - below), stack("6201", 1)});
      ASSERT_TRUE(done(devserver::PetRoute("PetHandler.AddPetExp", {{"PetUID", "pet"}, {"ExpMaterialMap", {{"s6201", 1}}}}, fed)));
      EXPECT_EQ(Number(fed.at("Items").at(0).at("PetData").as_object(), "FeelLevel"), below ? level : level + 1)
          << "love level " << level;
    }
  }

  // Runes climb LG_RUNE: each level's CostExp, money per point at the
  // level's CostMoney, and the feeding items' experience.
  std::map<std::string, std::int64_t> runeFood;
  for (auto& row : table("ITEM.txt"))
    if (row["TYPE"] == "20") runeFood[row["ID"]] = ToNumber(row["Exp_Lv1"]);
  ASSERT_FALSE(runeFood.empty());
  for (auto& row : table("RuneLevelGroup.txt")) {
    if (row["GroupID"] != "LG_RUNE" || ToNumber(row["CostExp"]) <= 0) continue;
    for (const auto& [item, exp] : runeFood) {
      SCOPED_TRACE("rune level " + row["Level"] + " fed " + item);
      boost::json::object held = account(100000, {boost::json::object{{"_id", "rune"}, {"_StaticID", "9101"}, {"Count", 1},
                                                  {"RuneData", {{"Level", ToNumber(row["Level"])},
                                                                {"Exp", ToNumber(row["CostExp"]) - exp}}}},
                                                  stack(item, 1)});
      ASSERT_TRUE(done(devserver::PetRoute("RuneHandler.RuneUpgrade", {{"RuneUID", "rune"}, {"SupportRuneUIDs", {{"s" + item, 1}}}}, held)));
      EXPECT_EQ(Number(held.at("Items").at(0).at("RuneData").as_object(), "Level"), ToNumber(row["Level"]) + 1);
      EXPECT_EQ(Number(devserver::InfoOf(held), "Money"),
                100000 - static_cast<std::int64_t>(std::floor(static_cast<double>(exp) * std::stod(row["CostMoney"]))));
    }
  }

  // Equipment climbs ELG1 the same way, fed whetstones.
  std::map<std::string, std::int64_t> whetstones;
  for (auto& row : table("ITEM.txt"))
    if (row["TYPE"] == "19") whetstones[row["ID"]] = ToNumber(row["Exp_Lv1"]);
  ASSERT_FALSE(whetstones.empty());
  for (auto& row : table("EquipLevelGroup.txt")) {
    if (row["GroupID"] != "ELG1" || ToNumber(row["CostExp"]) <= 0) continue;
    for (const auto& [item, exp] : whetstones) {
      SCOPED_TRACE("equipment level " + row["Level"] + " fed " + item);
      boost::json::object held = account(100000, {boost::json::object{{"_id", "bow"}, {"_StaticID", "5201"}, {"Count", 1},
                                                  {"EquipData", {{"ItemID", "5201"}, {"Level", ToNumber(row["Level"])},
                                                                 {"Exp", ToNumber(row["CostExp"]) - exp}}}},
                                                  stack(item, 1)});
      ASSERT_TRUE(done(devserver::EquipmentRoute("EquipHandler.AddExp", {{"ItemUID", "bow"}, {"SupportItemUIDs", {{"s" + item, 1}}}}, held)));
      EXPECT_EQ(Number(held.at("Items").at(0).at("EquipData").as_object(), "Level"), ToNumber(row["Level"]) + 1);
      EXPECT_EQ(Number(devserver::InfoOf(held), "Money"),
                100000 - static_cast<std::int64_t>(std::floor(static_cast<float>(exp) * std::stof(row["CostMoney"]))));
    }
  }
}

// One daily quest and what the player does for it.
struct DailyQuest {
  int quest;
  const char* name;
  std::function<void(Economy&)> play;
  // Whether the quest is done before anything is played.
  bool doneAtOnce = false;
};

void ClearThreeStages(Economy& e) {
  for (const char* stage : {"1", "101", "102", "101"}) ASSERT_EQ(Economy::Refusal(e.Clear(stage)), "") << stage;
}
void BuyCoins(Economy& e) { ASSERT_EQ(Economy::Refusal(e.Call("NewStoreHandler.BuyMonyUseGold", {{"Cost", 10}})), ""); }
void UpgradeASkill(Economy& e) {
  ASSERT_EQ(Economy::Refusal(e.Call("RoleHandler.AddExp", {{"RoleID", "2"}, {"MaterialMap", {{e.UID("3201"), 2}}}})), "");
  ASSERT_EQ(Economy::Refusal(e.Call("SkillHandler.SkillUpgrade", {{"CharGenre", "2"}, {"Genre", "2101"}})), "");
}
// A shop page's row bought as paid, such as a month card.
void BuyRow(Economy& e, const char* inRow) {
  ASSERT_EQ(Economy::Refusal(e.Call("NewStoreHandler.BuyItem", {{"StoreID", inRow}})), "") << inRow;
}
devserver::Reply Claim(Economy& e, int inQuest) { return e.Call("QuestHandler.ComplateQuest", {{"StaticID", inQuest}}); }

// Every daily quest of the shipped table is counted from the requests the
// server sees, whatever the client counts for itself: its claim is refused
// until the player has done what it asks, and paid once after.
TEST(DevServerQuests, EachDailyQuestIsCountedFromWhatThePlayerDoes) {
  const DailyQuest kDaily[] = {
      {1001, "three stages cleared (the tutorial is none)", ClearThreeStages},
      {1002, "coins gained", BuyCoins},
      {1003, "energy spent on entries", ClearThreeStages},
      {1004, "a skill upgraded", UpgradeASkill},
      {1005, "three daily quests claimed",
       [](Economy& e) {
         BuyCoins(e);
         UpgradeASkill(e);
         for (int quest : {1006, 1002, 1004}) ASSERT_EQ(Economy::Refusal(Claim(e, quest)), "") << quest;
       }},
      {1006, "nothing", [](Economy&) {}, true},
      {1101, "the level-1 month card bought", [](Economy& e) { BuyRow(e, "Shop3_MonthCard_Lv1"); }},
      {1102, "the level-2 month card bought", [](Economy& e) { BuyRow(e, "Shop3_MonthCard_Lv2"); }},
      {1103, "the top-ups of the normal month card", [](Economy& e) { BuyRow(e, "Shop3_MonthCard_Lv1"); }},
  };
  std::set<int> covered;
  for (const DailyQuest& c : kDaily) {
    SCOPED_TRACE(c.name);
    covered.insert(ToNumber(ShippedRow("Quest.txt", {{"ID", std::to_string(c.quest)}}).at("Type")));
    Economy e;
    if (!c.doneAtOnce) EXPECT_EQ(Economy::Refusal(Claim(e, c.quest)), "Error Not Complate");
    c.play(e);
    const devserver::Reply paid = Claim(e, c.quest);
    ASSERT_EQ(Economy::Refusal(paid), "") << paid.body;
    EXPECT_FALSE(Economy::Object(paid).at("Rewards").at("Items").as_array().empty());
    EXPECT_EQ(Economy::Refusal(Claim(e, c.quest)), "Error Rewarded");
  }
  // The counts themselves: three clears and their entries' energy.
  Economy e;
  ClearThreeStages(e);
  std::map<int, std::int64_t> values;
  const boost::json::object listed = Economy::Object(e.Call("QuestHandler.QueryAllQuest"));
  for (const boost::json::value& quest : listed.at("Quests").as_array())
    values[static_cast<int>(Number(quest.as_object(), "StaticID"))] = Number(quest.as_object(), "Value");
  EXPECT_EQ(values[1001], 3);
  EXPECT_EQ(values[1003], 10 + 6 + 15) << "101's first and second entries and 102's";
  // Every type the shipped daily quests use is in the table above.
  for (auto& row : devserver::ReadContentTable(engine::testing::ShippedContentFolder() / "StaticData" / "Quest.txt"))
    if (row["MainType"] == "0" && ToNumber(row["Days"]) > 0)
      EXPECT_TRUE(covered.contains(static_cast<int>(ToNumber(row["Type"])))) << "quest " << row["ID"];
}

// The guild activity quest a member holds counts the clears the member
// reports, and resolves only once it is done.
TEST(DevServerQuests, AGuildActivityQuestResolvesOnceItsClearsAreCounted) {
  Economy e;
  e.MakeGM();
  ASSERT_EQ(Economy::Refusal(e.Call("AccountHandler.GMAddMoney", {{"Gold", 1000}})), "");
  ASSERT_EQ(Economy::Refusal(e.Call("GuildHandler.Create", {{"GuildName", "Lanterns"}})), "");
  ASSERT_EQ(Economy::Refusal(e.Call("GuildActivityQuestHandler.MemberGetQeust", {{"StaticID", 1}})), "");
  EXPECT_EQ(Economy::Refusal(e.Call("GuildActivityQuestHandler.ResolveQuest")), "ErrorNotComplate");
  ClearThreeStages(e);
  const devserver::Reply resolved = e.Call("GuildActivityQuestHandler.ResolveQuest");
  ASSERT_EQ(Economy::Refusal(resolved), "") << resolved.body;
  EXPECT_GT(Units(Economy::Object(resolved), "Items", "20"), 0) << "the row's score as contribution";
}

// A sweep clears a stage the record holds three stars of, takes one ticket
// a run and pays as a clear at those stars; the shop sells the tickets.
TEST(DevServerSweeps, ASweepTakesAThreeStarStageAndOneTicketARun) {
  Economy e;
  auto sweep = [&e](const char* inStage, const char* inKey) {
    boost::json::object data = PlayedClear(inStage, "", 0);
    data["IsMopUp"] = 1;
    data["UseItemIDs"] = "64-";
    data["StageFightLog"].as_object()["ComplateType"] = "MopUp";
    return e.Send("StageHandler.EndGame", data, "s-1", inKey);
  };
  EXPECT_EQ(Economy::Refusal(sweep("101", "k-1")), "Data error") << "never cleared";
  ASSERT_EQ(Economy::Refusal(e.Clear("1")), "");
  ASSERT_EQ(Economy::Refusal(e.Clear("101", "110")), "");
  EXPECT_EQ(Economy::Refusal(sweep("101", "k-2")), "Data error") << "two stars";
  ASSERT_EQ(Economy::Refusal(e.Clear("101", "111")), "");
  const boost::json::object before = Held(e);
  EXPECT_EQ(Economy::Refusal(sweep("101", "k-3")), "Item not enough") << "no ticket";
  EXPECT_EQ(Held(e), before) << "a refused sweep takes nothing";
  EXPECT_EQ(Economy::Refusal(sweep("1", "k-4")), "Data error") << "the tutorial is not swept";

  ASSERT_EQ(Economy::Refusal(e.Call("NewStoreHandler.BuyItem", {{"StoreID", "Shop3_Sweep"}})), "");
  const boost::json::object bought = Held(e);
  ASSERT_EQ(HeldUnits(bought, "64"), 5);
  const boost::json::object swept = Economy::Object(sweep("101", "k-5"));
  EXPECT_FALSE(swept.at("ItemList").as_array().empty()) << "the clear's drops";
  EXPECT_TRUE(swept.contains("ThreeStarItemList")) << "paid at the record's three stars";
  EXPECT_FALSE(swept.contains("FirstPassItemList"));
  EXPECT_EQ(Text(swept, "UseItemIDs"), "64-") << "the answer names the ticket it took";
  const boost::json::object after = Held(e);
  EXPECT_EQ(HeldUnits(after, "64"), 4);
  EXPECT_LT(Number(after, "Energy"), Number(bought, "Energy")) << "the entry's energy";
  for (const boost::json::value& scene : after.at("Scenes").as_array())
    if (Text(scene.as_object(), "SceneID") == "101") EXPECT_EQ(Text(scene.as_object(), "StarString"), "111");
  // Three runs send one body three times, each under a key of its own.
  e.MakeGM();
  ASSERT_EQ(Economy::Refusal(e.Call("AccountHandler.GMSetEnergy", {{"Energy", 200}})), "");
  for (const char* key : {"k-6", "k-7"}) ASSERT_EQ(Economy::Refusal(sweep("101", key)), "") << key;
  EXPECT_EQ(HeldUnits(Held(e), "64"), 2);
}

// A skin the shop page sells dresses its hero once bought, never a bag
// item: the hero wears it by the skin route, and a second is refused.
TEST(DevServerSkins, ABoughtSkinIsItsHerosToWearOnce) {
  Economy e;
  const auto buy = [&e] { return Economy::Refusal(e.Call("NewStoreHandler.BuyItem", {{"StoreID", "Shop3_Skin503"}})); };
  const auto wear = [&e] {
    return Economy::Refusal(e.Call("RoleHandler.ChangeSkin", {{"StaticID", "2"}, {"SkinID", "503"}}));
  };
  EXPECT_EQ(wear(), "Error No Skin") << "not bought yet";
  ASSERT_EQ(buy(), "");
  const boost::json::object bought = Held(e);
  EXPECT_EQ(HeldUnits(bought, "7503"), 0) << "the skin is no bag item";
  const boost::json::array& owned = bought.at("RoleMap").at("2").at("SkinIDs").as_array();
  EXPECT_EQ(std::count(owned.begin(), owned.end(), boost::json::value("503")), 1);
  EXPECT_EQ(buy(), "ErrorBuyConditionExist") << "the hero has the skin";
  EXPECT_EQ(Number(Held(e), "FreeGold"), Number(bought, "FreeGold")) << "a refused purchase takes nothing";
  ASSERT_EQ(wear(), "");
  EXPECT_EQ(Text(Held(e).at("RoleMap").at("2").as_object(), "SkinID"), "503");
}

// A paying request that comes again, the same bytes from the same session
// under the same key (the client's resend of a request whose answer it
// lost), gets its first answer and changes nothing more; the same body
// under a new key is a new tap.
struct Resent {
  const char* name;
  const char* route;
  std::function<boost::json::object(Economy&)> data;
  // Whether the new tap is done again (else refused by the route's rules).
  bool tapsAgain;
};

TEST(DevServerResends, APayingRequestSentAgainGetsItsFirstAnswerAndChangesNothingMore) {
  const Resent kResent[] = {
      {"a played clear", "StageHandler.EndGame", [](Economy&) { return PlayedClear("101", "100", 40); }, true},
      {"a lost battle's log", "StageHandler.FailGameLog",
       [](Economy&) { return PlayedClear("101", "000", 33); }, true},
      {"a purchase", "NewStoreHandler.BuyItem", [](Economy&) { return boost::json::object{{"StoreID", "Shop3_1"}}; },
       true},
      {"a quest claim", "QuestHandler.ComplateQuest", [](Economy&) { return boost::json::object{{"StaticID", 1006}}; },
       false},
      {"a hero's feeding", "RoleHandler.AddExp",
       [](Economy& e) { return boost::json::object{{"RoleID", "2"}, {"MaterialMap", {{e.UID("3201"), 1}}}}; }, true},
  };
  for (const Resent& c : kResent) {
    SCOPED_TRACE(c.name);
    Economy e;
    ASSERT_EQ(Economy::Refusal(e.Clear("1")), "");
    const boost::json::object data = c.data(e);
    const boost::json::object before = Held(e);
    const devserver::Reply first = e.Send(c.route, data, "s-1", "key-1");
    ASSERT_EQ(Economy::Refusal(first), "") << first.body;
    const boost::json::object paid = Held(e);
    EXPECT_NE(paid, before);
    const devserver::Reply again = e.Send(c.route, data, "s-1", "key-1");
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(Held(e), paid) << "nothing more charged or paid";
    const devserver::Reply tap = e.Send(c.route, data, "s-1", "key-2");
    if (c.tapsAgain) {
      EXPECT_EQ(Economy::Refusal(tap), "") << tap.body;
      EXPECT_NE(Held(e), paid) << "a second tap is paid as one";
    } else {
      EXPECT_NE(Economy::Refusal(tap), "");
    }
  }
  // A client that marks no key is told apart by its body alone.
  Economy e;
  const boost::json::object purchase{{"StoreID", "Shop3_1"}};
  const devserver::Reply first = e.Send("NewStoreHandler.BuyItem", purchase, "s-1");
  const boost::json::object paid = Held(e);
  EXPECT_EQ(e.Send("NewStoreHandler.BuyItem", purchase, "s-1").body, first.body);
  EXPECT_EQ(Held(e), paid);
  EXPECT_EQ(Economy::Refusal(e.Send("NewStoreHandler.BuyItem", purchase, "s-2")), "");
  EXPECT_NE(Held(e), paid) << "another session's body is another request";
}

// A redeemed gift code's items wait in the mail box, where the client looks:
// a reward mail whose attachment is taken once and then leaves the box.
TEST(DevServerGiftCodes, ARedeemedCodesItemsComeAsAMailToTake) {
  Economy e;
  auto mails = [&e] { return Economy::Object(e.Call("MailHandler.QueryAllMail")).at("Mails").as_array(); };
  const std::size_t before = mails().size();
  ASSERT_EQ(Economy::Refusal(e.Call("SerialNumberHandler.ExchangeSerialNumber", {{"SN", "WELCOME"}})), "");
  const boost::json::array after = mails();
  ASSERT_EQ(after.size(), before + 1);
  const boost::json::object& gift = after.back().as_object();
  EXPECT_EQ(Number(gift.at("Items").as_object(), "3001"), 3);
  const std::int64_t tomes = HeldUnits(Held(e), "3001");
  const boost::json::object taken = Economy::Object(e.Call("MailHandler.ReceiveMail", {{"_id", Text(gift, "_id")}}));
  EXPECT_EQ(Units(taken, "Items", "3001"), 3);
  EXPECT_EQ(HeldUnits(Held(e), "3001"), tomes + 3);
  EXPECT_EQ(mails().size(), before) << "a reward mail leaves the box once taken";
}

// Every route that makes an item numbers it from one series: the welcome
// mail's card, a purchase and a clear's drops never share an id.
TEST(DevServerItemIDs, MailPurchasesAndDropsNumberTheirItemsFromOneSeries) {
  Economy e;
  const boost::json::array mails = Economy::Object(e.Call("MailHandler.QueryAllMail")).at("Mails").as_array();
  ASSERT_FALSE(mails.empty());
  ASSERT_EQ(Economy::Refusal(e.Call("MailHandler.ReceiveMail", {{"_id", Text(mails[0].as_object(), "_id")}})), "");
  ASSERT_EQ(Economy::Refusal(e.Call("NewStoreHandler.BuyItem", {{"StoreID", "Shop3_Sweep"}})), "");
  ASSERT_EQ(Economy::Refusal(e.Call("NewStoreHandler.BuyItem", {{"StoreID", "Summon1"}})), "");
  ASSERT_EQ(Economy::Refusal(e.Clear("1")), "");
  std::set<std::string> ids;
  std::set<std::string> kinds;
  const boost::json::object login = e.Login();
  for (const boost::json::value& item : login.at("Items").as_array()) {
    EXPECT_TRUE(ids.insert(Text(item.as_object(), "_id")).second) << Text(item.as_object(), "_id");
    kinds.insert(Text(item.as_object(), "_StaticID"));
  }
  for (const char* made : {"120", "64"}) EXPECT_TRUE(kinds.contains(made)) << made;
}

}  // namespace
