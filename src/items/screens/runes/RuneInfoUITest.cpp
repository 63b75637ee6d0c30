/*
 * Drives a rune info view through its public calls and checks the texts, visible objects and
 * server requests that follow. The fixture fills small static tables, builds a bare view by hand
 * and adds runes to the test account; a test then passes a rune to SetData and reads the widgets
 * back. SetData has to come before the button handlers, since they act on the rune stored by it.
 * Server answers are scripted per request name, and tests of those requests run frames before
 * looking at the result. The last test repeats the basic checks on the prefab.
 */
#include "engine/ui/Selectable.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Mode = RuneUIPanel::eOperationMode;

// A rune of levels 1 to 15 costing 200 experience a level (level 10 costs
// none), whose main attribute is 10 attack a level, with attack and defence
// subs; the view has four attribute rows.
class RuneInfoUITest : public item_testing::ItemScreensTest {
 protected:
  // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand. The
  // view must exist before Child or Row runs, because both hang objects under it.
  void SetUp() override {
    ItemScreensTest::SetUp();
    Texts({{"UI_RuneLockInfo", "opens at {0}"}, {"RUNE_R", "Ember"}});
    Fill<ItemStaticData>("ID,TYPE,NAME,EQUIP_PART,Color\nr,10,RUNE_R,2,3\n");
    Fill<RuneBasicStaticData>("ID,SetID,LevelGroup,MajorAttrGroup\nR,A,LG,MG\n");
    std::string levels = "GroupID,Level,CostExp,SellRate\n";
    for (int level = 1; level <= 15; ++level)
      levels += "LG," + std::to_string(level) + "," + (level == 10 ? "0" : "200") + ",1\n";
    Fill<RuneLevelGroupStaticData>(levels);
    // The three sub attribute rows hold 1 of a single attribute, so the number in a rune's
    // SubAttrMap comes out unscaled: S_DEF at 3 reads as 3 defence.
    std::string attrs = "ID,ATTACK,DEFENSE,CRT_RATE\nATK1,1,,\nDEF1,,1,\nCRT1,,,1\n";
    for (int level = 1; level <= 15; ++level)
      attrs += "MAIN" + std::to_string(level) + "," + std::to_string(level * 10) + ",,\n";
    Fill<AttributeStaticData>(attrs);
    // The main attribute is found through a chain: M names REF, REF has one row per level, and
    // that row names MAINn with rate 1. For level 5 this gives MAIN5, which is 50 attack.
    Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence\nM,MG,REF\n");
    std::string refs = "ID,Level,AttributeID,AttributeRate\n";
    for (int level = 1; level <= 15; ++level)
      refs += "REF," + std::to_string(level) + ",MAIN" + std::to_string(level) + ",1\n";
    Fill<RuneMainAttrRefrenceStaticData>(refs);
    Fill<RuneSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS_ATK,SG,ATK1\nS_DEF,SG,DEF1\nS_CRT,SG,CRT1\n");

    view = engine::GameObject::Create("RuneInfoUI")->AddComponent<RuneInfoUI>();
    view->Title = Child("Title")->AddComponent<engine::Text>();
    view->ExpBar = Child("ExpBar")->AddComponent<engine::Image>();
    view->ExpBarText = Child("ExpBarText")->AddComponent<engine::Text>();
    view->MainAttr = Row("Main");
    for (const char* name : {"Row1", "Row2", "Row3", "Row4"}) view->AttrItemList.push_back(Row(name));
    // The loop goes over addresses of the view's fields, so each new object is stored in the view
    // itself. The Button component is needed because a test reads its interactable flag.
    for (auto* button : {&view->Button_Mosaic, &view->Button_Upgrade, &view->Button_Remove, &view->Button_Decompose}) {
      *button = Child("Button");
      (*button)->AddComponent<engine::Button>();
    }
    view->Lock = Child("Lock");
    view->UnLock = Child("UnLock");
  }

  engine::GameObject* Child(const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent ? parent : view->transform(), false);
    return go;
  }
  // The lock part sits beside MainObject and not under it, so a row can show one without the
  // other. The compare part is under MainObject and disappears with it.
  AttrItem* Row(const char* name) {
    auto* row = Child(name)->AddComponent<AttrItem>();
    row->MainObject = Child("Main", row->transform());
    row->AttrName = Child("Name", row->MainObject->transform())->AddComponent<engine::Text>();
    row->AttrValue_1 = Child("Value", row->MainObject->transform())->AddComponent<engine::Text>();
    row->Compareobject = Child("Compare", row->MainObject->transform());
    row->CompareValue = Child("Value", row->Compareobject->transform())->AddComponent<engine::Text>();
    row->LockObject = Child("Lock", row->transform());
    row->LockInfo = Child("Info", row->LockObject->transform())->AddComponent<engine::Text>();
    return row;
  }
  static ItemData& Rune(int level, int exp = 0, const std::string& hero = "") {
    // The UID comes from the number of items already owned, so the first rune of a test is u0, the
    // next u1. Tests rely on this when they check requests by UID.
    ItemData& item = Own("u" + std::to_string(Account().Items.size()), "r");
    // Each rune gets its own RuneData, so a test can change the subs or level of one without
    // touching another.
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = "R";
    item.RuneData->Level = level;
    item.RuneData->Exp = exp;
    item.RuneData->MainAttrID = "M";
    item.RuneData->SubAttrMap = {{"S_ATK", 5.0f}, {"S_DEF", 3.0f}};
    item.EquipRoleID = hero;
    return item;
  }
  bool Locked(int index) const { return Shown(view->AttrItemList[index]->LockObject); }
  std::string LockText(int index) const { return view->AttrItemList[index]->LockInfo->text; }
  bool RowShown(int index) const { return Shown(view->AttrItemList[index]); }

  RuneInfoUI* view = nullptr;
};

// Two subs fill rows 0 and 1; the rest name the next multiples of 3 above the rune's level. Level
// 5 gives 6 and 9. Level 14 gives 15 and then 18, which exceeds the table's 15 levels, so that row
// is hidden.
TEST_F(RuneInfoUITest, TheRowsAfterTheSubAttributesTellTheLevelTheyOpenAtUpToTheMaximum) {
  view->SetData(Rune(5), "", Mode::Normal, nullptr);
  EXPECT_TRUE(RowShown(0) && RowShown(1));
  EXPECT_FALSE(Locked(0) || Locked(1));
  EXPECT_EQ(view->MainAttr->AttrValue_1->text, "50");
  ASSERT_TRUE(RowShown(2) && RowShown(3));
  EXPECT_TRUE(Locked(2) && Locked(3));
  EXPECT_EQ(LockText(2), "opens at 6");
  EXPECT_EQ(LockText(3), "opens at 9");

  view->SetData(Rune(14), "", Mode::Normal, nullptr);
  EXPECT_TRUE(RowShown(2));
  EXPECT_EQ(LockText(2), "opens at 15");
  EXPECT_FALSE(RowShown(3)) << "level 18 is past the group's maximum";
  EXPECT_EQ(view->Title->text, "+14Ember");
}

TEST_F(RuneInfoUITest, AComparisonMarksOnlyTheValuesThatChanged) {
  // The level 4 rune has a main attribute of 40 against 50 at level 5, which is the difference of
  // 10 expected below.
  ItemData old = Rune(4);
  old.RuneData->SubAttrMap = {{"S_ATK", 5.0f}, {"S_CRT", 0.1f}};
  ItemData& now = Rune(5);
  now.RuneData->SubAttrMap = {{"S_ATK", 5.0f}, {"S_CRT", 0.125f}, {"S_DEF", 3.0f}};
  view->SetData(now, "", Mode::Normal, &old);
  EXPECT_EQ(view->MainAttr->AttrValue_1->text, "50");
  EXPECT_TRUE(Shown(view->MainAttr->Compareobject));
  EXPECT_EQ(view->MainAttr->CompareValue->text, "10");
  const auto& rows = view->AttrItemList;
  EXPECT_FALSE(Shown(rows[0]->Compareobject)) << "the attack sub did not change";
  // The rows follow the attributes' own order: attack, defence, critical rate.
  ASSERT_TRUE(Shown(rows[1]->Compareobject));
  EXPECT_EQ(rows[1]->CompareValue->text, "3") << "a new sub shows its whole value";
  ASSERT_TRUE(Shown(rows[2]->Compareobject));
  // A critical rate is stored as a fraction and shown as a percentage: 0.125 reads 12.5%. The
  // difference from 0.1 is scaled the same way but carries no percent sign.
  EXPECT_EQ(rows[2]->AttrValue_1->text, "12.5%");
  EXPECT_EQ(rows[2]->CompareValue->text, "2.5");

  // The same rune is drawn again, so a compare mark left over from the previous SetData would show
  // up here.
  view->Refresh(Mode::Normal);
  EXPECT_FALSE(Shown(view->MainAttr->Compareobject)) << "a redraw compares with nothing";
  EXPECT_FALSE(Shown(rows[2]->Compareobject));
}

TEST_F(RuneInfoUITest, TheSetBonusesLightByTheRunesOfTheSetTheHeroWears) {
  Fill<RuneSetStaticData>("SetID,SetStatus_2,SetStatus_4,SetInfo_2,SetInfo_4\nA,B2,B4,I2,I4\n");
  view->SetEffect_2 = Child("Set2")->AddComponent<engine::Text>();
  view->SetEffect_4 = Child("Set4")->AddComponent<engine::Text>();
  // This reference is used again after more runes are added, so it must stay valid while the
  // account grows.
  const ItemData& worn = Rune(1, 0, "7");
  // A rune on another hero and one in the backpack belong to the same set but must not count for
  // hero 7.
  Rune(1, 0, "8");
  Rune(1);
  view->SetData(worn, "7", Mode::Normal, nullptr);
  EXPECT_EQ(view->SetEffect_2->color, RuneInfoUI::InactiveSetColor) << "one rune of the set on hero 7";
  Rune(1, 0, "7");
  view->SetData(worn, "7", Mode::Normal, nullptr);
  EXPECT_EQ(view->SetEffect_2->color, RuneInfoUI::ActiveSetColor);
  EXPECT_EQ(view->SetEffect_4->color, RuneInfoUI::InactiveSetColor);
  // Hero 7 now wears four runes of the set. They are all the same item, so the bonus goes by the
  // number of worn runes and not by different ones.
  Rune(1, 0, "7");
  Rune(1, 0, "7");
  view->SetData(worn, "7", Mode::Normal, nullptr);
  EXPECT_EQ(view->SetEffect_4->color, RuneInfoUI::ActiveSetColor);
  EXPECT_TRUE(Shown(view->SetEffect_2) && Shown(view->SetEffect_4));
}

TEST_F(RuneInfoUITest, TheExperienceBarIsCappedAndReadsNoneForALevelWithoutCost) {
  struct Case {
    int level, exp;
    float fill;
    const char* text;
  };
  // With a cost of 200, 250 experience would be 1.25 and is capped at 1, while 41 gives 0.205 and
  // keeps its decimal in the text. At level 10 the cost is zero, so the ratio cannot be computed
  // and the bar must stay empty.
  const Case cases[] = {{5, 250, 1.0f, "100%"}, {5, 50, 0.25f, "25%"}, {5, 41, 0.205f, "20.5%"}, {10, 50, 0.0f, "0%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    view->SetData(Rune(c.level, c.exp), "", Mode::Normal, nullptr);
    EXPECT_FLOAT_EQ(view->ExpBar->fillAmount, c.fill);
    EXPECT_EQ(view->ExpBarText->text, c.text);
  }
}

TEST_F(RuneInfoUITest, TheButtonsFollowWhetherTheRuneIsWornAndArePressableOnlyInTheNormalMode) {
  // The mode changes only whether the buttons can be pressed; which ones are visible depends on
  // the rune being worn.
  for (Mode mode : {Mode::Normal, Mode::BatchSell, Mode::AddExp}) {
    SCOPED_TRACE(static_cast<int>(mode));
    view->SetData(Rune(1), "7", mode, nullptr);
    EXPECT_TRUE(Shown(view->Button_Mosaic) && Shown(view->Button_Decompose) && Shown(view->Button_Upgrade));
    EXPECT_FALSE(Shown(view->Button_Remove));
    EXPECT_EQ(view->Button_Mosaic->GetComponent<engine::Button>()->interactable, mode == Mode::Normal);
    EXPECT_EQ(view->Button_Upgrade->GetComponent<engine::Button>()->interactable, mode == Mode::Normal);
  }
  view->SetData(Rune(1, 0, "7"), "7", Mode::Normal, nullptr);
  EXPECT_TRUE(Shown(view->Button_Remove));
  EXPECT_FALSE(Shown(view->Button_Mosaic) || Shown(view->Button_Decompose));
}

TEST_F(RuneInfoUITest, AFailedLockRequestLeavesTheSwitchAsItWas) {
  const ItemData& rune = Rune(1);
  int changed = 0;
  view->onLockStageChange = [&] { ++changed; };
  view->SetData(rune, "", Mode::Normal, nullptr);
  EXPECT_TRUE(Shown(view->UnLock));
  EXPECT_FALSE(Shown(view->Lock));

  Refuse("ItemHandler.SetItemLockState", "UI_Error");
  view->OnLockChange();
  // A refusal has no event to wait for, so a fixed number of frames gives the request time to
  // finish.
  Frames(5);
  EXPECT_TRUE(Shown(view->UnLock));
  EXPECT_FALSE(Shown(view->Lock));
  EXPECT_EQ(changed, 0);
  // Without this check the test would also pass if no request had been sent at all.
  ASSERT_TRUE(http->Last("ItemHandler.SetItemLockState"));

  http->errors.clear();
  Reply("ItemHandler.SetItemLockState", R"({"Result": true})");
  view->OnLockChange();
  ASSERT_TRUE(Until([&] { return changed == 1; }));
  // The request carries the wanted state, not the current one: the rune was unlocked, so true is
  // sent.
  EXPECT_EQ(http->Last("ItemHandler.SetItemLockState")->at("IsLock"), true);
  EXPECT_TRUE(Shown(view->Lock));
  EXPECT_FALSE(Shown(view->UnLock));
  EXPECT_TRUE(view->_RuneItemData->IsLock);
}

TEST_F(RuneInfoUITest, SellingAsksFirstRefusesALockedRuneAndClosesOnlyAfterASale) {
  Texts({{"UI_ItemLocked", "locked"}, {"UI_MsgBox_Confirm", "Confirm"}, {"UI_ItemSell_PreCheck", "sell for {0} {1}?"},
         {"UI_GetMoney", "got {0}"}, {"MONEY", "gold"}});
  // The item table is filled again with a sale price of 40 for the rune and a row 1 whose name
  // resolves to "gold", the two values put into the question.
  Fill<ItemStaticData>("ID,TYPE,NAME,EQUIP_PART,Color,SOLD_MONEY\nr,10,RUNE_R,2,3,40\n1,0,MONEY,0,1,0\n");
  ItemData& rune = Rune(1);
  int sold = 0;
  view->onSell = [&] { ++sold; };
  rune.IsLock = true;
  view->SetData(rune, "", Mode::Normal, nullptr);
  view->OnDecompose();
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"locked"}));

  rune.IsLock = false;
  // The view keeps its own ItemData, so a lock changed on the account's rune is handed over with a
  // new SetData.
  view->SetData(rune, "", Mode::Normal, nullptr);
  Refuse("ItemHandler.SellItems", "UI_Error");
  view->OnDecompose();
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(BoxText(), "Confirm|sell for 40 gold?");
  Box()->OnOKButtonClick();
  Frames(5);
  ASSERT_TRUE(http->Last("ItemHandler.SellItems"));
  EXPECT_EQ(sold, 0);
  EXPECT_TRUE(Shown(view)) << "a failed sale leaves the view open";

  http->errors.clear();
  Reply("ItemHandler.SellItems", R"({"CostItemInfo": {"u0": 1}, "GetMoney": 40})");
  // The refused sale left the rune in the view, so selling can be tried again and has to ask
  // again.
  view->OnDecompose();
  ASSERT_NE(Box(), nullptr);
  Box()->OnOKButtonClick();
  ASSERT_TRUE(Until([&] { return sold == 1; }));
  EXPECT_EQ(http->Last("ItemHandler.SellItems")->at("SellItemInfo").as_object().at("u0"), 1);
  EXPECT_FALSE(Shown(view));
}

TEST_F(RuneInfoUITest, TheShippedViewShowsARune) {
  RuneInfoUI* shipped = Make<RuneInfoUI>("UI/Item/RuneInfoUI");
  ASSERT_NE(shipped, nullptr);
  // Two rows go to the subs and four to locked levels, so the last one reaches 15: rows 2 to 5
  // open at 6, 9, 12 and 15.
  ASSERT_EQ(shipped->AttrItemList.size(), 6u);
  shipped->SetData(Rune(5, 100), "", Mode::Normal, nullptr);
  EXPECT_EQ(shipped->Title->text, "+5Ember");
  EXPECT_EQ(shipped->ExpBarText->text, "50%");
  EXPECT_EQ(shipped->MainAttr->AttrValue_1->text, "50");
  EXPECT_TRUE(Shown(shipped->AttrItemList[2]->LockObject));
  EXPECT_EQ(shipped->AttrItemList[5]->LockInfo->text, "opens at 15");
  EXPECT_TRUE(Shown(shipped->UnLock));
  ASSERT_TRUE(shipped->Icon);
  EXPECT_EQ(shipped->Icon->ItemData()->UID(), "u0");
}

}  // namespace
