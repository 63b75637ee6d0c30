// The inventory against the dev server's item routes, on the sample item table.

#include "items/ItemManager.h"

#include "items/BackpackManager.h"
#include "items/ItemExchangeManager.h"

#include "GameRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "items/model/ItemData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class ItemDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    item_testing::ResetItemTables();
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    devserver::GameRoutesOptions options;
    options.gmAccounts = gm_;
    devserver::RegisterGameRoutes(server_, std::move(options));
    root = std::make_unique<AccountManager>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_NE(root->AccountData, nullptr);
  }
  void TearDown() override {
    root.reset();
    RequestLayerTest::TearDown();
    item_testing::ResetItemTables();
    AppServices::Reset();
  }

  ItemManager& Items() { return *root->ItemManager; }
  ItemData* ByID(std::string_view id) { return Items().GetItemByID(id); }
  std::vector<std::string> IDs() {
    std::vector<std::string> ids;
    for (const ItemData& item : root->AccountData->Items)
      ids.push_back(item.StaticID() + "x" + std::to_string(item.Count));
    return ids;
  }
  // Runs frames until the callback has run once more.
  void Wait(const int& calls, int before) { ASSERT_TRUE(Pump([&] { return calls > before; })); }

  std::unique_ptr<AccountManager> root;
  // The accounts the server answers GM routes for; none until a test that
  // uses a GM route names its account.
  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
};

// This test uses GM routes: its account is made a GM once the first is refused.
TEST_F(ItemDevServerTest, ANewAccountStartsWithItsItemsAndTheRoutesKeepThemInStep) {
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x5", "5001x1", "9001x1", "8001x1"}));
  AccountInfo& info = *root->AccountData->Info;
  EXPECT_EQ(info.BagItemCount, 4);
  ASSERT_NE(ByID("5001")->EquipData, nullptr);
  EXPECT_EQ(ByID("9001")->RuneData->RuneID, "R9001");

  int calls = 0;
  const std::string sword = ByID("5001")->UID();
  Items().SetItemEquipRole(sword, "1", [&] { ++calls; });
  Wait(calls, 0);
  EXPECT_EQ(ByID("5001")->EquipRoleID, "1");
  EXPECT_EQ(info.BagItemCount, 3);

  const ItemData* locked = nullptr;
  Items().SetItemLockState(ByID("9001"), true, [&](ItemData* item) {
    ++calls;
    locked = item;
  });
  Wait(calls, 1);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->IsLock);

  const ItemSellResult* sold = nullptr;
  bool soldAny = false;
  Items().SellItem({{ByID("9001")->UID(), 1}}, [&](const ItemSellResult* result) {
    ++calls;
    sold = result;
  });
  Wait(calls, 2);
  EXPECT_EQ(sold, nullptr) << "a locked item is refused";
  const int money = info.Money;
  Items().SellItem({{ByID("3001")->UID(), 2}}, [&](const ItemSellResult* result) {
    ++calls;
    soldAny = result != nullptr;
  });
  Wait(calls, 3);
  EXPECT_TRUE(soldAny);
  EXPECT_EQ(info.Money, money + 20);
  EXPECT_EQ(ByID("3001")->Count, 3);

  std::vector<std::string> granted;
  Items().ExchangeCardUse(*ByID("8001"), "3002", [&](const std::vector<ItemData>* items) {
    ++calls;
    if (items)
      for (const ItemData& item : *items) granted.push_back(item.StaticID());
  });
  Wait(calls, 4);
  EXPECT_EQ(granted, (std::vector<std::string>{"3002"}));
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x3", "5001x1", "9001x1", "3002x1"}));

  std::optional<ItemData> queried;
  Items().QueryItemByID("3001", [&](const ItemData* item) {
    ++calls;
    if (item) queried = *item;
  });
  Wait(calls, 5);
  ASSERT_TRUE(queried);
  EXPECT_EQ(queried->Count, 3);

  // The GM routes: refused while the account is an ordinary one, answered
  // once the server is told it is a GM.
  std::optional<bool> added;
  Items().GMAddItem("3001", 4, [&](bool ok) {
    ++calls;
    added = ok;
  });
  Wait(calls, 6);
  EXPECT_EQ(added, false);
  EXPECT_EQ(ByID("3001")->Count, 3) << "nothing granted";
  gm_->AddID(root->AccountData->ID());

  Items().DeleteItem(ByID("3002")->UID(), [&] { ++calls; });
  Wait(calls, 7);
  EXPECT_EQ(ByID("3002"), nullptr);

  bool listed = false;
  Items().QueryExtraDropCountData([&](const ExtraDropCountSettingList* list) {
    ++calls;
    listed = list && list->List.empty();
  });
  Wait(calls, 8);
  EXPECT_TRUE(listed);

  Items().GMAddItem("3001", 4, [&](bool ok) {
    ++calls;
    added = ok;
  });
  Wait(calls, 9);
  EXPECT_EQ(added, true);
  ASSERT_TRUE(Pump([&] { return ByID("3001") && ByID("3001")->Count == 7; })) << "the login after the grant";
  EXPECT_EQ(root->AccountData->Info->BagItemCount, 2);
}

TEST_F(ItemDevServerTest, BagPurchasesAreChargedUntilTheLastOfferAndTheHeaderComesBackGrown) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(engine::testing::ShippedText("StaticData/PUBLIC_VARIABLE.txt"), true));
  AccountInfo& start = *root->AccountData->Info;
  const int gold = start.Gold();
  const int size = start.BagSize();
  std::vector<std::string> answers;
  int calls = 0;
  for (int i = 0; i < 5; ++i) {
    const int price = BackpackManager::AddBagCostGold(root->AccountData->Info->AddBagCount);
    root->BackpackManager->AddBagSize([&](const WWWError* error) {
      ++calls;
      answers.push_back(error ? error->ID : std::to_string(price));
    });
    Wait(calls, i);
  }
  // 20 + 40 are affordable from the starting 100 diamonds, 80 is not.
  EXPECT_EQ(answers, (std::vector<std::string>{"20", "40", "Error Gold not enough", "Error Gold not enough",
                                               "Error Gold not enough"}));
  const AccountInfo& info = *root->AccountData->Info;
  EXPECT_EQ(info.Gold(), gold - 60);
  EXPECT_EQ(info.AddBagCount, 20);
  EXPECT_EQ(info.BagSize(), size + 20);
  PublicVariableStaticData::s_StaticDataMap.clear();
}

TEST_F(ItemDevServerTest, BreakingAPieceTakesItAndGrantsItsBreakItems) {
  const std::string sword = ByID("5001")->UID();
  int calls = 0;
  std::vector<std::string> granted;
  root->ItemExchangeManager->BreakAllItem({{sword, 1}}, [&](const std::vector<ItemData>* items) {
    ++calls;
    if (items)
      for (const ItemData& item : *items) granted.push_back(item.StaticID() + "x" + std::to_string(item.Count));
  });
  Wait(calls, 0);
  EXPECT_EQ(granted, (std::vector<std::string>{"3001x2"}));
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x7", "9001x1", "8001x1"}));

  bool refused = false;
  root->ItemExchangeManager->BreakAllItem({{ByID("9001")->UID(), 1}}, [&](const std::vector<ItemData>* items) {
    ++calls;
    refused = items == nullptr;
  });
  Wait(calls, 1);
  EXPECT_TRUE(refused) << "a rune has no break item";
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x7", "9001x1", "8001x1"}));
}

}  // namespace
