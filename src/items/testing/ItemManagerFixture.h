#pragma once

#include "app/AppServices.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace item_testing {

// An account root signed in through the real request layer against the
// in-process game server, with an item table of every kind the inventory
// treats apart and a starting inventory:
//   u1 ore x5, u2 and u3 swords, u4 a rune fitted to hero 7, u5 an
//   exchange card; hero 7 is owned.
class ItemManagerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    ResetItemTables();
    Fill<ItemStaticData>(
        "ID,TYPE,STACK_LIMIT,IsCountBag,Value,Color,DropTag\n"
        "1,0,,,,,\n"
        "50,0,,,,,\n"
        "11,0,,,,,\n"
        "12,0,,,,,\n"
        "21,0,,,,,\n"
        "201,0,,,,,\n"
        "ore,16,,1,,,metal\n"
        "sword,2,1,1,,4,metal\n"
        "rune,10,1,1,,,\n"
        "pet,4,1,0,P1,,\n"
        "pet2,4,1,0,P2,,\n"
        "card,17,1,0,,,\n"
        "skin,13,1,0,S9,,\n"
        "skin8,13,1,0,S8,,\n"
        "box,9,,1,d1,,\n"
        "ticket,22,1,1,,,\n");
    Fill<FashionStaticData>("ID,Role\nS9,7\nS8,8\n");
    account_ = boost::json::parse(R"({
      "Info": {"_id": "a1", "DBID": "3", "Name": "Ann", "Level": 4, "Money": 1000},
      "RoleMap": {"7": {"_id": "r7", "StaticID": "7", "SkinIDs": ["S1"]}},
      "Items": [
        {"_id": "u1", "_StaticID": "ore", "Count": 5},
        {"_id": "u2", "_StaticID": "sword"},
        {"_id": "u3", "_StaticID": "sword"},
        {"_id": "u4", "_StaticID": "rune", "EquipRoleID": "7", "RuneData": {"RuneID": "R1"}},
        {"_id": "u5", "_StaticID": "ticket"}]})")
                   .as_object();
    server_.On("AccountHandler.Login", [this](const devserver::ReceivedRequest&) {
      std::lock_guard lock(accountMutex_);
      return devserver::Reply::Json(account_);
    });
    root = std::make_unique<AccountManager>();
    SignIn();
  }

  void TearDown() override {
    root.reset();
    RequestLayerTest::TearDown();
    ResetItemTables();
    AppServices::Reset();
  }

  // The login answer from now on; the server thread reads it under the lock.
  void SetAccount(boost::json::object account) {
    std::lock_guard lock(accountMutex_);
    account_ = std::move(account);
  }
  boost::json::object Account() {
    std::lock_guard lock(accountMutex_);
    return account_;
  }

  void SignIn() {
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr) << error->ToString();
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; })) << "no login answer";
    ASSERT_NE(root->AccountData, nullptr);
  }

  ItemManager& Items() { return *root->ItemManager; }
  std::list<ItemData>& List() { return root->AccountData->Items; }
  AccountInfo& Info() { return *root->AccountData->Info; }

  using RequestLayerTest::AnswerJson;
  void AnswerJson(const std::string& route, std::string_view reply) {
    AnswerJson(route, boost::json::parse(reply).as_object());
  }

  // The data of the route's last request, without what the request layer
  // adds to every request, the signed-in server included.
  boost::json::object Sent(const std::string& route) {
    boost::json::object data = RequestLayerTest::Sent(route);
    data.erase("DBID");
    return data;
  }
  int Count(const std::string& route) {
    int count = 0;
    for (const auto& request : server_.Requests())
      if (request.route == route) ++count;
    return count;
  }

  // Runs frames until `calls` has moved past `before`.
  void WaitFor(const int& calls, int before = 0) {
    ASSERT_TRUE(Pump([&] { return calls > before; })) << "no answer";
  }
  // Runs frames until the server has had `count` requests of the route and
  // a little longer, so their answers are in.
  void WaitForRequests(const std::string& route, int count) {
    ASSERT_TRUE(Pump([&] { return Count(route) >= count; })) << route;
    RunSeconds(0.2f);
  }

  std::vector<std::string> UIDs() {
    std::vector<std::string> uids;
    for (const ItemData& item : List()) uids.push_back(item.UID());
    return uids;
  }
  ItemData* Find(std::string_view uid) {
    for (ItemData& item : List())
      if (item.UID() == uid) return &item;
    return nullptr;
  }

  // Both indexes hold exactly the list's items: each once under its table
  // id, in list order, and under its unique id the first item of that id.
  void ExpectIndexed() {
    ItemManager& items = Items();
    std::map<std::string, std::vector<ItemData*>, std::less<>> byID;
    std::map<std::string, ItemData*, std::less<>> byUID;
    for (ItemData& item : List()) {
      byID[item.StaticID()].push_back(&item);
      byUID.try_emplace(item.UID(), &item);
    }
    for (const auto& [id, list] : items.ItemMap_byID) {
      auto expected = byID.find(id);
      if (list.empty() && expected == byID.end()) continue;
      ASSERT_NE(expected, byID.end()) << "indexed under '" << id << "' with none in the list";
      EXPECT_EQ(list, expected->second) << "the index list of '" << id << "'";
    }
    for (const auto& [id, list] : byID) EXPECT_TRUE(items.ItemMap_byID.contains(id)) << id << " not indexed";
    EXPECT_EQ(items.ItemMap_byUID, byUID);
  }

  std::unique_ptr<AccountManager> root;

 private:
  std::mutex accountMutex_;
  boost::json::object account_;
};

}  // namespace item_testing
