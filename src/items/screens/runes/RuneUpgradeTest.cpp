/*
 * Drives the rune screen's feeding mode from the grid tap to the upgrade request, and checks what
 * the feeding panel shows at each stage. SetUp fills small static tables with round numbers, then
 * opens the real screen, so the expected texts can be worked out by hand. A test gives the account
 * its runes and essences, calls Feed and then taps grid icons; the items must be owned before
 * Feed, whose grid the helpers read. Server replies are scripted through the fixture, and the sent
 * request is read back from its http object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"
#include "items/screens/equipment/EquipAddLevelShowUI.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "items/screens/runes/RuneUpgradePanel.h"
#include "pets/PetFateManager.h"
#include "pets/model/PetFateStaticData.h"
#include "startup/AccountManager.h"

namespace {

using item_testing::Fill;
using Mode = RuneUIPanel::eOperationMode;

// The shipped rune screen on hero 7 with its feeding panel. Runes climb a
// fifteen-level group at 100 experience a level and 1 money a point; the
// main attribute gives 10 attack a level. Rune essences give 20 ("ess"),
// 300 ("big") or 1234 ("huge") experience a unit; a rune fed as material
// gives 50.
class RuneUpgradeTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // The order matters: texts and tables are filled and the hero owned before the screen opens,
  // since the screen reads them while it draws.
  void SetUp() override {
    HeroScreensTest::SetUp();
    Texts({{"UI_ItemLevel", "Lv."},
           {"UI_RuneLockInfo", "opens at +{0}"},
           {"UI_Attribute_ATTACK", "Attack"},
           {"UI_Attribute_CRT_RATE", "Critical"},
           {"UI_MsgBox_Confirm", "Confirm"},
           {"UI_Rune_MaxUpgrade", "top level"},
           {"UI_Skill_ErrMsg_MoneyError", "too little money"},
           {"RUNE_A", "Flame"}});
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,EQUIP_PART,Color,STACK_LIMIT,Exp_Lv1,Exp_Rate\n"
        "rune,10,RUNE_A,1,3,1,50,0\n"
        "ess,20,ESS,0,1,999,20,\n"
        "big,20,ESS,0,2,999,300,\n"
        "huge,20,ESS,0,3,999,1234,\n"
        "pet,4,PET,0,1,1,,\n");
    Fill<AttributeStaticData>(
        "ID,ATTACK,DEFENSE,MAX_HP,CRT_RATE\nBASE,100,50,1000,\nLV,10,2,100,\nC1,1,,,\nC2,10,,,\nC3,20,5,,\n"
        "MAIN,10,,,\nSATK,1,,,\nSCRT,,,,0.01\n");
    Fill<RuneBasicStaticData>("ID,SetID,LevelGroup,MajorAttrGroup,SubAttrGroup\nRA,A,G,MG,SG\n");
    // Both tables are built in one loop so that each level has its cost row and its value row.
    // Level 15 gets a blank cost, being the top; the main value at level 4 is 4 * 10 = 40 attack.
    std::string levels = "GroupID,Level,CostExp,CostMoney\n";
    std::string values = "ID,Level,AttributeID,AttributeRate\n";
    for (int level = 1; level <= 15; ++level) {
      levels += "G," + std::to_string(level) + "," + (level < 15 ? "100" : "") + ",1\n";
      values += "REF," + std::to_string(level) + ",MAIN," + std::to_string(level) + "\n";
    }
    Fill<RuneLevelGroupStaticData>(levels);
    Fill<RuneMainAttrRefrenceStaticData>(values);
    Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence\nM,MG,REF\n");
    Fill<RuneSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS_ATK,SG,SATK\nS_CRT,SG,SCRT\n");
    OwnHero("7");
    RuneUIPanel::ShowPanel([this](RuneUIPanel* shown) { panel = shown; });
    // The screen arrives through a callback, so the test waits for it before touching the pointer.
    ASSERT_TRUE(Until([this] { return panel != nullptr; }, 2));
    panel->SetData("7");
    ASSERT_TRUE(panel->RuneUpgradePanel);
    feeding = panel->RuneUpgradePanel.get();
  }
  // The pet fate tables are static and would outlive the test that fills them, lowering the costs
  // in later ones; they are cleared after each test, whether it used them or not.
  void TearDown() override {
    PetFateStaticData::ClearStaticData();
    PetFateSkillStaticData::ClearStaticData();
    HeroScreensTest::TearDown();
  }

  // Adds an owned rune and returns the account's own item, so a test can go on changing it, for
  // instance to give it sub attributes. A hero id makes it a worn rune.
  static ItemData& Rune(const std::string& uid, int level, int exp = 0, const std::string& hero = "") {
    ItemData& item = Own(uid, "rune");
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = "RA";
    item.RuneData->Level = level;
    item.RuneData->Exp = exp;
    item.RuneData->MainAttrID = "M";
    item.EquipRoleID = hero;
    return item;
  }
  // Feeding for the rune, as its info view's upgrade button starts it.
  void Feed(const std::string& uid) {
    panel->PrepareAddExp(*Items().GetItemByUID(uid));
    // One frame lets the grid build its cells, which Icon then searches.
    Frames(1);
  }
  // Finds icons among the cells now shown, so an item scrolled out of view counts as a failure. It
  // records the failure without leaving the test, since the fatal assertions can't be used in a
  // function that returns a value.
  ItemIconControl* Icon(const std::string& uid) const {
    for (ItemIconControl* icon : panel->ItemGridListUIControl->ShownIcons())
      if (icon->ItemData() && icon->ItemData()->UID() == uid) return icon;
    ADD_FAILURE() << "no grid icon for " << uid;
    return nullptr;
  }
  // A tap on the grid icon, through whatever handler it carries.
  void Tap(const std::string& uid, int times = 1) {
    ItemIconControl* icon = Icon(uid);
    if (!icon) return;
    // The icon is looked up once, but its handler is read anew for each tap, as the screen may
    // bind it again in between.
    for (int i = 0; i < times; ++i) icon->OnClick()(icon);
  }
  const InsertionOrderedMap<int32_t>& Picks() const { return *panel->_OperationSelectItems; }
  // Puts the state of a sub attribute row into one string, so hidden, locked and open rows can be
  // compared in a table of cases.
  std::string Row(size_t index) const {
    AttrItem* row = feeding->ViceAttrItemList[index].get();
    if (!Shown(row)) return "(hidden)";
    if (Shown(row->LockObject)) return "locked: " + row->LockInfo->text;
    return row->AttrName->text + " " + row->AttrValue_1->text;
  }

  RuneUIPanel* panel = nullptr;
  RuneUpgradePanel* feeding = nullptr;
};

TEST_F(RuneUpgradeTest, TheShippedScreenCarriesTheFeedingPanelHiddenWithFourRows) {
  EXPECT_FALSE(Shown(feeding));
  EXPECT_EQ(feeding->ViceAttrItemList.size(), 4u);
  EXPECT_TRUE(feeding->ItemIconPrefab && feeding->IconAnchor && feeding->MainAttrItem && feeding->ExpBar &&
              feeding->AddExpSelectItemsScroll && feeding->MaterialCount_Text && feeding->Exp_Text);
}

TEST_F(RuneUpgradeTest, SubAttributesFillFromTheLastOpenRowAndLockedRowsNameTheirLevel) {
  struct Case {
    const char* name;
    int level;
    std::vector<std::pair<std::string, float>> subs;
    std::vector<std::string> rows;
  };
  // The rows open every three levels. At level 4 the next are 6, 9 and 12; at level 14 only 15 is
  // left within the fifteen levels, so the fourth row hides. Two sub attributes appear with the
  // first one added in the second row.
  const Case cases[] = {
      {"level 4, one sub",
       4,
       {{"S_ATK", 120}},
       {"Attack +120", "locked: opens at +6", "locked: opens at +9", "locked: opens at +12"}},
      {"level 14, two subs",
       14,
       {{"S_ATK", 8}, {"S_CRT", 5}},
       {"Critical 5.0%", "Attack +8", "locked: opens at +15", "(hidden)"}},
      {"level 1, none",
       1,
       {},
       {"locked: opens at +3", "locked: opens at +6", "locked: opens at +9", "locked: opens at +12"}},
  };
  int n = 0;
  // All cases draw on the same panel, so the level 1 case also shows that rows opened by the case
  // before are locked again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new unique id for each case keeps the owned runes apart.
    ItemData& rune = Rune("c" + std::to_string(n++), c.level, 40);
    for (const auto& [id, value] : c.subs) rune.RuneData->SubAttrMap.Set(id, value);
    feeding->SetData(&rune);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Row(i), c.rows[i]) << "row " << i + 1;
  }
  // These read what the last case left: level 1 with 40 of 100 experience.
  EXPECT_EQ(feeding->RuneName->text, "+1Flame");
  EXPECT_EQ(feeding->Exp_Text->text, "40/100");
  EXPECT_EQ(feeding->ExpBar_Text->text, "40%");
  EXPECT_EQ(feeding->BattleValue->text, "10") << "the main attribute's 10 attack";
}

TEST_F(RuneUpgradeTest, ThePreviewFollowsThePicksOnACopyOfTheRune) {
  Rune("fed", 4, 40);
  // Seven units are owned, so the three tapped below read "3/7" in the material list.
  Own("e", "ess", 7);
  Rune("food", 1);
  Feed("fed");
  ASSERT_TRUE(Shown(feeding));
  feeding->SetAddExpInfo();
  EXPECT_EQ(feeding->Level_Source_Text->text, "Lv.4");
  EXPECT_EQ(feeding->Level_New_Text->text, "Lv.4") << "nothing picked: the same level on both sides";
  EXPECT_EQ(feeding->MainAttrItem->AttrValue_1->text, "40");
  EXPECT_EQ(feeding->MainAttrItem->AttrValue_2->text, "40");

  // Three essences are the 60 the rune lacks for level 5.
  Tap("e", 3);
  EXPECT_EQ(feeding->Level_New_Text->text, "Lv.5");
  // The 40 held and 3 * 20 fed make exactly the 100 that level 4 costs, so the bar starts again
  // from nothing at level 5.
  EXPECT_EQ(feeding->ExpBar_Text->text, "0%");
  EXPECT_EQ(feeding->Exp_Text->text, "0/100");
  EXPECT_EQ(feeding->MainAttrItem->AttrValue_1->text, "40");
  // The main attribute gives 10 a level: 40 before and 50 after, while the left side stays with
  // the rune as owned.
  EXPECT_EQ(feeding->MainAttrItem->AttrValue_2->text, "50");
  EXPECT_EQ(feeding->Level_Source_Text->text, "Lv.4");
  EXPECT_EQ(Items().GetItemByUID("fed")->RuneData->Level, 4) << "the owned rune is not fed";

  Tap("food");
  EXPECT_EQ(feeding->MaterialCount_Text->text, "2") << "kinds, not units";
  std::vector<std::string> counts;
  for (engine::GameObject* cell : feeding->GetMaterialItemObjects())
    counts.push_back(cell->GetComponent<ItemIconControl>()->Count->text);
  EXPECT_EQ(counts, (std::vector<std::string>{"3/7", ""})) << "a rune shows no count";
}

TEST_F(RuneUpgradeTest, OnlyTheLastTenPicksAreListed) {
  Rune("fed", 1);
  // Twelve essences of one unit each make twelve entries. Their 240 experience is far below the
  // 1400 that levels 1 to 14 cost, so no tap is turned down for reaching the top.
  for (int i = 0; i < 12; ++i) Own("e" + std::to_string(i), "ess", 1);
  Feed("fed");
  for (int i = 0; i < 12; ++i) Tap("e" + std::to_string(i));
  EXPECT_EQ(feeding->MaterialCount_Text->text, "12");
  const std::vector<engine::GameObject*> cells = feeding->GetMaterialItemObjects();
  ASSERT_EQ(cells.size(), 10u);
  // Twelve picks less ten listed leaves out e0 and e1, so the list runs from e2 to e11 in the
  // order picked.
  EXPECT_EQ(cells.front()->GetComponent<ItemIconControl>()->ItemData()->UID(), "e2");
  EXPECT_EQ(cells.back()->GetComponent<ItemIconControl>()->ItemData()->UID(), "e11");
}

TEST_F(RuneUpgradeTest, ARuneIsPickedThenUnpickedAndAStackNeverPastItsCount) {
  Rune("fed", 1);
  Rune("food", 1);
  Own("e", "ess", 5);
  Feed("fed");
  EXPECT_EQ(Picks().size(), 0u);
  EXPECT_FALSE(panel->_RuneItems.empty());
  for (const ItemData& listed : panel->_RuneItems) EXPECT_NE(listed.UID(), "fed") << "the fed rune is no material";

  Tap("food");
  EXPECT_TRUE(Picks().Contains("food"));
  EXPECT_TRUE(Shown(Icon("food")->Select));
  Tap("food");
  EXPECT_FALSE(Picks().Contains("food"));
  EXPECT_FALSE(Shown(Icon("food")->Select));

  // One tap more than the stack holds; the sixth changes nothing.
  Tap("e", 6);
  ASSERT_TRUE(Picks().Find("e"));
  EXPECT_EQ(*Picks().Find("e"), 5);
  EXPECT_EQ(Icon("e")->Count->text, "5/5");
  EXPECT_TRUE(Shown(Icon("e")->CutBackButton));
  // Compares the pointers, not the contents: after taps both sides hold the same map object,
  // unlike after the one-key pick.
  EXPECT_EQ(feeding->_SelectedMaterialMap, panel->_OperationSelectItems) << "the panel holds the screen's map";

  ItemIconControl* stack = Icon("e");
  // Five cut-backs take the count to zero, and at zero the entry must leave the map altogether,
  // not stay with a count of 0.
  for (int i = 0; i < 5; ++i) stack->OnCutBackClick(stack);
  EXPECT_FALSE(Picks().Contains("e"));
  EXPECT_EQ(stack->Count->text, "0/5");
  EXPECT_FALSE(Shown(stack->Select));
  EXPECT_FALSE(Shown(stack->CutBackButton));
  EXPECT_EQ(feeding->MaterialCount_Text->text, "0");
}

TEST_F(RuneUpgradeTest, PicksThatReachTheTopTakeNoMoreAndATopRuneSaysSo) {
  // Level 14 lacks 100 for the top. One big essence gives 300, so the second tap and the small
  // essence have nothing left to fill.
  Rune("fed", 14);
  Own("b", "big", 3);
  Own("e", "ess", 3);
  Feed("fed");
  Tap("b");
  Tap("b");
  Tap("e");
  EXPECT_EQ(*Picks().Find("b"), 1) << "one already reaches level 15";
  EXPECT_FALSE(Picks().Contains("e"));
  EXPECT_FALSE(Box()) << "silently";
  EXPECT_EQ(feeding->Level_New_Text->text, "Lv.15");

  // Ends the first feeding, so the next one starts without its picks.
  panel->CancelOperation();
  Rune("top", 15);
  Feed("top");
  Tap("e");
  EXPECT_EQ(Picks().size(), 0u);
  // Here the rune is at the top before anything is picked, which brings up a message; reaching the
  // top by picks above brings none.
  EXPECT_EQ(BoxText(), "Confirm|top level");
}

TEST_F(RuneUpgradeTest, TheCostIsTakenOffByTheFatesAndRedBeyondTheMoney) {
  // A pet fate takes a fifth off rune feeding.
  ASSERT_TRUE(PetFateStaticData::InitStaticData("FateID,PetID,PartnerID,FateSkill\nF,cat,,SK\n", true));
  ASSERT_TRUE(PetFateSkillStaticData::InitStaticData("ID,UpgradeRuneMoney\nSK,0.2\n", true));
  ItemData& pet = Own("p", "pet");
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "cat";
  // Runs after the tables are filled and the pet is owned, so that its fate can count in the
  // prices below.
  GameControl::Instance()->AccountManager->PetFateManager->GetPetFateData(true);
  // A fifth off 1234 leaves 987.2, and the fraction is dropped.
  EXPECT_EQ(RuneUIPanel::AddExpCost(1234, 1.0f, 0.2f), 987);
  // 2,000,000,000 * 1.5 is 3,000,000,000, above the 32-bit limit of 2,147,483,647.
  EXPECT_EQ(RuneUIPanel::AddExpCost(2000000000, 1.5f, 0.0f), std::numeric_limits<int32_t>::max())
      << "a price past the integer range stops at its top";

  Rune("fed", 1);
  Own("h", "huge", 1);
  Feed("fed");
  EXPECT_EQ(panel->CostMoneyText->text, "0");
  Tap("h");
  EXPECT_EQ(panel->CostMoneyText->text, "987");
  EXPECT_EQ(panel->CostMoneyText->color, RuneUIPanel::MoneyColor);
  // One short of the price is enough to turn the text red. Setting the money doesn't redraw it, so
  // the refresh is called by hand.
  Account().Info->Money = 986;
  panel->RefreshCostMoneyInfo();
  EXPECT_EQ(panel->CostMoneyText->color, engine::Color::red());
}

TEST_F(RuneUpgradeTest, TooLittleMoneyIsRefusedBeforeTheRequest) {
  Rune("fed", 1);
  Own("e", "ess", 999);
  Feed("fed");
  // 50 essences: 1000 experience at 1 money a point.
  for (int i = 0; i < 50; ++i) Tap("e");
  ASSERT_EQ(panel->CostMoneyText->text, "1000");
  // One less than the price, and further down exactly the price, test both sides of the limit: 999
  // is refused and 1000 goes through.
  Account().Info->Money = 999;
  panel->OnOperationOK();
  EXPECT_EQ(BoxText(), "Confirm|too little money");
  // Gives a request the time to go out, so that finding none means something.
  Frames(2);
  EXPECT_FALSE(http->Last("RuneHandler.RuneUpgrade"));
  EXPECT_EQ(*Picks().Find("e"), 50) << "the picks stay";

  Account().Info->Money = 1000;
  panel->OnOperationOK();
  Frames(2);
  const std::optional<boost::json::object> sent = http->Last("RuneHandler.RuneUpgrade");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->at("RuneUID").as_string(), "fed");
  // The request names each material once with its units, not once for each tap.
  EXPECT_EQ(boost::json::serialize(sent->at("SupportRuneUIDs")), R"({"e":50})");
}

TEST_F(RuneUpgradeTest, ALevelUpPlaysItsShowAndFeedsTheSameRuneAgainUnderItsInfo) {
  // The rune is worn by hero 7, so its new level also changes the hero's fight value, which the
  // last check waits for.
  Rune("fed", 1, 0, "7");
  Own("e", "ess", 10);
  // The scripted answer returns the rune at level 2 with no experience, matching five essences of
  // 20 against the 100 that level 1 costs.
  Reply("RuneHandler.RuneUpgrade",
        R"({"RuneItemData": {"_id": "fed", "_StaticID": "rune", "Count": 1, "EquipRoleID": "7",
            "RuneData": {"RuneID": "RA", "Level": 2, "Exp": 0, "MainAttrID": "M"}}, "NowMoney": 900})");
  Feed("fed");
  Tap("e", 5);
  panel->OnOperationOK();
  engine::Ref<EquipAddLevelShowUI> show;
  // The show starts after the answer has been handled, so it is awaited and not expected at once.
  ASSERT_TRUE(Until(
      [&] {
        show = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<EquipAddLevelShowUI>();
        return static_cast<bool>(show);
      },
      20))
      << "the level-up show on the top canvas";
  EXPECT_EQ(panel->_NowOperationMode, Mode::AddExp) << "still feeding during the show";
  // Steps past the end of the show; the checks after this describe the screen it leaves behind.
  StepFor(4.0f);
  ASSERT_FALSE(Shown(show)) << "the show ended";

  EXPECT_EQ(panel->_NowOperationMode, Mode::AddExp);
  EXPECT_TRUE(Shown(feeding));
  ASSERT_TRUE(feeding->RuneItemData());
  EXPECT_EQ(feeding->RuneItemData()->UID(), "fed");
  EXPECT_EQ(feeding->RuneItemData()->RuneData->Level, 2);
  EXPECT_EQ(Picks().size(), 0u);
  // The answer names no materials, so the five used are taken off the stack of ten by the client
  // itself.
  EXPECT_EQ(Items().GetItemByUID("e")->Count, 5) << "the fed essences are spent";
  ItemInfo_FullScreen* info = ItemInfo_FullScreen::s_ItemInfo_FullScreen.get();
  ASSERT_TRUE(Shown(info));
  ASSERT_TRUE(info->RuneInfoUI && Shown(info->RuneInfoUI));
  ASSERT_TRUE(info->RuneInfoUI->CompareItem) << "compared with the rune before";
  // The info view compares with the rune as it was, which needs a copy from before the answer
  // replaced the owned one.
  EXPECT_EQ(info->RuneInfoUI->CompareItem->RuneData->Level, 1);
  EXPECT_TRUE(Until([] { return Popups().size() == 1; }, 2)) << "the main attribute raised the hero's fight value";
}

TEST_F(RuneUpgradeTest, AFailedLevelUpKeepsTheModeAndThePicks) {
  Rune("fed", 1);
  Own("e", "ess", 10);
  Refuse("RuneHandler.RuneUpgrade", "Money Not Enough Error");
  Feed("fed");
  Tap("e", 2);
  panel->OnOperationOK();
  // Waits long enough for the refusal to come back and be handled before the unchanged state is
  // checked.
  Frames(20);
  ASSERT_TRUE(http->Last("RuneHandler.RuneUpgrade"));
  EXPECT_EQ(panel->_NowOperationMode, Mode::AddExp);
  EXPECT_EQ(*Picks().Find("e"), 2);
  // A refused level-up must not play the show.
  EXPECT_FALSE(CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<EquipAddLevelShowUI>());
}

TEST_F(RuneUpgradeTest, OneKeyTakesTheLargestEssencesFirstWhileTheNeedIsNotBelowZero) {
  // Level 14 lacks 100: two 50s leave exactly 0, and one more is taken.
  Fill<ItemStaticData>(
      "ID,TYPE,NAME,EQUIP_PART,Color,STACK_LIMIT,Exp_Lv1,Exp_Rate\nrune,10,RUNE_A,1,3,1,50,0\n"
      "fifty,20,ESS,0,1,999,50,\nsmall,20,ESS,0,1,999,10,\nbig,20,ESS,0,2,999,300,\n");
  Rune("fed", 14);
  Rune("food", 1);
  Own("s", "small", 4);
  Own("f", "fifty", 5);
  Feed("fed");
  // Starting from a need of 100, units of 50 leave 50, 0 and then -50. Taking goes on at 0 and
  // stops below it, hence three units, and the ten-point essences are not reached.
  panel->OneKeyMaterial();
  EXPECT_EQ(Picks().size(), 1u);
  ASSERT_TRUE(Picks().Find("f"));
  EXPECT_EQ(*Picks().Find("f"), 3);
  EXPECT_FALSE(Picks().Contains("food")) << "runes are never picked here";
  EXPECT_EQ(Icon("f")->Count->text, "3/5");
  EXPECT_TRUE(Shown(Icon("f")->Select));
  // After one key the panel's map equals the screen's picks but is a separate object, the opposite
  // of what tapping gives.
  EXPECT_NE(feeding->_SelectedMaterialMap, panel->_OperationSelectItems) << "the panel gets a copy";
  EXPECT_EQ(*feeding->_SelectedMaterialMap, Picks());

  Own("b", "big", 1);
  panel->OneKeyMaterial();
  // The single 300 covers the need of 100, leaving -200. The earlier three units of 50 are gone: a
  // second press builds the pick anew and doesn't add to it.
  EXPECT_EQ(Picks(), (InsertionOrderedMap<int32_t>{{"b", 1}})) << "the largest first, and it is enough";
}

TEST_F(RuneUpgradeTest, ARuneWhoseLevelHasNoRowPicksNothingAndTheRowIsLoggedOncePerKey) {
  // Created before the runes are fed, so that it sees the first lookup of each missing row.
  engine::testing::LogCapture log;
  // Levels 16 and 17 lie past the fifteen the table holds, so neither has a cost row.
  Rune("lost", 16);
  Rune("gone", 17);
  Own("f", "ess", 5);
  // The rune "lost" comes twice and the button is pressed twice each time, so the row for level 16
  // is asked for repeatedly and must still be logged once.
  for (const char* uid : {"lost", "lost", "gone"}) {
    SCOPED_TRACE(uid);
    Feed(uid);
    panel->OneKeyMaterial();
    panel->OneKeyMaterial();
    EXPECT_TRUE(Picks().empty());
    panel->CancelOperation();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row \"G level 16\" in RuneLevelGroup"), 1);
  // A second missing level gets its own line, so the log is held back for each key and not for the
  // whole table.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row \"G level 17\" in RuneLevelGroup"), 1);
}

}  // namespace
