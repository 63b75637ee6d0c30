/*
 * Drives the forge through the handlers its buttons call and checks the grid, the cost, the
 * message boxes, the static choices and the requests sent. The first fixture fills small tables
 * and gives canned replies; a test then opens the panel, chooses gems or a recipe, confirms, and
 * steps time by hand for reveals and popups. Mode, recipe and portrait choice live in static
 * members that outlast a panel, so they are reset around the tests. The second fixture repeats the
 * basic merge and the recipe list on the shipped tables.
 */
#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/ui/CanvasControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/screens/equipment/forge/GemUpgradePanel.h"
#include "items/screens/equipment/forge/PetForgingPanel.h"
#include "items/screens/equipment/forge/PetGemInputNumberPanel.h"
#include "pets/model/PetStaticData.h"
#include "pets/screens/PetRewardUIControl.h"

#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using eForgingType = PetForgingPanel::eForgingType;

// Blue-quality gems of three hole colours (gA, gB, gC), a generic one
// (gAny), the gems their merges make, a white gem, a piece; a hero "h1" with
// its fragment and a pet "P1" with its own; a universal fragment and the
// recipes: ore into bars (ten for one, one for one at a high price),
// fragments of hero and pet, and the hero's exclusive weapon.
class ForgeScreenTest : public item_testing::ItemScreensTest {
 protected:
  // The base fixture comes first, because the tables, texts and account set below build on it. The
  // static choices are reset before anything opens, so a test starts in the default mode whatever
  // ran before it.
  void SetUp() override {
    ItemScreensTest::SetUp();
    PetForgingPanel::ResetForTests();
    GemUpgradePanel::ResetForTests();
    // Value ties an item to its other table: gA leads to gem GA, fh1 to hero h1 and fp1 to pet P1.
    // Color picks the quality tab, so gW (0) is on the white tab and gA (2) on the blue one. wpn1
    // (1) and wpn2 (2) are the green and blue steps of one weapon.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,Color,STACK_LIMIT,Value,Info,EQUIP_PART\n"
        "gA,1,GEM_A,2,999999,GA,,\ngB,1,GEM_B,2,999999,GB,,\ngC,1,GEM_C,2,999999,GC,,\n"
        "gAny,1,GEM_ANY,2,999999,GANY,GEM_ANY_INFO,\ngB2,1,GEM_B2,3,999999,GB2,,\ngW,1,GEM_W,0,999999,GA,,\n"
        "piece,2,PIECE,3,1,E1,,6\nore,16,ORE,1,999999,,,\nbar,16,BAR,1,999999,,,\n"
        "uni,23,UNI,3,999,,,\nfh1,18,FH1,3,999,h1,,\nfp1,15,FP1,3,999,P1,,\n"
        "wpn1,2,WPN_G,1,1,E2,,6\nwpn2,2,WPN_B,2,1,E3,,6\n");
    // GA and GB have different prices, 500 and 900, so that a test can tell which chosen gem set
    // the cost. GB2 shares hole colour 2 with GB, which decides where the reveal of a merge into
    // gB2 stops.
    Fill<GemStaticData>(
        "GemID,Color,AttributeGroup,IsGeneric,UpgradeItemID,MoneyCost\n"
        "GA,1,GATK,0,gA2,500\nGB,2,GATK,0,gB2,900\nGC,3,GATK,0,,700\nGANY,1,,1,,0\nGB2,2,GATK,0,,0\n");
    Fill<AttributeGroupStaticData>("GroupID,AttributeName,AddupValue\nGATK,ATTACK,12\n");
    Fill<GemMergeEventStaticData>(
        "EventID,Weights,Description,PetID,Exp,ReturnGemCount,Discount\nEV0,1,,,0,0,0\nEV1,1,EV_TEXT,P1,10,1,0\n");
    // Costs are per make: mk turns 10 ore into a bar for 100, and big has a price high enough to
    // overflow a 32-bit total. Only wpn2 is the target of a weapon recipe; the portrait test
    // relies on wpn1 having none.
    Fill<ItemExchangeStaticData>(
        "ID,Type,SortValue,SourceItem,SourceCount,TargetItem,TargetCount,CostMoney,LevelLimit,Version\n"
        "mk,1,2,ore,10,bar,1,100,0,\nbig,1,1,ore,1,bar,1,30000,0,\n"
        "rh,7,1,uni,10,fh1,5,500,0,\nrp,7,1,uni,20,fp1,5,800,0,\n"
        "ew,6,1,bar,3,wpn2,1,1000,0,\n");
    Fill<EquipClassStaticData>("ID,NextItemID,ClassGroup,ExclusiveRole\nwpn1,wpn2,CGW,h1\nwpn2,,CGW,h1\n");
    Fill<PetStaticData>("ID,FragmentID\nP1,fp1\n");
    Fill<CharacterStaticData>("ID,FragmentID\nh1,fh1\n");
    Texts({{"UI_MakeMutipleEquip_Confirm", "{0} of {1} for {2}"},
           {"ORE", "Ore"},
           {"BAR", "Bar"},
           {"EV_TEXT", "A pet came"},
           {"GEM_ANY_INFO", "Any colour"},
           {"UI_MsgBox_GetReward", "Got {0} x{1}"},
           {"UI_MsgBox_CostItem", "Spent {0} x{1}"}});
    Account().Info->Money = 100000;
  }
  // The hero table is cleared here as well, so that row h1 does not reach tests that run later.
  void TearDown() override {
    CharacterStaticData::ClearStaticData();
    PetForgingPanel::ResetForTests();
    GemUpgradePanel::ResetForTests();
    ItemScreensTest::TearDown();
  }

  // The reward popup on the top canvas once all its items are shown, or null.
  PetRewardUIControl* RewardPopup() {
    // Popups that are inactive or already being destroyed are skipped, so one closed earlier in
    // the test is not taken for the new one. A popup still presenting its items is waited for. If
    // several qualify, the last child of the canvas wins. The result is null when the wait runs
    // out, which callers must check.
    PetRewardUIControl* found = nullptr;
    Until([&] {
      engine::Transform* top = CanvasControl::TopCanva()->transform();
      for (int i = 0; i < top->childCount(); ++i) {
        engine::GameObject* go = top->GetChild(i)->gameObject();
        auto* popup = go->activeSelf() && !go->IsDestroying() ? go->GetComponent<PetRewardUIControl>() : nullptr;
        if (popup && !popup->IsPresenting()) found = popup;
      }
      return found != nullptr;
    }, 3);
    return found;
  }
  // Each entry joins id and count, as in "gB2x1", so a single comparison checks the items, their
  // amounts and their order.
  static std::vector<std::string> Icons(const PetRewardUIControl& popup) {
    std::vector<std::string> icons;
    for (const auto& icon : popup.ItemList)
      icons.push_back(icon->ItemData()->StaticID() + "x" + std::to_string(icon->ItemData()->Count));
    return icons;
  }

  // ShowPanel hands the panel over through a callback, so the helper waits until that has run. On
  // a timeout it records a failure and returns null.
  PetForgingPanel* Open() {
    PetForgingPanel* forge = nullptr;
    PetForgingPanel::ShowPanel([&](PetForgingPanel* panel) { forge = panel; });
    EXPECT_TRUE(Until([&] { return forge != nullptr; }, 2));
    return forge;
  }
  // Deactivating the object is all that closing takes here; the static mode stays, and the
  // reopening test depends on that.
  static void Close(PetForgingPanel* forge) { forge->gameObject()->SetActive(false); }

  // The grid cell that shows an item of that id.
  static ItemIconControl* Cell(PetForgingPanel* forge, const std::string& id) {
    // Just the cells now shown are searched, so an item scrolled out of view gives null, as does
    // one that is not on the current tab.
    for (engine::Transform* cell : forge->LoopScrollRect->ShownCells()) {
      ItemIconControl* icon = cell->gameObject()->GetComponent<ItemIconControl>();
      if (icon && icon->ItemData() && icon->ItemData()->StaticID() == id) return icon;
    }
    return nullptr;
  }
  static std::vector<std::string> GridIDs(PetForgingPanel* forge) {
    std::vector<std::string> ids;
    for (const ItemData& item : forge->ShowItems()) ids.push_back(item.StaticID());
    return ids;
  }
  // One click chooses one unit, so repeating an id takes several units of the same stack. The cell
  // is looked up afresh for each click, and each id must be on a shown cell.
  static void Choose(PetForgingPanel* forge, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) forge->OnMaterialClick(Cell(forge, id));
  }
  // An unset reference counts as not interactable; a set one must carry a Selectable.
  static bool Interactable(const engine::Ref<engine::GameObject>& go) {
    return go && go->GetComponent<engine::Selectable>()->interactable;
  }

  // Yes on the newest box; it goes at the end of the frame.
  void Answer() {
    // A failed ASSERT leaves this helper but not the calling test. The extra frame lets the
    // answered box go, so that Box() then finds the follow-up message or nothing.
    ASSERT_NE(Box(), nullptr);
    Box()->OnOKButtonClick();
    Frames(1);
  }
  // Asks the top canvas for the panel by its name, which is how a test reaches the keypad that the
  // forge opened itself.
  PetGemInputNumberPanel* Keypad() {
    PetGemInputNumberPanel* pad = nullptr;
    CanvasControl::TopCanva()->GetPanelAsync<PetGemInputNumberPanel>(
        std::string(PetGemInputNumberPanel::Name), false, [&](PetGemInputNumberPanel* p) { pad = p; });
    EXPECT_TRUE(Until([&] { return pad != nullptr; }, 2));
    return pad;
  }
  // OK in a recipe mode, then the digits on the keypad and its OK.
  void MakeWith(PetForgingPanel* forge, const std::string& digits) {
    // OnOK makes nothing yet in these modes; it opens the keypad, and the confirmation box comes
    // after the number. Empty digits press no key, which tests confirming a blank entry.
    forge->OnOK();
    ASSERT_TRUE(Until([] { return PetGemInputNumberPanel::IsShow(); }, 2));
    PetGemInputNumberPanel* pad = Keypad();
    ASSERT_NE(pad, nullptr);
    // SetUp gives no text for this key, so the label shows the key itself. The box texts that
    // start with UI_MsgBox_Confirm work the same way.
    EXPECT_EQ(pad->Title->text, "UI_Room_InputMakeNumber");
    for (char digit : digits) pad->CalculatorControl->OnNumber(std::string(1, digit));
    pad->OnConfirm();
    Frames(1);
  }
};

// Loading must log neither errors nor warnings. The opened panel is then checked for references
// that the other tests use without looking: the five material slots, the move sound and the
// embedded equipment view.
TEST_F(ForgeScreenTest, TheForgeAndKeypadTemplatesReadCleanly) {
  for (const char* path : {"UI/Pet/Forging/PetForgingPanel", "UI/Pet/PetGemInputNumberPanel"}) {
    // A new capture for each path keeps the messages of one template out of the count of the
    // other.
    engine::testing::LogCapture log;
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0) << path;
    engine::Destroy(go);
  }
  PetForgingPanel* forge = Open();
  ASSERT_NE(forge, nullptr);
  GemUpgradePanel* panel = forge->GemUpgradePanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->MaterialIconList.size(), 5u);
  EXPECT_NE(panel->Sound_OnMove, nullptr);
  EXPECT_NE(forge->EquipInfo.get(), nullptr);
  // The embedded view is part of the panel from the start but stays hidden until a piece is
  // clicked.
  EXPECT_FALSE(Shown(forge->EquipInfo));
}

// Follows the choice from both sides: the grid cell shows what is left of the stack, and the slots
// show what was taken.
TEST_F(ForgeScreenTest, ChosenGemsCountDownOnTheirCellAndTheFirstSetsTheCost) {
  Own("sa", "gA", 4);
  Own("sb", "gB", 1);
  Own("sw", "gW", 3);
  PetForgingPanel* forge = Open();
  ASSERT_NE(forge, nullptr);
  EXPECT_EQ(GridIDs(forge), (std::vector<std::string>{"gW"})) << "the white tab first";
  forge->OnBlue();
  ASSERT_EQ(GridIDs(forge), (std::vector<std::string>{"gA", "gB"}));
  EXPECT_EQ(forge->CostText->text, "0");

  // Four clicks use up the stack, 4 - 4 = 0. The cell stays in the grid at zero, so the fifth
  // click below can still hit it and must add nothing.
  Choose(forge, {"gA", "gA", "gA", "gA"});
  EXPECT_EQ(Cell(forge, "gA")->Count->text, "0");
  EXPECT_EQ(forge->CostText->text, "500");
  Choose(forge, {"gA"});
  EXPECT_EQ(forge->GemMaterialItems().size(), 4u) << "every owned unit is chosen";

  GemUpgradePanel* panel = forge->GemUpgradePanel.get();
  // Tapping a filled slot gives its unit back, so the cell goes from 0 to 1 and three gems stay
  // chosen. The emptied slot 1 goes blank and the later gems do not move up to fill it.
  panel->OnMaterialClick(panel->MaterialIconList[1].get());
  EXPECT_EQ(Cell(forge, "gA")->Count->text, "1");
  EXPECT_FALSE(Shown(panel->MaterialIconList[1]));
  EXPECT_EQ(forge->GemMaterialItems().size(), 3u);

  // The cost follows the first chosen gem, whatever comes after it.
  forge->OnCancel();
  Choose(forge, {"gB", "gA"});
  // The cost is gB's 900 because gB was chosen first, although gA at 500 came after it; it is
  // neither a sum nor the last price.
  EXPECT_EQ(forge->CostText->text, "900");
  ASSERT_TRUE(Shown(panel->MaterialIconList[0]));
  EXPECT_EQ(panel->GemAttrList[0]->text,
            GemStaticData::GetStaticData("GB")->AttributeStaticData().DisplayAttribute(false, nullptr));
  // Cancelling empties the whole choice, and with no first gem the cost falls back to 0.
  forge->OnCancel();
  EXPECT_EQ(forge->CostText->text, "0");
  EXPECT_TRUE(forge->GemMaterialItems().empty());
}

// Follows one merge from the refused four gems to the closed popup. The forge has to stay blocked
// through both the reveal and the popup, since a change of the choice in between would alter the
// slots being shown.
TEST_F(ForgeScreenTest, AMergeBlocksRevealsOverTheNonGenericGemsAndUnblocksWhenThePopupCloses) {
  Own("sa", "gA", 1);
  Own("sb", "gB", 1);
  Own("sc", "gC", 1);
  Own("sn", "gAny", 2);
  Reply("GemHandler.Upgrade", R"({"NewGemItem": {"_id": "new", "_StaticID": "gB2", "Count": 1}, "EventID": "EV1",
                                  "NowMoney": 99100, "ReturnMoney": 50, "ReturnGems": []})");
  PetForgingPanel* forge = Open();
  ASSERT_NE(forge, nullptr);
  forge->OnBlue();
  GemUpgradePanel* panel = forge->GemUpgradePanel.get();
  // The order fixes the slots for the rest of the test: generic gems in 0 and 2, gA in 1, gB in 3
  // and, once added, gC in 4.
  Choose(forge, {"gAny", "gA", "gAny", "gB"});
  forge->OnOK();
  // A merge needs all five slots filled. With four, the player gets the material message and no
  // request goes out.
  EXPECT_TRUE(http->Routes("GemHandler.Upgrade").empty()) << "four gems";
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_Skill_ErrMsg_MaterialError");
  Answer();

  Choose(forge, {"gC"});
  forge->OnOK();
  const std::optional<boost::json::object> sent = http->Last("GemHandler.Upgrade");
  ASSERT_TRUE(sent.has_value());
  // The request names stacks by UID with the number taken from each, so the two generic units
  // become one entry "sn": 2.
  EXPECT_EQ(sent->at("GemUIDs"), boost::json::parse(R"({"sn": 2, "sa": 1, "sb": 1, "sc": 1})"));
  EXPECT_TRUE(forge->IsPlaying());
  EXPECT_TRUE(Shown(forge->AllButtonBlock));
  EXPECT_FALSE(Interactable(forge->OKButton));
  EXPECT_FALSE(Interactable(forge->CancelButton));
  ASSERT_TRUE(panel->IsPlaying());
  // Slots 0 and 2 hold generic gems; they are greyed for the reveal and take no part in it.
  EXPECT_TRUE(panel->MaterialIconList[0]->IsDisable());
  EXPECT_TRUE(panel->MaterialIconList[2]->IsDisable());

  // Slot taps and tab changes wait for the reveal.
  panel->OnMaterialClick(panel->MaterialIconList[1].get());
  EXPECT_TRUE(Shown(panel->MaterialIconList[1]));
  // The green tab is refused without any message, and the quality stays blue.
  forge->OnGreen();
  EXPECT_EQ(forge->Quality(), PetForgingPanel::eQuality::Blue);

  std::set<int> lit;
  float elapsed = 0;
  // Time moves in steps of 0.05 s, and the limit of 5 s stops the loop if the reveal never ends.
  while (panel->IsPlaying() && elapsed < 5) {
    Step(0.05f);
    elapsed += 0.05f;
    // IsPlaying is asked again after the step, because the final slot stays selected when the
    // reveal is over and would otherwise be counted as lit during it.
    for (int i = 0; i < 5; ++i)
      if (panel->IsPlaying() && Shown(panel->MaterialIconList[static_cast<size_t>(i)]->Select)) lit.insert(i);
  }
  // Eleven steps of 0.3 s make 3.3 s. With up to one extra frame of 0.05 s a step, the upper bound
  // is 3.3 + 0.55 + 0.01 = 3.86 s.
  EXPECT_EQ(panel->RevealSteps(), 11) << "ten steps of 0.3 s stay below 3 s";
  EXPECT_GT(elapsed, 3.25f);
  EXPECT_LT(elapsed, 3.3f + 11 * 0.05f + 0.01f) << "each step waits at most one frame more";
  EXPECT_EQ(lit, (std::set<int>{1, 3, 4})) << "the generic gems are skipped";
  EXPECT_FALSE(panel->MaterialIconList[0]->IsDisable());
  // The result gB2 has hole colour 2. Among the chosen gems only gB has that colour and is not
  // generic, so the light rests on slot 3.
  EXPECT_TRUE(Shown(panel->MaterialIconList[3]->Select)) << "the gem of the result's hole colour";
  ASSERT_NE(panel->Icon->ItemData(), nullptr);
  // The large icon shows the chosen gem the light stopped on, gB, and not yet the new gB2, which
  // the popup presents.
  EXPECT_EQ(panel->Icon->ItemData()->StaticID(), "gB");

  PetRewardUIControl* popup = RewardPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Info->text, "A pet came");
  // The returned 50 money is shown as an item under the money's own id, ahead of the new gem.
  EXPECT_EQ(Icons(*popup), (std::vector<std::string>{std::string(ItemStaticData::MoneyItemID) + "x50", "gB2x1"}))
      << "money first";
  EXPECT_TRUE(forge->IsPlaying()) << "blocked while the popup is open";
  popup->OnClose();
  // Closing unblocks the forge within the same call; no frame is stepped in between.
  EXPECT_FALSE(forge->IsPlaying());
  EXPECT_FALSE(Shown(forge->AllButtonBlock));
  EXPECT_TRUE(Interactable(forge->OKButton));
  EXPECT_TRUE(forge->GemMaterialItems().empty());
}

// Covers the two short paths of a merge: a refusal, which must not leave the buttons blocked, and
// a reply without EventID, which must still lead to the popup.
TEST_F(ForgeScreenTest, AFailedMergeUnblocksAtOnceAndOneWithoutEventStillShowsTheGem) {
  Own("sn", "gAny", 5);
  PetForgingPanel* forge = Open();
  forge->OnBlue();
  GemUpgradePanel* panel = forge->GemUpgradePanel.get();
  Choose(forge, {"gAny", "gAny", "gAny", "gAny", "gAny"});
  Refuse("GemHandler.Upgrade", "GemNotEnough");
  forge->OnOK();
  EXPECT_FALSE(forge->IsPlaying());
  EXPECT_FALSE(Shown(forge->AllButtonBlock));
  // A refusal drops the choice but uses up nothing; the stack still holds its five units.
  EXPECT_TRUE(forge->GemMaterialItems().empty());
  EXPECT_EQ(Items().GetItemByUID("sn")->Count, 5);

  // The refusal is lifted so that the reply set next can take effect.
  http->errors.clear();
  Reply("GemHandler.Upgrade", R"({"NewGemItem": {"_id": "new", "_StaticID": "gB2", "Count": 1}, "NowMoney": 100000})");
  // The grid is filled again before the same five units are chosen a second time.
  forge->FilterShowItems();
  Choose(forge, {"gAny", "gAny", "gAny", "gAny", "gAny"});
  forge->OnOK();
  std::set<int> lit;
  // At most 400 steps of 0.01 s, so 4 s, which is enough for a reveal of eleven 0.3 s steps.
  for (int i = 0; i < 400 && panel->IsPlaying(); ++i) {
    Step(0.01f);
    for (int s = 0; s < 5; ++s)
      if (panel->IsPlaying() && Shown(panel->MaterialIconList[static_cast<size_t>(s)]->Select)) lit.insert(s);
  }
  // Skipping generic gems would leave no slot to light here, so the reveal runs over all five
  // instead.
  EXPECT_EQ(lit, (std::set<int>{0, 1, 2, 3, 4})) << "all generic: every slot takes part";
  PetRewardUIControl* popup = RewardPopup();
  ASSERT_NE(popup, nullptr);
  // This reply returns no money, so the gem stands alone.
  EXPECT_EQ(Icons(*popup), (std::vector<std::string>{"gB2x1"}));
  popup->OnClose();
  EXPECT_FALSE(forge->IsPlaying());
}

// Takes one number after another through the keypad. The confirmation box shows the totals first,
// and material and money are checked after the player agrees.
TEST_F(ForgeScreenTest, TheKeypadsNumberIsCheckedInSixtyFourBitsBeforeAnythingIsMade) {
  Own("o", "ore", 25);
  PetForgingPanel* forge = Open();
  forge->OnEquipMaterial(true);
  forge->OnItemExchangeFormulaClick("mk");
  EXPECT_EQ(forge->CostText->text, "100") << "one make";

  // Zero and a blank entry both end quietly, without a confirmation or an error.
  for (const char* digits : {"0", ""}) {
    MakeWith(forge, digits);
    EXPECT_EQ(Box(), nullptr) << "'" << digits << "'";
  }
  MakeWith(forge, "3");
  // Three makes of mk take 3 x 10 = 30 ore and cost 3 x 100 = 300. The 25 ore owned fall short,
  // which comes out only after the answer.
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|30 of Ore for 300");
  Answer();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_Skill_ErrMsg_MaterialError") << "25 ore of 30";
  Answer();

  // 99999 makes at 30000 would wrap a 32-bit total below the money.
  Items().GetItemByUID("o")->Count = 100000;
  // The ore covers the 99999 needed, so money alone can stop this. The total is 99999 x 30000 =
  // 2999970000, above the 2000000000 owned; as a signed 32-bit number it would be negative and
  // pass the check.
  Account().Info->Money = 2'000'000'000;
  forge->OnItemExchangeFormulaClick("big");
  MakeWith(forge, "99999");
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|99999 of Ore for 2999970000");
  Answer();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_Skill_ErrMsg_MaterialError");
  Answer();
  // None of the attempts so far may have reached the server.
  EXPECT_TRUE(http->Routes("ItemExchangeHandler.ExchangeItem").empty());

  Reply("ItemExchangeHandler.ExchangeItem",
        R"({"CreateItemResult": {"Items": [{"_id": "made", "_StaticID": "bar", "Count": 2}]}, "NowMoney": 1000})");
  forge->OnItemExchangeFormulaClick("mk");
  // Two makes need 20 ore and 200 money, both well covered, so this is the one attempt that sends
  // a request.
  MakeWith(forge, "2");
  Answer();
  const std::optional<boost::json::object> sent = http->Last("ItemExchangeHandler.ExchangeItem");
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->at("StaticID"), "mk");
  // Count is the number of makes, not the 20 ore they take.
  EXPECT_EQ(sent->at("Count").to_number<int>(), 2);
  // Time is stepped so that the messages of the exchange have come up before they are read.
  StepFor(0.5f);
  const std::vector<std::string> toasts = Toasts();
  // Both messages are searched for by text, so their order and any other toast do not matter.
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Got Bar x2"), toasts.end());
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Spent Ore x20"), toasts.end());
}

// Checks the equipped filter with its embedded view, then what survives closing the panel: the
// mode does, the chosen quality does not.
TEST_F(ForgeScreenTest, TheModeOutlivesTheScreenAndShowEquippedListsAPieceOnceFirst) {
  ItemData& piece = Own("p", "piece", 1);
  piece.EquipData = std::make_shared<EquipData>();
  // Two blue gems and an empty socket: the piece has two reasons to be listed on the blue tab but
  // may appear just once.
  piece.EquipData->GemItemIDList = {"gB", "gA", ""};
  Own("sa", "gA", 2);
  PetForgingPanel* forge = Open();
  forge->OnBlue();
  forge->OnShowUsing(true);
  // The piece itself has Color 3; it is on the blue tab because of the gems in it, and it comes
  // before the loose gem.
  EXPECT_EQ(GridIDs(forge), (std::vector<std::string>{"piece", "gA"}));
  EXPECT_FALSE(Shown(forge->ShowUsingButton));
  // The piece opens the embedded view to take its gems out.
  forge->OnMaterialClick(Cell(forge, "piece"));
  EXPECT_TRUE(Shown(forge->EquipInfo));
  EXPECT_TRUE(Shown(forge->EquipInfoMask));
  EXPECT_EQ(forge->EquipInfo->NowMode, EquipmentInfo::eEquipInfoMode::Gem);
  // The first round clicks the piece while its view is still open from above, the second opens it
  // from closed. In both, one tap on the mask has to close everything.
  for (int round = 0; round < 2; ++round) {
    forge->OnMaterialClick(Cell(forge, "piece"));
    forge->OnClickMask();
    EXPECT_FALSE(Shown(forge->EquipInfo));
    EXPECT_FALSE(Shown(forge->EquipInfoMask)) << "each opening closes its mask, round " << round;
  }
  // A gem taken out of the piece redraws the grid.
  piece.EquipData->GemItemIDList = {"", "", ""};
  // The sockets were emptied by hand just before, and the handler is then called as the view would
  // call it. With no blue gem left in it, the piece drops out of the grid.
  forge->OnEquipInfoGemRemove(GemAttrInfo{2, "gB", false, "", GemAttrItemMode::Edit, false});
  EXPECT_EQ(GridIDs(forge), (std::vector<std::string>{"gA"}));
  forge->OnShowUsing(false);
  EXPECT_TRUE(Shown(forge->ShowUsingButton));

  forge->OnSkillMaterial(true);
  Close(forge);
  forge = Open();
  // The reopened panel takes its mode from the static member and shows the matching side: recipes
  // in place of the gem slots.
  EXPECT_EQ(PetForgingPanel::_NowType, eForgingType::SkillMaterial);
  EXPECT_TRUE(Shown(forge->ItemExchangePanel));
  EXPECT_FALSE(Shown(forge->GemUpgradePanel));
  // A recipe mode has nothing to confirm yet, while the gem mode below shows OK from the start.
  EXPECT_FALSE(Shown(forge->OKButton)) << "until a recipe is chosen";

  forge->OnGem(true);
  Close(forge);
  forge = Open();
  EXPECT_EQ(PetForgingPanel::_NowType, eForgingType::Gem);
  // The blue tab chosen earlier is forgotten, and the gem mode opens on white again. Its tabs
  // include white but not gold; the equipment mode has it the other way round.
  EXPECT_EQ(forge->Quality(), PetForgingPanel::eQuality::White);
  EXPECT_TRUE(Shown(forge->OKButton));
  EXPECT_TRUE(Shown(forge->Tab_White));
  EXPECT_FALSE(Shown(forge->Tab_Gold));
}

// Portrait and slot buttons choose a recipe indirectly, by looking for one that makes the wanted
// item. The test covers matches and a miss, which must clear the previous recipe.
TEST_F(ForgeScreenTest, APortraitChoiceSetsTheFragmentRecipeAndAChoiceWithoutMatchMakesNothing) {
  Own("u", "uni", 30);
  Own("f", "fh1", 2);
  PetForgingPanel* forge = Open();
  forge->OnEquip(true);
  EXPECT_TRUE(Shown(forge->Tab_Gold));
  EXPECT_FALSE(Shown(forge->Tab_White));
  GemUpgradePanel* panel = forge->GemUpgradePanel.get();
  // Until a hero or pet is chosen, this cover lies over the role part of the panel.
  EXPECT_TRUE(Shown(panel->RoleBlock));

  GemUpgradePanel::SetNowSelectRole("h1");
  // Hero and pet exclude each other: setting one empties the other, here and in the opposite
  // direction below.
  panel->SetRoleEquip("", "P1");
  EXPECT_EQ(GemUpgradePanel::NowSelectRole, "") << "a pet empties the hero";
  EXPECT_EQ(GemUpgradePanel::NowSelectPet, "P1");
  EXPECT_EQ(panel->theRoleFragmentIDs, "fp1");
  // P1 leads to fragment fp1, and rp is the recipe that makes it, hence 20 universal fragments.
  EXPECT_EQ(panel->Roles->Count->text, "20") << "the pet's recipe takes 20";

  panel->SetRoleEquip("h1", "");
  EXPECT_EQ(GemUpgradePanel::NowSelectPet, "");
  EXPECT_EQ(panel->theRoleFragmentIDs, "fh1");
  EXPECT_FALSE(Shown(panel->RoleBlock));
  panel->OnMakeRoleFragment();
  Frames(2);
  // The hero's fragment fh1 is the target of rh, so that recipe is chosen, the mode turns to Roles
  // and the cost becomes rh's 500.
  EXPECT_EQ(PetForgingPanel::_ItemExchangeFormulaID, "rh");
  EXPECT_EQ(PetForgingPanel::_NowType, eForgingType::Roles);
  EXPECT_TRUE(Shown(panel->SelectRole));
  EXPECT_EQ(GridIDs(forge), (std::vector<std::string>{"uni", "fh1"}));
  EXPECT_EQ(forge->CostText->text, "500");

  // The green exclusive weapon has no recipe: the fragment choice goes.
  panel->OnMakeWeapon();
  Frames(2);
  // Had the old id stayed, OK would go on to make hero fragments while the panel shows a weapon.
  EXPECT_EQ(PetForgingPanel::_ItemExchangeFormulaID, "");
  EXPECT_EQ(PetForgingPanel::_NowType, eForgingType::Equip);
  // The keypad still opens without a recipe; confirming a number then ends with no box.
  MakeWith(forge, "1");
  EXPECT_EQ(Box(), nullptr) << "nothing chosen, nothing made";
  // Changing the quality repeats the search for the weapon already asked for: blue gives wpn2, the
  // target of ew. The weapon button need not be pressed again.
  forge->OnBlue();
  Frames(2);
  EXPECT_EQ(PetForgingPanel::_ItemExchangeFormulaID, "ew") << "the blue weapon has one";
}

// The shipped tables: the new account's rubies merge for the gem table's
// price, and the recipe tabs offer the shipped recipes.
class ForgeContentTest : public item_testing::ItemScreensTest {
 protected:
  // The loaders share one signature, so a list of function pointers and paths fills the four
  // tables. A failed load names its path, and the fatal failure in SetUp keeps the test body from
  // running.
  void SetUp() override {
    ItemScreensTest::SetUp();
    PetForgingPanel::ResetForTests();
    for (auto [load, path] : std::initializer_list<std::pair<bool (*)(std::string_view, bool), const char*>>{
             {&ItemStaticData::InitStaticData, "StaticData/ITEM.txt"},
             {&GemStaticData::InitStaticData, "StaticData/Gem.txt"},
             {&ItemExchangeStaticData::InitStaticData, "StaticData/ItemExchange.txt"},
             {&GemMergeEventStaticData::InitStaticData, "StaticData/GemMergeEvent.txt"}})
      ASSERT_TRUE(load(engine::testing::ShippedText(path), true)) << path;
    Account().Info->Money = 10000;
  }
  void TearDown() override {
    PetForgingPanel::ResetForTests();
    ItemScreensTest::TearDown();
  }
};

// Runs the basic merge with real ids and prices, so a change to the shipped tables that breaks it
// is noticed here.
TEST_F(ForgeContentTest, TheStartingRubiesMergeAtTheShippedPrice) {
  Own("ruby", "2001", 6);
  Own("sapphire", "2002", 2);
  PetForgingPanel* forge = nullptr;
  PetForgingPanel::ShowPanel([&](PetForgingPanel* panel) { forge = panel; });
  ASSERT_TRUE(Until([&] { return forge != nullptr; }, 2));
  forge->OnGreen();
  std::vector<std::string> listed;
  for (const ItemData& item : forge->ShowItems()) listed.push_back(item.StaticID());
  EXPECT_EQ(listed, (std::vector<std::string>{"2001", "2002"}));
  ItemIconControl* ruby = nullptr;
  for (engine::Transform* cell : forge->LoopScrollRect->ShownCells()) {
    ItemIconControl* icon = cell->gameObject()->GetComponent<ItemIconControl>();
    if (icon && icon->ItemData() && icon->ItemData()->StaticID() == "2001") ruby = icon;
  }
  ASSERT_NE(ruby, nullptr);
  // Five of the six rubies are taken, which leaves 1 on the cell.
  for (int i = 0; i < 5; ++i) forge->OnMaterialClick(ruby);
  EXPECT_EQ(ruby->Count->text, "1");
  EXPECT_EQ(forge->CostText->text, "500");
  forge->OnOK();
  const std::optional<boost::json::object> sent = http->Last("GemHandler.Upgrade");
  ASSERT_TRUE(sent.has_value());
  // All five units come from a single stack, so the request has one entry.
  EXPECT_EQ(sent->at("GemUIDs"), boost::json::parse(R"({"ruby": 5})"));

  forge->OnEquipMaterial(true);
  ASSERT_FALSE(forge->ItemExchangePanel->NowList().empty());
  // Pins the first recipe of the list, so a new recipe sorted ahead of it will fail here.
  EXPECT_EQ(forge->ItemExchangePanel->NowList().front().ID, "IE101");
}

}  // namespace
