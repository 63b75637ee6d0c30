// The inventory against the dev server's item routes, on the sample item table.

#include "items/ItemManager.h"

#include "items/BackpackManager.h"
#include "items/EquipManager.h"
#include "items/GemManager.h"
#include "items/ItemExchangeManager.h"
#include "items/RuneManager.h"

#include "rules/Authority.h"
#include "routes/GameRoutes.h"
#include "routes/PetRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "hero/model/RoleData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/model/GemMergeEventStaticData.h"
#include "items/model/GemRecords.h"
#include "items/model/ItemData.h"
#include "items/model/ItemExchangeStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every test logs a new account into the dev server over the request layer and works on the copy
// that the login leaves in root->AccountData. Answers arrive while Pump runs frames, so a test
// counts its callbacks and waits for the count to grow before it looks at the result. The tables
// are static and shared between tests, so they are reset on both sides of a test.
class ItemDevServerTest : public net_testing::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    item_testing::ResetItemTables();
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
    devserver::GameRoutesOptions options;
    // The routes get the same shared list that the fixture keeps, so a test can name a GM after
    // the routes are registered.
    options.gmAccounts = gm_;
    devserver::RegisterGameRoutes(server_, std::move(options));
    root = std::make_unique<AccountManager>();
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      EXPECT_EQ(error, nullptr);
    });
    // The login's answer needs frames to arrive, and no test may start before the account is
    // there. The second assertion stops a login that was answered without leaving account data.
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    ASSERT_NE(root->AccountData, nullptr);
  }
  void TearDown() override {
    // The account root goes first, while the request layer and the tables it works with are still
    // in place.
    root.reset();
    RequestLayerTest::TearDown();
    hero_testing::ResetHeroTables();
    item_testing::ResetItemTables();
    AppServices::Reset();
  }

  ItemManager& Items() { return *root->ItemManager; }
  // Looks up by item id, not unique id, and gives null when the account has none. The tests call
  // it again after each answer instead of keeping the pointer.
  ItemData* ByID(std::string_view id) { return Items().GetItemByID(id); }
  // The runes and pets a new account starts with beside the starting rune
  // 9001, which the first test checks apart.
  static bool IsStartingRuneOrPet(const ItemData& inItem) {
    return std::set<std::string>{"9101", "9202", "9501", "6012", "6113", "6201"}.contains(inItem.StaticID());
  }
  // The items but the starting hero's worn ones and the starting runes and
  // pets, which are checked apart.
  std::vector<std::string> IDs() {
    // The list keeps the account's order, so a comparison checks the order and the counts as well
    // as the ids. An entry reads "3001x5" for five of item 3001.
    std::vector<std::string> ids;
    for (const ItemData& item : root->AccountData->Items)
      if (item.EquipRoleID != kStartingHero && !IsStartingRuneOrPet(item))
        ids.push_back(item.StaticID() + "x" + std::to_string(item.Count));
    return ids;
  }
  // The pointers lead into the account's own item list, so they are meant for use before a request
  // changes that list. The test for EquipData leaves out the worn rune.
  std::vector<const ItemData*> StartingHerosPieces() {
    std::vector<const ItemData*> pieces;
    for (const ItemData& item : root->AccountData->Items)
      if (item.EquipRoleID == kStartingHero && item.EquipData) pieces.push_back(&item);
    return pieces;
  }
  // Each table class has its own static loader of this signature, so the loader is passed in. The
  // path is printed on failure, since the assertion would otherwise not tell which table it was.
  static void LoadShipped(bool (*inLoad)(std::string_view, bool), const std::string& inPath) {
    ASSERT_TRUE(inLoad(engine::testing::ShippedText(inPath + ".txt"), true)) << inPath;
  }
  // The tables a piece is described by: its row, level, class and set, its main and sub
  // attributes, and the gems in its holes. Item rows are already loaded by SetUp.
  static void LoadEquipmentTables() {
    LoadShipped(&AttributeStaticData::InitStaticData, "StaticData/Attribute");
    LoadShipped(&AttributeGroupStaticData::InitStaticData, "StaticData/AttributeGroup");
    LoadShipped(&EquipStaticData::InitStaticData, "StaticData/Equipment");
    LoadShipped(&EquipClassStaticData::InitStaticData, "StaticData/EquipClass");
    LoadShipped(&EquipsetStaticData::InitStaticData, "StaticData/Equipset");
    LoadShipped(&EquipLevelGroupStaticData::InitStaticData, "StaticData/EquipLevelGroup");
    LoadShipped(&EquipMajorAttrGroupStaticData::InitStaticData, "StaticData/EquipMajorAttrGroup");
    LoadShipped(&EquipMainAttrRefrenceStaticData::InitStaticData, "StaticData/EquipMainAttrRefrence");
    LoadShipped(&EquipSubAttrGroupStaticData::InitStaticData, "StaticData/EquipSubAttrGroup");
    LoadShipped(&GemStaticData::InitStaticData, "StaticData/Gem");
  }

  static constexpr std::string_view kStartingHero = "2";
  // Runs frames until the callback has run once more.
  void Wait(const int& calls, int before) { ASSERT_TRUE(Pump([&] { return calls > before; })); }

  std::unique_ptr<AccountManager> root;
  // The accounts the server answers GM routes for; none until a test that
  // uses a GM route names its account.
  std::shared_ptr<devserver::GmAccounts> gm_ = std::make_shared<devserver::GmAccounts>();
};

// This test uses GM routes: its account is made a GM once the first is refused.
TEST_F(ItemDevServerTest, ANewAccountStartsWithItsItemsAndTheRoutesKeepThemInStep) {
  // Each step below starts from what the one before it left, so the counts add up over the whole
  // test and the steps cannot be reordered freely.
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x5", "5001x1", "9001x1", "8001x1", "3002x2", "3101x20", "2001x6",
                                             "2002x2", "3201x10", "4002x25", "70x5", "65x5"}))
      << "the King tickets of the first refill come with the first sign-in";
  EXPECT_EQ(StartingHerosPieces().size(), 6u);
  std::vector<std::string> runesAndPets;
  for (const ItemData& item : root->AccountData->Items)
    if (IsStartingRuneOrPet(item))
      runesAndPets.push_back(item.StaticID() + "x" + std::to_string(item.Count) + (item.EquipRoleID.empty() ? "" : " worn"));
  // Of the runes and pets kept out of IDs(), only 9101 is worn.
  EXPECT_EQ(runesAndPets,
            (std::vector<std::string>{"9101x1 worn", "9202x1", "9501x10", "6012x1", "6113x30", "6201x5"}));
  ASSERT_NE(ByID("9101")->RuneData, nullptr);
  EXPECT_EQ(ByID("9101")->RuneData->SubAttrMap.size(), 2u);
  ASSERT_NE(ByID("6012")->PetData, nullptr);
  EXPECT_EQ(ByID("6012")->PetData->PetID, "12") << "the lobby's pet";
  AccountInfo& info = *root->AccountData->Info;
  EXPECT_EQ(info.BagItemCount, 14) << "worn pieces, the worn rune and the pet take no bag slot";
  ASSERT_NE(ByID("5001")->EquipData, nullptr);
  EXPECT_EQ(ByID("9001")->RuneData->RuneID, "R9001");

  int calls = 0;
  // The unique id is copied out, as the request is about to change the item it is read from.
  const std::string sword = ByID("5001")->UID();
  Items().SetItemEquipRole(sword, "1", [&](bool) { ++calls; });
  Wait(calls, 0);
  EXPECT_EQ(ByID("5001")->EquipRoleID, "1");
  // The account has seventeen unworn stacks at first: the twelve that IDs() lists and five of the
  // six runes and pets. Giving the sword to hero 1 leaves sixteen.
  EXPECT_EQ(info.BagItemCount, 16) << "the server counts every unfitted item, the pet and the tickets too";

  const ItemData* locked = nullptr;
  // The lock is set up for the next step, which tries to sell this same rune.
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
  // The pointer was null before the request too; it is Wait that proves an answer came.
  EXPECT_EQ(sold, nullptr) << "a locked item is refused";
  // Read after the refused sale, so the gain measured below belongs to the second sale alone.
  const int money = info.Money;
  Items().SellItem({{ByID("3001")->UID(), 2}}, [&](const ItemSellResult* result) {
    ++calls;
    soldAny = result != nullptr;
  });
  Wait(calls, 3);
  EXPECT_TRUE(soldAny);
  // Two of the five 3001 are sold for 20 in all, which leaves three.
  EXPECT_EQ(info.Money, money + 20);
  EXPECT_EQ(ByID("3001")->Count, 3);

  // A chest is no free-choice card: the exchange is refused and keeps it.
  std::optional<bool> exchanged;
  // The optional stays empty until the callback runs, so a refusal, which is false, cannot be
  // confused with an answer that never came.
  Items().ExchangeCardUse(*ByID("8001"), "3002", [&](const std::vector<ItemData>* items) {
    ++calls;
    exchanged = items != nullptr;
  });
  Wait(calls, 4);
  EXPECT_EQ(exchanged, false);
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x3", "5001x1", "9001x1", "8001x1", "3002x2", "3101x20", "2001x6", "2002x2", "3201x10", "4002x25", "70x5", "65x5"}));

  std::optional<ItemData> queried;
  // The item is copied inside the callback, so the check does not depend on how long the pointer
  // stays good.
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
  // From here on the server answers GM requests for this account. The list is read when a request
  // comes in, so no new login is needed.
  gm_->AddID(root->AccountData->ID());

  // This callback tells nothing about success, so the result is read from the inventory: the item
  // can no longer be found.
  Items().DeleteItem(ByID("3002")->UID(), [&] { ++calls; });
  Wait(calls, 7);
  EXPECT_EQ(ByID("3002"), nullptr);

  bool listed = false;
  Items().QueryExtraDropCountData([&](const ExtraDropCountSettingList* list) {
    ++calls;
    // Taken into a flag inside the callback, with the null test first. It asks for exactly one
    // list entry, which must pass CheckTime and hold exactly one setting.
    listed = list && list->List.size() == 1 && list->List[0].CheckTime() && list->List[0].SettingList.size() == 1;
  });
  Wait(calls, 8);
  EXPECT_TRUE(listed);

  Items().GMAddItem("3001", 4, [&](bool ok) {
    ++calls;
    added = ok;
  });
  Wait(calls, 9);
  EXPECT_EQ(added, true);
  // The grant is answered before the client's copy shows it, so the test waits for the copy
  // itself: 3 and 4 make 7. The null test covers frames in which the item is not there.
  ASSERT_TRUE(Pump([&] { return ByID("3001") && ByID("3001")->Count == 7; })) << "the login after the grant";
  // The new login brings its own count again: the 14 of the first login less the sword, now worn,
  // and the deleted 3002.
  EXPECT_EQ(root->AccountData->Info->BagItemCount, 12);
}

// The server rolls a new piece from its tables; the dev server's fixed roll
// of the starting pieces must be one the sample tables could give.
TEST_F(ItemDevServerTest, EveryPieceOfTheNewAccountIsOneTheSampleTablesDescribe) {
  LoadEquipmentTables();
  std::set<int32_t> parts;
  // A set drops duplicates, so two pieces on one part would leave fewer than six parts for the six
  // worn pieces.
  for (const ItemData* piece : StartingHerosPieces()) parts.insert(piece->ItemStaticData()->EQUIP_PART);
  EXPECT_EQ(parts, (std::set<int32_t>{3, 4, 5, 6, 7, 8})) << "one piece per part";
  int gems = 0;
  for (const ItemData& item : root->AccountData->Items) {
    // This goes over the whole account, so the unworn sword is checked as well as the hero's
    // pieces.
    if (!item.ItemStaticData()->IsEquipType()) continue;
    SCOPED_TRACE(item.StaticID());
    ASSERT_NE(item.EquipData, nullptr);
    const EquipData& piece = *item.EquipData;
    EXPECT_EQ(piece.ItemID, item.StaticID());
    EXPECT_EQ(piece.EquipID, item.ItemStaticData()->Value);
    const EquipStaticData* row = piece.EquipStaticData();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(piece.EquipLevelGroupStaticData(), nullptr);
    // Slots and holes must be equal in number: the loop below reads both by one index, and the
    // client's hole check refuses a piece where they differ.
    ASSERT_EQ(piece.GemItemIDList.size(), row->HoleList().size());
    for (size_t hole = 0; hole < piece.GemItemIDList.size(); ++hole) {
      if (piece.GemItemIDList[hole].empty()) continue;
      const GemStaticData* gem = ItemStaticData::GetStaticData(piece.GemItemIDList[hole])->GemStaticData();
      ASSERT_NE(gem, nullptr);
      EXPECT_EQ(gem->Color, row->HoleList()[hole]) << "a gem sits in a hole of its colour";
      ++gems;
    }
    EXPECT_EQ(piece.SubAttrMap.size(), static_cast<size_t>(row->SubAttrCount));
    // Each rolled attribute must come from the group the piece's row names and lie in a half-open
    // range: ValueMin itself may be rolled, ValueMax may not.
    for (const auto& [id, value] : piece.SubAttrMap) {
      const EquipSubAttrGroupStaticData* sub = EquipSubAttrGroupStaticData::GetStaticData(id);
      ASSERT_NE(sub, nullptr) << id;
      EXPECT_EQ(sub->GroupID, row->SubAttrGroup) << id;
      EXPECT_GE(value, sub->ValueMin) << id;
      EXPECT_LT(value, sub->ValueMax) << id;
    }
    // The loop above shows that nothing foreign was rolled; this one looks the other way, for rows
    // of the group with Absolute of 1 or more that the piece lacks.
    for (const auto& [id, sub] : EquipSubAttrGroupStaticData::s_StaticDataMap) {
      if (sub.GroupID == row->SubAttrGroup && sub.Absolute >= 1) {
        EXPECT_TRUE(piece.SubAttrMap.Contains(id)) << "the guaranteed " << id;
      }
    }
  }
  EXPECT_EQ(gems, 1) << "the bow's ruby";
}

// The figure scripts/road checks in the game's hero report: the bare
// starting hero (the hero content test's 20397) with its six pieces (main
// attributes, rolled sub attributes, the bow's ruby), the bow's exclusive
// bonus, the ranger set's 2-, 4- and 6-piece rows and its worn rune.
TEST_F(ItemDevServerTest, TheStartingHeroSumsItsEquipmentIntoItsFightValue) {
  LoadEquipmentTables();
  // The fight value draws on hero, skill, star and rune tables too. They must be loaded before
  // FightValue is asked for, since it finds its rows there.
  LoadShipped(&CharacterStaticData::InitStaticData, "StaticData/Character");
  LoadShipped(&CharacterClassRefrenceStaticData::InitStaticData, "StaticData/CharacterClassRefrence");
  LoadShipped(&CharacterLevelRefrenceStaticData::InitStaticData, "StaticData/CharacterLevelRefrence");
  LoadShipped(&SkillUpgradeStaticData::InitStaticData, "StaticData/SkillUpgrade");
  LoadShipped(&StarStaticData::InitStaticData, "StaticData/Star");
  LoadShipped(&PublicVariableStaticData::InitStaticData, "StaticData/PUBLIC_VARIABLE");
  PublicVariableStaticData::Install();
  LoadShipped(&RuneBasicStaticData::InitStaticData, "StaticData/RuneBasic");
  LoadShipped(&RuneLevelGroupStaticData::InitStaticData, "StaticData/RuneLevelGroup");
  LoadShipped(&RuneMajorAttrGroupStaticData::InitStaticData, "StaticData/RuneMajorAttrGroup");
  LoadShipped(&RuneMainAttrRefrenceStaticData::InitStaticData, "StaticData/RuneMainAttrRefrence");
  LoadShipped(&RuneSubAttrGroupStaticData::InitStaticData, "StaticData/RuneSubAttrGroup");

  RoleData* hero = root->AccountData->GetRoleDataByID(kStartingHero);
  ASSERT_NE(hero, nullptr);
  const float fightValue = hero->FightValue(root->AccountData.get(), true);

  // The expected value is summed row by row from the tables and the pieces, so it does not go
  // through the hero's own summing, which is what the test is about.
  AttributeData expected;
  expected.CalculateAttr(AttributeStaticData::GetStaticData("CHAR_ATTR_2"), 1.0f);
  expected.CalculateAttr(AttributeStaticData::GetStaticData("CLASS_ATTR_2_1"), 1.0f);
  for (const ItemData* piece : StartingHerosPieces())
    expected.CalculateAttr(piece->EquipData->AttributeStaticData(), 1.0f);
  expected.CalculateAttr(AttributeStaticData::GetStaticData("EXCL_ATTR_2"), 1.0f);
  // With six pieces of one set worn, the bonuses for two, four and six add up; the highest does
  // not replace the lower ones.
  for (const char* set : {"SET_ATTR_S2_2", "SET_ATTR_S2_4", "SET_ATTR_S2_6"})
    expected.CalculateAttr(AttributeStaticData::GetStaticData(set), 1.0f);
  const AttributeStaticData rune = ByID("9101")->RuneData->AttributeData();
  // A rune that gave no attack would drop out of both sums unnoticed, so it is checked by itself.
  EXPECT_GT(rune.ATTACK, 0) << "the worn rune's main and sub attributes";
  expected.CalculateAttr(rune, 1.0f);
  expected.AttributeStaticData().ATTACK += 12;
  // The first comparison shows that the hero's sum and the sum built here agree. The second pins
  // the figure, so a change that moves both sides alike, such as an edited table, still fails.
  EXPECT_EQ(fightValue, static_cast<float>(expected.FightValue() + 12 + 8));
  EXPECT_EQ(fightValue, 22283.0f);
  // This static table would outlast the test, so it is emptied here.
  PublicVariableStaticData::s_StaticDataMap.clear();
}

TEST_F(ItemDevServerTest, BagPurchasesAreChargedUntilTheLastOfferAndTheHeaderComesBackGrown) {
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData(engine::testing::ShippedText("StaticData/PUBLIC_VARIABLE.txt"), true));
  AccountInfo& start = *root->AccountData->Info;
  // Gold and size are copied as numbers, because the answers change the account's info while the
  // loop runs.
  const int gold = start.Gold();
  const int size = start.BagSize();
  std::vector<std::string> answers;
  int calls = 0;
  for (int i = 0; i < 5; ++i) {
    // The price depends on how much has been bought, so it is read again before each request. A
    // refused purchase leaves AddBagCount alone, and the next round asks at the same price.
    const int price = BackpackManager::AddBagCostGold(root->AccountData->Info->AddBagCount);
    root->BackpackManager->AddBagSize([&](const WWWError* error) {
      ++calls;
      // Each answer leaves one string, the price if it was charged or else the error's id, so one
      // list shows where the purchases stopped.
      answers.push_back(error ? error->ID : std::to_string(price));
    });
    // One callback is due per round, so the loop index is also the number of answers so far.
    Wait(calls, i);
  }
  // 20 + 40 are affordable from the starting 100 diamonds, 80 is not.
  EXPECT_EQ(answers, (std::vector<std::string>{"20", "40", "Error Gold not enough", "Error Gold not enough",
                                               "Error Gold not enough"}));
  const AccountInfo& info = *root->AccountData->Info;
  // 100 less 20 and 40 leaves 40, short of the 80 asked next, so 60 is spent in all. The two
  // purchases that went through add 10 places each.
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
    // The granted items are turned into strings inside the callback, so nothing of the result is
    // kept.
    if (items)
      for (const ItemData& item : *items) granted.push_back(item.StaticID() + "x" + std::to_string(item.Count));
  });
  Wait(calls, 0);
  EXPECT_EQ(granted, (std::vector<std::string>{"3001x2"}));
  // The two granted 3001 join the stack of five, and the sword's entry is gone while the others
  // keep their places.
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x7", "9001x1", "8001x1", "3002x2", "3101x20", "2001x6", "2002x2", "3201x10", "4002x25", "70x5", "65x5"}));

  bool refused = false;
  root->ItemExchangeManager->BreakAllItem({{ByID("9001")->UID(), 1}}, [&](const std::vector<ItemData>* items) {
    ++calls;
    refused = items == nullptr;
  });
  Wait(calls, 1);
  EXPECT_TRUE(refused) << "a rune is not broken with the equipment";
  // The refused break must leave the same list as before it, with the rune still there.
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x7", "9001x1", "8001x1", "3002x2", "3101x20", "2001x6", "2002x2", "3201x10", "4002x25", "70x5", "65x5"}));
}

// The dev server's equipment rules are the sample content's: a level-up
// climbs the shipped level group as the client's preview does (no account
// cap), a class-up gives the piece the next step's row and holes, and each
// costs what the shipped rows say; the client's local costing leaves its copy
// as the server's next login answer has it.
TEST_F(ItemDevServerTest, EquipmentUpgradesFollowTheSampleTablesAndKeepTheCopyInStep) {
  LoadEquipmentTables();
  ItemData* bow = nullptr;
  // The helper gives const pointers, so the bow is fetched again by its unique id to get one that
  // AddExp can take.
  for (const ItemData* piece : StartingHerosPieces())
    if (piece->StaticID() == "5201") bow = Items().GetItemByUID(piece->UID());
  ASSERT_NE(bow, nullptr);
  const std::string bowUID = bow->UID();
  AccountInfo& info = *root->AccountData->Info;
  const int money = info.Money;

  // The equipment part is copied by value, not through the shared pointer, so the preview can
  // climb levels without touching the account's bow.
  EquipData preview = *bow->EquipData;
  const EquipLevelGroupStaticData* levelRow = preview.EquipLevelGroupStaticData();
  ASSERT_NE(levelRow, nullptr);
  const int fed = 5 * ItemStaticData::GetStaticData("3101")->Exp_Lv1;
  // The cost is the experience fed times the rate of the level row the bow starts on, rounded
  // down. The row is taken before the preview gains its levels, as a later row could have another
  // rate.
  const int cost = static_cast<int>(std::floor(static_cast<float>(fed) * levelRow->CostMoney));
  preview.ProcessAddExp(fed, nullptr);
  int calls = 0;
  const ItemData* levelled = nullptr;
  root->EquipManager->AddExp(*bow, {{ByID("3101")->UID(), 5}}, [&](const WWWError* error, const ItemData* piece) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    levelled = piece;
  });
  Wait(calls, 0);
  ASSERT_NE(levelled, nullptr);
  // Level and leftover experience are compared with the preview, and the preview must have passed
  // level 1, or equal numbers would say nothing about climbing.
  EXPECT_EQ(levelled->EquipData->Level, preview.Level);
  EXPECT_EQ(levelled->EquipData->Exp, preview.Exp);
  EXPECT_GT(preview.Level, 1);
  EXPECT_EQ(info.Money, money - cost);
  // Five of the twenty 3101 were fed, which is the amount the experience was worked out from.
  EXPECT_EQ(ByID("3101")->Count, 15);

  ItemData classPreview = Items().GetItemByUID(bowUID)->Clone();
  // The copy gets an equipment part of its own before the class-up changes it; with a shared part
  // the preview would alter the account's bow.
  classPreview.EquipData = std::make_shared<EquipData>(*classPreview.EquipData);
  classPreview.EquipClassUp();
  // The row and the materials are read before the request, because afterwards the piece stands on
  // its next step and would name that step's cost.
  const EquipClassStaticData* classRow = Items().GetItemByUID(bowUID)->EquipData->EquipClassStaticData();
  ASSERT_NE(classRow, nullptr);
  const InsertionOrderedMap<int32_t> materials =
      root->EquipManager->GetEquipUpgradMaterialItems(*Items().GetItemByUID(bowUID));
  const ItemData* classed = nullptr;
  root->EquipManager->ClassUp(*Items().GetItemByUID(bowUID), materials, [&](const ItemData* piece) {
    ++calls;
    classed = piece;
  });
  Wait(calls, 1);
  ASSERT_NE(classed, nullptr);
  EXPECT_EQ(classed->StaticID(), classPreview.StaticID());
  EXPECT_EQ(classed->EquipData->EquipID, classPreview.EquipData->EquipID);
  // The new step may have another number of holes, so the slots are measured against the row the
  // piece has now.
  EXPECT_EQ(classed->EquipData->GemItemIDList.size(), classed->EquipData->EquipStaticData()->HoleList().size());
  EXPECT_EQ(classed->EquipData->GemItemIDList[0], "2001") << "the socketed ruby stays";
  EXPECT_EQ(classed->EquipData->SubAttrMap.size(),
            static_cast<size_t>(classed->EquipData->EquipStaticData()->SubAttrCount));
  EXPECT_EQ(info.Money, money - cost - classRow->CostMoney);

  // The client has worked out these costs itself. The list is kept and the account logged in
  // again, so the same list from the server shows that both sides counted alike.
  const std::vector<std::string> copy = IDs();
  bool again = false;
  root->Login(LoginInfo(info), [&](const WWWError*, const AccountInfoList*) { again = true; });
  ASSERT_TRUE(Pump([&] { return again; }));
  EXPECT_EQ(IDs(), copy) << "the server's items are the copy's";
  // The login may replace the account data, so the info is read through root here and not through
  // the earlier reference.
  EXPECT_EQ(root->AccountData->Info->Money, money - cost - classRow->CostMoney);
}

// The bow's only red hole holds a ruby, so a red gem is refused and a blue
// one goes in; a paid removal gives the ruby back for its remove cost; five
// merge into the shipped upgrade gem for its merge cost, with the shipped
// empty event.
TEST_F(ItemDevServerTest, GemsGoInComeOutAndMergeByTheSampleTables) {
  LoadEquipmentTables();
  ASSERT_TRUE(
      GemMergeEventStaticData::InitStaticData(engine::testing::ShippedText("StaticData/GemMergeEvent.txt"), true));
  ItemData* bow = nullptr;
  for (const ItemData* piece : StartingHerosPieces())
    if (piece->StaticID() == "5201") bow = Items().GetItemByUID(piece->UID());
  ASSERT_NE(bow, nullptr);
  const std::string bowUID = bow->UID();
  AccountInfo& info = *root->AccountData->Info;
  int calls = 0;
  const ItemData* socketed = nullptr;
  // The client's own check is not asked first, so this shows the server's refusal and that no gem
  // is taken for it.
  root->GemManager->Mosaic(bowUID, ByID("2001")->UID(), [&](const ItemData* piece) {
    ++calls;
    socketed = piece;
  });
  Wait(calls, 0);
  EXPECT_EQ(socketed, nullptr) << "the bow's only red hole holds a ruby";
  // The stack is still six; Mosaic takes its gem only after a reply that names the piece.
  EXPECT_EQ(ByID("2001")->Count, 6);

  const ItemData* blue = nullptr;
  root->GemManager->Mosaic(bowUID, ByID("2002")->UID(), [&](const ItemData* piece) {
    ++calls;
    blue = piece;
  });
  Wait(calls, 1);
  ASSERT_NE(blue, nullptr);
  // The red gem stays in slot 0 and the blue one goes into the hole of its own colour, which
  // leaves one 2002 of two.
  EXPECT_EQ(blue->EquipData->GemItemIDList, (std::vector<std::string>{"2001", "2002"}));
  EXPECT_EQ(ByID("2002")->Count, 1);

  // Money is read after the socketing steps, so the sums below hold only the removal and the
  // merge.
  const int money = info.Money;
  const GemStaticData* ruby = ItemStaticData::GetStaticData("2001")->GemStaticData();
  bool removed = false;
  root->GemManager->Remove(bowUID, "2001", true, [&](const GemRemoveResult* result) {
    ++calls;
    removed = result && result->ReturnGem.size() == 1;
  });
  Wait(calls, 2);
  EXPECT_TRUE(removed);
  // Two sides are compared: the client subtracts the RemoveCost by its own table, and the login at
  // the end shows whether the server did the same.
  EXPECT_EQ(info.Money, money - ruby->RemoveCost);
  // The gem that comes out joins the stack: six and one make seven.
  EXPECT_EQ(ByID("2001")->Count, 7);
  EXPECT_EQ(Items().GetItemByUID(bowUID)->EquipData->GemItemIDList[0], "");

  GemUpgradeRequest request;
  request.GemUIDs.Set(ByID("2001")->UID(), GemManager::GemUpgradeNeedCount);
  const GemUpgradeResult* merged = nullptr;
  std::optional<GemUpgradeResult> kept;
  root->GemManager->Upgrade(request, [&](const GemUpgradeResult* result) {
    ++calls;
    // The result is gone once the callback returns, so it is copied for the checks below. The bare
    // pointer is kept only to be compared with null.
    if (result) kept = *result;
    merged = result;
  });
  Wait(calls, 3);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->NewGemItem.StaticID(), ruby->UpgradeItemID);
  const GemMergeEventStaticData* event = GemMergeEventStaticData::GetStaticData(kept->EventID);
  ASSERT_NE(event, nullptr) << kept->EventID;
  EXPECT_TRUE(event->IsEmptyEvent());
  // The client subtracted the removal cost but took the balance after the merge from the reply, so
  // this also shows that the server had charged for the removal.
  EXPECT_EQ(info.Money, money - ruby->RemoveCost - ruby->MoneyCost);
  // Seven less the five merged leaves two, too few for another merge.
  EXPECT_EQ(ByID("2001")->Count, 2);
  ASSERT_NE(ByID(ruby->UpgradeItemID), nullptr);
  EXPECT_EQ(ByID(ruby->UpgradeItemID)->Count, 1);

  request.GemUIDs = {{ByID("2001")->UID(), 2}};
  root->GemManager->Upgrade(request, [&](const GemUpgradeResult* result) {
    ++calls;
    merged = result;
  });
  Wait(calls, 4);
  // The pointer still held a value from the merge that worked, so null here means that this
  // callback was given null.
  EXPECT_EQ(merged, nullptr) << "two gems are not five";
  EXPECT_EQ(ByID("2001")->Count, 2);

  const std::vector<std::string> copy = IDs();
  bool again = false;
  root->Login(LoginInfo(info), [&](const WWWError*, const AccountInfoList*) { again = true; });
  ASSERT_TRUE(Pump([&] { return again; }));
  EXPECT_EQ(IDs(), copy) << "the server's items are the copy's";
  // After the new login the piece comes from the server: the removed ruby's slot is empty and the
  // blue gem is in place.
  EXPECT_EQ(Items().GetItemByUID(bowUID)->EquipData->GemItemIDList, (std::vector<std::string>{"", "2002"}));
}

// Every shipped recipe is made or refused as its row says for a new account
// (level 1, no feature bits); what is made and paid is the row's.
TEST_F(ItemDevServerTest, RecipesAreMadeOrRefusedByTheirShippedRows) {
  ASSERT_TRUE(
      ItemExchangeStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ItemExchange.txt"), true));
  ASSERT_FALSE(ItemExchangeStaticData::s_StaticDataMap.empty());
  AccountInfo& info = *root->AccountData->Info;
  int calls = 0;
  // One account goes through the whole table, so a recipe meets what the earlier ones left it.
  // That is why the expectation is worked out anew in each round.
  for (const auto& [id, row] : ItemExchangeStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    const ItemData* source = ByID(row.SourceItem);
    const int owned = source ? source->Count : 0;
    // A recipe is made only when its Version is empty and the level, the source count and the
    // money all suffice. An item the account does not have counts as zero.
    const bool makes =
        row.Version.empty() && info.Level >= row.LevelLimit && owned >= row.SourceCount && info.Money >= row.CostMoney;
    const ItemData* target = ByID(row.TargetItem);
    // The counts are copied before the request, because the pointers may not outlive the change to
    // the inventory.
    const int held = target ? target->Count : 0;
    const int money = info.Money;
    std::vector<std::string> made;
    bool answered = false;
    const int before = calls;
    root->ItemExchangeManager->ExchangeItem(id, 1, [&](const std::vector<ItemData>* items) {
      ++calls;
      answered = items != nullptr;
      if (items)
        for (const ItemData& item : *items) made.push_back(item.StaticID() + "x" + std::to_string(item.Count));
    });
    Wait(calls, before);
    EXPECT_EQ(answered, makes);
    // A refused recipe has to leave the money alone; the items are covered by the comparison with
    // the server at the end.
    if (!makes) {
      EXPECT_EQ(info.Money, money);
      continue;
    }
    EXPECT_EQ(made, (std::vector<std::string>{row.TargetItem + "x" + std::to_string(row.TargetCount)}));
    EXPECT_EQ(info.Money, money - row.CostMoney);
    EXPECT_EQ(ByID(row.TargetItem)->Count, held + row.TargetCount);
    // A source stack that is used up can no longer be found, so null stands for a count of zero.
    EXPECT_EQ(ByID(row.SourceItem) ? ByID(row.SourceItem)->Count : 0, owned - row.SourceCount);
  }
  // A slip in any round would add up to here, so one comparison after the loop covers the items of
  // the whole run.
  const std::vector<std::string> copy = IDs();
  bool again = false;
  root->Login(LoginInfo(info), [&](const WWWError*, const AccountInfoList*) { again = true; });
  ASSERT_TRUE(Pump([&] { return again; }));
  EXPECT_EQ(IDs(), copy) << "the server's items are the copy's";
}

TEST_F(ItemDevServerTest, ARuneComesOffItsHeroForNothing) {
  const std::string rune = ByID("9001")->UID();
  int calls = 0;
  // The rune has to be worn first, or taking it off would prove nothing.
  Items().SetItemEquipRole(rune, "2", [&](bool) { ++calls; });
  Wait(calls, 0);
  ASSERT_EQ(ByID("9001")->EquipRoleID, "2");
  const int money = root->AccountData->Info->Money;
  // Three states are told apart: no answer yet, an empty string for success, and the error's id
  // for a refusal.
  std::optional<std::string> refusal;
  auto heard = [&](const WWWError* inError) {
    refusal = inError ? inError->ID : std::string();
    ++calls;
  };
  root->RuneManager->RemoveRune(rune, heard);
  Wait(calls, 1);
  EXPECT_EQ(refusal, "") << "taken off";
  EXPECT_EQ(ByID("9001")->EquipRoleID, "");
  // The money was read after the rune was put on, so only a charge for taking it off could change
  // it.
  EXPECT_EQ(root->AccountData->Info->Money, money);
  // No item has this unique id. The string was empty after the first call, so the error found
  // below can only come from this one.
  root->RuneManager->RemoveRune("nothing", heard);
  Wait(calls, 2);
  EXPECT_EQ(refusal, "Error NoItem") << "the server's refusal reaches the caller";
}

// The rules on a small account of their own: whatever is missing, short or
// unaffordable is refused and the account stays exactly as it was.
TEST(ItemDevServerRules, ARefusalLeavesTheAccountAsItWas) {
  // The amounts are chosen so that one thing at a time runs short: 50 money is too little for the
  // paid routes, while the stacks are large enough that some requests get as far as the price.
  const boost::json::object start = boost::json::parse(R"({
    "Info": {"_id": "a", "Level": 1, "Money": 50},
    "VersionControlInfo": "",
    "Items": [
      {"_id": "bow", "_StaticID": "5201", "Count": 1, "EquipRoleID": "2",
       "EquipData": {"ItemID": "5201", "EquipID": "E5201", "Level": 1, "Exp": 0, "GemItemIDList": ["2001", ""]}},
      {"_id": "top", "_StaticID": "5211", "Count": 1,
       "EquipData": {"ItemID": "5211", "EquipID": "E5211", "Level": 5, "Exp": 0, "GemItemIDList": ["", "", ""]}},
      {"_id": "w", "_StaticID": "3101", "Count": 20},
      {"_id": "t", "_StaticID": "3001", "Count": 5},
      {"_id": "g", "_StaticID": "3002", "Count": 5},
      {"_id": "r", "_StaticID": "2001", "Count": 5},
      {"_id": "f", "_StaticID": "4001", "Count": 3},
      {"_id": "rune", "_StaticID": "9001", "Count": 1, "IsLock": 1, "RuneData": {"RuneID": "R9001"}}]})")
                                        .as_object();
  struct Case {
    const char* route;
    const char* data;
    const char* error;
  };
  // Neighbouring cases differ in one number. Five 2001 are enough for a merge and fail on money,
  // four fail on the count; two 3101 fail on money, while 21 are more than the 20 owned. Breaking
  // 4001 twice needs four fragments and the account has three.
  const Case cases[] = {
      {"EquipHandler.AddExp", R"({"ItemUID": "bow", "SupportItemUIDs": {"w": 2}})", "Error MoneyNotEnough"},
      {"EquipHandler.AddExp", R"({"ItemUID": "bow", "SupportItemUIDs": {"w": 21}})", "Error Item count not enough"},
      {"EquipHandler.AddExp", R"({"ItemUID": "bow", "SupportItemUIDs": {"t": 1}})", "Error ExpNotEnough"},
      {"EquipHandler.AddExp", R"({"ItemUID": "gone", "SupportItemUIDs": {"w": 1}})", "Error NoItem"},
      {"EquipHandler.AddExp", R"({"ItemUID": "top", "SupportItemUIDs": {"w": 1}})", "Error Level Max"},
      {"EquipHandler.ClassUp", R"({"ItemUID": "bow"})", "Error MoneyNotEnough"},
      {"EquipHandler.ClassUp", R"({"ItemUID": "top"})", "Error Class Max"},
      {"GemHandler.Mosaic", R"({"EquipUID": "bow", "GemUID": "r"})", "HoleNotEnough"},
      {"GemHandler.Mosaic", R"({"EquipUID": "bow", "GemUID": "t"})", "Error_GemData"},
      {"GemHandler.Mosaic", R"({"EquipUID": "bow", "GemUID": "none"})", "GemNotEnough"},
      {"GemHandler.Remove", R"({"EquipUID": "bow", "GemItemID": "2001", "UseGold": 1})", "Error Money not enough"},
      {"GemHandler.Remove", R"({"EquipUID": "bow", "GemItemID": "2002", "UseGold": 0})", "Error_GemData"},
      {"GemHandler.Upgrade", R"({"GemUIDs": {"r": 5}})", "Error Money not enough"},
      {"GemHandler.Upgrade", R"({"GemUIDs": {"r": 4}})", "GemNotEnough"},
      {"ItemExchangeHandler.ExchangeItem", R"({"StaticID": "IE201", "Count": 1})", "Error Money not enough"},
      {"ItemExchangeHandler.ExchangeItem", R"({"StaticID": "IE101", "Count": 5})", "Error_ItemCount"},
      {"ItemExchangeHandler.ExchangeItem", R"({"StaticID": "IE601", "Count": 1})", "Error_Level"},
      {"ItemExchangeHandler.ExchangeItem", R"({"StaticID": "IE202", "Count": 1})", "Error_Data"},
      {"ItemExchangeHandler.ExchangeItem", R"({"StaticID": "nope", "Count": 1})", "Error_Data"},
      {"ItemExchangeHandler.BreakItem", R"({"ItemID": "4001", "UID": "f", "BreakTimes": 2})", "Error_ItemCount"},
      {"ItemExchangeHandler.BreakItem", R"({"ItemID": "9001", "UID": "rune", "BreakTimes": 1})", "Error_Data"},
      {"RuneHandler.RemoveRune", R"({"ItemUID": "w"})", "Error NoItem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + c.data);
    // Each case gets a fresh copy, so a change left by one route cannot decide the next case.
    boost::json::object account = start;
    // The route is called directly on the JSON account, without a login or a request layer, so the
    // account can be compared as a whole.
    const devserver::Reply reply = devserver::EquipmentRoute(c.route, boost::json::parse(c.data).as_object(), account);
    // A refusal's body begins with the error's id and an underscore; rfind with position 0 looks
    // at the start only, so an id further inside the text does not count.
    EXPECT_EQ(reply.body.rfind(std::string(c.error) + "_", 0), 0u) << reply.body;
    EXPECT_EQ(account, start);
  }
}

TEST(ItemDevServerRules, AHeroTakesOneRunePerPart) {
  // Hero 2 already wears 9101 and hero 3 wears nothing. The other runes lie loose in the bag, and
  // each case tries one of them on one hero.
  const boost::json::object start = boost::json::parse(R"({
    "Info": {"_id": "a", "Level": 1, "Money": 0, "BagItemCount": 0},
    "RoleMap": {"2": {}, "3": {}},
    "Items": [
      {"_id": "worn", "_StaticID": "9101", "Count": 1, "EquipRoleID": "2", "RuneData": {"RuneID": "R9101"}},
      {"_id": "same", "_StaticID": "9201", "Count": 1, "RuneData": {"RuneID": "R9201"}},
      {"_id": "other", "_StaticID": "9202", "Count": 1, "RuneData": {"RuneID": "R9202"}},
      {"_id": "none", "_StaticID": "9001", "Count": 1, "RuneData": {"RuneID": "R9001"}}]})")
                                        .as_object();
  struct Case {
    const char* rune;
    const char* hero;
    bool taken;
  };
  // The rune "same" is refused on hero 2, where its part is taken, but goes on hero 3. Putting
  // "worn" on the hero who already has it is allowed, so a rune does not block itself.
  for (const Case& c : {Case{"same", "2", false}, Case{"same", "3", true}, Case{"other", "2", true},
                        Case{"worn", "2", true}, Case{"none", "2", true}}) {
    SCOPED_TRACE(std::string(c.rune) + " on " + c.hero);
    boost::json::object account = start;
    // Builds a body such as {"ItemUID": "same", "RoleGenre": "2"} from the two ids of the case.
    const std::string data = std::string(R"({"ItemUID": ")") + c.rune + R"(", "RoleGenre": ")" + c.hero + "\"}";
    const devserver::Reply reply = devserver::PetRoute("RuneHandler.MosaicRune", boost::json::parse(data).as_object(), account);
    // An answer that begins with "Data Error_" is a refusal, and anything else counts as taken.
    EXPECT_EQ(reply.body.rfind("Data Error_", 0) != 0, c.taken) << reply.body;
    if (!c.taken) {
      EXPECT_EQ(account, start) << "a refusal changes nothing";
    }
  }

  // The server's parts are the content's: every rune item of the shipped
  // table sits on the part its row names.
  for (const auto& row : devserver::ReadContentTable(engine::testing::ShippedContentFolder() / "StaticData" / "ITEM.txt")) {
    if (row.at("TYPE") != "10") continue;
    const std::string& part = row.at("EQUIP_PART");
    // An empty cell means part 0. It is tested before std::stoi, which throws on an empty string.
    EXPECT_EQ(devserver::SampleRunePart(row.at("ID")), part.empty() ? 0 : std::stoi(part)) << row.at("ID");
  }
}

TEST(ItemDevServerRules, FragmentsBreakByTheirBreakNeed) {
  // The stack is larger than the request needs, so the test can tell what was used up from what
  // was left.
  boost::json::object account = boost::json::parse(R"({
    "Info": {"_id": "a", "Level": 1, "Money": 0},
    "Items": [{"_id": "f", "_StaticID": "4001", "Count": 25}]})")
                                    .as_object();
  // The account is changed in place while the reply tells what was made, so both are checked.
  const devserver::Reply reply = devserver::EquipmentRoute(
      "ItemExchangeHandler.BreakItem",
      boost::json::parse(R"({"ItemID": "4001", "UID": "f", "BreakTimes": 10})").as_object(), account);
  // A refusal is plain text and not JSON, so parse would throw here and fail the test.
  const boost::json::value answer = boost::json::parse(reply.body);
  EXPECT_EQ(answer.at("CreateItemResult").at("Items").at(0).at("_StaticID"), "4100");
  EXPECT_EQ(answer.at("CreateItemResult").at("Items").at(0).at("Count").to_number<int>(), 10);
  // Ten breaks at two fragments each use 20 of the 25 and give ten of item 4100, one for each
  // break.
  EXPECT_EQ(account.at("Items").at(0).at("Count").to_number<int>(), 5) << "two fragments a break";
}

}  // namespace
