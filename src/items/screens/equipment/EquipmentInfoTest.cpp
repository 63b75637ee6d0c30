/*
 * Builds equipment pieces by hand, shows them in an EquipmentInfo view made by name, and checks
 * the resulting texts, buttons, rows and recorded requests. The base fixture's SetUp fills small
 * static tables, and the tests then vary the account level, the feature switches and the piece
 * itself. These are read when a piece is shown, so a test that changes one calls SetData again
 * before it looks at the view. The level-up tests derive a second fixture that starts with the
 * level-up sub-view already open, and the class-up sub-view is opened through the same info view.
 * Expected numbers all follow from the tables in SetUp, so changing a row there means
 * recalculating them.
 */
#include "items/screens/equipment/EquipmentInfo.h"

#include "hero/model/AttributeStaticData.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipMainAttrRefrenceStaticData.h"
#include "items/model/EquipMajorAttrGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/screens/equipment/EquipmentInfo_ClassUp.h"
#include "items/screens/equipment/EquipmentInfo_LevelUp.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "startup/model/LevelEventStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// A sword chain sword -> sword2 -> sword3 whose classes open 2, 3 and 4 gem
// holes and roll 1, 2 and 3 sub attributes; levels 1 to 3 cost 100, 200 and
// 300 with the top at 4; account level 1 caps equipment at 10, level 2 at 2.
// The main attribute is 10 attack per rate step: 100 at level 1, 120 at 2.
class EquipmentInfoTest : public item_testing::ItemScreensTest {
 protected:
  // The base SetUp goes first because the copy needs root_, and the tables, texts and account
  // level are in place before the view is made. A failed ASSERT_NE here makes gtest skip the test
  // body, so the tests use view without checking it.
  void SetUp() override {
    ItemScreensTest::SetUp();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Effect", root_ / "content" / "Effect",
                          std::filesystem::copy_options::recursive);
    // The rows differ where the button and feeding tests need it: sword alone has a BreakItem,
    // cloak has another TYPE than the swords, ore is worth 50 experience and junk 0. Item 1
    // supplies the name "Coins" in the message about too little money.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,STACK_LIMIT,Value,Color,StarCount,StarLimit,BreakItem,BreakCount,Exp_Lv1,EQUIP_PART\n"
        "1,0,Coins,,,,,,,,,\n"
        "sword,2,Sword,1,E1,2,1,3,dust,2,10,6\n"
        "sword2,2,Sword+,1,E2,3,2,3,,,10,6\n"
        "sword3,2,Sword++,1,E3,4,3,3,,,10,6\n"
        "cloak,13,Cloak,1,E1,1,,,,,,6\n"
        "dust,16,Dust,,,1,,,,,,\n"
        "ruby,1,Ruby,,RUBY,2,,,,,,\n"
        "ore,16,Ore,,,1,,,,,50,\n"
        "junk,16,Junk,,,1,,,,,0,\n");
    Fill<EquipStaticData>(
        "ID,LevelGroup,ClassGroup,MajorAttrGroup,SubAttrGroup,SubAttrCount,GemHole\n"
        "E1,LG,CG,MG,SG,1,1-2\n"
        "E2,LG,CG,MG,SG,2,1-2-3\n"
        "E3,LG,CG,MG,SG,3,1-2-3-4\n");
    // sword3 has no NextItemID, which makes it the last class. The three items share the class
    // group CG, and through it a sword learns of the four holes that sword3 opens.
    Fill<EquipClassStaticData>("ID,NextItemID,ClassGroup\nsword,sword2,CG\nsword2,sword3,CG\nsword3,,CG\n");
    // Level 4 costs 0, so progress at the top level must not be computed as a plain Exp / CostExp.
    Fill<EquipLevelGroupStaticData>("GroupID,Level,CostExp\nLG,1,100\nLG,2,200\nLG,3,300\nLG,4,0\n");
    Fill<LevelEventStaticData>("Level,EuipLvRestrict\n1,10\n2,2\n");
    // The main attribute is this table's ATTACK times the AttributeRate of the level: 10 * 10 =
    // 100 at level 1 and 10 * 12 = 120 at level 2.
    Fill<AttributeStaticData>("ID,ATTACK,DEFENSE,MAX_HP\nATK,10,,\nDEF,,1,\nHP,,,1\n");
    Fill<EquipMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence,Weight\nM1,MG,MAIN,1\n");
    Fill<EquipMainAttrRefrenceStaticData>(
        "ID,Level,AttributeID,AttributeRate\nMAIN,1,ATK,10\nMAIN,2,ATK,12\nMAIN,3,ATK,14\nMAIN,4,ATK,16\n");
    // ValueMin equals ValueMax in each row, so a rolled attribute has one possible value. Piece
    // uses the same numbers for S1 and S2.
    Fill<EquipSubAttrGroupStaticData>(
        "ID,GroupID,AttributeID,ValueMin,ValueMax,Absolute\nS1,SG,DEF,5,5,3\nS2,SG,HP,7,7,2\nS3,SG,ATK,1,1,1\n");
    Fill<GemStaticData>("GemID,Color,RemoveCost\nRUBY,1,100\n");
    // Attribute names are left out on purpose of the checks: a key without a text shows as itself,
    // which is why the expected rows read "UI_Attribute_DEFENSE".
    Texts({{"UI_ItemLevel", "Lv."},
           {"UI_Lock_Quality_2_Green", "green"},
           {"UI_Lock_Quality_3_Blue", "blue"},
           {"UI_Lock_Quality_4_Purple", "purple"},
           {"UI_Lock_Quality_5_Gold", "gold"},
           {"UI_Lock_Quality_6_Red", "red"},
           {"UI_ItemLocked", "locked"},
           {"UI_MsgBox_DKPNotEnough", "no {0}"},
           {"UI_MsgBox_Confirm", "Confirm"},
           {"UI_Store_NotOwned", "none"}});
    // Level 1 caps equipment at 10, above the group's top of 4, so the account does not limit a
    // piece until a test raises the account to level 2.
    Account().Info->Level = 1;
    view = Make<EquipmentInfo>(std::string(EquipmentInfo::Name));
    ASSERT_NE(view, nullptr);
    Frames(1);
  }

  // Builds a piece that the account does not own; tests that need an owned one assign the result
  // to the entry returned by Own. The length of gems is the number of open slots, two by default,
  // whatever the item's class.
  static ItemData Piece(const std::string& uid, const std::string& id, int level, int exp,
                        std::vector<std::string> subs = {"S1"}, std::vector<std::string> gems = {"", ""}) {
    ItemData item;
    item._id = uid;
    item._StaticID = id;
    item.EquipData = std::make_shared<EquipData>();
    item.EquipData->ItemID = id;
    // Reads the static row, so ItemStaticData must be filled first and id must be one of its rows.
    item.EquipData->EquipID = ItemStaticData::GetStaticData(id)->Value;
    item.EquipData->Level = level;
    item.EquipData->Exp = exp;
    item.EquipData->GemItemIDList = std::move(gems);
    // S1 gets 5 and S2 gets 7, matching their fixed ranges in the sub-attribute table.
    for (const std::string& s : subs) item.EquipData->SubAttrMap.Set(s, s == "S1" ? 5.0f : 7.0f);
    return item;
  }

  // Returns the component of each cell the list shows at this moment. Fetch the cells again after
  // the view redraws, because the list reuses them for other rows.
  template <class Cell>
  static std::vector<Cell*> Cells(engine::RecyclingScrollList* list) {
    std::vector<Cell*> cells;
    for (engine::Transform* t : list->ShownCells()) cells.push_back(t->GetComponent<Cell>());
    return cells;
  }
  // Each shown sub row as its name, or "[caption]" for a locked slot.
  static std::vector<std::string> SubRows(engine::RecyclingScrollList* list) {
    // The brackets keep a locked slot's caption from being mistaken for an attribute name, so one
    // string comparison checks both the state and the text of a row.
    std::vector<std::string> rows;
    for (EquipInfoAttrItem* cell : Cells<EquipInfoAttrItem>(list))
      rows.push_back(Shown(cell->LockObject) ? "[" + cell->LockInfo->text + "]" : cell->NameText->text);
    return rows;
  }

  EquipmentInfo* view = nullptr;
};

TEST_F(EquipmentInfoTest, SubRowsArePaddedToThreeWithTheLockedSlotsCaptionedByIndex) {
  struct Case {
    std::vector<std::string> subs;
    std::vector<std::string> rows;
  };
  // The total stays at three, the sword's StarLimit, however many attributes are rolled. A caption
  // belongs to the index and not to the count of locked rows: with S1 present, index 0 is taken
  // and the first locked row reads "blue", not "green". The last case also fixes the order, since
  // S2's MAX_HP comes before S1's DEFENSE although S1 is set first.
  const Case cases[] = {
      {{}, {"[green]", "[blue]", "[purple]"}},
      {{"S1"}, {"UI_Attribute_DEFENSE", "[blue]", "[purple]"}},
      {{"S1", "S2"}, {"UI_Attribute_MAX_HP", "UI_Attribute_DEFENSE", "[purple]"}},
  };
  for (const Case& c : cases) {
    const ItemData sword = Piece("u1", "sword", 1, 0, c.subs);
    view->SetData(&sword, nullptr, false);
    EXPECT_EQ(SubRows(view->SubAttrList.get()), c.rows) << c.subs.size();
  }
}

TEST_F(EquipmentInfoTest, GemHolesComeFromTheLastClassAndThoseBeyondTheSlotsAreLocked) {
  // Two slots, the first holding a ruby and the second empty, against the four holes of the
  // chain's top.
  const ItemData sword = Piece("u1", "sword", 1, 0, {"S1"}, {"ruby", ""});
  view->SetData(&sword, nullptr, false);
  EXPECT_FALSE(Shown(view->GemHoleObject)) << "gems switched off";
  EXPECT_FALSE(Shown(view->GemButton));

  // The switch is looked at when a piece is shown, so the same sword has to be set again for the
  // holes to appear.
  SetSwitches({156});
  view->SetData(&sword, nullptr, false);
  ASSERT_EQ(view->_GemAttrInfoList.size(), 4u) << "the chain's top opens four holes";
  // Each row becomes "colour:gem" when open and "colour:caption" when locked. "2:" is therefore an
  // open hole without a gem, while index 2 and 3 lie beyond the two slots and carry the captions
  // "gold" and "red".
  std::vector<std::string> shown;
  for (const GemAttrInfo& row : view->_GemAttrInfoList)
    shown.push_back(std::to_string(row.HoleColorID) + (row.IsLock ? ":" + row.LockInfo : ":" + row.GemItemID));
  EXPECT_EQ(shown, (std::vector<std::string>{"1:ruby", "2:", "3:gold", "4:red"}));
  EXPECT_TRUE(Shown(view->GemHoleObject));
  EXPECT_TRUE(Shown(view->GemButton));
  EXPECT_TRUE(view->GemButton->interactable);
  EXPECT_EQ(Cells<GemAttrItem>(view->Hole_Gem_ScrollRect.get()).size(), 4u);
}

TEST_F(EquipmentInfoTest, TheComparisonShowsTheRiseOrFallWithOneDecimalAtMost) {
  struct Case {
    const char* mine;
    const char* other;
    const char* rise;
    const char* fall;
  };
  // At most one of the two results is filled, and equal values leave both empty. The percent sign
  // is ignored when reading and not written back: 5.0 - 4.25 = 0.75, shown as "(+0.8)". A whole
  // difference drops its decimal, so 120 - 100 gives "(+20)".
  const Case cases[] = {
      {"120", "100", "(+20)", ""},
      {"100", "120.5", "", "(-20.5)"},
      {"5.0%", "4.25%", "(+0.8)", ""},
      {"100", "100", "", ""},
  };
  for (const Case& c : cases) {
    const InsertionOrderedMap<std::string> mine{{"UI_Attribute_ATTACK", c.mine}};
    const InsertionOrderedMap<std::string> other{{"UI_Attribute_ATTACK", c.other}};
    const auto [rise, fall] = EquipmentInfo::Compare(mine, other, "UI_Attribute_ATTACK");
    EXPECT_EQ(rise, c.rise) << c.mine << " against " << c.other;
    EXPECT_EQ(fall, c.fall) << c.mine << " against " << c.other;
  }

  // Through the view: a level-2 piece (120) against a level-1 one (100).
  const ItemData better = Piece("u1", "sword", 2, 0);
  // Rolls S2 where the better piece has S1, so the better piece's only sub attribute is missing
  // from the compared one.
  const ItemData worse = Piece("u2", "sword", 1, 0, {"S2"});
  view->SetData(&better, &worse, true);
  EXPECT_EQ(view->MainAttr->MainAttrText->text, "120");
  EXPECT_TRUE(Shown(view->MainAttr->IncreaseObject));
  EXPECT_EQ(view->MainAttr->IncreaseText->text, "(+20)");
  ASSERT_FALSE(view->_SubAttrItems.empty());
  EXPECT_TRUE(view->_SubAttrItems[0].IsShowEffect) << "the compared piece lacks the attribute: new on an upgrade";
  // The effect needs both a compared piece and the upgrade flag. This call removes the flag and
  // the next one removes the piece.
  view->SetData(&better, &worse, false);
  EXPECT_FALSE(view->_SubAttrItems[0].IsShowEffect);
  view->SetData(&better, nullptr, true);
  EXPECT_FALSE(view->_SubAttrItems[0].IsShowEffect) << "nothing compared, nothing new";
}

TEST_F(EquipmentInfoTest, ProgressShowsOneDecimalAndIsEmptyAtTheAccountCap) {
  // Level 2 costs 200, so 75 experience is 75 / 200 = 37.5%.
  const ItemData sword = Piece("u1", "sword", 2, 75);
  view->SetData(&sword, nullptr, false);
  EXPECT_EQ(view->LevelText->text, "Lv.2/4");
  EXPECT_EQ(view->BaseExpText->text, "37.5%");
  EXPECT_FLOAT_EQ(view->BaseExpBarImage->fillAmount, 0.375f);
  EXPECT_TRUE(view->AddExpButton->interactable);

  // The account now caps equipment at 2, which is the sword's own level. The bar shows empty
  // although the piece still holds 75 experience, and the level-up button stays visible but cannot
  // be pressed.
  Account().Info->Level = 2;
  view->SetData(&sword, nullptr, false);
  EXPECT_EQ(view->LevelText->text, "Lv.2/4") << "the group's top, not the account's cap";
  EXPECT_EQ(view->BaseExpText->text, "0%");
  EXPECT_FLOAT_EQ(view->BaseExpBarImage->fillAmount, 0.0f);
  EXPECT_TRUE(Shown(view->AddExpButton));
  EXPECT_FALSE(view->AddExpButton->interactable);

  // A piece above the account's cap, at its group's top whose row costs
  // nothing: not at the cap, yet no division by zero.
  const ItemData top = Piece("u2", "sword", 4, 30);
  view->SetData(&top, nullptr, false);
  EXPECT_EQ(view->BaseExpText->text, "0%");
  EXPECT_FLOAT_EQ(view->BaseExpBarImage->fillAmount, 0.0f);
}

TEST_F(EquipmentInfoTest, ButtonsFollowWhetherThePieceIsWornAndWhatKindItIs) {
  struct Case {
    const char* id;
    const char* wornBy;
    bool breakOn, unequip, equip;
  };
  SetSwitches({1001});
  // Breaking needs the switch, a BreakItem in the row and a piece nobody wears: sword2 fails only
  // on the second and the worn sword only on the third. Taking off and equipping are offered for
  // the cloak and not for swords, and which of the two appears depends on EquipRoleID.
  const Case cases[] = {
      {"sword", "7", false, false, false},
      {"sword", "", true, false, false},
      {"sword2", "", false, false, false},
      {"cloak", "7", false, true, false},
      {"cloak", "", false, false, true},
  };
  for (const Case& c : cases) {
    ItemData item = Piece("u1", c.id, 1, 0);
    item.EquipRoleID = c.wornBy;
    view->SetData(&item, nullptr, false);
    const std::string why = std::string(c.id) + " worn by '" + c.wornBy + "'";
    EXPECT_EQ(Shown(view->BreakButton), c.breakOn) << why;
    EXPECT_EQ(Shown(view->UnEquipButton), c.unequip) << why;
    EXPECT_EQ(Shown(view->EquipButton), c.equip) << why;
  }
  // The same unworn sword offered the break button above, so the switch is the only thing that
  // changed.
  SetSwitches({});
  const ItemData sword = Piece("u1", "sword", 1, 0);
  view->SetData(&sword, nullptr, false);
  EXPECT_FALSE(Shown(view->BreakButton)) << "breaking switched off";
  const ItemData top = Piece("u1", "sword3", 1, 0);
  view->SetData(&top, nullptr, false);
  EXPECT_FALSE(view->AddClassButton->interactable) << "the last class";
}

TEST_F(EquipmentInfoTest, ALockedItemIsNeitherSoldNorBroken) {
  // Breaking is switched on so that the lock is what refuses it.
  SetSwitches({1001});
  ItemData& sword = Own("u1", "sword");
  // Own puts the entry into the account and returns a reference to it. Assigning a full piece with
  // the same id gives that entry its equipment data.
  sword = Piece("u1", "sword", 1, 0);
  sword.IsLock = true;
  view->SetData(&sword, nullptr, false);
  // The handlers are called directly, without the buttons, so the lock has to be checked inside
  // them.
  view->OnSell();
  view->OnBreak();
  ASSERT_TRUE(Until([] { return Toasts().size() == 2; }, 2));
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"locked", "locked"}));
  // A few more frames give a late message box or request time to appear before the test asserts
  // that there is none.
  Frames(5);
  EXPECT_EQ(Box(), nullptr) << "no question asked";
  EXPECT_TRUE(http->Routes("ItemHandler.SellItems").empty());
  EXPECT_TRUE(http->Routes("ItemExchangeHandler.BreakItem").empty());
}

TEST_F(EquipmentInfoTest, RemovingAGemSendsOnlyOnAnAnswerThatCanBePaid) {
  SetSwitches({156});
  ItemData& sword = Own("u1", "sword");
  sword = Piece("u1", "sword", 1, 0, {"S1"}, {"ruby", ""});
  view->SetData(&sword, nullptr, false);
  // Gem mode puts the hole cells into Edit, the mode expected below before a gem is removed.
  view->PrepareGem();
  GemAttrItem* hole = Cells<GemAttrItem>(view->Hole_Gem_ScrollRect.get()).at(0);
  ASSERT_EQ(hole->Info().GemItemID, "ruby");
  ASSERT_EQ(hole->Mode(), GemAttrItemMode::Edit);
  // Asks for the removal, checks the cost of 100 from the ruby's gem row, then gives the passed
  // answer. It captures hole by reference, so a later assignment to hole decides which cell the
  // next call uses. An ASSERT in here leaves only the lambda, and the test goes on after it.
  const auto removeWith = [&](void (MessageBoxControl::*answer)()) {
    hole->OnRemove();
    MessageBoxControl* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MoneyText->text, "100");
    (box->*answer)();
    Frames(5);
  };

  removeWith(&MessageBoxControl::OnCancelClick);
  EXPECT_TRUE(http->Routes("GemHandler.Remove").empty()) << "cancelled";

  // 50 is less than the cost of 100, so the gold answer leads to a second box instead of a
  // request. Its text is "no {0}" filled with the name of item 1.
  Account().Info->Money = 50;
  removeWith(&MessageBoxControl::OnGoldButtonClick);
  EXPECT_TRUE(http->Routes("GemHandler.Remove").empty()) << "too little money to pay";
  EXPECT_EQ(BoxText(), "Confirm|no Coins");
  // The notice is closed before the next removal asks its own question.
  Box()->OnOKButtonClick();
  Frames(2);

  // The reply's piece is shown again, still in the gem mode.
  Reply("GemHandler.Remove", R"({"NewEquip": {"_id": "u1", "_StaticID": "sword", "EquipData": {"ItemID": "sword",
      "EquipID": "E1", "Level": 3, "GemItemIDList": ["ruby", ""], "SubAttrMap": {"S1": 5}}}})");
  // The No answer removes the gem without paying, so it is sent although the account has only 50.
  // The request carries UseGold 0.
  removeWith(&MessageBoxControl::OnNOButtonClick);
  ASSERT_EQ(http->Routes("GemHandler.Remove").size(), 1u);
  // The owned sword was level 1 and the reply says 3, so this text can come only from the reply's
  // piece. The reply keeps the ruby in its slot, which leaves a gem for the paid removal below.
  ASSERT_TRUE(Until([&] { return view->LevelText->text == "Lv.3/4"; }, 2));
  EXPECT_EQ(view->NowMode, EquipmentInfo::eEquipInfoMode::Gem);
  // The reply redrew the rows, so the cell is looked up again before it is used.
  hole = Cells<GemAttrItem>(view->Hole_Gem_ScrollRect.get()).at(0);
  EXPECT_EQ(hole->Mode(), GemAttrItemMode::Edit);
  EXPECT_EQ(http->Last("GemHandler.Remove")->at("UseGold").to_number<int>(), 0);
  EXPECT_EQ(http->Last("GemHandler.Remove")->at("GemItemID").as_string(), "ruby");

  // With 500 the cost can be paid, and the same gold answer that was refused at 50 now sends
  // UseGold 1.
  Account().Info->Money = 500;
  removeWith(&MessageBoxControl::OnGoldButtonClick);
  ASSERT_EQ(http->Routes("GemHandler.Remove").size(), 2u);
  EXPECT_EQ(http->Last("GemHandler.Remove")->at("UseGold").to_number<int>(), 1);
}

TEST_F(EquipmentInfoTest, TheOwnedTotalCountsEntriesAndARowPreviewShowsThePieceWithoutButtons) {
  Own("a", "dust", 5);
  Own("b", "dust", 7);
  // An item without EquipData, which is what selects the reduced form.
  const ItemData dust = [] {
    ItemData item;
    item._StaticID = "dust";
    return item;
  }();
  view->SetData(&dust, nullptr, false);
  view->SetTotalCount();
  EXPECT_EQ(view->TotalCount->text, "2") << "two stacks, not twelve units";
  EXPECT_EQ(view->BaseExpText->text, "0%") << "the reduced form";

  // This overload takes a static row, so there is no owned piece behind it and no rolled
  // attributes. All three sub slots are locked, even though E1 has a SubAttrCount of 1.
  view->SetDataReview(ItemStaticData::GetStaticData("sword"));
  ASSERT_NE(view->ShownItem(), nullptr);
  EXPECT_EQ(view->ShownItem()->StaticID(), "sword");
  EXPECT_EQ(SubRows(view->SubAttrList.get()), (std::vector<std::string>{"[green]", "[blue]", "[purple]"}))
      << "a row preview rolls nothing";
  for (engine::Button* button : {view->AddExpButton.get(), view->AddClassButton.get(), view->BreakButton.get()})
    EXPECT_FALSE(Shown(button));
  // The count follows the kind now shown. The account holds dust but no sword, so the not-owned
  // text replaces the "2".
  view->SetTotalCount();
  EXPECT_EQ(view->TotalCount->text, "none");
}

TEST_F(EquipmentInfoTest, HidingInTheLevelUpModeDropsTheChosenMaterialsAndCallsTheHost) {
  const ItemData sword = Piece("u1", "sword", 1, 0);
  view->SetData(&sword, nullptr, false);
  int cancelled = 0;
  view->onCancel = [&] { ++cancelled; };
  view->PrepareAddExp();
  EXPECT_FALSE(Shown(view->EquipInfoObject));
  EXPECT_TRUE(Shown(view->EquipAddExpUI));
  ItemData ore;
  ore._id = "o1";
  ore._StaticID = "ore";
  ore.Count = 4;
  // One call adds one unit, not the whole stack of 4.
  view->OnSelectAddExpMaterial(ore);
  EXPECT_EQ(view->EquipAddExpUI->ChosenCount(ore), 1);
  // Closing from the level-up mode has to do three things: call the host, return to Normal and
  // empty the selection. Otherwise the next piece shown would start with the materials chosen for
  // this one.
  view->OnClose();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(view->NowMode, EquipmentInfo::eEquipInfoMode::Normal);
  EXPECT_TRUE(view->EquipAddExpUI->_SelectedMaterialMap.empty());
}

// The level-up preview, through the info view as the equipment screen
// drives it.
class EquipmentLevelUpPreviewTest : public EquipmentInfoTest {
 protected:
  // The piece has to be set before PrepareAddExp, because the preview works on the item the view
  // shows. It starts with 40 of the 100 experience that level 1 costs, and the expected results
  // below include those 40.
  void SetUp() override {
    EquipmentInfoTest::SetUp();
    sword = Piece("u1", "sword", 1, 40);
    view->SetData(&sword, nullptr, false);
    view->PrepareAddExp();
    preview = view->EquipAddExpUI.get();
    ASSERT_NE(preview, nullptr);
  }
  static ItemData Material(const std::string& uid, const std::string& id, int count = 1) {
    ItemData item;
    item._id = uid;
    item._StaticID = id;
    item.Count = count;
    return item;
  }

  ItemData sword;
  EquipmentInfo_LevelUp* preview = nullptr;
};

TEST_F(EquipmentLevelUpPreviewTest, NothingChosenShowsTheSameLevelTwiceAndNoMaterials) {
  EXPECT_EQ(preview->NowLevelText->text, "Lv.1");
  EXPECT_EQ(preview->NextLevelText->text, "Lv.1");
  EXPECT_EQ(preview->ExpAddLvText->text, "40/100");
  EXPECT_EQ(preview->ExpBarText->text, "40%");
  EXPECT_EQ(preview->MaterialCountText->text, "0");
  EXPECT_TRUE(preview->GetMaterialItemObjects().empty());
  EXPECT_EQ(preview->MainAttr_AddExp->AttrValue_1->text, "100");
  EXPECT_EQ(preview->MainAttr_AddExp->AttrValue_2->text, "100");
}

TEST_F(EquipmentLevelUpPreviewTest, FeedingClimbsStopsAtTheCapAndSkipsLockedOrWorthlessMaterials) {
  ItemData ore = Material("o1", "ore", 9);
  // Three ores give 150, and with the 40 already there 190. Level 1 takes 100, which leaves 90 of
  // level 2's 200, or 45%. The three calls pass the same id, so they raise one entry to 3 of the 9
  // units in the stack.
  for (int i = 0; i < 3; ++i) view->OnSelectAddExpMaterial(ore);
  EXPECT_EQ(preview->NextLevelText->text, "Lv.2") << "40 + 150 covers level 1";
  EXPECT_EQ(preview->ExpAddLvText->text, "90/200");
  EXPECT_EQ(preview->ExpBarText->text, "45%");
  EXPECT_EQ(preview->MainAttr_AddExp->AttrValue_2->text, "120");
  EXPECT_EQ(preview->MaterialCountText->text, "1") << "one entry of three units";
  const std::vector<engine::GameObject*> cells = preview->GetMaterialItemObjects();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->GetComponent<ItemIconControl>()->Count->text, "3/9");

  ItemData locked = Material("l1", "ore", 5);
  locked.IsLock = true;
  // The locked ore and the junk are still entered in the selection, so the count rises from 1 to 3
  // while the experience stays as it was.
  view->OnSelectAddExpMaterial(locked);
  view->OnSelectAddExpMaterial(Material("j1", "junk"));
  EXPECT_EQ(preview->ExpAddLvText->text, "90/200") << "locked and worthless materials add nothing";
  EXPECT_EQ(preview->MaterialCountText->text, "3");

  // Account level 2 caps at level 2: the surplus is dropped.
  Account().Info->Level = 2;
  // Nine ores give 450, and with 40 that is 490. After level 1 takes 100, the remaining 390 would
  // pay for level 2 as well, but the cap of 2 stops the climb and the progress shows 0.
  view->OnSetAddExpMaterial({{ore, 9}});
  EXPECT_EQ(preview->NextLevelText->text, "Lv.2");
  EXPECT_EQ(preview->ExpAddLvText->text, "0/200");
  EXPECT_EQ(preview->ExpBarText->text, "0%");
  EXPECT_FLOAT_EQ(preview->NextExpBar->fillAmount, 0.0f);
}

TEST_F(EquipmentLevelUpPreviewTest, OnlyTheTenLatestMaterialsAreListed) {
  std::vector<std::pair<ItemData, int32_t>> chosen;
  // Junk is worth nothing, so the level and its cap play no part in this test. Each of the twelve
  // materials has its own id and therefore its own entry.
  for (int i = 0; i < 12; ++i) chosen.emplace_back(Material("m" + std::to_string(i), "junk", 1), 1);
  view->OnSetAddExpMaterial(chosen);
  EXPECT_EQ(preview->MaterialCountText->text, "12");
  const std::vector<engine::GameObject*> cells = preview->GetMaterialItemObjects();
  ASSERT_EQ(cells.size(), 10u);
  // The two oldest entries, m0 and m1, fall out of the list, while the count text still includes
  // them.
  EXPECT_EQ(cells.front()->GetComponent<ItemIconControl>()->ItemData()->UID(), "m2");
  EXPECT_EQ(cells.back()->GetComponent<ItemIconControl>()->ItemData()->UID(), "m11");

  // m11 was chosen with one unit, so removing it drops its entry: 12 becomes 11. The second call
  // names a material that was never chosen and must change nothing.
  view->OnRemoveAddExpMaterial(chosen[11].first);
  view->OnRemoveAddExpMaterial(Material("other", "junk"));
  EXPECT_EQ(preview->MaterialCountText->text, "11");
}

TEST_F(EquipmentInfoTest, TheClassUpPreviewShowsTheNextClassAndTheSlotsTheLastClassOpens) {
  const ItemData sword = Piece("u1", "sword", 2, 0);
  view->SetData(&sword, nullptr, false);
  view->PrepareAddClass();
  EquipmentInfo_ClassUp* preview = view->EquipAddClassUI.get();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Level_Now->text, "Lv.2/4");
  EXPECT_EQ(preview->MainAttr->MainAttrText->text, "120");
  // Here IncreaseText holds the next class's full value, not a difference as in the comparison.
  // Both classes use the group MG and the level stays 2, so both sides read 120.
  EXPECT_EQ(preview->MainAttr->IncreaseText->text, "120") << "the next class keeps the level and its row";
  EXPECT_EQ(SubRows(preview->SubAttrList.get()),
            (std::vector<std::string>{"UI_Attribute_DEFENSE", "[blue]", "[purple]"}));
  ASSERT_EQ(preview->_SubAttrItems.size(), 3u);
  EXPECT_EQ(preview->_SubAttrItems[0].IncreaseValue, "???");
  // sword2 rolls two sub attributes and the sword has one, so index 1 is the slot this class-up
  // opens. Index 2 needs a further class.
  EXPECT_TRUE(preview->_SubAttrItems[1].IsSelect) << "the first new slot";
  EXPECT_FALSE(preview->_SubAttrItems[2].IsSelect);
  // The gem switch is not set in this test, yet the preview still builds its four rows.
  ASSERT_EQ(preview->_GemAttrInfoList.size(), 4u);
  EXPECT_TRUE(preview->_GemAttrInfoList[2].IsLock);
  EXPECT_FALSE(preview->_GemAttrInfoList[2].IsSelect) << "colour 2 marks the hole of index 1, which is open";

  // At the last class the view keeps what it showed.
  const ItemData top = Piece("u2", "sword3", 1, 0, {"S1", "S2", "S3"});
  preview->SetCommonInfo(top);
  EXPECT_EQ(preview->Level_Now->text, "Lv.2/4");
  EXPECT_EQ(preview->_SubAttrItems.size(), 3u);
  // The row count would be three for either piece, so it proves nothing alone. sword3 has three
  // attributes, and a rebuilt list would have a name at index 1; the empty name shows that the
  // sword's rows are still there.
  EXPECT_EQ(preview->_SubAttrItems[1].Name, "");
}

}  // namespace
