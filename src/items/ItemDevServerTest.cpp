// The inventory against the dev server's item routes, on the sample item table.

#include "items/ItemManager.h"

#include "items/BackpackManager.h"
#include "items/ItemExchangeManager.h"

#include "GameRoutes.h"
#include "app/AppServices.h"
#include "engine/testing/ShippedContent.h"
#include "hero/model/RoleData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/model/ItemData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "net/testing/RequestLayerFixture.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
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
    devserver::RegisterGameRoutes(server_);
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
    hero_testing::ResetHeroTables();
    item_testing::ResetItemTables();
    AppServices::Reset();
  }

  ItemManager& Items() { return *root->ItemManager; }
  ItemData* ByID(std::string_view id) { return Items().GetItemByID(id); }
  // The items but the starting hero's six pieces, which are checked apart.
  std::vector<std::string> IDs() {
    std::vector<std::string> ids;
    for (const ItemData& item : root->AccountData->Items)
      if (item.EquipRoleID != kStartingHero) ids.push_back(item.StaticID() + "x" + std::to_string(item.Count));
    return ids;
  }
  std::vector<const ItemData*> StartingHerosPieces() {
    std::vector<const ItemData*> pieces;
    for (const ItemData& item : root->AccountData->Items)
      if (item.EquipRoleID == kStartingHero) pieces.push_back(&item);
    return pieces;
  }
  static void LoadShipped(bool (*inLoad)(std::string_view, bool), const std::string& inPath) {
    ASSERT_TRUE(inLoad(engine::testing::ShippedText(inPath + ".txt"), true)) << inPath;
  }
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
};

TEST_F(ItemDevServerTest, ANewAccountStartsWithItsItemsAndTheRoutesKeepThemInStep) {
  EXPECT_EQ(IDs(), (std::vector<std::string>{"3001x5", "5001x1", "9001x1", "8001x1"}));
  EXPECT_EQ(StartingHerosPieces().size(), 6u);
  AccountInfo& info = *root->AccountData->Info;
  EXPECT_EQ(info.BagItemCount, 4) << "worn pieces take no bag slot";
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

  Items().DeleteItem(ByID("3002")->UID(), [&] { ++calls; });
  Wait(calls, 6);
  EXPECT_EQ(ByID("3002"), nullptr);

  bool listed = false;
  Items().QueryExtraDropCountData([&](const ExtraDropCountSettingList* list) {
    ++calls;
    listed = list && list->List.empty();
  });
  Wait(calls, 7);
  EXPECT_TRUE(listed);

  bool added = false;
  Items().GMAddItem("3001", 4, [&](bool ok) {
    ++calls;
    added = ok;
  });
  Wait(calls, 8);
  EXPECT_TRUE(added);
  ASSERT_TRUE(Pump([&] { return ByID("3001") && ByID("3001")->Count == 7; })) << "the login after the grant";
  EXPECT_EQ(root->AccountData->Info->BagItemCount, 2);
}

// The server rolls a new piece from its tables; the dev server's fixed roll
// of the starting pieces must be one the sample tables could give.
TEST_F(ItemDevServerTest, EveryPieceOfTheNewAccountIsOneTheSampleTablesDescribe) {
  LoadEquipmentTables();
  std::set<int32_t> parts;
  for (const ItemData* piece : StartingHerosPieces()) parts.insert(piece->ItemStaticData()->EQUIP_PART);
  EXPECT_EQ(parts, (std::set<int32_t>{3, 4, 5, 6, 7, 8})) << "one piece per part";
  int gems = 0;
  for (const ItemData& item : root->AccountData->Items) {
    if (!item.ItemStaticData()->IsEquipType()) continue;
    SCOPED_TRACE(item.StaticID());
    ASSERT_NE(item.EquipData, nullptr);
    const EquipData& piece = *item.EquipData;
    EXPECT_EQ(piece.ItemID, item.StaticID());
    EXPECT_EQ(piece.EquipID, item.ItemStaticData()->Value);
    const EquipStaticData* row = piece.EquipStaticData();
    ASSERT_NE(row, nullptr);
    EXPECT_NE(piece.EquipLevelGroupStaticData(), nullptr);
    ASSERT_EQ(piece.GemItemIDList.size(), row->HoleList().size());
    for (size_t hole = 0; hole < piece.GemItemIDList.size(); ++hole) {
      if (piece.GemItemIDList[hole].empty()) continue;
      const GemStaticData* gem = ItemStaticData::GetStaticData(piece.GemItemIDList[hole])->GemStaticData();
      ASSERT_NE(gem, nullptr);
      EXPECT_EQ(gem->Color, row->HoleList()[hole]) << "a gem sits in a hole of its colour";
      ++gems;
    }
    EXPECT_EQ(piece.SubAttrMap.size(), static_cast<size_t>(row->SubAttrCount));
    for (const auto& [id, value] : piece.SubAttrMap) {
      const EquipSubAttrGroupStaticData* sub = EquipSubAttrGroupStaticData::GetStaticData(id);
      ASSERT_NE(sub, nullptr) << id;
      EXPECT_EQ(sub->GroupID, row->SubAttrGroup) << id;
      EXPECT_GE(value, sub->ValueMin) << id;
      EXPECT_LT(value, sub->ValueMax) << id;
    }
    for (const auto& [id, sub] : EquipSubAttrGroupStaticData::s_StaticDataMap) {
      if (sub.GroupID == row->SubAttrGroup && sub.Absolute >= 1) {
        EXPECT_TRUE(piece.SubAttrMap.Contains(id)) << "the guaranteed " << id;
      }
    }
  }
  EXPECT_EQ(gems, 1) << "the bow's ruby";
}

// The figure scripts/road checks in the game's hero report: the bare
// starting hero (the hero content test's 20388) with its six pieces (main
// attributes, rolled sub attributes, the bow's ruby), the bow's exclusive
// bonus and the ranger set's 2-, 4- and 6-piece rows.
TEST_F(ItemDevServerTest, TheStartingHeroSumsItsEquipmentIntoItsFightValue) {
  LoadEquipmentTables();
  LoadShipped(&CharacterStaticData::InitStaticData, "StaticData/Character");
  LoadShipped(&CharacterClassRefrenceStaticData::InitStaticData, "StaticData/CharacterClassRefrence");
  LoadShipped(&CharacterLevelRefrenceStaticData::InitStaticData, "StaticData/CharacterLevelRefrence");
  LoadShipped(&SkillUpgradeStaticData::InitStaticData, "StaticData/SkillUpgrade");
  LoadShipped(&StarStaticData::InitStaticData, "StaticData/Star");
  LoadShipped(&PublicVariableStaticData::InitStaticData, "StaticData/PUBLIC_VARIABLE");
  PublicVariableStaticData::Install();

  RoleData* hero = root->AccountData->GetRoleDataByID(kStartingHero);
  ASSERT_NE(hero, nullptr);
  const float fightValue = hero->FightValue(root->AccountData.get(), true);

  AttributeData expected;
  expected.CalculateAttr(AttributeStaticData::GetStaticData("CHAR_ATTR_2"), 1.0f);
  for (const ItemData* piece : StartingHerosPieces())
    expected.CalculateAttr(piece->EquipData->AttributeStaticData(), 1.0f);
  expected.CalculateAttr(AttributeStaticData::GetStaticData("EXCL_ATTR_2"), 1.0f);
  for (const char* set : {"SET_ATTR_S2_2", "SET_ATTR_S2_4", "SET_ATTR_S2_6"})
    expected.CalculateAttr(AttributeStaticData::GetStaticData(set), 1.0f);
  expected.AttributeStaticData().ATTACK += 12;
  EXPECT_EQ(fightValue, static_cast<float>(expected.FightValue() + 12 + 8));
  EXPECT_EQ(fightValue, 22242.0f);
  PublicVariableStaticData::s_StaticDataMap.clear();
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
