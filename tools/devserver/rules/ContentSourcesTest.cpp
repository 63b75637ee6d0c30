// Every currency the shipped shops take and every item its modes ask for at
// their entry comes by some way a player meets: a drop the server pays, a
// store row a player can pay for, or one of the server's own grants.

#include "rules/ContentSources.h"

#include "engine/testing/ShippedContent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Describe(const devserver::ItemSourceMap& inItems) { return engine::testing::DescribeNames(inItems, "for"); }

TEST(ContentSources, EveryShopsCurrencyAndEveryModesEntryItemComesBySomeWay) {
  const devserver::ItemSourceMap unsourced =
      devserver::UnsourcedCurrencies(engine::testing::ShippedContentFolder(), devserver::ServerGrants());
  EXPECT_TRUE(unsourced.empty()) << "items asked for that no way brings:\n" << Describe(unsourced);
}

// The check itself, on copies of the content or of the server's grants
// with one source taken out: the currency it brought is reported.
TEST(ContentSources, ACopyWithOneSourceTakenOutReportsItsCurrency) {
  const fs::path copy = fs::temp_directory_path() / ("content-sources-" + std::to_string(::getpid()));
  // Lines of a table without those whose first cell is one of the ids.
  const auto without = [&](const char* inTable, std::vector<std::string> inIDs) {
    const fs::path path = copy / "StaticData" / inTable;
    const std::string text = engine::testing::ReadFileText(path);
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (std::find(inIDs.begin(), inIDs.end(), line.substr(0, line.find(','))) == inIDs.end()) kept += line + "\n";
      start = end + 1;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kept;
  };
  const auto grantsWithout = [](const std::string& inItem) {
    std::vector<devserver::ServerGrant> grants = devserver::ServerGrants();
    grants.erase(std::remove_if(grants.begin(), grants.end(),
                                [&](const devserver::ServerGrant& inGrant) { return inGrant.item == inItem; }),
                 grants.end());
    return grants;
  };
  struct Case {
    const char* what;
    std::function<void()> breakCopy;
    std::vector<devserver::ServerGrant> grants;
    const char* reported;
    const char* askedBy;
  };
  const std::vector<Case> cases = {
      {"the holiday stages' drops", [&] { without("DropMain.txt", {"9511", "9512"}); }, devserver::ServerGrants(),
       "401", "store row EventShop_1"},
      {"the tower stages' stars", [&] { without("StarCondition.txt", {"4001", "4002", "4003", "4004", "4005", "4101",
                                                                      "4102", "4103"}); },
       devserver::ServerGrants(), "403", "store row TowerShop_1"},
      {"the expedition levels' drop", [&] { without("DropMain.txt", {"9531"}); }, devserver::ServerGrants(), "404",
       "store row ExpeditionShop_1"},
      {"the slot machine's score shop and the standing tower's first clear",
       [&] {
         without("NewStore.txt", {"ScoreShop_2"});
         without("DropMain.txt", {"9403"});
       },
       devserver::ServerGrants(), "402", "activity 502"},
      {"the King tickets' refill", [] {}, grantsWithout("65"), "65", "activity 401"},
      {"the guild's donations", [] {}, grantsWithout("20"), "20", "store row GuildShop_1"},
      {"friend points", [] {}, grantsWithout("100"), "100", "store row FriendSummon1"},
  };
  for (const Case& broken : cases) {
    SCOPED_TRACE(broken.what);
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(engine::testing::ShippedContentFolder() / "StaticData", copy / "StaticData", fs::copy_options::recursive);
    broken.breakCopy();
    const devserver::ItemSourceMap unsourced = devserver::UnsourcedCurrencies(copy, broken.grants);
    ASSERT_EQ(unsourced.size(), 1u) << Describe(unsourced);
    ASSERT_EQ(unsourced.begin()->first, broken.reported) << Describe(unsourced);
    EXPECT_TRUE(unsourced.begin()->second.contains(broken.askedBy)) << Describe(unsourced);
  }
  fs::remove_all(copy);
}

// The free-choice cards come by for a player: the welcome mail brings one,
// the guild and King shops sell them for currencies that come by.
TEST(ContentSources, TheFreeChoiceCardsComeByForAPlayer) {
  const devserver::ItemSourceMap sources =
      devserver::ItemSources(engine::testing::ShippedContentFolder(), devserver::ServerGrants());
  for (const char* card : {"120", "125"}) EXPECT_TRUE(sources.contains(card)) << card;
}

}  // namespace
