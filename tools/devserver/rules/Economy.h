#pragma once

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// The login lengthens the first event of the activity table with an end
// by this many entries a day; the entries a clear may take follow it.
inline constexpr std::int64_t kLengthenedEventEntries = 2;

// What a stage clear pays and costs, from the content's stage, drop, level
// and energy tables: the rules the stage routes apply to an account.
struct EconomyContent {
  struct Stage {
    // The stage type (SceneType) and chapter (ClassID, "0" read as the
    // empty chapter).
    std::int64_t type = 1;
    std::string chapter;
    // The energy-cost row (EnergyCost ID); 0: free.
    int energy = 0;
    std::int64_t heroExp = 0;
    std::int64_t petLove = 0;
    // Entries a day; below 1 any number.
    std::int64_t passLimit = 0;
    std::string drop;
    std::string firstPassDrop;
    // One, two and three stars.
    std::string starDrops[3];
    // The least account level that may enter.
    std::int64_t minLevel = 0;
    std::string activity;
    // The diamond prices of the day's successive resets of its entries
    // (ResetCost "50-100"); none: no reset.
    std::vector<std::int64_t> resetCosts;
    // The diamonds a revive costs; 0: no revive.
    std::int64_t reviveCost = 0;
    // Whether the team panel sweeps it (CanPassCard).
    bool canSweep = false;
  };
  std::map<std::string, Stage, std::less<>> stages;

  // A chapter's star ladder for one stage type (SceneClassStarReward): the
  // stars each of the three steps needs and the drops it pays, by chapter
  // and type.
  struct StarLadder {
    std::int64_t stars[3] = {0, 0, 0};
    std::vector<std::string> drops[3];
  };
  std::map<std::pair<std::string, std::int64_t>, StarLadder> starLadders;

  // The activity rows the stages belong to: entries a day (below 0 any
  // number), the stage it needs a star of, its open weekdays (0: Sunday;
  // none: every day).
  struct Activity {
    std::string type;
    std::int64_t count = 1;
    std::string preScene;
    std::vector<int> weeks;
  };
  std::map<std::string, Activity, std::less<>> activities;

  // A row of a drop: an item at a rate in a range of units, a roll of a
  // drop group (Count times), or Min..Max items picked at random among
  // those whose drop tags answer the row's expression, Count units each.
  struct DropRow {
    enum class Kind { Item, Group, Tag };
    Kind kind = Kind::Item;
    std::string reference;
    // A Tag row's expression: alternatives, each the tags it needs.
    std::vector<std::vector<std::string>> alternatives;
    double rate = 1;
    std::int64_t count = 1;
    std::int64_t least = 0;
    std::int64_t most = 0;
  };
  std::map<std::string, std::vector<DropRow>, std::less<>> drops;
  // A weighted pick of a group; item "0" is nothing.
  struct GroupRow {
    std::string item;
    std::int64_t least = 0;
    std::int64_t most = 0;
    double weight = 0;
  };
  std::map<std::string, std::vector<GroupRow>, std::less<>> groups;

  // The item table in its order: each item's drop tags and the feature
  // switch it waits for (-1: none).
  struct Item {
    std::string id;
    std::set<std::string, std::less<>> tags;
    int version = -1;
    // Its item type, colour and the hero type it fits (EQUIP_ROLE).
    std::int64_t type = 0;
    std::int64_t color = 0;
    std::string role;
    // The experience one unit gives what it is fed to (Exp_Lv1).
    std::int64_t exp = 0;
  };
  std::vector<Item> items;

  // The account levels: the experience that leaves the level before (the
  // first row's is 0), the energy cap at the level and the energy a
  // level-up to it gives.
  struct Level {
    std::int64_t needExp = 0;
    std::int64_t energyLimit = 60;
    std::int64_t energyGive = 0;
    // The highest hero level the account level allows (RoleLvRestric).
    std::int64_t heroLevelCap = 0;
    // The highest equipment level and pet love level it allows
    // (EuipLvRestrict, PetLvRestrict).
    std::int64_t equipLevelCap = 0;
    std::int64_t petLevelCap = 0;
  };
  std::map<std::int64_t, Level> levels;

  // The heroes' levels: each hero's level group by class
  // (CharacterClassRefrence), and each group's experience by level: the
  // total at which a hero leaves the level (CharacterLevelRefrence of the
  // shipped edition's tables).
  std::map<std::string, std::map<std::int64_t, std::string>, std::less<>> heroLevelGroups;
  std::map<std::string, std::map<std::int64_t, std::int64_t>, std::less<>> heroLevelExp;

  // What an upgrade takes: money, and units of items by item id.
  struct Price {
    std::int64_t money = 0;
    std::vector<std::pair<std::string, std::int64_t>> materials;
  };
  // The heroes' classes (CharacterClassRefrence) by hero and class: what
  // leaving the class for the next one takes (its CostMoney, and
  // FragmentCount of FragmentID). A hero's top class is its last row.
  std::map<std::string, std::map<std::int64_t, Price>, std::less<>> heroClasses;
  // A hero's summon (Character): FragmentCount of its FragmentID.
  std::map<std::string, Price, std::less<>> heroSummons;
  // The skill chains' levels (SkillUpgrade of the edition) by chain and
  // level: the hero level reaching the level needs and its price.
  struct SkillLevel {
    std::int64_t heroLevel = 0;
    Price price;
  };
  std::map<std::string, std::map<std::int64_t, SkillLevel>, std::less<>> skillLevels;

  // The energy-cost rows by id: the cost of each day's entry number; past
  // the last number the last row's cost.
  std::map<int, std::map<std::int64_t, std::int64_t>> energyCosts;

  // The star-chart nodes by role type and node id: the page, the account
  // level it needs, the node before it ("-1": none), its price in star
  // points (none: it cannot be bought) and whether it closes its page.
  struct StarNode {
    std::string page;
    std::int64_t level = 0;
    std::string junction = "-1";
    std::optional<std::int64_t> price;
    bool closing = false;
  };
  std::map<std::string, std::map<std::string, StarNode, std::less<>>, std::less<>> stars;
};
EconomyContent ReadEconomyContent(const std::filesystem::path& inContent);
// The folder a table of the content is read from as the shipped edition
// (MiscSetting's GameArea) reads it: the edition's own tables of drops and
// levels ("StaticData_Global" for Global) where it has the file, else the
// main tables.
std::filesystem::path EditionTable(const std::filesystem::path& inContent, const std::string& inFileName);

// The item table's row of an item id; null for one it lacks.
const EconomyContent::Item* ItemRowOf(const EconomyContent& inContent, std::string_view inItemID);
// Whether the account's feature switches (its Base64 "VersionControlInfo")
// let the item through.
bool IsSwitchedOn(const EconomyContent::Item& inItem, std::string_view inVersionInfo);
// Whether a free-choice card (item type 12) can become the chosen item, as
// the card window lists its choices: equipment, pets and skill items
// (types 2, 4 and 8) of the card's colour, of the hero type the card names
// (any, when it names none), switched on for the account.
bool IsCardChoice(const EconomyContent& inContent, std::string_view inCardID, std::string_view inChosenID,
                  std::string_view inVersionInfo);

// An item and its units as a drop rolls them.
struct DroppedItem {
  std::string itemID;
  std::int64_t count = 0;
};
// The items one roll of the drop gives; none for an unknown drop. Items the
// account's feature switches (its Base64 "VersionControlInfo") keep off, and
// items the item table lacks, are not given by Item and Tag rows.
std::vector<DroppedItem> RollDrop(const EconomyContent& inContent, std::string_view inDropID, std::mt19937_64& ioRandom,
                                  std::string_view inVersionInfo = {});
// The drop tags an item row carries: its own DropTag pieces, its colour, its
// class letter (gear, pets, runes and fashion of classes 3 to 6), its type
// and its equipment part.
std::set<std::string, std::less<>> ItemDropTags(const std::string& inDropTag, std::int64_t inType, std::int64_t inColor,
                                                const std::string& inRole, std::int64_t inPart);

// Energy comes back one point every five minutes up to the level's cap.
inline constexpr std::int64_t kEnergyPeriodSeconds = 300;
std::int64_t EnergyLimit(const EconomyContent& inContent, const boost::json::object& inInfo);
// Brings the header's energy up to date at that game-clock time: whole
// periods since the header's "DevEnergyTime" (seconds; the client reads it
// as "LastEnergyTime") are added, up to the cap; at the cap the clock waits.
void RefillEnergy(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inNow);
// The energy of the stage's entry number `inEntry` of the day (from 1).
std::int64_t EntryEnergy(const EconomyContent& inContent, std::string_view inStageID, std::int64_t inEntry);
// Takes energy at that time; false (nothing taken) when too little is held.
// The energy taken is counted in the header's kEnergySpentKey, for quests.
inline constexpr std::string_view kEnergySpentKey = "DevEnergySpent";
bool ChargeEnergy(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inCost, std::int64_t inNow);
// The account's attempt record of an activity ("ActivityDatas": "Count"
// entries used today, "RetryCount" bought), started again on a new game
// day; made when missing.
boost::json::object& ActivityRecord(boost::json::object& ioAccount, std::string_view inActivity, std::int64_t inNow);
// Why the stage's activity refuses an entry now: "Stage no open" on a day
// it is shut or before its required stage has a star ("Data error" for an
// unknown one), "Times not enough" when the day's entries (less the
// bought ones) are used up; empty when it lets the entry in or the stage
// has no activity. The expedition counts its own levels, not entries.
std::string ActivityRefusal(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inStageID,
                            bool inPreSceneCleared, std::int64_t inNow);
// The stage's entries of the day on the account: its scene record's
// "ToDayTimes", none when the record is of an earlier game day or missing.
std::int64_t EntriesToday(const boost::json::object& inAccount, std::string_view inStageID, std::int64_t inNow);
// Whether the stage that the stage's activity needs first holds a star on
// the account (true when it needs none).
bool PreSceneCleared(const EconomyContent& inContent, const boost::json::object& inAccount, std::string_view inStageID);
// A rewarded entry of an activity stage uses one of the day's entries.
void CountActivityEntry(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inStageID,
                        std::int64_t inNow);

// The highest level the hero may reach now: the top of its class's level
// group, and no higher than the account level allows; 0 for a hero the
// tables do not level.
std::int64_t HeroLevelCap(const EconomyContent& inContent, boost::json::object& ioAccount,
                          const boost::json::object& inHero);
// The account level's row; null for a level the table lacks.
const EconomyContent::Level* AccountLevelOf(const EconomyContent& inContent, boost::json::object& ioAccount);

// Adds experience to one of the account's heroes: it rises through the
// levels of its group that the experience covers, up to the group's top
// and the account level's cap, as the client's copy levels it.
void GiveHeroExp(const EconomyContent& inContent, boost::json::object& ioAccount, boost::json::object& ioHero,
                 std::int64_t inGained);

// The stars of a stage record's star string: its first three marks added.
int StarsOf(std::string_view inStars);
// The stars the account holds in a chapter's stages of one type, as the
// chapter's star panel counts them; the type 4 (story) counts as 1.
std::int64_t ChapterStars(const EconomyContent& inContent, const boost::json::object& inAccount,
                          std::string_view inChapter, std::int64_t inType);

// Adds account experience: each level reached takes its NeedExp and gives
// its energy (above the cap too); at the top level the rest is dropped.
void AddAccountExp(const EconomyContent& inContent, boost::json::object& ioInfo, std::int64_t inExp);

// "StarHandler.StarUpgrade" on the account's chart: the node must exist,
// be shut, follow an open node, fit the account's level and be paid in
// star points; the closing node of a page opens by itself with the last
// other node. The answer holds the points left ("NowDKP").
struct StarUpgradeResult {
  std::string error;
  std::int64_t points = 0;
};
StarUpgradeResult UpgradeStar(const EconomyContent& inContent, boost::json::object& ioAccount, std::string_view inRole,
                              std::string_view inNode);

}  // namespace devserver
