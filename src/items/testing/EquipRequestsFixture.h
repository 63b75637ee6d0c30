#pragma once

#include "app/AppServices.h"
#include "app/testing/AppTestFixture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace item_testing {

// An account root whose requests go to the recording request client, which
// answers at once with what a test scripted; signed in as account "a1" with
// 1000 coins, owning hero "7", with empty item and hero tables.
class EquipRequestsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AppServices::Reset();
    ResetItemTables();
    hero_testing::ResetHeroTables();
    http = std::make_shared<app_testing::RecordingHttpClient>();
    AccountManager::DefaultHttpClient = http;
    root = std::make_unique<AccountManager>();
    root->AccountData = std::make_shared<AccountData>();
    Info()._id = "a1";
    Info().Level = 4;
    Info().Money = 1000;
    Account().RoleMap.Set("7", Hero("7"));
  }
  void TearDown() override {
    root.reset();
    AccountManager::DefaultHttpClient.reset();
    hero_testing::ResetHeroTables();
    ResetItemTables();
    AppServices::Reset();
    EngineTest::TearDown();
  }

  AccountData& Account() { return *root->AccountData; }
  AccountInfo& Info() { return *root->AccountData->Info; }
  ItemManager& Items() { return *root->ItemManager; }

  static RoleData Hero(const std::string& inID, int32_t inLevel = 1) {
    RoleData hero;
    hero._id = "r" + inID;
    hero.StaticID = inID;
    hero.Level = inLevel;
    return hero;
  }

  // An owned item joins the account and the indexes.
  ItemData& Own(const std::string& uid, const std::string& id, int32_t count = 1, const std::string& hero = "") {
    ItemData& item = Account().Items.emplace_back(hero_testing::OwnedItem(uid, id, count, hero));
    Items().InitItemsMap();
    return item;
  }
  // An owned equipment piece of its table id.
  ItemData& OwnPiece(const std::string& uid, const std::string& id, const std::string& hero = "") {
    ItemData& item = Own(uid, id, 1, hero);
    item.EquipData = std::make_shared<EquipData>();
    item.EquipData->ItemID = id;
    if (const ItemStaticData* row = item.ItemStaticData()) item.EquipData->EquipID = row->Value;
    return item;
  }
  // The count of the owned item, 0 when it is gone.
  int32_t CountOf(std::string_view uid) {
    const ItemData* item = Items().GetItemByUID(uid);
    return item ? item->Count : 0;
  }

  void Reply(const std::string& route, std::string_view json) {
    http->replies[route] = boost::json::parse(json).as_object();
  }
  void Refuse(const std::string& route, const std::string& id = "Refused") { http->errors[route] = id; }

  // The bodies of a route's requests, without the account id.
  std::vector<boost::json::object> Bodies(std::string_view route) const {
    std::vector<boost::json::object> bodies;
    for (const auto& sent : http->Routes(route)) bodies.push_back(sent.body);
    return bodies;
  }
  static boost::json::object Json(std::string_view text) { return boost::json::parse(text).as_object(); }

  // The quest reports since the capture began, "Type value value2", in order.
  static std::vector<std::string> QuestReports(const engine::testing::LogCapture& log) {
    std::vector<std::string> reports;
    constexpr std::string_view prefix = "[QuestManager] progress ";
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) reports.push_back(line.text.substr(prefix.size()));
    return reports;
  }

  std::shared_ptr<app_testing::RecordingHttpClient> http;
  std::unique_ptr<AccountManager> root;
};

}  // namespace item_testing
