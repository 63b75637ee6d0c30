// The rune, pet and dispatch services against the dev server, on the sample
// content's tables and a new account's starting runes and pets.

#include "items/RuneManager.h"
#include "pets/PetManager.h"
#include "pets/PetQuestManager.h"

#include "routes/GameRoutes.h"
#include "routes/PetRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneRecords.h"
#include "net/testing/RequestLayerFixture.h"
#include "pets/model/PetDispatchRecords.h"
#include "pets/model/PetQuest.h"
#include "pets/model/testing/PetTablesFixture.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the client managers against the dev server's routes with a freshly logged-in account. Calls
// are asynchronous, so each test pumps the loop until a callback has counted itself.
class PetDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    pet_testing::ResetPetTables();
    // Pairs each table's loader with its path so that one loop can load them all and name the
    // table that failed.
    for (const auto& [load, path] : std::vector<std::pair<bool (*)(std::string_view, bool), std::string>>{
             {&ItemStaticData::InitStaticData, "StaticData/ITEM"},
             {&PublicVariableStaticData::InitStaticData, "StaticData/PUBLIC_VARIABLE"},
             {&RuneBasicStaticData::InitStaticData, "StaticData/RuneBasic"},
             {&RuneLevelGroupStaticData::InitStaticData, "StaticData/RuneLevelGroup"},
             {&PetStaticData::InitStaticData, "StaticData/Pet"},
             {&PetClassRefrenceStaticData::InitStaticData, "StaticData/PetClassRefrence"},
             {&PetQuestStaticData::InitStaticData, "StaticData/PetQuest"}})
      ASSERT_TRUE(load(engine::testing::ShippedText(path + ".txt"), true)) << path;
    // Follows the load, since the public variables can be put in force only once their rows are
    // there.
    PublicVariableStaticData::Install();
    devserver::RegisterGameRoutes(server_, devserver::GameRoutesOptions{});
    // A value the login must overwrite: the first test expects 0 afterwards, which would also hold
    // by default if this started at 0.
    PetManager::ResetCount = 7;
    root = std::make_unique<AccountManager>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    // Info() dereferences the account without a check, so a login that brings none has to stop the
    // test here.
    ASSERT_NE(root->AccountData, nullptr);
  }
  void TearDown() override {
    // The account root goes before the request layer it sends through. The statics after it would
    // otherwise carry counts and rows into the next test.
    root.reset();
    RequestLayerTest::TearDown();
    PetManager::ResetCount = 0;
    PublicVariableStaticData::s_StaticDataMap.clear();
    pet_testing::ResetPetTables();
    hero_testing::ResetHeroTables();
    AppServices::Reset();
  }

  AccountInfo& Info() { return *root->AccountData->Info; }
  ItemData* ByID(std::string_view id) { return root->ItemManager->GetItemByID(id); }
  // Pumps until calls rises above before. Callbacks in a test share one counter, so its first step
  // waits on 0, the second on 1 and so on. The counter is taken by reference because it changes
  // during the pump.
  void Wait(const int& calls, int before) {
    ASSERT_TRUE(Pump([&] { return calls > before; }));
  }

  std::unique_ptr<AccountManager> root;
};

TEST_F(PetDevServerTest, RunesAreSlottedSavedAndFedAsTheServerKeepsThem) {
  EXPECT_EQ(PetManager::ResetCount, 0) << "the login answer's refill count";
  ASSERT_NE(ByID("9202"), nullptr);
  // The unique id is copied and the rune looked up again after each reply, so no pointer from
  // before an update is relied on.
  const std::string uid = ByID("9202")->UID();
  int calls = 0;
  const int bag = Info().BagItemCount;
  bool slotted = false;
  root->RuneManager->MosaicRune(*root->ItemManager->GetItemByUID(uid), "2", [&](bool ok) {
    slotted = ok;
    ++calls;
  });
  Wait(calls, 0);
  EXPECT_TRUE(slotted);
  EXPECT_EQ(root->ItemManager->GetItemByUID(uid)->EquipRoleID, "2");
  // A fitted rune no longer takes up a bag place, hence one fewer than before.
  EXPECT_EQ(Info().BagItemCount, bag - 1);

  RuneEquipRequest request;
  // Only a removal is sent; the rune's EquipRoleID must come back empty.
  request.UnEquipRuneList = {uid};
  bool saved = false;
  root->RuneManager->SaveRuneEquip(request, [&](bool ok) {
    saved = ok;
    ++calls;
  });
  Wait(calls, 1);
  EXPECT_TRUE(saved);
  EXPECT_EQ(root->ItemManager->GetItemByUID(uid)->EquipRoleID, "");
  // The server counts every unfitted item (the client's own count passes
  // over pets and fragments): the count is the server's, sent as text.
  const auto unfitted = std::count_if(root->AccountData->Items.begin(), root->AccountData->Items.end(),
                                      [](const ItemData& item) { return item.EquipRoleID.empty(); });
  EXPECT_EQ(Info().BagItemCount, unfitted);
  // Shows that the save really changed the count, and that the value left by slotting was not
  // simply kept.
  EXPECT_NE(Info().BagItemCount, bag - 1);

  const int money = Info().Money;
  const RuneUpgradeResult* fed = nullptr;
  // Materials are keyed by unique id with the number to spend, here two pieces of one stack.
  const InsertionOrderedMap<int32_t> essence{{ByID("9501")->UID(), 2}};
  root->RuneManager->RuneUpgrade(*root->ItemManager->GetItemByUID(uid), essence, [&](const RuneUpgradeResult* r) {
    fed = r;
    ++calls;
  });
  Wait(calls, 2);
  ASSERT_NE(fed, nullptr);
  EXPECT_EQ(root->ItemManager->GetItemByUID(uid)->RuneData->Level, 2) << "200 points: level 1 costs 100";
  EXPECT_EQ(Info().Money, money - 200);
  // Eight left after two were fed, from a starting stack of ten.
  EXPECT_EQ(ByID("9501")->Count, 8);
}

TEST_F(PetDevServerTest, APetIsPettedRefilledOnceAndFedByTheServersCounts) {
  const int tries = Info().TouchHead;
  int calls = 0;
  bool petted = false;
  root->PetManager->TouchHead([&](bool ok, const std::vector<ItemData>&) {
    petted = ok;
    ++calls;
  });
  Wait(calls, 0);
  EXPECT_TRUE(petted);
  // Compared with the count read before the call, so the test does not depend on how many tries a
  // new account starts with.
  EXPECT_EQ(Info().TouchHead, tries - 1);

  const int gold = Info().Gold();
  bool refilled = false;
  root->PetManager->ResetTouchHead([&](bool ok) {
    refilled = ok;
    ++calls;
  });
  Wait(calls, 1);
  EXPECT_TRUE(refilled);
  EXPECT_EQ(PetManager::ResetCount, 1);
  // One refill costs 50 diamonds and sets the tries to the full 5, whatever was left.
  EXPECT_EQ(Info().Gold(), gold - 50);
  EXPECT_EQ(Info().TouchHead, 5);

  ItemData* pet = ByID("6012");
  ASSERT_NE(pet, nullptr);
  const ItemData* fedPet = nullptr;
  root->PetManager->AddPetExp(*pet, {{ByID("6201")->UID(), 2}}, [&](const ItemData* item) {
    fedPet = item;
    ++calls;
  });
  Wait(calls, 2);
  ASSERT_NE(fedPet, nullptr);
  EXPECT_EQ(fedPet->PetData->FeelLevel, 4) << "200 + 100 affection passes love level 3's 300";
  // Two of the starting five pieces of food are gone.
  EXPECT_EQ(ByID("6201")->Count, 3);

  bool again = false;
  // Login overwrites ResetCount, as the 7 set in SetUp shows, so a 1 after this second login has
  // to come from the server and not from the client's own copy.
  root->Login(LoginInfo(Info()), [&](const WWWError*, const AccountInfoList*) { again = true; });
  ASSERT_TRUE(Pump([&] { return again; }));
  EXPECT_EQ(PetManager::ResetCount, 1) << "the server counts the refill";
}

TEST_F(PetDevServerTest, APetGoesOutOnASampleQuestAndIsBroughtBackForDiamonds) {
  int calls = 0;
  std::shared_ptr<PetQuest> board;
  root->PetQuestManager->QueryQuest([&](std::shared_ptr<PetQuest> b) {
    board = b;
    ++calls;
  });
  Wait(calls, 0);
  ASSERT_NE(board, nullptr);
  std::vector<std::string> ids;
  for (const auto& quest : board->QuestList) ids.push_back(quest->QuestID);
  EXPECT_EQ(ids, (std::vector<std::string>{"PQ_EVENT", "PQ_1"})) << "by SortValue; PQ_2 needs level 5";

  const std::string pet = ByID("6012")->UID();
  root->PetQuestManager->DispatchQuest("PQ_1", {pet}, [&] { ++calls; });
  Wait(calls, 1);
  // PQ_EVENT headed the board before the dispatch; the quest now under way is expected to have
  // moved to the front.
  const std::shared_ptr<PetQuestData> out = root->PetQuestManager->PetQuest()->QuestList.at(0);
  ASSERT_EQ(out->QuestID, "PQ_1");
  ASSERT_NE(out->PetDispatchData, nullptr);
  EXPECT_EQ(out->PetDispatchData->DispatchPetID, (std::vector<std::string>{pet}));
  EXPECT_FALSE(out->IsComplate());
  // 30 minutes halved is 15, and 15 at 0.5 is 7.5, which is charged as 8.
  EXPECT_EQ(out->PetDispatchData->FastComplateCostGold(), 8) << "30 minutes halved by the subscription, at 0.5";
  EXPECT_FALSE(root->PetQuestManager->DispatchRemindCheck()) << "PQ_EVENT waits, but the only pet is out";

  // The result lives for the callback only.
  std::optional<ComplatePetQuestResult> result;
  bool answered = false;
  // Used for both finishing calls. It copies the result out and records whether one came, so a
  // refusal leaves result empty.
  auto keep = [&](const ComplatePetQuestResult* r) {
    answered = r != nullptr;
    if (r) result = *r;
    ++calls;
  };
  root->PetQuestManager->ComplateQuest("PQ_1", keep);
  Wait(calls, 2);
  EXPECT_FALSE(answered) << "the pets are not back yet";

  const int gold = Info().Gold();
  const int food = ByID("6201")->Count;
  // Paying finishes the same quest that was refused a moment ago, with the price expected from
  // FastComplateCostGold.
  root->PetQuestManager->ComplateQuest_Fast("PQ_1", keep);
  Wait(calls, 3);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->CostGold, 8);
  EXPECT_EQ(Info().Gold(), gold - 8);
  EXPECT_EQ(ByID("6201")->Count, food + 1) << "the sample reward";
  // The finished quest leaves the board, so only PQ_EVENT remains.
  ASSERT_EQ(root->PetQuestManager->PetQuest()->QuestList.size(), 1u);
  EXPECT_EQ(root->PetQuestManager->PetQuest()->QuestList[0]->QuestID, "PQ_EVENT");
}

}  // namespace

// The rules on a small account of their own.
TEST(PetDevServerRules, AFastFinishIsPricedByTheMinutesLeftAndARefusalLeavesTheAccountAsItWas) {
  boost::json::object account = boost::json::parse(R"({
      "Info": {"_id": "a", "Level": 1, "Money": 100, "FreeGold": 20, "RealGold": 0},
      "RoleMap": {"2": {}},
      "Items": [{"_id": "pet", "_StaticID": "6012", "PetData": {"PetID": "12", "Class": 0, "FeelLevel": 1}}]})")
                                    .as_object();
  // The account is captured by reference and changed in place, so each request works on what the
  // earlier ones left.
  const auto send = [&](std::string_view route, std::string_view data) {
    return devserver::PetRoute(route, boost::json::parse(data).as_object(), account);
  };
  EXPECT_EQ(send("PetQuestHandler.QueryQuest", "{}").status, 200);
  EXPECT_EQ(send("PetQuestHandler.DispatchQuest", R"({"QuestID": "PQ_1", "DispatchPetUID": ["pet"]})").status, 200);
  // A full copy, taken once the only pet is out on PQ_1; each refusal below is measured against
  // it.
  const boost::json::object before = account;
  // An early finish, a second dispatch of a pet already out, a class-up and a summon by an account
  // that holds nothing but the pet, and a rune upgrade aimed at a pet.
  for (const auto& [route, data] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"PetQuestHandler.ComplateQuest", R"({"QuestID": "PQ_1"})"},
           {"PetQuestHandler.DispatchQuest", R"({"QuestID": "PQ_EVENT", "DispatchPetUID": ["pet"]})"},
           {"PetHandler.AddClass", R"({"PetUID": "pet"})"},
           {"PetHandler.SummonPet", R"({"PetID": "13"})"},
           {"RuneHandler.RuneUpgrade", R"({"RuneUID": "pet", "SupportRuneUIDs": {"x": 1}})"}}) {
    const devserver::Reply reply = send(route, data);
    // A refusal is recognised by its content type: rfind at position 0 tests for a prefix, and
    // npos means the reply is not JSON.
    EXPECT_EQ(reply.contentType.rfind("application/json", 0), std::string::npos) << route << ": " << reply.body;
    EXPECT_EQ(account, before) << route;
  }
  const devserver::Reply fast = send("PetQuestHandler.ComplateQuest_Fast", R"({"QuestID": "PQ_1"})");
  const boost::json::object answer = boost::json::parse(fast.body).as_object();
  EXPECT_EQ(answer.at("CostGold").to_number<int>(), 8) << "15 minutes with the subscription: " << fast.body;
  // The 8 diamonds come out of the free ones: 20 - 8 = 12.
  EXPECT_EQ(account.at("Info").at("FreeGold").to_number<int>(), 12);
}
