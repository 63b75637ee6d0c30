/*
 * Runs the skins screen over a small fixed table and two owned heroes, and checks counts, marks,
 * buttons, server answers, the store and the arrows. Tests pick a hero with SetData, since the
 * list is empty before that, then call the screen's handlers and read the result off its cells and
 * buttons. Server answers are set up before the call that asks for them. The skin table is static,
 * so it is cleared before it is filled and again after each test.
 */
#include "hero/screens/looks/RoleFashionUIControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/testing/LogCapture.h"
#include "hero/model/FashionStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "store/screens/StoreUIControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shipped skins screen. Hero 7 has a default skin (1), two bought ones
// (501, 502), one for sale (503, store) and one without a seller (504);
// 505 is switched off by bit 30. Hero 8 is owned with no skins listed;
// hero 9 is not owned.
class RoleFashionUIControlTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    // The types are registered before Make builds the screen from its template.
    HeroScreens::RegisterTypes();
    FashionStaticData::ClearStaticData();
    ASSERT_TRUE(FashionStaticData::InitStaticData(
        "ID,Role,Model,Image,SkinName,Info,AttributeGroup,Source,Version\n"
        "1,7,,S1,N1,I1,,0,\n"
        "501,7,,S501,N501,I501,,1,\n"
        "502,7,,S502,N502,I502,,2,\n"
        "503,7,,S503,N503,I503,,1,\n"
        "504,7,,S504,N504,I504,,0,\n"
        "505,7,,S505,N505,I505,,1,30\n"
        "2,9,,S2,N2,I2,,0,\n"
        "506,9,,S506,N506,I506,,1,\n",
        true));
    RoleData& seven = OwnHero("7");
    // The default skin 1 is left out: it counts as owned without being listed.
    seven.SkinIDs = {"501", "502"};
    OwnHero("8");
    // Started just before the screen is built, so the lines it catches come from the building;
    // each one fails the test.
    engine::testing::LogCapture log;
    screen = Make<RoleFashionUIControl>(std::string(RoleFashionUIControl::Name));
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    ASSERT_NE(screen, nullptr);
  }
  void TearDown() override {
    FashionStaticData::ClearStaticData();
    HeroScreensTest::TearDown();
  }

  // Takes only shown cells, so spare ones kept by the list do not count.
  std::vector<RoleFashionItem*> Cells() const {
    std::vector<RoleFashionItem*> shown;
    for (RoleFashionItem* cell : screen->CenterScrollRect->gameObject()->GetComponentsInChildren<RoleFashionItem>(false))
      shown.push_back(cell);
    return shown;
  }
  // Gives "Use", "Used", nothing, or "UseUsed" if both show, so one comparison checks both
  // buttons.
  std::string Buttons() const {
    return std::string(Shown(screen->UseButton) ? "Use" : "") + (Shown(screen->UsedButton) ? "Used" : "");
  }

  RoleFashionUIControl* screen = nullptr;
};

TEST_F(RoleFashionUIControlTest, AnOwnedHeroCountsItsDefaultSkinAndStartsOnTheOneItWears) {
  // The hero's worn id is still empty, which stands for the default row.
  screen->SetData("7");
  EXPECT_EQ(screen->SkinCount->text, "3/5") << "two bought and the default, over the five listed";
  EXPECT_EQ(Cells().size(), 5u);
  EXPECT_TRUE(Shown(screen->RoleChangeObject));
  EXPECT_EQ(screen->CenterScrollRect->_NowTargetIndex, 0) << "the default row";
  EXPECT_EQ(screen->SkinID, "1");
  EXPECT_EQ(Buttons(), "Used");

  screen->OnSelectSkin("501");
  EXPECT_EQ(screen->SkinID, "501");
  EXPECT_EQ(Buttons(), "Use");
  EXPECT_EQ(screen->Info->text, "I501");
  for (RoleFashionItem* cell : Cells()) {
    EXPECT_EQ(Shown(cell->SelectObject), cell->FashionID() == "501") << cell->FashionID();
    EXPECT_EQ(Shown(cell->DisableObject), cell->FashionID() != "501") << cell->FashionID();
    EXPECT_EQ(Shown(cell->OwnedObject), cell->FashionID() == "1" || cell->FashionID() == "501" ||
                                            cell->FashionID() == "502")
        << cell->FashionID();
  }
  screen->OnSelectSkin("503");
  EXPECT_EQ(Buttons(), "") << "a skin not owned can be neither used nor in use";

  // The record is changed behind the screen's back, so SetData has to run again to read it. The
  // rows are 1, 501, 502, which puts 502 at index 2.
  Account().GetRoleDataByID("7")->SkinID = "502";
  screen->SetData("7");
  EXPECT_EQ(screen->CenterScrollRect->_NowTargetIndex, 2);
  EXPECT_EQ(Buttons(), "Used");
  Account().GetRoleDataByID("7")->SkinID = "505";
  screen->SetData("7");
  EXPECT_EQ(screen->CenterScrollRect->_NowTargetIndex, -1) << "the worn skin is switched off";
}

TEST_F(RoleFashionUIControlTest, AHeroNotOwnedShowsItsSkinsWithoutArrowsOrButtons) {
  // Hero 9 has no record, so nothing counts as owned, not even its default skin 2, and the rows
  // are 2 and 506.
  screen->SetData("9");
  EXPECT_EQ(screen->SkinCount->text, "0/2");
  EXPECT_FALSE(Shown(screen->RoleChangeObject));
  EXPECT_EQ(screen->SkinID, "2") << "the first row";
  EXPECT_EQ(Buttons(), "");
  for (RoleFashionItem* cell : Cells()) EXPECT_FALSE(Shown(cell->OwnedObject)) << cell->FashionID();

  screen->SetData("8");
  // An owned hero counts its default skin even when the table has no row for it, hence one over
  // none.
  EXPECT_EQ(screen->SkinCount->text, "1/0");
  EXPECT_TRUE(Cells().empty());
}

TEST_F(RoleFashionUIControlTest, UseShowsUsedOnceTheServerAcceptsAndNotBefore) {
  screen->SetData("7");
  screen->OnSelectSkin("501");
  Refuse("RoleHandler.ChangeSkin", "Error No Skin");
  screen->OnSetSkin();
  // Gives the refusal time to arrive; without it the unchanged buttons would prove nothing.
  Frames(5);
  EXPECT_EQ(Buttons(), "Use") << "a refusal keeps the buttons";

  // The refusal is taken away first, so the second try gets the reply set below.
  http->errors.erase("RoleHandler.ChangeSkin");
  Reply("RoleHandler.ChangeSkin", R"({"_id":"r7","StaticID":"7","Class":1,"Level":1,"SkinID":"501","SkinIDs":["501","502"]})");
  screen->OnSetSkin();
  ASSERT_TRUE(Until([&] { return Buttons() == "Used"; }, 3));
  // The request carries the centred skin, not the one the hero wore before.
  EXPECT_EQ(http->Last("RoleHandler.ChangeSkin")->at("SkinID").as_string(), "501");
}

TEST_F(RoleFashionUIControlTest, TheStoreButtonFollowsTheSkinsSource) {
  // The store's own screens are not in; a bare hub stands in for them.
  engine::ComponentRegistry::Register<StoreUIControl>();
  FakeScreen("UI/Store/StoreUIControl", "StoreUIControl");
  screen->SetData("7");
  screen->OnSelectSkin("504");
  screen->OnGoStore();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_Fashion_NoSource");
  // The message is closed before the store is tried.
  Box()->OnOKButtonClick();
  Frames(2);

  screen->OnSelectSkin("503");
  screen->OnGoStore();
  StoreUIControl* store = nullptr;
  ASSERT_TRUE(Until(
      [&] {
        // Hidden stores are found too, so the wait ends once the panel exists.
        const auto found = CanvasControl::Instance()->gameObject()->GetComponentsInChildren<StoreUIControl>(true);
        store = found.empty() ? nullptr : found.front();
        return store != nullptr;
      },
      3));
  EXPECT_TRUE(store->IsDynamicStore);
  EXPECT_EQ(store->NowStoreType, StoreUIControl::StoreType::ShopPanel);
}

TEST_F(RoleFashionUIControlTest, TheArrowsStepThroughOwnedHeroesAndWrapBothWays) {
  std::vector<std::string> told;
  screen->onChangeRole = [&](const RoleData& hero) { told.push_back(hero.StaticID); };
  // Owned heroes by element from the highest: 8 (water) before 7 (fire).
  screen->SetData("8");
  // The order is 8, 7, so left from index 0 wraps to index 1.
  screen->OnChangeRole(false);
  EXPECT_EQ(screen->NowRoleID, "7") << "before the first comes the last";
  screen->OnChangeRole(true);
  EXPECT_EQ(screen->NowRoleID, "8") << "after the last comes the first";
  screen->OnChangeRole(true);
  EXPECT_EQ(screen->NowRoleID, "7");
  // One report for each arrow press; the direct SetData call at the start is not reported.
  EXPECT_EQ(told, (std::vector<std::string>{"7", "8", "7"}));
  EXPECT_EQ(screen->SortRoleDataList.size(), 2u);
}

}  // namespace
