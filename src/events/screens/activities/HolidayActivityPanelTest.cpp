/*
 * Opens the holiday and festival windows from the game's templates with small hand-written tables
 * and checks what the player would see. Open goes through the real ShowPanel path and then runs
 * frames, because the window arrives through a callback and the store page and banner are filled
 * by coroutines. The tests cover the choice of the first page, taps on toggles and buy buttons,
 * the refresh of the currency line and the remembered tab. The shown event and the last tab are
 * statics, so the fixture clears them before and after each test.
 */
#include "events/screens/activities/HolidayActivityPanel.h"

#include "engine/assets/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/HolidayTimeItemInfoUI.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/StoreProductItemControl.h"
#include "store/testing/StoreFixture.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holiday "H1" (group 9, currency "pt", its store closing in 2099) with one
// stage; "H2" of the same type and group without stages or a store end.
// Store rows: "R1" of H1, "R2" of H2, "R3" of H1 behind switch 7, "R4" of an
// element row. On the game's templates.
class HolidayWindowTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ActivityScreens::RegisterTypes();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME\n1,0,Coins\n50,0,Diamonds\npt,0,Points\nore,16,Ore\n", true));
    // H2 leaves both end times empty, which hides the store's time text. E1 has the same group but
    // another type, so its store row must not appear in a Holiday store.
    ASSERT_TRUE(ActivityStaticData::InitStaticData(
        "ID,Type,Group,DKPItemID,EndTime,StoreEndTime,Name,BannerImg\n"
        "H1,Holiday,9,pt,2099/12/31,2099/12/31,Holiday_Name,Banner_Holiday\n"
        "H2,Holiday,9,pt,,,Holiday_Name2,\nE1,Element,9,,,,,\n",
        true));
    // The only stage belongs to H1, so H1 opens on the stage page and H2 on the store page.
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,Activity,MinLevel,MaxLevel\nS1,10,H1,1,99\n", true));
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(
        "ID,Type,ItemIDs,Count,PriceItemID,Price,Activity,VersionControls\n"
        "R1,5,ore,1,pt,10,H1,\nR2,5,ore,1,pt,20,H2,\nR3,5,ore,1,pt,30,H1,7\nR4,5,ore,1,pt,40,E1,\n",
        true));
    // Switch 7 stays off, which removes R3 from the store list.
    Switches({1});
    HolidayActivityPanel::ResetForTests();
    FestivalPanel::LastSelectPanelIndex = 0;
  }
  void TearDown() override {
    // The static points at a row of the activity table, so it is cleared before that table is
    // reset.
    HolidayActivityPanel::ResetForTests();
    FestivalPanel::LastSelectPanelIndex = 0;
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    StoreTest::TearDown();
  }
  static bool Shown(const engine::GameObject* inObject) { return inObject && inObject->activeSelf(); }
  static bool Shown(const engine::Component* inComponent) { return inComponent && inComponent->gameObject()->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& inRef) {
    return Shown(inRef.get());
  }
  // Runs frames until the condition holds or the limit is reached; the result tells which.
  bool Until(const std::function<bool()>& inDone) { return rt().RunUntil(inDone, 120, lobby_testing::kFrame); }

  HolidayActivityPanel* Open(const std::string& inID) {
    HolidayActivityPanel::ShowPanel(ActivityStaticData::GetStaticData(inID));
    EXPECT_TRUE(Until([] { return HolidayActivityPanel::IsShow(); }));
    // IsShow can be true before the page is filled: the store coroutine waits at least one end of
    // frame, and the banner loads after the window is active.
    Frames(4);
    // Searches inactive children too, and gives null if the window did not come up, so callers
    // assert on it first.
    return CanvasControl::Instance()->gameObject()->GetComponentInChildren<HolidayActivityPanel>(true);
  }
  static std::vector<std::string> Rows(const FestivalStorePanel& inPage) {
    std::vector<std::string> out;
    for (const NewStoreStaticData* row : inPage.StoreStaticDatas) out.push_back(row->ID);
    return out;
  }
  // Returns -1 when there is no icon or it has no item, so that a missing item is not taken for a
  // count of 0.
  static int CurrencyShown(const HolidayTimeItemInfoUI& inLine) {
    return inLine.ItemUI && inLine.ItemUI->ItemData() ? inLine.ItemUI->ItemData()->Count : -1;
  }
};

TEST_F(HolidayWindowTest, ARowWithoutStagesOpensOnTheStorePageAndHidesTheStoreTimeWithoutAnEnd) {
  HolidayActivityPanel* panel = Open("H2");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(HolidayActivityPanel::Activity(), ActivityStaticData::GetStaticData("H2"));
  EXPECT_FALSE(Shown(panel->SceneToggle));
  EXPECT_FALSE(Shown(panel->DayActivityPanel));
  ASSERT_TRUE(Shown(panel->FestivalStorePanel));
  const FestivalStorePanel& page = *panel->FestivalStorePanel;
  // R1 belongs to H1 but shows for H2 as well, as both events have the same type and group.
  EXPECT_EQ(Rows(page), (std::vector<std::string>{"R1", "R2"})) << "the switch of R3 is off; R4 is another type";
  EXPECT_EQ(page.ItemLoopScrollRect->ShownCells().size(), 2u);
  EXPECT_EQ(page.ItemLoopScrollRect->ShownCells()[0]->gameObject()->GetComponent<StoreProductItemControl>()->StoreStaticData(),
            NewStoreStaticData::GetStaticData("R1"));
  // Side by side, so a tap on a row's buy button reaches that button and
  // not the card of the row after it.
  for (engine::Transform* cell : page.ItemLoopScrollRect->ShownCells()) {
    const auto* row = cell->gameObject()->GetComponent<StoreProductItemControl>();
    ASSERT_TRUE(row && Shown(row->BuyButton));
    const engine::Rect at = engine::RectTransform::WorldRectOf(*row->BuyButton);
    // Asks for the topmost object at the middle of the button. Anything lying over it would be
    // returned instead, and the child test below would fail.
    const engine::GameObject* hit = engine::EventSystem::RaycastTop(at.center());
    ASSERT_NE(hit, nullptr) << row->StoreStaticData()->ID;
    // A label or picture inside the button counts as a hit on it.
    EXPECT_TRUE(hit->transform()->IsChildOf(row->BuyButton->transform()))
        << row->StoreStaticData()->ID << ": the tap meets " << hit->name();
  }
  ASSERT_NE(page.HolidayTimeItemInfoUI, nullptr);
  EXPECT_FALSE(Shown(page.HolidayTimeItemInfoUI->LeftTime));
  // With nothing held, the line builds an item from the table row of "pt" and sets its count to 0.
  EXPECT_EQ(CurrencyShown(*page.HolidayTimeItemInfoUI), 0) << "no currency held shows a count of 0";
}

TEST_F(HolidayWindowTest, ARowWithStagesOpensOnTheStagesAndTheStoreToggleSwitchesPages) {
  HolidayActivityPanel* panel = Open("H1");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->SceneToggle));
  // The toggle takes its label from the event's name; the test sees the text key itself.
  EXPECT_EQ(panel->SceneToggle->gameObject()->GetComponentInChildren<engine::Text>(true)->text, "Holiday_Name");
  ASSERT_TRUE(Shown(panel->DayActivityPanel));
  EXPECT_FALSE(Shown(panel->FestivalStorePanel));
  EXPECT_EQ(panel->DayActivityPanel->NowActivity, ActivityStaticData::GetStaticData("H1"));
  // Only H1 names a banner and neither event names a foreground, so one texture is set and the
  // other stays null.
  EXPECT_NE(panel->Banner->texture, nullptr) << "the banner loads from the activity pictures";
  EXPECT_EQ(panel->Foreground->texture, nullptr) << "no picture named";

  // Pressed where the player sees them: the stage page must not lie over
  // the toggles.
  engine::EventSystem* events = engine::EventSystem::current();
  ASSERT_NE(events, nullptr);
  // A real click through the event system, which fails if something covers the toggle. Calling
  // OnToggle directly would miss that.
  ASSERT_TRUE(events->Click(*panel->StoreToggle->gameObject()));
  // The store page needs these frames: its coroutine yields before SetData fills the rows and the
  // time line.
  Frames(3);
  EXPECT_FALSE(Shown(panel->DayActivityPanel));
  ASSERT_TRUE(Shown(panel->FestivalStorePanel));
  const HolidayTimeItemInfoUI& line = *panel->FestivalStorePanel->HolidayTimeItemInfoUI;
  EXPECT_TRUE(Shown(line.LeftTime));
  // Compares only the start of the text, since the time left after the title depends on the clock.
  EXPECT_EQ(line.LeftTime->text.rfind("UI_Activity_StoreLeftTimeTitle", 0), 0u) << line.LeftTime->text;

  // Back to the stages. This page is switched at once, without a coroutine.
  ASSERT_TRUE(events->Click(*panel->SceneToggle->gameObject()));
  Frames(1);
  EXPECT_TRUE(Shown(panel->DayActivityPanel));
  EXPECT_FALSE(Shown(panel->FestivalStorePanel));
}

TEST_F(HolidayWindowTest, TheCurrencyLineFollowsAPurchaseAtOnceAndOtherChangesWithinFiftySeconds) {
  Hold("p1", "pt", 30);
  HolidayActivityPanel* panel = Open("H2");
  ASSERT_NE(panel, nullptr);
  const FestivalStorePanel& page = *panel->FestivalStorePanel;
  const HolidayTimeItemInfoUI& line = *page.HolidayTimeItemInfoUI;
  EXPECT_EQ(CurrencyShown(line), 30);

  // Changes the held amount without telling the window, so the line still shows 30 until something
  // redraws it.
  Hold("p1", "pt", 20);
  auto* row = page.ItemLoopScrollRect->ShownCells()[0]->gameObject()->GetComponent<StoreProductItemControl>();
  ASSERT_TRUE(row->onBuyEnd);
  // Calls the handler that DisplayItem put on the row, which stands for the end of a purchase
  // without sending one.
  row->onBuyEnd();
  EXPECT_EQ(CurrencyShown(line), 20) << "a purchase redraws the count";

  Hold("p1", "pt", 5);
  // The purchase redraw also restarted the timer. At 30 frames a second this is 48 s after it, so
  // the line still shows 20 though only 5 are held.
  rt().RunFrames(48 * 30, lobby_testing::kFrame);
  EXPECT_EQ(CurrencyShown(line), 20) << "not before 50 s";
  // Another 3 s make 51 s since the purchase, past the 50 s interval, so Update has redrawn the
  // count.
  rt().RunFrames(3 * 30, lobby_testing::kFrame);
  EXPECT_EQ(CurrencyShown(line), 5);
}

TEST_F(HolidayWindowTest, ANewFestivalWindowShowsTheTabChosenLast) {
  engine::GameObject* asset = engine::Resources::LoadTemplate(std::string(FestivalPanel::Name));
  ASSERT_NE(asset, nullptr);
  // Builds a window straight from the template, without the canvas's own panel handling, so that
  // the second one is a new object. Start runs during the two frames and selects the tab.
  auto make = [&] {
    engine::GameObject* go = FileSystem::InstantiateObject(asset);
    go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    go->SetActive(true);
    Frames(2);
    return go->GetComponent<FestivalPanel>();
  };
  FestivalPanel* first = make();
  ASSERT_EQ(first->Panels.size(), 2u);
  EXPECT_TRUE(Shown(first->Panels[0]));
  EXPECT_FALSE(Shown(first->Panels[1]));
  // Switching the toggle on raises its listener, which calls OnShow and stores index 1.
  first->Buttons[1]->SetIsOn(true);
  EXPECT_EQ(FestivalPanel::LastSelectPanelIndex, 1);
  EXPECT_FALSE(Shown(first->Panels[0]));
  EXPECT_TRUE(Shown(first->Panels[1]));
  // The first window is gone before the second is made, so only the static index can carry the
  // choice over.
  engine::Destroy(first->gameObject());
  Frames(1);

  FestivalPanel* second = make();
  EXPECT_TRUE(second->Buttons[1]->isOn());
  EXPECT_FALSE(Shown(second->Panels[0]));
  EXPECT_TRUE(Shown(second->Panels[1]));
  engine::Destroy(asset);
}

}  // namespace
