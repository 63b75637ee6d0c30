/*
 * Drives the pet requests and the two pet-screen questions over small hand-written tables and
 * scripted HTTP answers. A request test fills the account, scripts an answer with Reply or Refuse,
 * calls the manager and then compares the sent body, the value given to the callback and the
 * account copy. Answers arrive before the call returns, so locals captured by reference can be
 * checked on the next line. The tables and the refill count are static and outlive a test, which
 * is why the fixture resets them on both sides.
 */
#include "pets/PetManager.h"

#include "items/testing/EquipRequestsFixture.h"
#include "pets/model/PetData.h"
#include "pets/model/testing/PetTablesFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Reports = std::vector<std::string>;

// Pets 12 (item p12, fragments f12 x10, class 1 needs 5 f12 and 3 mat) and
// 13 (item p13, fragments f13 x4), pet food; the login's diamonds and the
// refill constants.
class PetManagerTest : public item_testing::EquipRequestsTest {
 protected:
  // The base fixture is set up first and torn down last, so the pet tables and the refill count
  // are handled while it stands.
  void SetUp() override {
    EquipRequestsTest::SetUp();
    pet_testing::ResetPetTables();
    // Value ties a pet's item to its pet row: item p12 carries 12, the ID used in the pet table
    // below.
    Fill<ItemStaticData>(
        "ID,TYPE,STACK_LIMIT,Value\np12,4,1,12\np13,4,1,13\np14,4,1,14\nf12,15,999,\nf13,15,999,\nmat,1,999,\n"
        "food,21,999,\nreward,1,999,\n");
    Fill<PetStaticData>(
        "ID,Element,FragmentID,FragmentCount,InitialClass\n12,9,f12,10,1\n13,14,f13,4,1\n14,9,f13,50,1\n");
    // Only pet 12 at class 1 has a class-up row, so the class-up cases have to own that pet at
    // that class.
    Fill<PetClassRefrenceStaticData>("ID,Class,FragmentID,FragmentCount,material_1,cost_1\n12,1,f12,5,mat,3\n");
    // The price has a fraction on purpose: it lets the refill test tell truncation (50) from
    // rounding (51).
    Fill<PublicVariableStaticData>(
        "VARIABLE,VALUE,SValue\nPetResetTimes,3,\nPetResetPrice,50.7,\nPetTouchHeadCheck,5,\n");
    PetManager::ResetCount = 0;
  }
  void TearDown() override {
    PetManager::ResetCount = 0;
    // This table is filled by the fixture itself, and its static rows would otherwise still be
    // there for the next test.
    PublicVariableStaticData::s_StaticDataMap.clear();
    pet_testing::ResetPetTables();
    EquipRequestsTest::TearDown();
  }

  PetManager& Manager() { return *root->PetManager; }

  // Gives the account an item with pet data attached by hand. Fields not set here keep their
  // defaults; the feeding test counts on a FeelLevel that starts at 1.
  ItemData& OwnPet(const std::string& uid, const std::string& id, const std::string& petID, int32_t petClass = 1) {
    ItemData& pet = Own(uid, id);
    pet.PetData = std::make_shared<PetData>();
    pet.PetData->PetID = petID;
    pet.PetData->Class = petClass;
    return pet;
  }
};

TEST_F(PetManagerTest, FeedingReportsTheCountFedSpendsExactlyThoseAndAFailureChangesNothing) {
  const ItemData& pet = OwnPet("pet", "p12", "12");
  Own("A", "food", 2);
  Own("B", "mat", 4);
  Own("C", "f12", 9);
  const InsertionOrderedMap<int32_t> materials{{"A", 2}, {"B", 1}, {"C", 5}};

  // The refusal comes first, so the same stacks can be fed again afterwards and show that nothing
  // was taken.
  Refuse("PetHandler.AddPetExp");
  engine::testing::LogCapture log;
  int nulls = 0;
  Manager().AddPetExp(pet, materials, [&](const ItemData* item) { nulls += item == nullptr; });
  EXPECT_EQ(nulls, 1);
  EXPECT_EQ(CountOf("A"), 2);
  EXPECT_EQ(Items().GetItemByUID("pet")->PetData->FeelLevel, 1);

  // Lifts the refusal, so that the scripted reply below is what the second feeding gets.
  http->errors.clear();
  Reply("PetHandler.AddPetExp", R"({"_id": "pet", "_StaticID": "p12", "PetData": {"PetID": "12", "FeelLevel": 4}})");
  const ItemData* fed = nullptr;
  Manager().AddPetExp(pet, materials, [&](const ItemData* item) { fed = item; });
  ASSERT_NE(fed, nullptr);
  EXPECT_EQ(Bodies("PetHandler.AddPetExp").back(),
            Json(R"({"PetUID": "pet", "ExpMaterialMap": {"A": 2, "B": 1, "C": 5}})"));
  EXPECT_EQ(fed->PetData->FeelLevel, 4);
  EXPECT_EQ(CountOf("A"), 0);
  EXPECT_EQ(CountOf("B"), 3);
  EXPECT_EQ(CountOf("C"), 4);
  // The log has been captured since before the refusal, so a single report also shows that the
  // refused feeding reported none. The 8 is the number of materials fed: 2 + 1 + 5.
  EXPECT_EQ(QuestReports(log), Reports{"PetEat 8 0"});
}

TEST_F(PetManagerTest, PettingTakesTheServersCounterAndTimeAndMergesOnlyRewardsGiven) {
  Info().TouchHead = 0;
  // Both the flag and the list start out as the opposite of what is expected, so a callback that
  // never ran could not pass.
  bool answered = false, ok = true;
  std::vector<ItemData> got{ItemData{}};
  Manager().TouchHead([&](bool success, const std::vector<ItemData>& rewards) {
    answered = true;
    ok = success;
    got = rewards;
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(http->Routes("PetHandler.TouchHead").empty()) << "no try left: nothing is sent";

  struct Case {
    const char* name;
    const char* reply;
    size_t rewards;
    int32_t rewardCount;
  };
  // The last number is the total held afterwards, not what the reply grants: the second case
  // grants nothing and still finds the 2 from the first, because both run on one account.
  const Case cases[] = {
      {"with a reward", R"({"TouchHead": 3, "LastUpdateTime": "2026/12/30 10:00:00",
                            "Rewards": [{"_id": "", "_StaticID": "reward", "Count": 2}]})",
       1, 2},
      {"without rewards", R"({"TouchHead": 2, "LastUpdateTime": "2026/12/30 10:00:00"})", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Info().TouchHead = 4;
    Reply("PetHandler.TouchHead", c.reply);
    engine::testing::LogCapture log;
    ok = false;
    Manager().TouchHead([&](bool success, const std::vector<ItemData>& rewards) {
      ok = success;
      got = rewards;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(got.size(), c.rewards);
    EXPECT_EQ(Bodies("PetHandler.TouchHead").back(), Json(R"({"AID": "a1"})"));
    EXPECT_EQ(Info().LastTouchHeadTime, DateTime(2026, 12, 30, 10, 0, 0));
    EXPECT_EQ(Items().GetItemCount("reward"), c.rewardCount);
    EXPECT_EQ(QuestReports(log), Reports{"PetTouchHead 1 0"});
  }
  // The last case started at 4 and its reply said 2. Counting down locally would have left 3, so
  // this proves that the server's number is taken.
  EXPECT_EQ(Info().TouchHead, 2);
}

TEST_F(PetManagerTest, ARefillWithoutTheMeansDoesNothingAtAllAndAPaidOneSpendsTheTruncatedPrice) {
  int calls = 0;
  struct Case {
    const char* name;
    int resetCount;
    int gold;
  };
  // The first row has diamonds enough but has used 3 of 3 refills; the second has refills left but
  // 50 diamonds against a price of 50.7. Each row therefore fails for one reason only.
  const Case refused[] = {{"every refill used", 3, 100}, {"diamonds one below the price", 0, 50}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    PetManager::ResetCount = c.resetCount;
    Info().SetGold(c.gold);
    Manager().ResetTouchHead([&](bool) { ++calls; });
    EXPECT_TRUE(http->Routes("PetHandler.ResetTouchHead").empty());
    EXPECT_EQ(calls, 0);
  }

  // No reply is scripted for this refill, and it still succeeds with an answer that holds no
  // count. The tries go from 0 to the table's 5, while the time of the last petting stays.
  PetManager::ResetCount = 1;
  Info().SetGold(100);
  Info().TouchHead = 0;
  const DateTime last = Info().LastTouchHeadTime;
  bool answer = false;
  Manager().ResetTouchHead([&](bool ok) { answer = ok; });
  EXPECT_TRUE(answer);
  EXPECT_EQ(Bodies("PetHandler.ResetTouchHead").at(0), Json(R"({"AID": "a1"})"));
  EXPECT_EQ(Info().Gold(), 50) << "50.7 costs 50";
  EXPECT_EQ(Info().TouchHead, 5);
  EXPECT_EQ(Info().LastTouchHeadTime, last);
  EXPECT_EQ(PetManager::ResetCount, 1) << "the reply gave no count";

  // The count comes as text here and must still be read as the number 2. With 51 diamonds the
  // refill goes through and leaves 1, since 50 are taken.
  Reply("PetHandler.ResetTouchHead", R"({"ResetCount": "2"})");
  Info().SetGold(51);
  Manager().ResetTouchHead([&](bool ok) { answer = ok; });
  EXPECT_EQ(PetManager::ResetCount, 2);
  EXPECT_EQ(Info().Gold(), 1);

  Refuse("PetHandler.ResetTouchHead");
  Info().SetGold(60);
  Manager().ResetTouchHead([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  EXPECT_EQ(Info().Gold(), 60);
}

TEST_F(PetManagerTest, SummoningSpendsThePetsOwnFragmentsWhateverUIDWasSent) {
  Refuse("AccountHandler.Login");  // a new pet logs in again; the copy here stays
  // Pet 13 costs 4 of f13, so 6 become 2, while the stack whose unique id was sent keeps all 6.
  Own("frag", "f13", 6);
  Own("other", "mat", 6);
  Reply("PetHandler.SummonPet", R"({"Items": [{"_id": "new13", "_StaticID": "p13", "PetData": {"PetID": "13"}}]})");
  const ItemData* summoned = nullptr;
  Manager().SummonPet("13", "other", [&](const ItemData* item) { summoned = item; });
  ASSERT_NE(summoned, nullptr);
  EXPECT_EQ(summoned->StaticID(), "p13");
  EXPECT_EQ(Bodies("PetHandler.SummonPet").at(0), Json(R"({"PetID": "13", "ItemUID": "other"})"));
  EXPECT_EQ(CountOf("frag"), 2);
  EXPECT_EQ(CountOf("other"), 6);

  // Without fragments of its own the reply is merged and nothing spent; an
  // answer that grants nothing gives none.
  Reply("PetHandler.SummonPet", R"({"Items": [{"_id": "new12", "_StaticID": "p12", "PetData": {"PetID": "12"}}]})");
  Manager().SummonPet("12", "other", [&](const ItemData* item) { summoned = item; });
  ASSERT_NE(summoned, nullptr);
  EXPECT_EQ(CountOf("other"), 6);
  // The pointer still holds the pet summoned before, so finding null afterwards shows that the
  // callback did run and was given none.
  Reply("PetHandler.SummonPet", R"({"Items": []})");
  Manager().SummonPet("13", "frag", [&](const ItemData* item) { summoned = item; });
  EXPECT_EQ(summoned, nullptr);
}

TEST_F(PetManagerTest, AClassUpSetsTheEnergyBonusOfTheRebuiltFatesAndAnAwakeningLeavesIt) {
  // Pet 12's own fate, which needs no partner, raises the energy cap by 7.
  Fill<PetFateStaticData>("FateID,PetID,PartnerID,FateSkill\nSOLO,12,-,SK\n");
  // The skill is what makes the expected bonus 7; the fate row above names it.
  Fill<PetFateSkillStaticData>("ID,EnergyMax\nSK,7\n");
  for (const char* route : {"PetHandler.AddClass", "PetHandler.Awakening"}) {
    SCOPED_TRACE(route);
    // The list is emptied directly, so the item map has to be built again before items are looked
    // up by unique id in this round.
    Account().Items.clear();
    Items().InitItemsMap();
    OwnPet("pet", "p12", "12");
    Own("frag", "f12", 8);
    Info().Money = 1000;
    // 99 is a marker. After the class-up it must be 7, replaced and not added to (106); after the
    // awakening it must still be 99.
    Info().PetAddMaxEnergy = 99;
    // NowMoney is the new balance, not a price, so 1000 becomes 700. CostItems holds the amounts
    // spent, so 8 fragments become 3.
    Reply(route, R"({"NowMoney": 700, "NewPetItem": {"_id": "pet", "_StaticID": "p12",
                    "PetData": {"PetID": "12", "Class": 2}}, "CostItems": {"frag": 5}})");
    const ItemData* result = nullptr;
    if (std::string(route) == "PetHandler.AddClass")
      Manager().AddClass(*Items().GetItemByUID("pet"), [&](const ItemData* item) { result = item; });
    else
      Manager().Awakening(*Items().GetItemByUID("pet"), [&](const ItemData* item) { result = item; });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Bodies(route).at(0), Json(R"({"PetUID": "pet", "AID": "a1"})"));
    EXPECT_EQ(result->PetData->Class, 2);
    EXPECT_EQ(Info().Money, 700);
    EXPECT_EQ(CountOf("frag"), 3);
    EXPECT_EQ(Info().PetAddMaxEnergy, std::string(route) == "PetHandler.AddClass" ? 7 : 99);
  }

  // The account is left over from the awakening round, so the 3 fragments expected below are the
  // ones that round left.
  Refuse("PetHandler.AddClass");
  Info().Money = 1000;
  int nulls = 0;
  Manager().AddClass(*Items().GetItemByUID("pet"), [&](const ItemData* item) { nulls += item == nullptr; });
  EXPECT_EQ(nulls, 1);
  EXPECT_EQ(Info().Money, 1000);
  EXPECT_EQ(CountOf("frag"), 3);
}

TEST_F(PetManagerTest, ThePetCanBeSummonedOrClassedUpOnlyWithEverythingAtHand) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int32_t>> held;
    bool ownsPet;
    bool can;
  };
  // Not owned, the pet needs the 10 fragments of its pet row; owned at class 1, it needs the 5
  // fragments and 3 materials of its class row. The cases stand on either side of these limits.
  const Case cases[] = {
      {"not owned, enough fragments", {{"f12", 10}}, false, true},
      {"not owned, one fragment short", {{"f12", 9}}, false, false},
      {"owned, fragments and material", {{"f12", 5}, {"mat", 3}}, true, true},
      {"owned, no material at all", {{"f12", 50}}, true, false},
      {"owned, too little material", {{"f12", 5}, {"mat", 2}}, true, false},
      {"owned, too few fragments", {{"f12", 4}, {"mat", 3}}, true, false},
  };
  for (const Case& c : cases) {
    Account().Items.clear();
    Items().InitItemsMap();
    if (c.ownsPet) OwnPet("pet", "p12", "12");
    for (const auto& [id, count] : c.held) Own(std::string("u") + id, id, count);
    EXPECT_EQ(Manager().IsCanSummonOrAddClass("p12"), c.can) << c.name;
  }
}

TEST_F(PetManagerTest, ThePetListPutsReadyPetsFirstThenOwnedByElementAndClassThenTheRest) {
  Fill<ItemStaticData>(
      "ID,TYPE,STACK_LIMIT,Value\np12,4,1,12\np13,4,1,13\np14,4,1,14\np15,4,1,15\np16,4,1,16\n"
      "f13,15,999,\nf15,15,999,\n");
  // Pets 15 and 16 draw on the same fragment: the 4 held are enough for 15 but not for the 9 that
  // 16 asks, so one stack makes one pet ready and leaves the other waiting.
  Fill<PetStaticData>("ID,FragmentID,FragmentCount\n12,,0\n13,f13,4\n14,,0\n15,f15,4\n16,f15,9\n");
  // The elements for this test are given here, as the pet rows above have no Element column.
  Fill<PetShowStaticData>("ID,Element\n12,9\n13,14\n14,14\n15,9\n16,14\n");
  OwnPet("o12", "p12", "12", 5);
  OwnPet("o14", "p14", "14", 1);
  Own("frag15", "f15", 4);
  auto ids = [](const std::vector<std::shared_ptr<PetData>>& pets) {
    std::vector<std::string> out;
    for (const auto& pet : pets) out.push_back(pet->PetID);
    return out;
  };
  EXPECT_EQ(ids(Manager().SortingPetDataList(false)), (std::vector<std::string>{"14", "12"}))
      << "owned only: Wind (14) before Light (9)";
  EXPECT_EQ(ids(Manager().SortingPetDataList(true)), (std::vector<std::string>{"15", "14", "12", "13", "16"}))
      << "15 is ready; 13 and 16 are Wind and wait, by pet id";
  // Pet 13 at class 3 now leads pet 14 at class 1, both of element 14. Pet 12 stays last in spite
  // of its class 5, because the element is compared before the class.
  OwnPet("o13", "p13", "13", 3);
  EXPECT_EQ(ids(Manager().SortingPetDataList(false)), (std::vector<std::string>{"13", "14", "12"}))
      << "of one element the higher class first";
}

}  // namespace
