// The GM console's grants against the dev server on the sample content's
// pet, character and drop tables.

#include "gm/GmManager.h"

#include "routes/GameRoutes.h"
#include "routes/GmRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Logs an account in against the dev server's routes, so a test covers the request, the server's
// handling and the effect on the client's account copy together.
class GmDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    item_testing::ResetItemTables();
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder());
    // The fixture keeps its own pointer to this set. That lets SetUp add the account id after the
    // routes are registered, since the id is known only once the login has answered.
    options.gmAccounts = gm_;
    devserver::RegisterGameRoutes(server_, std::move(options));
    root = std::make_unique<AccountManager>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // The login answers through a callback, so the account copy may be read only after the pump
    // has seen it.
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_NE(root->AccountData, nullptr);
    gm_->AddID(root->AccountData->ID());
  }
  void TearDown() override {
    // The account root goes first, while the request layer and the tables it was built on are
    // still in place.
    root.reset();
    RequestLayerTest::TearDown();
    hero_testing::ResetHeroTables();
    item_testing::ResetItemTables();
    AppServices::Reset();
  }

  // The pet ids the account's copy holds, sorted.
  std::vector<std::string> PetIDs() {
    std::vector<std::string> ids;
    for (const ItemData& item : root->AccountData->Items)
      if (item.PetData) ids.push_back(item.PetData->PetID);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Runs one command given as a member pointer and waits for its answer. An empty result means
  // that no answer came, which is different from an answer of false.
  std::optional<bool> Granted(void (GmManager::*inOperation)(GmManager::Done)) {
    std::optional<bool> result;
    (root->GmManager.get()->*inOperation)([&](bool ok) { result = ok; });
    // A fatal gtest assertion needs a function returning void, so this one only records the
    // failure and the empty result goes back to the caller.
    EXPECT_TRUE(Pump([&] { return result.has_value(); }));
    return result;
  }

  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
  std::unique_ptr<AccountManager> root;
};

TEST_F(GmDevServerTest, EveryPetOfThePetTableIsGrantedOnceAndThenAtFullAffection) {
  EXPECT_EQ(PetIDs(), (std::vector<std::string>{"12"})) << "a new account's one pet";
  EXPECT_EQ(Granted(&GmManager::GmGetAllPet), true);
  EXPECT_EQ(PetIDs(), (std::vector<std::string>{"12", "13", "14", "P6001"})) << "every pet of the pet table";
  // GmGetAllPet reports an empty grant as false, so the repeat differs from the first call
  // although the pets are all owned.
  EXPECT_EQ(Granted(&GmManager::GmGetAllPet), false) << "nothing left to grant";

  EXPECT_EQ(Granted(&GmManager::GmGetAllPetAndSetFullFeel), true);
  EXPECT_EQ(PetIDs().size(), 4u) << "owned pets are updated, not added again";
  for (const ItemData& item : root->AccountData->Items) {
    if (!item.PetData) continue;
    EXPECT_EQ(item.PetData->FeelLevel, 20) << item.PetData->PetID << ": the top love level";
  }
}

TEST_F(GmDevServerTest, ATestDropGrantsTheDropRowsAndAnUnknownDropNothing) {
  const int64_t money = root->AccountData->Info->Money;
  std::optional<std::vector<ItemData>> items;
  // One known drop id and one unknown id travel in a single string.
  root->GmManager->GmTestDrop("9101, none", [&](const std::vector<ItemData>* inItems) {
    items = inItems ? *inItems : std::vector<ItemData>{};
  });
  ASSERT_TRUE(Pump([&] { return items.has_value(); }));
  std::vector<std::string> ids;
  for (const ItemData& item : *items) ids.push_back(item.StaticID() + "x" + std::to_string(item.Count));
  // Drop 9101 gives 300 of item 1 and 2 of item 3001, while the unknown id adds no entry. The 300
  // of item 1 then show up as money, and item 3001 is found in the inventory.
  EXPECT_EQ(ids, (std::vector<std::string>{"1x300", "3001x2"}));
  EXPECT_EQ(root->AccountData->Info->Money, money + 300);
  ASSERT_NE(root->ItemManager->GetItemByID("3001"), nullptr);
}

TEST_F(GmDevServerTest, OpeningEveryHeroReachesTheClientThroughTheNewLogin) {
  ASSERT_EQ(root->AccountData->RoleMap.size(), 1u);
  EXPECT_EQ(Granted(&GmManager::GmOpenAllRole), true);
  std::set<std::string> heroes;
  // The map is read through root again after the command, because the follow-up login is what
  // brings the new heroes in: one hero before, four after.
  for (const auto& [id, hero] : root->AccountData->RoleMap) heroes.insert(id);
  EXPECT_EQ(heroes, (std::set<std::string>{"1", "2", "3", "39003"})) << "the character table's player heroes";
}

}  // namespace
