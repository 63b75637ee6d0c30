// The custom store's screens on the game's own templates: the offer
// pop-ups, the offer cell with its buy window, and the store window.

#include "engine/core/Transform.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/resources/FileSystem.h"
#include "quests/screens/TeachingUIPanel.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreADUIControl.h"
#include "store/screens/CustomStoreBuyUIControl.h"
#include "store/screens/CustomStoreGroupItem.h"
#include "store/screens/CustomStoreProductObject.h"
#include "store/screens/CustomStoreUIControl.h"
#include "store/testing/StoreFixture.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Groups "g5" and "g2" (tab order 2, 5); offers o1 and o3 in g5, o2 in g2,
// o4 and o5 in groups the store does not have, L a limited offer, and S a
// coin offer of three a week bought up.
constexpr std::string_view kStore = R"({
  "CustomStoreData": {
    "ImageBase64": "",
    "StoreList": [
      {"_id": "o1", "GroupID": "g5", "GiftID": "g1", "Type": 0, "Price": 10, "BuyLimit": 0},
      {"_id": "o2", "GroupID": "g2", "GiftID": "g1", "Type": 1, "Price": 20, "BuyLimit": 2},
      {"_id": "o3", "GroupID": "g5", "GiftID": "g1", "Type": 0, "Price": 30, "BuyLimit": 2},
      {"_id": "o4", "GroupID": "lost", "GiftID": "g1"},
      {"_id": "o5", "GroupID": "gone", "GiftID": "g1"},
      {"_id": "L", "GroupID": "10", "GiftID": "g1"},
      {"_id": "S", "GroupID": "g5", "GiftID": "g1", "Type": 0, "Price": 10, "BuyLimit": 3, "ResetInterval": 7}],
    "GroupList": [
      {"GroupID": "g5", "ShowIndex": 5, "NameList": {"ValueList": [{"Lang": "ENG", "Value": "Five"}]}},
      {"GroupID": "g2", "ShowIndex": 2, "NameList": {"ValueList": [{"Lang": "ENG", "Value": "Two"}]}},
      {"GroupID": "10", "ShowIndex": 1}],
    "RecordList": [{"StoreID": "o1", "BuyCount": 9}, {"StoreID": "S", "BuyCount": 3}]},
  "GiftList": [{"Info": {"_id": "g1", "IconBase64": "",
                         "NameList": {"ValueList": [{"Lang": "ENG", "Value": "Pack"}]}},
                "DropList": [{"ITEM": "ore", "MINCOUNT": 2, "ShowIndex": 2}, {"ITEM": "ticket", "MINCOUNT": 1, "ShowIndex": 1}]}]})";

// Runs the store screens against the data in kStore and the game's templates, with requests
// counted by Sent. Templates load asynchronously, so the helpers step the runtime until the wanted
// object exists, and the tests step some frames before they look at the screen.
class CustomStoreScreensTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Switches({137});
    JsonResult<NetCustomStore> mapped =
        JsonSerializer::s_JsonSerializer.Deserialize<NetCustomStore>(boost::json::parse(kStore).as_object());
    // A fatal failure here ends SetUp and keeps the test body from running, so the value below is
    // taken only from a successful parse.
    ASSERT_TRUE(mapped) << mapped.error().ToString();
    // Each test gets a freshly parsed store, so icons or links put into it by one test do not
    // reach the next.
    manager().NetCustomStore = std::make_shared<NetCustomStore>(std::move(mapped).value());
    // This static outlives a test. Clearing it makes each test start without a loaded pop-up
    // template, which the check for reports sent before loading relies on.
    CustomStoreADUIControl::_CustomStoreADUIControlPrefab = nullptr;
  }
  ::CustomStoreManager& manager() { return *root().CustomStoreManager; }

  // The open pop-ups, bottom first, each as its group name and offer ids.
  std::vector<std::pair<std::string, std::vector<std::string>>> Popups() {
    // Walks the active pop-ups under the top canvas, so closed or hidden ones are left out. A
    // pop-up without a name text is listed as "?", which keeps it apart from one whose name is
    // blank.
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (CustomStoreADUIControl* popup :
         CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<CustomStoreADUIControl>(false)) {
      std::vector<std::string> ids;
      for (const CustomStoreProduct& offer : popup->ProductList()) ids.push_back(offer.StoreID());
      out.emplace_back(popup->GroupName ? popup->GroupName->text : "?", ids);
    }
    return out;
  }
  void Settle() { Frames(10); }

  // Gives a copy of a stored offer with its gift data and record attached, as a cell or the buy
  // window needs it. The stored offer itself is not linked. The id has to exist in kStore, because
  // the result of the lookup is dereferenced at once.
  CustomStoreProduct Linked(const std::string& inID) {
    CustomStoreProduct offer = *manager().GetProduct(inID);
    manager().NetCustomStore->Link(offer);
    return offer;
  }
  // Builds a single offer cell from its template, outside any list, so that a test can hand it
  // offers directly.
  CustomStoreProductObject* Cell() {
    engine::GameObject* made = nullptr;
    FileSystem::Instance().LoadGameObjectAsync("UI/Store/New/CustomStoreProductObject",
                                               [&](engine::GameObject* inTemplate) {
                                                 made = FileSystem::InstantiateObject(inTemplate);
                                               });
    // The load callback writes to the local variable, so the runtime is stepped here until it has
    // done so.
    EXPECT_TRUE(rt().RunUntil([&] { return made != nullptr; }, 30, lobby_testing::kFrame));
    made->transform()->SetParent(mainCanvas->transform(), false);
    made->SetActive(true);
    return made->GetComponent<CustomStoreProductObject>();
  }
  // Opens the buy window and waits for it to become active. The callback keeps the pointer, so the
  // caller's counter has to outlive the window's reports. The result is null if the window does
  // not appear in time, which is why the tests assert on it first.
  CustomStoreBuyUIControl* BuyWindow(const CustomStoreProduct& inOffer, int* ioBuys) {
    CustomStoreBuyUIControl::ShowPanel(inOffer, [ioBuys](const CustomStoreProduct&) { ++*ioBuys; });
    CustomStoreBuyUIControl* window = nullptr;
    EXPECT_TRUE(rt().RunUntil(
        [&] {
          window = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<CustomStoreBuyUIControl>(false);
          return window != nullptr;
        },
        60, lobby_testing::kFrame));
    return window;
  }
  // Looks at the object's own active flag, not at its parents'. An unset reference counts as not
  // shown.
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) {
    return inObject && inObject->activeSelf();
  }
  // The same test for a component, made on the object that carries it. For a GameObject reference
  // the plain overload above wins, as a non-template match is preferred.
  template <class T>
  static bool Shown(const engine::Ref<T>& inPart) {
    return inPart && inPart->gameObject()->activeSelf();
  }
};

TEST_F(CustomStoreScreensTest, PopupsGroupTheOffersInStoreOrderAndReportEachWhileStillLoading) {
  // The ids are given in reverse to show that the order of the pop-ups and their offers comes from
  // the store list: o1 leads, so "Five" comes before "Two" although its ShowIndex is higher.
  CustomStoreADUIControl::ShowPanel({"o3", "o2", "o1"});
  // Checked before any frame has run, one report for each of the three offers.
  EXPECT_EQ(Sent("NewStoreHandler.ShowProductAD"), 3u) << "reported before the template has loaded";
  Settle();
  EXPECT_THAT(Popups(), ElementsAre(std::pair<std::string, std::vector<std::string>>{"Five", {"o1", "o3"}},
                                    std::pair<std::string, std::vector<std::string>>{"Two", {"o2"}}));

  // The id "nothing" matches no offer and drops out. The groups of o4 and o5 are both unknown, so
  // the two offers end up together.
  CustomStoreADUIControl::ShowLimitPanel({"o5", "o4", "nothing"});
  Settle();
  ASSERT_EQ(Popups().size(), 3u);
  EXPECT_EQ(Popups()[2], (std::pair<std::string, std::vector<std::string>>{"", {"o4", "o5"}}))
      << "unknown groups share one blank pop-up, on top";
  EXPECT_EQ(Sent("NewStoreHandler.ShowProductAD"), 3u) << "the limited form reports nothing";

  CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<CustomStoreADUIControl>()->OnClose();
  Frames(1);
  EXPECT_EQ(Popups().size(), 2u);
}

TEST_F(CustomStoreScreensTest, TheTutorialAndTheSwitchStopTheReportedPopupsButNotTheLimitedOnes) {
  engine::GameObject* tutorial = Child(CanvasControl::TopCanva()->gameObject(), "Tutorial");
  // An active tutorial panel under the top canvas is enough to hold back the reported pop-ups.
  tutorial->AddComponent<TeachingUIPanel>();
  CustomStoreADUIControl::ShowPanel({"o1"});
  Settle();
  EXPECT_THAT(Popups(), IsEmpty());
  EXPECT_EQ(Sent("NewStoreHandler.ShowProductAD"), 0u);
  CustomStoreADUIControl::ShowLimitPanel({"o1"});
  Settle();
  EXPECT_EQ(Popups().size(), 1u);

  // The tutorial is put away first, so that the switch alone accounts for the missing pop-up for
  // o2.
  tutorial->SetActive(false);
  Switches({});
  CustomStoreADUIControl::ShowPanel({"o2"});
  Settle();
  EXPECT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Sent("NewStoreHandler.ShowProductAD"), 0u);
}

TEST_F(CustomStoreScreensTest, ACellWithoutALimitShowsNoCountAndASoldOutCellKeepsItsButtonTheWindowNot) {
  CustomStoreProductObject* cell = Cell();
  // The record of o1 counts 9 purchases, so this shows that a limit of 0 means unlimited and not
  // used up.
  cell->SetProduct(Linked("o1"));
  EXPECT_FALSE(Shown(cell->SubObj)) << "BuyLimit 0 has no count line";
  EXPECT_FALSE(Shown(cell->SoldOutObj)) << "and never sells out, whatever the record";
  EXPECT_EQ(cell->Name->text, "Pack");
  EXPECT_EQ(cell->Price->text, "10");

  cell->SetProduct(Linked("S"));
  EXPECT_TRUE(Shown(cell->SubObj));
  // The values are the reset interval of 7 and, for both the count and the limit, 3.
  EXPECT_EQ(cell->SubName->text, LocalizationText::GetFormat("UI_Store_XDayBuyCount", 7, 3, 3));
  EXPECT_TRUE(Shown(cell->SoldOutObj));
  EXPECT_EQ(cell->SoldOutText->text, LocalizationText::GetFormat("UI_Store_SoldOutCanReset", 7));
  EXPECT_TRUE(Shown(cell->BuyButton));
  // Both offers use pack g1, whose icon is empty, so each SetProduct sends its own request.
  EXPECT_EQ(Sent("NewStoreHandler.QueryCustomGiftIcon"), 2u) << "the pack has no icon yet";

  int buys = 0;
  CustomStoreBuyUIControl* window = BuyWindow(Linked("S"), &buys);
  ASSERT_NE(window, nullptr);
  // The same offer seen in the window: here the button gives way to the sold-out text.
  EXPECT_FALSE(Shown(window->BuyButton));
  EXPECT_TRUE(Shown(window->SoldOutText));
  EXPECT_EQ(window->ItemDataList.size(), 2u);
  // The pack lists ore before ticket, but ticket has ShowIndex 1 and ore 2, so the order is turned
  // round. The count of 2 checked next is the ore's.
  EXPECT_EQ(window->ItemDataList[0].StaticID(), "ticket") << "lines by ShowIndex";
  EXPECT_EQ(window->ItemDataList[1].Count, 2);
}

TEST_F(CustomStoreScreensTest, AFailedPurchaseShowsTheFailureBoxAndStillTellsTheCell) {
  // More than the 30 that o3 costs, so the failure under test is the error set on the next line
  // and not a lack of money.
  info().Money = 1000;
  http->errors["NewStoreHandler.BuyCustomStoreItem"] = std::string(CustomStoreManager::BuyLimitError);
  int buys = 0;
  CustomStoreBuyUIControl* window = BuyWindow(Linked("o3"), &buys);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown(window->BuyButton));
  window->OnClick();
  Frames(3);
  // The callback reports an answered attempt, not a success, so it runs once here too.
  EXPECT_EQ(buys, 1);
  EXPECT_THAT(Boxes(), ElementsAre(std::pair<std::string, std::string>{LocalizationText::Get("UI_MsgBox_Msg"),
                                                                       LocalizationText::Get("UI_Store_BuyFail")}));
  EXPECT_EQ(Sent("NewStoreHandler.BuyCustomStoreItem"), 1u);
}

TEST_F(CustomStoreScreensTest, TheWindowSelectsTheFirstTabOnceKeepsTheChosenGroupAndFollowsItsWidth) {
  CustomStoreUIControl::ShowPanel();
  CustomStoreUIControl* window = nullptr;
  ASSERT_TRUE(rt().RunUntil(
      [&] {
        window = mainCanvas->gameObject()->GetComponentInChildren<CustomStoreUIControl>(false);
        return window != nullptr;
      },
      60, lobby_testing::kFrame));
  Frames(1);
  // Nothing was chosen before, so the lowest ShowIndex wins: g2 with 2 before g5 with 5.
  EXPECT_EQ(window->NowGroup(), "g2");
  // Group "10" has ShowIndex 1 and would come first, but its single offer is a limited one.
  ASSERT_EQ(window->ActiveGroupList().size(), 2u) << "no tab for the limited group";
  EXPECT_EQ(window->ActiveGroupList()[1].GroupID, "g5");
  // These are o1, o3 and S; being sold out does not take S off the list.
  EXPECT_EQ(window->StoreList["g5"].size(), 3u);

  std::vector<engine::Transform*> tabs = window->LoopScrollRect_Buttons->ShownCells();
  ASSERT_EQ(tabs.size(), 2u);
  tabs[1]->gameObject()->GetComponent<CustomStoreGroupItem>()->OnClick(true);
  EXPECT_EQ(window->NowGroup(), "g5");
  window->Hide();
  CustomStoreUIControl::ShowPanel();
  Frames(2);
  EXPECT_EQ(window->NowGroup(), "g5") << "a later showing keeps the chosen group";
  CustomStoreGridListUIControl* grid = window->CustomStoreGridListUIControl.get();
  ASSERT_EQ(grid->Products().size(), 3u);
  EXPECT_EQ(grid->ColumnCount, 4);
  // Three offers in 4 columns fill one row: (3 + 3) / 4 = 1.
  EXPECT_EQ(grid->LoopScrollRect->totalCount, 1);

  // 50 / 111 cuts down to 0 and is raised to 1, so the three offers take three rows. The frame
  // lets the grid's Update see the new width.
  grid->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.x = 50;
  Frames(1);
  EXPECT_EQ(grid->ColumnCount, 1) << "narrower than a cell still shows one column";
  EXPECT_EQ(grid->LoopScrollRect->totalCount, 3);
  // 555 is exactly five cells of 111.
  grid->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.x = 555;
  Frames(1);
  EXPECT_EQ(grid->ColumnCount, 5);
}

}  // namespace
