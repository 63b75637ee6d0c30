/*
 * The tests drive the equipment panel through its own handlers and icon taps, against static
 * tables in memory and a fake server. The fixture fills the tables, gives the account two heroes
 * and builds the panel from its template. A test then adds items, opens a hero, runs frames, and
 * checks panel fields, drawn icons, message boxes and the requests sent. The account's items and
 * money are shared state that panel and test both read, so a test sets them, and the server's
 * reply, before the call that uses them. Effects of a reply are awaited with Until, not read
 * straight after the call.
 */
#include "items/screens/equipment/EquipmentPanel.h"

#include "app/MiscSetting.h"
#include "engine/render/Camera.h"
#include "foundation/effects/EffectControl.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/screens/equipment/EquipAddClassMaterialUI.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/equipment/EquipmentItem.h"
#include "items/screens/equipment/forge/GemMosaicInfo.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemsRowControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "startup/model/LevelEventStaticData.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using hero_screens_testing::Fill;
using Mode = EquipmentPanel::eOperatorMode;

// Hero 7 (owned) and 8 (owned here too); pieces of one level group whose
// levels 1 to 3 cost 100 experience each, 1 money a point, topping at 4; the
// sword classes up into sword2 for 300, which has no class-up row. Experience
// items: x100 (100 a unit), x80 (80), x30 (30); plain materials 102 and 110.
class EquipmentPanelTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // The tables and texts go in before the panel is built, and the frame at the end lets it start
  // up before a test touches it.
  void SetUp() override {
    HeroScreensTest::SetUp();
    // The effects are copied under the test's own root, so a test can write a prefab there without
    // changing the source tree. The recursive option alone does not overwrite, so the copy throws
    // if a file of the same name is already there.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Effect", root_ / "content" / "Effect",
                          std::filesystem::copy_options::recursive);
    // Value joins an item to its equipment or gem row, as sword to E1 and ruby to RUBY. The item
    // "one" has a stack limit of 1, which makes it the non-stackable experience item, worth 40.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,STACK_LIMIT,Value,Color,Exp_Lv1,EQUIP_PART\n"
        "1,0,Coins,,,,,\n"
        "sword,2,Sword,1,E1,2,,6\n"
        "sword2,2,Sword+,1,E2,3,,6\n"
        "helm,2,Helm,1,E1,2,,3\n"
        "glove,2,Glove,1,E1,2,,4\n"
        "102,16,Ore,999,,3,,\n"
        "110,16,Dust,999,,3,,\n"
        "x100,19,Big,999,,1,100,\n"
        "x80,19,Mid,999,,1,80,\n"
        "x30,19,Small,999,,1,30,\n"
        "one,19,Single,1,,1,40,\n"
        "ruby,1,Ruby,999,RUBY,2,,\n");
    // GemHole lists one colour per hole: E1 has two holes and E2 three. A piece's GemItemIDList
    // must have as many entries, so the class-up reply for sword2 carries three empty ones.
    Fill<EquipStaticData>("ID,LevelGroup,ClassGroup,GemHole\nE1,LG,CG,1-2\nE2,LG,CG,1-2-3\n");
    Fill<EquipLevelGroupStaticData>(
        "GroupID,Level,CostExp,CostMoney\nLG,1,100,1\nLG,2,100,1\nLG,3,100,1\nLG,4,0,1\n");
    Fill<EquipClassStaticData>("ID,NextItemID,ClassGroup,CostMoney\nsword,sword2,CG,300\n");
    // The group GA has no rows here. The test that needs its attributes fills that table itself
    // and clears it again.
    Fill<GemStaticData>("GemID,Color,AttributeGroup\nRUBY,1,GA\n");
    Fill<LevelEventStaticData>("Level,RoleLvRestric,EuipLvRestrict\n1,4,10\n");
    // Short texts let a test compare a whole box as "title|text", such as "Msg|no money".
    Texts({{"UI_MsgBox_Msg", "Msg"},
           {"UI_MsgBox_Confirm", "Confirm"},
           {"UI_Item_EquipAllMax", "all max"},
           {"UI_Item_UpgradeMoneyLack", "no money"},
           {"UI_Item_UpgradeMaterialLack", "no material"},
           {"UI_Item_UpgradeMaterialContinuLack", "materials ran out"},
           {"UI_MsgBox_NetError", "not completed"},
           {"UI_ItemLocked", "locked"},
           {"UI_Rune_MaxUpgrade", "at cap"},
           {"UI_GemAddMsg_4", "pick a gem"},
           {"UI_Equip_AddClass", "Class up"}});
    OwnHero("7");
    OwnHero("8");
    panel = Make<EquipmentPanel>(std::string(EquipmentPanel::Name));
    // A fatal failure in SetUp keeps the test body from running, so the tests use panel without
    // checking it again.
    ASSERT_NE(panel, nullptr);
    Frames(1);
  }

  // Makes an owned piece worn by the given hero, with two empty holes as E1 has. The id must be in
  // the item table, because its row is read without a null check. The result refers to the
  // account's own record, so a caller can still set flags on it, such as IsNew.
  static ItemData& Piece(const std::string& uid, const std::string& id, const std::string& hero, int level = 1,
                         int exp = 0) {
    ItemData& item = Own(uid, id);
    item.EquipRoleID = hero;
    item.EquipData = std::make_shared<EquipData>();
    item.EquipData->ItemID = id;
    item.EquipData->EquipID = ItemStaticData::GetStaticData(id)->Value;
    item.EquipData->Level = level;
    item.EquipData->Exp = exp;
    item.EquipData->GemItemIDList = {"", ""};
    return item;
  }

  // The grid's drawn icons that show an item, in grid order.
  std::vector<ItemIconControl*> GridIcons() const {
    // Only cells now shown by the scroll view are walked, and hidden or empty icons of a row are
    // skipped. The list is a snapshot: take it again after the grid refreshes, since an icon may
    // by then show another item.
    std::vector<ItemIconControl*> icons;
    for (engine::Transform* cell : panel->ItemGridListUIControl->LoopScrollRect->ShownCells())
      for (const auto& icon : cell->GetComponent<ItemsRowControl>()->ItemIconControls())
        if (icon && icon->gameObject()->activeSelf() && icon->ItemData()) icons.push_back(icon.get());
    return icons;
  }
  // Null when no drawn icon shows the item, which includes an owned item that is scrolled out of
  // view.
  ItemIconControl* GridIcon(const std::string& uid) const {
    for (ItemIconControl* icon : GridIcons())
      if (icon->ItemData()->UID() == uid) return icon;
    return nullptr;
  }
  // Reads the panel's list and not the drawn icons, so it also covers items outside the visible
  // cells.
  std::vector<std::string> GridIDs() const {
    std::vector<std::string> ids;
    for (const ItemData& item : panel->_ShowItemList) ids.push_back(item.StaticID());
    return ids;
  }
  // A grid tap as the icon delivers it, in either click mode.
  static void Tap(ItemIconControl* icon) {
    // A failed assert leaves only this helper. The calling test is marked as failed but goes on
    // with its next line.
    ASSERT_TRUE(icon && icon->OnClick());
    icon->OnClick()(icon);
  }
  // The index is the slot's place on the panel, not the item's EQUIP_PART: part 3 (helm) is at 0,
  // part 4 (glove) at 1 and part 6 (sword) at 3. A wrong index throws.
  ItemIconControl* Slot(int index) const { return panel->EquipingIcons.at(static_cast<size_t>(index))->ItemIcon.get(); }

  // Opens the hero and enters the level-up of the piece through its view.
  void LevelUp(const std::string& uid) {
    // The hero must be set first, as the level-up belongs to the hero shown. The uid must be
    // owned, because the lookup's result is dereferenced at once. The frames let the grid draw the
    // materials before a test looks for their icons.
    panel->SetData("7", Mode::Normal);
    Frames(1);
    panel->OnAddExp(*Items().GetItemByUID(uid));
    Frames(1);
  }

  EquipmentPanel* panel = nullptr;
};

TEST_F(EquipmentPanelTest, TheTemplateFillsTheSlotsByPartAndTheGridWithMaterialsInItsOrder) {
  Piece("w", "sword", "7");
  Own("m102", "102", 4);
  Own("m110", "110", 2);
  Own("exp", "x30", 3);
  panel->SetData("7", Mode::Normal);
  Frames(1);

  ASSERT_EQ(panel->EquipingIcons.size(), 6u);
  ASSERT_EQ(panel->FashionIcons.size(), 2u);
  ASSERT_NE(Slot(3), nullptr);
  ASSERT_NE(Slot(3)->ItemData(), nullptr) << "the weapon slot";
  EXPECT_EQ(Slot(3)->ItemData()->UID(), "w");
  EXPECT_FALSE(Shown(Slot(0))) << "nothing worn on the clothes slot";
  // The items were added as 102, 110, x30, so the result shows sorting and not insertion order.
  // x30 leads although its colour 1 is below the others' 3, and the worn sword is not listed.
  EXPECT_EQ(GridIDs(), (std::vector<std::string>{"x30", "110", "102"}))
      << "experience items first, then by colour and the larger id";
  // One icon for each stack, whatever its count: stacks of 4, 2 and 3 units give three icons.
  EXPECT_EQ(GridIcons().size(), 3u);
  EXPECT_FALSE(Shown(panel->LeftEquipInfo)) << "views are made hidden";
  EXPECT_TRUE(Shown(panel->EquipingShowHideButton));
  EXPECT_FALSE(Shown(panel->AddExpObject));

  Slot(3)->OnItemClick();
  EXPECT_TRUE(Shown(panel->LeftEquipInfo));
  ASSERT_NE(panel->LeftEquipInfo->ShownItem(), nullptr);
  EXPECT_EQ(panel->LeftEquipInfo->ShownItem()->UID(), "w");
}

TEST_F(EquipmentPanelTest, TheGridComparatorPutsExperienceItemsFirstThenColourThenTheLargerID) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // The last row is a tie: ruby and sword share colour 2, and neither id is a number that could
  // decide the order.
  const Case cases[] = {
      {"x30", "110", -1},  // type 19 first whatever the colour
      {"110", "102", -1},  // same colour: larger id by value
      {"102", "110", 1},
      {"ruby", "x30", 1},  // neither is type 19: the higher colour (2 over 1) would win, but x30 is 19
      {"ruby", "sword", 0},
  };
  for (const Case& c : cases) {
    ItemData a(ItemStaticData::GetStaticData(c.a));
    ItemData b(ItemStaticData::GetStaticData(c.b));
    const int result = EquipmentPanel::CompareGridItems(a, b);
    // Only the sign is compared, since the comparator promises a negative, zero or positive result
    // and no particular size.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST_F(EquipmentPanelTest, TheLevelUpCostFloorsTwiceInSinglePrecisionAndStopsAtTheIntegerRange) {
  struct Case {
    int exp;
    float costMoney;
    float reduction;
    int cost;
  };
  constexpr int kTop = std::numeric_limits<int32_t>::max();
  // First row: 300 x 1.5 = 450, then 450 x 0.75 = 337.5, floored to 337. Second: 7 x 0.3 = 2.1,
  // floored to 2. The last two pass the 32-bit range (2,000,000,000 x 1.5 is 3,000,000,000) and
  // must stop at the top, because converting such a float to int32_t is undefined.
  for (const Case& c : {Case{300, 1.5f, 0.25f, 337}, Case{7, 0.3f, 0.0f, 2}, Case{0, 1.5f, 0.0f, 0},
                        Case{2000000000, 1.5f, 0.0f, kTop}, Case{kTop, 1e9f, 0.5f, kTop}})
    EXPECT_EQ(EquipmentPanel::AddExpCost(c.exp, c.costMoney, c.reduction), c.cost) << c.exp;
}

TEST_F(EquipmentPanelTest, ATapFeedsUntilThePreviewReachesTheCapAndANonStackableShowsNoCount) {
  // Level 3 with 50 of its 100 experience leaves 50 to the top level 4. One x80 unit passes that,
  // so the second tap has nothing left to fill.
  Piece("w", "sword", "7", 3, 50);
  Own("e80", "x80", 5);
  Own("single", "one");
  LevelUp("w");
  EXPECT_EQ(panel->_NowMode, Mode::AddExp);
  EXPECT_TRUE(Shown(panel->AddExpObject));
  ItemIconControl* icon = GridIcon("e80");
  ASSERT_NE(icon, nullptr);

  Tap(icon);
  EXPECT_EQ(panel->ChosenCount(*icon->ItemData()), 1) << "50 below the cap: the first unit is taken";
  EXPECT_TRUE(Shown(icon->Select));
  // The count reads chosen/owned. The price is 80 because the unit gives 80 experience at 1 money
  // a point.
  EXPECT_EQ(icon->Count->text, "1/5");
  EXPECT_EQ(panel->AddExpMoney->text, "80");
  Tap(icon);
  EXPECT_EQ(panel->ChosenCount(*icon->ItemData()), 1) << "the preview is at the cap: refused";

  ItemIconControl* single = GridIcon("single");
  ASSERT_NE(single, nullptr);
  // Emptying the choice puts the preview back at level 3 with 50, so the next material is not
  // refused for being at the cap.
  panel->_AddMaterialMap.clear();
  single->OnItemClick();
  EXPECT_EQ(panel->ChosenCount(*single->ItemData()), 1);
  panel->RefreshItems();
  // The icon is looked up again because the refresh may have given the old one to another item.
  single = GridIcon("single");
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(Shown(single->Select));
  EXPECT_FALSE(Shown(single->CountObject)) << "a non-stackable material shows no count, even chosen";
  single->OnItemClick();
  EXPECT_EQ(panel->ChosenCount(*single->ItemData()), 0) << "a second tap takes it back";

  icon = GridIcon("e80");
  // The stack has no units in the choice by now, so this also covers cutting back a material that
  // is not chosen.
  panel->OnMaterialCutBack(icon);
  EXPECT_FALSE(Shown(icon->Select));
}

TEST_F(EquipmentPanelTest, LockedMaterialsAreNeverChosenByATapOrTheOneKeyChoice) {
  Piece("w", "sword", "7", 1, 50);
  Own("big", "x100", 5);
  Own("small", "x30", 10);
  // The locked stack holds the same item as "big" and more units of it, so a choice made by item
  // id or by stack size would pick it wrongly.
  Own("locked", "x100", 9).IsLock = true;
  LevelUp("w");

  ItemIconControl* locked = GridIcon("locked");
  ASSERT_NE(locked, nullptr);
  Tap(locked);
  EXPECT_TRUE(panel->_AddMaterialMap.empty());
  // The toast appears some frames after the tap, so it is awaited.
  EXPECT_TRUE(Until([] { return !Toasts().empty(); }, 1));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"locked"});

  // Need 300 - 50 = 250: three units of 100 and none of 30.
  panel->OneKeyMaterial();
  ASSERT_EQ(panel->_AddMaterialMap.size(), 1u);
  EXPECT_EQ(panel->_AddMaterialMap[0].first.UID(), "big");
  EXPECT_EQ(panel->_AddMaterialMap[0].second, 3);
  EXPECT_TRUE(Shown(GridIcon("big")->Select));
  EXPECT_EQ(GridIcon("big")->Count->text, "3/5");
  // The price counts all 300 experience fed, not just the 250 that was needed.
  EXPECT_EQ(panel->AddExpMoney->text, "300");
}

TEST_F(EquipmentPanelTest, OKSendsTheChoiceAndAShortPurseAsksToBuyInstead) {
  Piece("w", "sword", "7", 1, 0);
  Own("big", "x100", 5);
  LevelUp("w");
  Tap(GridIcon("big"));
  Tap(GridIcon("big"));
  // Two units of 100 cost 200, so 199 is one short: no request leaves and a box opens instead.
  // With exactly 200 the same choice is sent.
  Account().Info->Money = 199;
  panel->OnUpgradeOK();
  EXPECT_TRUE(http->Routes("EquipHandler.AddExp").empty());
  ASSERT_NE(Box(), nullptr);
  Box()->OnNOButtonClick();

  Account().Info->Money = 200;
  // The reply is set before OK is pressed, so it is there when the request goes out. Level 3 fits
  // the 200 experience sent, 100 for each of levels 1 and 2.
  Reply("EquipHandler.AddExp", R"({"NewItemData": {"_id": "w", "_StaticID": "sword", "EquipRoleID": "7",
                                   "EquipData": {"ItemID": "sword", "EquipID": "E1", "Level": 3, "Exp": 0,
                                                 "GemItemIDList": ["", ""]}}, "NowMoney": 0})");
  panel->OnUpgradeOK();
  ASSERT_TRUE(http->Last("EquipHandler.AddExp"));
  EXPECT_EQ(boost::json::serialize(http->Last("EquipHandler.AddExp")->at("SupportItemUIDs")), R"({"big":2})");
  // The panel replaces its selected piece with the one from the reply, so the new level there
  // shows that the reply was handled.
  ASSERT_TRUE(Until([this] { return panel->_NowSelectItem && panel->_NowSelectItem->EquipData->Level == 3; }, 2));
  EXPECT_TRUE(panel->_AddMaterialMap.empty());
  EXPECT_EQ(panel->_NowMode, Mode::AddExp) << "ready for more";
}

// A refused level-up says why where the panel knows the refusal, and that
// the server could not complete it otherwise; the choice stays.
TEST_F(EquipmentPanelTest, ARefusedLevelUpSaysWhyAndKeepsTheChoice) {
  struct Case {
    const char* refusal;
    const char* shown;
  };
  Piece("w", "sword", "7", 1, 0);
  Own("big", "x100", 5);
  LevelUp("w");
  Tap(GridIcon("big"));
  // One unit costs 100, so the panel's own money check passes and the refusal comes from the
  // server.
  Account().Info->Money = 200;
  for (const Case& c : {Case{"Error Money not enough", "Msg|no money"},
                        Case{"Error Item count not enough", "Msg|materials ran out"},
                        Case{"Version Disable", "Msg|not completed"}}) {
    SCOPED_TRACE(c.refusal);
    Refuse("EquipHandler.AddExp", c.refusal);
    // No new tap is made in the loop: each round sends the choice that the refused round before it
    // left in place.
    panel->OnUpgradeOK();
    ASSERT_TRUE(Until([] { return !BoxText().empty(); }, 2));
    EXPECT_EQ(BoxText(), c.shown);
    EXPECT_EQ(panel->_AddMaterialMap.size(), 1u);
    // The box is closed so that the next round waits for its own text and does not find this one.
    Box()->OnOKButtonClick();
    Frames(1);
  }
}

TEST_F(EquipmentPanelTest, OneKeyLevelUpOfCappedPiecesSendsNothingAndSaysAllMax) {
  Piece("h", "helm", "7", 4);
  Piece("w", "sword", "7", 4);
  Own("big", "x100", 5);
  panel->SetData("7", Mode::Normal);
  Frames(1);
  panel->OneKeyAddExp();
  // The one-key level-up runs as a task over several frames. Without this wait, the check for no
  // requests could pass before the task had done anything.
  Frames(5);
  EXPECT_TRUE(http->Routes("EquipHandler.AddExp").empty());
  EXPECT_EQ(BoxText(), "Msg|all max");
  EXPECT_TRUE(Popups().empty()) << "the fight value did not move";
}

TEST_F(EquipmentPanelTest, OneKeyLevelUpStopsWhenTheMoneyRunsOutOnTheThirdPiece) {
  Piece("h", "helm", "7");
  Piece("g", "glove", "7");
  Piece("w", "sword", "7");
  Own("big", "x100", 50);
  // Each piece needs 300 experience from level 1 to 4 and so 300 money: 700 goes to 400, then 100,
  // which is too little for the third. Materials are no limit, with 50 units of 100.
  Account().Info->Money = 700;
  // The slot effects last for the test.
  EffectControl::RegisterComponents();
  MiscSetting::Instance().FX_UI_ItemUP_5 = "Effect/FX_UI_ItemUP_5";
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the panel loads it. The long LiveTime keeps the effects alive until they are counted.
  std::ofstream(root_ / "content" / "Effect" / "FX_UI_ItemUP_5.prefab")
      << R"({"name": "FX_UI_ItemUP_5", "components": [{"type": "EffectControl", "fields": {"LiveTime": 100}}]})";
  std::vector<std::string> sent;
  // The reply is built from the request as it goes out: it echoes the piece's uid and item id at
  // level 4 and takes 300 from the money held at that moment. A fixed reply could not serve
  // several pieces in turn.
  http->onRequest = [&](const std::string& route, const boost::json::object& body) {
    if (route != "EquipHandler.AddExp") return;
    const std::string uid(body.at("ItemUID").as_string());
    sent.push_back(uid);
    const ItemData* piece = Items().GetItemByUID(uid);
    boost::json::object reply = boost::json::parse(R"({"NewItemData": {"EquipRoleID": "7",
        "EquipData": {"EquipID": "E1", "Level": 4, "Exp": 0, "GemItemIDList": ["", ""]}}})").as_object();
    reply["NewItemData"].as_object()["_id"] = uid;
    reply["NewItemData"].as_object()["_StaticID"] = piece->StaticID();
    reply["NewItemData"].as_object()["EquipData"].as_object()["ItemID"] = piece->StaticID();
    reply["NowMoney"] = Account().Info->Money - 300;
    http->replies[route] = reply;
  };
  panel->SetData("7", Mode::Normal);
  Frames(1);
  panel->OneKeyAddExp();
  ASSERT_TRUE(Until([] { return BoxText() == "Msg|no money"; }, 3));
  // The order follows the slots, helm at 0 and glove at 1, and the sword at 3 is not sent.
  EXPECT_EQ(sent, (std::vector<std::string>{"h", "g"}));
  EXPECT_EQ(Items().GetItemByUID("h")->EquipData->Level, 4);
  EXPECT_EQ(Items().GetItemByUID("w")->EquipData->Level, 1);
  Frames(3);
  const auto effects = [this](int slot) {
    // The flag includes inactive children, so an effect that is attached but hidden is counted
    // too.
    return panel->EquipingIcons[static_cast<size_t>(slot)]->gameObject()->GetComponentsInChildren<EffectControl>(true).size();
  };
  EXPECT_EQ(effects(0), 1u) << "helm, on the clothes slot";
  EXPECT_EQ(effects(1), 1u) << "glove, on the hand slot";
  EXPECT_EQ(effects(3), 0u) << "the sword was not levelled";
}

TEST_F(EquipmentPanelTest, HeroArrowsWrapFromAHeroNotOwnedAndHidingReturnsToRest) {
  Piece("w", "sword", "7").IsNew = true;
  std::vector<std::string> told;
  panel->onChangeRole = [&](const RoleData& role) { told.push_back(role.StaticID); };
  // Sorted by element descending: 8 (12) before 7 (11).
  panel->SetData("9", Mode::Normal);
  panel->OnChangeRole(true);
  EXPECT_EQ(panel->_RoleID, "8");
  panel->SetData("9", Mode::Normal);
  panel->OnChangeRole(false);
  EXPECT_EQ(panel->_RoleID, "7");
  // Only the arrows call onChangeRole. The two SetData calls leave no entry.
  EXPECT_EQ(told, (std::vector<std::string>{"8", "7"}));

  Frames(1);
  Slot(3)->OnItemClick();
  panel->OnAddExp(*Slot(3)->ItemData());
  ASSERT_EQ(panel->_NowMode, Mode::AddExp);
  // Deactivating the object runs OnDisable, which clears the new marks on the account's items. The
  // mode and the views are checked after the panel is shown again.
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(Items().GetItemByUID("w")->IsNew) << "new marks go once the screen was viewed";
  panel->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(panel->_NowMode, Mode::Normal);
  EXPECT_FALSE(Shown(panel->LeftEquipInfo));
  EXPECT_FALSE(Shown(panel->RightEquipInfo));
  EXPECT_FALSE(Shown(panel->AddExpObject));
}

TEST_F(EquipmentPanelTest, AClassUpAtTheTopOfItsChainKeepsTheCostTextAndARefusalIsSaid) {
  Piece("w", "sword", "7");
  panel->SetData("7", Mode::Normal);
  Frames(1);
  // The texts come from the sword's class-up row, which costs 300 and leads to sword2.
  panel->OnAddClass(*Items().GetItemByUID("w"));
  EXPECT_EQ(panel->_NowMode, Mode::AddClass);
  EXPECT_EQ(panel->AddClassMoney->text, "300");
  EXPECT_EQ(panel->CostMoneyText->text, "Class up");
  EXPECT_TRUE(Shown(panel->EquipAddClassMaterialUI));
  Account().Info->Money = 300;
  Refuse("EquipHandler.ClassUp", "Refused");
  panel->OnUpgradeOK();
  ASSERT_TRUE(Until([] { return !BoxText().empty(); }, 2));
  EXPECT_EQ(BoxText(), "Msg|not completed") << "a refusal is said";
  Box()->OnOKButtonClick();
  Frames(1);
  // The refusal set above is removed, so that the next request gets the reply prepared below.
  http->errors.clear();
  Reply("EquipHandler.ClassUp", R"({"NewItemData": {"_id": "w", "_StaticID": "sword2", "EquipRoleID": "7",
                                    "EquipData": {"ItemID": "sword2", "EquipID": "E2", "GemItemIDList": ["", "", ""]}},
                                    "NowMoney": 0})");
  panel->OnUpgradeOK();
  ASSERT_TRUE(http->Last("EquipHandler.ClassUp")) << "money exactly the cost is enough";
  ASSERT_TRUE(Until([this] { return panel->_NowSelectItem && panel->_NowSelectItem->StaticID() == "sword2"; }, 2));
  // sword2 has no class-up row, so there is no new price to show and the last one remains.
  EXPECT_EQ(panel->AddClassMoney->text, "300") << "no further row: the text stays";
  EXPECT_EQ(panel->_NowMode, Mode::AddClass);
}

TEST_F(EquipmentPanelTest, SocketingChoosesAGemChecksACopyAndClearsTheChoiceAfterTheReply) {
  Piece("w", "sword", "7");
  Own("gems", "ruby", 2);
  panel->SetData("7", Mode::Normal);
  Frames(1);
  panel->OnAddGem(*Items().GetItemByUID("w"));
  // The ruby has colour 1, which is one of the colours in E1's holes (1 and 2).
  EXPECT_EQ(GridIDs(), std::vector<std::string>{"ruby"}) << "a gem of a hole colour";

  panel->OnUpgradeOK();
  EXPECT_EQ(BoxText(), "Confirm|pick a gem");
  Box()->OnOKButtonClick();

  ItemIconControl* gem = GridIcon("gems");
  ASSERT_NE(gem, nullptr);
  gem->OnItemClick();
  EXPECT_TRUE(Shown(gem->Select));
  ASSERT_NE(panel->GemMosaicInfo->Icon->ItemData(), nullptr);
  // Slots and grid cells share this handler in the gem mode, so it has to tell them apart: only a
  // grid cell may change the chosen gem.
  panel->OnShowEquipInfo(Slot(3));
  EXPECT_NE(panel->GemMosaicInfo->Icon->ItemData(), nullptr) << "a hero slot chooses nothing";
  EXPECT_TRUE(Shown(gem->Select));

  Reply("GemHandler.Mosaic", R"({"_id": "w", "_StaticID": "sword", "EquipRoleID": "7",
                                 "EquipData": {"ItemID": "sword", "EquipID": "E1", "GemItemIDList": ["ruby", ""]}})");
  // The hook runs while the request is being sent, before the reply is applied. It is the one
  // moment that shows whether the panel put the gem into the account's own piece too early.
  http->onRequest = [](const std::string& route, const boost::json::object&) {
    if (route == "GemHandler.Mosaic") {
      EXPECT_EQ(Items().GetItemByUID("w")->EquipData->GemItemIDList[0], "") << "the review ran on a copy";
    }
  };
  panel->OnUpgradeOK();
  ASSERT_TRUE(http->Last("GemHandler.Mosaic"));
  ASSERT_TRUE(Until([this] { return panel->_NowSelectItem->EquipData->GemItemIDList[0] == "ruby"; }, 2));
  http->onRequest = nullptr;
  EXPECT_EQ(panel->GemMosaicInfo->Icon->ItemData(), nullptr) << "the socket view is empty";
  for (ItemIconControl* icon : GridIcons()) EXPECT_FALSE(Shown(icon->Select));

  // Every stack of the chosen gem gone: OK acts as with none chosen.
  GridIcon("gems")->OnItemClick();
  Account().Items.remove_if([](const ItemData& item) { return item.UID() == "gems"; });
  // Rebuilds the lookup by uid after the list was changed directly, so that it no longer leads to
  // the removed stack.
  Items().InitItemsMap();
  // The earlier socketing request is dropped from the record, otherwise the check for no requests
  // would find it.
  http->sent.clear();
  panel->OnUpgradeOK();
  EXPECT_TRUE(http->Routes("GemHandler.Mosaic").empty());
  EXPECT_EQ(BoxText(), "Confirm|pick a gem");
}

TEST_F(EquipmentPanelTest, ARemovedGemToastsEachOfItsAttributesWithItsMinusSign) {
  // Gives the ruby something to lose: its gem row RUBY names group GA, which holds ATTACK 12.
  ASSERT_TRUE(AttributeGroupStaticData::InitStaticData("GroupID,AttributeName,AddupValue,AddupValue2\nGA,ATTACK,12,\n", true));
  Piece("w", "sword", "7");
  panel->SetData("7", Mode::Normal);
  Frames(1);
  panel->OnAddGem(*Items().GetItemByUID("w"));
  // The sword holds no ruby here, so the toast comes from the gem's static rows alone. ATTACK has
  // no text in this test, so its key appears in the toast, followed by -12.
  panel->OnInfoRemoveGem(ItemStaticData::GetStaticData("ruby"));
  EXPECT_EQ(FastToasts(), std::vector<std::string>{"UI_Attribute_ATTACK-12"}) << "one toast, with the sign";
  // The table is static and would otherwise still be filled for the tests that run after this one.
  AttributeGroupStaticData::ClearStaticData();
}

TEST_F(EquipmentPanelTest, TheReferenceWidthScalesTheShowroomCameraOffset) {
  GameControl::Instance()->StopAllCoroutines();
  engine::GameObject* home = engine::GameObject::Create("LobbyMainUIControl");
  home->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  home->AddComponent<LobbyMainUIControl>();
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  // The added components get a frame to start up before the lobby instance is read.
  Frames(1);
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(panel->LobbyCameraReferenceTransform, nullptr) << "the template sets the reference rectangle";
  // Half of the 511.6889 reference width, so the scale should be 255.84445 / 511.6889 = 0.5. The
  // frame after it lets the panel's Update pass the value to the camera control.
  panel->LobbyCameraReferenceTransform->sizeDelta.x = 255.84445f;
  Frames(1);
  EXPECT_FLOAT_EQ(lobby->LobbyCameraControl()->NowSetting.OffsetXScale, 0.5f);
}

}  // namespace
