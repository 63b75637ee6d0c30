/*
 * Drives the pack window against scripted server replies and a controlled clock. The fixture loads
 * two products and the countdown text, and Open builds a table reply, clears the manager's cache
 * and fills the window. The tests then cover prices, hiding, pack buttons and the countdown. They
 * depend on Open resetting the price texts, since a price left unwritten can only be noticed
 * against a known value.
 */
#include "events/screens/rewards/CharacterBonusGiftPanel.h"

#include "engine/runtime/WallClock.h"
#include "events/CharacterBonusGiftManager.h"
#include "items/screens/drops/TreasureBoxPanel.h"
#include "items/testing/ItemScreensFixture.h"
#include "startup/AccountManager.h"
#include "store/model/NewStoreStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The item UI scene at 2023-11-15 06:13:20 on the game clock; the offer
// runs from the 1st to the 20th. The shipped window has two packs whose
// template prices are 680 and 1280.
constexpr std::string_view kRunning = R"("_id":"packs","StartTime":"2023/11/1 0:0:0","EndTime":"2023/11/20 0:0:0")";

class CharacterBonusGiftPanelTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    // P1 costs 300 and P2 450, different from each other and from the template's 680 and 1280, so
    // a text shows where its price came from.
    ASSERT_TRUE(NewStoreStaticData::InitStaticData("ID,Type,PriceItemID,Price\nP1,3,50,300\nP2,3,50,450\n", true));
    // The placeholders follow the order in which Update passes days, hours, minutes and seconds.
    Texts({{"UI_Time", "{0}d {1}h {2}m {3}s"}});
    SetSwitches({151});
  }
  void TearDown() override {
    // The product table is static and would otherwise outlive this test.
    NewStoreStaticData::ClearStaticData();
    ItemScreensTest::TearDown();
  }

  static CharacterBonusGiftManager& Manager() {
    return *GameControl::Instance()->AccountManager->CharacterBonusGiftManager;
  }

  // The window opened and filled from a table of those store ids.
  CharacterBonusGiftPanel* Open(const std::vector<std::string>& inStoreIDs, std::string_view inWindow = kRunning) {
    std::string packs;
    // The comma goes before each pack except the first: P1 and P2 become two StoreID objects
    // separated by one comma.
    for (const std::string& id : inStoreIDs)
      packs += std::string(packs.empty() ? "" : ",") + R"({"StoreID":")" + id + R"("})";
    Reply("CharacterBonusGiftHandler.QueryTable", std::string("{") + std::string(inWindow) + R"(,"StoreItems":[)" +
                                                      packs + "]}");
    // The cache has to go after the new reply is set, or QueryTable could answer with the table of
    // an earlier case.
    Manager().ClearCache();
    CharacterBonusGiftPanel* panel = nullptr;
    CharacterBonusGiftPanel::ShowPanel([&](CharacterBonusGiftPanel* p) { panel = p; });
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // null goes back to the caller.
    EXPECT_TRUE(Until([&] { return panel != nullptr; }));
    if (panel) {
      // Each case starts from the template's prices.
      EngineHelper::SetTextValue(panel->Prices[0].get(), "680");
      EngineHelper::SetTextValue(panel->Prices[1].get(), "1280");
      // Filling again is needed because the two lines above have just overwritten the prices.
      panel->SetData();
    }
    Frames(2);
    return panel;
  }
  static std::vector<std::string> Prices(const CharacterBonusGiftPanel& inPanel) {
    std::vector<std::string> texts;
    for (const auto& price : inPanel.Prices) texts.push_back(price ? price->text : "<none>");
    return texts;
  }
};

// Prices are replaced only if the pack count equals the text count, and then only up to the first
// unknown product. The window stays open in all five cases.
TEST_F(CharacterBonusGiftPanelTest, PricesAreTheAccountsUnlessThePacksDoNotMatchTheTexts) {
  const struct {
    const char* what;
    std::vector<std::string> packs;
    std::vector<std::string> prices;
  } cases[] = {
      {"one price per pack", {"P1", "P2"}, {"300", "450"}},
      {"three packs for two texts", {"P1", "P2", "P1"}, {"680", "1280"}},
      {"one pack for two texts", {"P2"}, {"680", "1280"}},
      {"an unknown product stops the filling", {"P1", "Gone"}, {"300", "1280"}},
      {"so does a first one", {"Gone", "P2"}, {"680", "1280"}},
  };
  for (const auto& c : cases) {
    CharacterBonusGiftPanel* panel = Open(c.packs);
    ASSERT_NE(panel, nullptr) << c.what;
    EXPECT_TRUE(CharacterBonusGiftPanel::IsShow()) << c.what;
    EXPECT_EQ(Prices(*panel), c.prices) << c.what;
  }
}

TEST_F(CharacterBonusGiftPanelTest, AnOfferOffOrOutOfTimeHidesTheWindow) {
  // This offer ended on the 10th and the clock stands at the 15th. Open still returns the panel,
  // because hiding it does not clear the pointer.
  ASSERT_NE(Open({"P1", "P2"}, R"("_id":"old","StartTime":"2023/11/1 0:0:0","EndTime":"2023/11/10 0:0:0")"), nullptr);
  EXPECT_FALSE(CharacterBonusGiftPanel::IsShow());
  SetSwitches({});
  ASSERT_NE(Open({"P1", "P2"}), nullptr);
  EXPECT_FALSE(CharacterBonusGiftPanel::IsShow());
  // The one request belongs to the first Open. The second cleared the cache too, but SetData stops
  // at the switch before it asks.
  EXPECT_EQ(http->Routes("CharacterBonusGiftHandler.QueryTable").size(), 1u) << "no question while the offer is off";
}

TEST_F(CharacterBonusGiftPanelTest, APackButtonOpensItsProductForPurchaseAndOthersDoNothing) {
  // One pack for two buttons: the prices stay unfilled, yet the first button still works, because
  // OnBuy checks only its own index.
  CharacterBonusGiftPanel* panel = Open({"P2"});
  ASSERT_NE(panel, nullptr);
  // Pack2 has index 1, which is not below the table's size of 1.
  panel->OnBuyNamed("Pack2");  // past the packs
  panel->OnBuy(nullptr);
  panel->OnBuy(panel->EndTime->gameObject());  // not a pack button
  Frames(3);
  EXPECT_FALSE(TreasureBoxPanel::IsShow());

  panel->OnBuyNamed("Pack1");
  TreasureBoxPanel* box = nullptr;
  ASSERT_TRUE(Until([&] {
    CanvasControl* top = CanvasControl::TopCanva();
    box = TreasureBoxPanel::IsShow() ? top->gameObject()->GetComponentInChildren<TreasureBoxPanel>() : nullptr;
    return box != nullptr;
  }));
  ASSERT_NE(box->NowStoreData, nullptr);
  // The button's position picks the pack, so Pack1 opens the first entry, which is P2 here.
  EXPECT_EQ(box->NowStoreData->ID, "P2");
  EXPECT_FALSE(box->IsOpenByStore);
}

TEST_F(CharacterBonusGiftPanelTest, TheTimeLeftCountsOnIntoNegativeValues) {
  CharacterBonusGiftPanel* panel = Open({"P1", "P2"});
  ASSERT_NE(panel, nullptr);
  // From the 15th at 06:13:20 to the 20th at 00:00:00 is 4 days, 17:46:40.
  EXPECT_EQ(panel->EndTime->text, "4d 17h 46m 40s");
  engine::WallClock::Advance(std::chrono::days(6));
  Frames(2);
  EXPECT_TRUE(CharacterBonusGiftPanel::IsShow());
  // Six days later the end is 1 day and 06:13:20 in the past, and each part carries the minus
  // sign.
  EXPECT_EQ(panel->EndTime->text, "-1d -6h -13m -20s");
}

}  // namespace
