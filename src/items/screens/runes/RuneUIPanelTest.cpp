/*
 * Runs the shipped rune screen against small hand-written tables and canned server replies, and
 * checks what it shows, what it sends and what it leaves in the account. The base fixture fills
 * the tables, gives the account three heroes and opens the panel; a second one builds on it and
 * enters the batch sale. A case adds its runes to the account first and then calls SetData,
 * because the cells are drawn from the account at that moment. Replies are registered before the
 * action that sends the request, and Until or Frames lets the screen catch up before the checks.
 */
#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "foundation/audio/AudioSourceControl.h"
#include "hero/RoleManager.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneMainAttrRefrenceStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/screens/runes/RuneItem.h"
#include "items/screens/runes/RuneUIPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Mode = RuneUIPanel::eOperationMode;

// The shipped rune screen shown through the panel registry, on heroes 7, 8
// and 9. Runes of sets A and B come in colour 5 (set A) and 3 (set B), one
// item per part; set C is behind feature switch 4.
class RuneUIPanelTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // The base setup runs first, and the tables are filled before the panel opens, so its first
  // drawing already finds them.
  void SetUp() override {
    HeroScreensTest::SetUp();
    Texts({{"SET_A", "Alpha"}, {"SET_B", "Beta"}, {"RuneUIPanelInfo", "pick a set"}});
    // Gives a1 to a6 and b1 to b6, where the digit is the part. The colours differ so that a rune
    // of set A outranks one of set B.
    std::string items = "ID,TYPE,EQUIP_PART,Color,VersionControl\n";
    for (int part = 1; part <= 6; ++part) {
      items += "a" + std::to_string(part) + ",10," + std::to_string(part) + ",5,\n";
      items += "b" + std::to_string(part) + ",10," + std::to_string(part) + ",3,\n";
    }
    Fill<ItemStaticData>(items);
    Fill<RuneBasicStaticData>("ID,SetID\nRA,A\nRB,B\n");
    Fill<RuneSetStaticData>("SetID,Info,VersionControl\nA,SET_A,\nB,SET_B,\nC,SET_C,4\n");
    // Leaves switch 4 off, so set C is hidden until a test turns it on.
    SetSwitches({1});
    for (const char* id : {"7", "8", "9"}) OwnHero(id);
    RuneUIPanel::ShowPanel([this](RuneUIPanel* shown) { panel = shown; });
    // The panel arrives through a callback, so the setup waits for it; a fatal failure here keeps
    // the test body from using a null panel.
    ASSERT_TRUE(Until([this] { return panel != nullptr; }, 2));
  }

  // A rune of set A or B ("a3": set A on part 3), worn by the hero or in
  // the bag.
  static ItemData& Rune(const std::string& id, const std::string& hero = "") {
    // The unique ID comes from the current item count, u0, u1 and so on, so it stays unique as
    // long as no item is removed between two calls. Tests that add more runes keep the UID and
    // look the item up again.
    ItemData& item = Own("u" + std::to_string(Account().Items.size()), id);
    item.RuneData = std::make_shared<RuneData>();
    // Any ID that does not begin with "a" becomes a set B rune, including the c, r, e and z items
    // of later tests.
    item.RuneData->RuneID = id[0] == 'a' ? "RA" : "RB";
    item.RuneData->Level = 1;
    item.EquipRoleID = hero;
    return item;
  }
  // A text field of the last request on the route.
  std::string Sent(const std::string& route, const char* key) const {
    const std::optional<boost::json::object> body = http->Last(route);
    const boost::json::value* value = body ? body->if_contains(key) : nullptr;
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
  }
  // Takes the part number, from 1; part 1 is entry 0.
  RuneItem* Cell(int part) const { return panel->RuneItemList[static_cast<size_t>(part - 1)].get(); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& line : panel->ActiveSetNameList) lines.push_back(line->text);
    return lines;
  }

  RuneUIPanel* panel = nullptr;
};

TEST_F(RuneUIPanelTest, TheShippedScreenHasSixCellsAndMarksInPartOrderThreeSetLinesAndSixRowViews) {
  // Starts before the template is loaded, so messages from the loading are counted.
  engine::testing::LogCapture log;
  engine::GameObject* go = engine::Resources::LoadTemplate(std::string(RuneUIPanel::Name));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
  engine::Destroy(go);

  ASSERT_EQ(panel->RuneItemList.size(), 6u);
  ASSERT_EQ(panel->PartObjects.size(), 6u);
  // The panel derives the part from the position in both lists, so a wrong order in the template
  // would silently swap parts. The names of the cells and of the marks' parents prove the order.
  for (int part = 1; part <= 6; ++part) {
    ASSERT_TRUE(Cell(part)) << part;
    EXPECT_EQ(Cell(part)->gameObject()->name(), "Part" + std::to_string(part));
    EXPECT_EQ(panel->PartObjects[static_cast<size_t>(part - 1)]->transform()->parent()->gameObject()->name(),
              "Part" + std::to_string(part));
  }
  EXPECT_EQ(panel->ActiveSetNameList.size(), 3u);
  ASSERT_TRUE(panel->RuneInfoUIPrefab);
  EXPECT_EQ(panel->RuneInfoUIPrefab->AttrItemList.size(), 6u);
  EXPECT_TRUE(panel->ItemGridListUIControl && panel->RuneSetLoopScrollRect && panel->FilterBox && panel->FilterText);
  EXPECT_TRUE(panel->EquipAudio && panel->Destory_Audio);
  for (const auto& go : panel->AllOperationObjects) EXPECT_FALSE(Shown(go)) << "hidden at the first opening";
  for (const auto& go : panel->NormalObjects) EXPECT_TRUE(Shown(go));
  EXPECT_EQ(panel->CostMoneyText->text, "0");
}

TEST_F(RuneUIPanelTest, WornRunesFillTheirCellsAndEveryCellOpensItsPartsBagRunes) {
  for (const char* id : {"a1", "a2", "a5"}) Rune(id, "7");
  // Worn by another hero, so it must show up neither in hero 7's cells nor in the bag list.
  Rune("a1", "8");
  Rune("b2");
  Rune("b5");
  panel->SetData("7");
  ASSERT_TRUE(Until([this] { return panel->_RuneInfoUI_Left && panel->_RuneInfoUI_Right; }, 2));
  for (int part = 1; part <= 6; ++part) {
    SCOPED_TRACE(part);
    const bool filled = part == 1 || part == 2 || part == 5;
    EXPECT_EQ(Cell(part)->RuneItemData.has_value(), filled);
    if (filled) {
      EXPECT_EQ(Cell(part)->RuneItemData->EquipRoleID, "7");
    }
    EXPECT_EQ(Cell(part)->PartID, std::to_string(part));
  }
  // Of the six runes just b2 and b5 are unworn, which leaves two.
  EXPECT_EQ(panel->_RuneItems.size(), 2u) << "bag runes only";

  for (int part = 1; part <= 6; ++part) {
    SCOPED_TRACE(part);
    const bool filled = part == 1 || part == 2 || part == 5;
    // Goes through the cell's own click, so the wiring made by ShowRoleRune is tested along with
    // the filter.
    Cell(part)->OnClickShow();
    EXPECT_EQ(panel->_NowPartID, std::to_string(part));
    // Exactly one mark and one selected cell may be on, those of the clicked part; leftovers from
    // the previous round would show here.
    for (int other = 1; other <= 6; ++other) {
      EXPECT_EQ(Shown(panel->PartObjects[static_cast<size_t>(other - 1)]), other == part);
      EXPECT_EQ(Shown(Cell(other)->Select), other == part);
    }
    for (const ItemData& listed : panel->_RuneItems) EXPECT_EQ(listed.ItemStaticData()->EQUIP_PART, part);
    // Part 1 has a worn rune and none in the bag, so its list is empty, which shows that worn
    // runes are left out.
    EXPECT_EQ(panel->_RuneItems.size(), part == 2 || part == 5 ? 1u : 0u);
    if (filled) {
      ASSERT_TRUE(Shown(panel->_RuneInfoUI_Left)) << "the worn rune, left";
      EXPECT_EQ(panel->_RuneInfoUI_Left->_RuneItemData->UID(), Cell(part)->RuneItemData->UID());
    }
  }
}

TEST_F(RuneUIPanelTest, SetLinesNameTheActiveSetsInGreenOrWhite) {
  for (int part = 1; part <= 6; ++part) Rune("a" + std::to_string(part), "7");
  panel->SetData("7");
  // Six of one set take two lines with the same name, told apart by colour; the third line stays
  // empty.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Alpha", "Alpha", ""}));
  EXPECT_EQ(panel->ActiveSetNameList[0]->color, RuneUIPanel::ActiveSetColor);
  EXPECT_EQ(panel->ActiveSetNameList[1]->color, RuneUIPanel::SetColor);

  // Hero 8: four of A (colour 5) lead two of B; then a lone rune of B.
  for (int part = 1; part <= 4; ++part) Rune("a" + std::to_string(part), "8");
  Rune("b5", "8");
  Rune("b6", "8");
  panel->SetData("8");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Alpha", "Beta", ""}));
  EXPECT_EQ(panel->ActiveSetNameList[0]->color, RuneUIPanel::ActiveSetColor);
  EXPECT_EQ(panel->ActiveSetNameList[1]->color, RuneUIPanel::SetColor);

  Rune("b1", "9");
  // Hero 9's single rune clears the texts without touching colours, so the colour left by hero 8
  // must still be there.
  const engine::Color before = panel->ActiveSetNameList[0]->color;
  panel->SetData("9");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", ""})) << "a single rune makes no set";
  EXPECT_EQ(panel->ActiveSetNameList[0]->color, before) << "an emptied line keeps its colour";
}

TEST_F(RuneUIPanelTest, PreviousAndNextWrapAroundTheHeroesAndTellTheHub) {
  std::vector<std::string> told;
  panel->onChangeRole = [&](const RoleData& role) { told.push_back(role.StaticID); };
  GameControl* game = GameControl::Instance();
  // Takes the order from the role manager instead of assuming it, so the test holds for any sort
  // rule.
  const std::vector<RoleData> order = game->RoleManager()->SortRoleList(false);
  ASSERT_EQ(order.size(), 3u);
  const std::string first = order.front().StaticID;
  const std::string last = order.back().StaticID;

  panel->SetData(last);
  // SetData reports the hero too, so the record is emptied to count just what the step itself
  // reports.
  told.clear();
  panel->OnRight();
  // From index 2 of 3 a step right gives 3 % 3 = 0, the first hero; the step left below goes from
  // 0 back to 2.
  EXPECT_EQ(panel->_NowRoleID, first);
  EXPECT_EQ(told, (std::vector<std::string>{first, first})) << "told by SetData and once more";
  panel->OnLeft();
  EXPECT_EQ(panel->_NowRoleID, last);

  // SetData stores the unknown ID but draws nothing; ChangeRole then fails to find it in the
  // sorted list and stops before telling anyone.
  panel->SetData("stranger");
  told.clear();
  panel->OnRight();
  EXPECT_EQ(panel->_NowRoleID, "stranger") << "a hero not in the list goes nowhere";
  EXPECT_TRUE(told.empty());
}

TEST_F(RuneUIPanelTest, TheSetListDropsSetsWhoseSwitchIsOff) {
  panel->SetData("7");
  panel->ShowRuneSet();
  EXPECT_EQ(panel->_SetIDs, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(Shown(panel->RuneSetsObject));
  EXPECT_FALSE(Shown(panel->RuneItemsObject));
  SetSwitches({1, 4});
  // The same call as before, now with switch 4 on; the new result shows that the set list is built
  // again on each opening.
  panel->ShowRuneSet();
  EXPECT_EQ(panel->_SetIDs, (std::vector<std::string>{"A", "B", "C"}));

  // One rune of each set, so the set filter has something to leave out.
  Rune("b3");
  Rune("a3");
  panel->SetRuneItems("B");
  EXPECT_EQ(panel->_NowTabMode, RuneUIPanel::eTabMode::Kind);
  ASSERT_EQ(panel->_RuneItems.size(), 1u);
  EXPECT_EQ(panel->_RuneItems[0]._StaticID, "b3");
  // The set list is closed by now, so RefreshUI takes its last branch and reopens the remembered
  // set B.
  panel->RefreshUI();
  EXPECT_EQ(panel->_RuneItems.size(), 1u) << "a redraw stays on the chosen set";
}

TEST_F(RuneUIPanelTest, HidingClearsNewMarksOnlyAfterAHeroWasShownAndLeavesAWorkingMode) {
  ItemData& rune = Rune("a1");
  rune.IsNew = true;
  // No SetData yet, so _IsViewed is false and hiding must leave the mark alone, while the
  // description still goes back to its default text.
  panel->gameObject()->SetActive(false);
  EXPECT_TRUE(Items().GetItemByUID(rune.UID())->IsNew) << "nothing was viewed";
  EXPECT_EQ(panel->RuneSetDescription->text, "pick a set");

  panel->gameObject()->SetActive(true);
  panel->SetData("7");
  // The mode, a pick and a visible operation object are set by hand, so that hiding has each of
  // them to undo.
  panel->_NowOperationMode = Mode::AddExp;
  panel->_OperationSelectItems->Set(rune.UID(), 1);
  EngineHelper::SetActivity(panel->AllOperationObjects[0].get(), true);
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(Items().GetItemByUID(rune.UID())->IsNew);
  EXPECT_EQ(panel->_NowOperationMode, Mode::Normal);
  EXPECT_EQ(panel->_OperationSelectItems->size(), 0u);
  EXPECT_FALSE(Shown(panel->AllOperationObjects[0]));
  EXPECT_FALSE(panel->_IsViewed);
}

TEST_F(RuneUIPanelTest, InsertingTakesOffTheWornRuneFirstAndRemovingFreesTheSlot) {
  // Every rune adds 20 attack: the swap leaves the fight value, the removal
  // lowers it.
  Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence\nM,MG,REF\n");
  // The row is for level 1, the level that Rune() gives.
  Fill<RuneMainAttrRefrenceStaticData>("ID,Level,AttributeID,AttributeRate\nREF,1,C3,1\n");
  Reply("RuneHandler.RemoveRune", R"({"NowMoney": 0})");
  Reply("RuneHandler.MosaicRune", R"({})");
  ItemData& worn = Rune("a2", "7");
  worn.RuneData->MainAttrID = "M";
  // Copied before the next rune is added, so the later checks need not rely on the reference.
  const std::string wornUID = worn.UID();
  ItemData& bag = Rune("b2");
  bag.RuneData->MainAttrID = "M";
  const std::string bagUID = bag.UID();
  panel->SetData("7");
  ASSERT_TRUE(panel->_RuneInfoUI_Right);
  RuneInfoUI* right = panel->_RuneInfoUI_Right.get();
  panel->ProcessShowRuneInfo(bag, false);
  EXPECT_TRUE(Shown(right));
  EXPECT_TRUE(Shown(panel->_RuneInfoUI_Left)) << "the worn rune of the part beside it";

  // One press has to send two requests, first the take-off of the worn rune and then the insert.
  // The checks below confirm which rune each carried and that the hero went along with the insert.
  right->OnMosaic();
  // Waits for the account to change, not just for the request, since the reply is handled later.
  ASSERT_TRUE(Until([&] { return Items().GetItemByUID(bagUID)->EquipRoleID == "7"; }, 4));
  ASSERT_TRUE(http->Last("RuneHandler.RemoveRune"));
  EXPECT_EQ(Sent("RuneHandler.RemoveRune", "ItemUID"), wornUID);
  EXPECT_EQ(Sent("RuneHandler.MosaicRune", "ItemUID"), bagUID);
  EXPECT_EQ(Sent("RuneHandler.MosaicRune", "RoleGenre"), "7");
  ASSERT_TRUE(Until([&] { return !Shown(panel->_RuneInfoUI_Left) && !Shown(panel->_RuneInfoUI_Right); }, 4))
      << "both views go after an insert";
  EXPECT_TRUE(Items().GetItemByUID(wornUID)->EquipRoleID.empty());
  ASSERT_TRUE(Cell(2)->RuneItemData);
  EXPECT_EQ(Cell(2)->RuneItemData->UID(), bagUID) << "the screen redrew";
  // Gives a popup time to appear, so that finding none means something.
  Frames(5);
  EXPECT_TRUE(Popups().empty()) << "one rune for another of the same worth";

  // The cell now holds the inserted rune, so the click opens it in the left view, where it can be
  // removed.
  Cell(2)->OnClickShow();
  RuneInfoUI* left = panel->_RuneInfoUI_Left.get();
  ASSERT_TRUE(Shown(left));
  left->OnRemove();
  ASSERT_TRUE(Until([&] { return Items().GetItemByUID(bagUID)->EquipRoleID.empty(); }, 4));
  ASSERT_TRUE(Until([&] { return !Cell(2)->RuneItemData.has_value(); }, 4)) << "the screen redrew";
  EXPECT_EQ(Sent("RuneHandler.RemoveRune", "ItemUID"), bagUID);
  EXPECT_FALSE(Shown(left));
  EXPECT_TRUE(Until([] { return Popups().size() == 1; }, 4)) << "the fight value fell";
}

TEST_F(RuneUIPanelTest, AFailedInsertIntoAnEmptySlotChangesNothing) {
  Refuse("RuneHandler.MosaicRune", "UI_Error");
  ItemData& bag = Rune("b4");
  const std::string bagUID = bag.UID();
  panel->SetData("7");
  panel->ProcessShowRuneInfo(bag, false);
  RuneInfoUI* right = panel->_RuneInfoUI_Right.get();
  right->OnMosaic();
  // Nothing is expected to change, so there is no condition to wait for and a fixed number of
  // frames has to do.
  Frames(10);
  // Makes sure the insert was really tried; otherwise the unchanged state below would prove
  // nothing.
  ASSERT_TRUE(http->Last("RuneHandler.MosaicRune"));
  EXPECT_FALSE(http->Last("RuneHandler.RemoveRune")) << "nothing was worn there";
  EXPECT_TRUE(Items().GetItemByUID(bagUID)->EquipRoleID.empty());
  EXPECT_TRUE(Shown(right)) << "the view stays";
}

// Guards the order of the swap: if the take-off is refused, the insert must not follow, or the
// part would carry two runes.
TEST_F(RuneUIPanelTest, ARefusedTakeOffSendsNoInsertAndKeepsTheViewsWithTheServersWords) {
  Texts({{"UI_MsgBox_Msg", "Note"}, {"RuneLocked", "The rune is held fast."}});
  ItemData& worn = Rune("a2", "7");
  const std::string wornUID = worn.UID();
  ItemData& bag = Rune("b2");
  const std::string bagUID = bag.UID();
  panel->SetData("7");
  panel->ProcessShowRuneInfo(bag, false);
  RuneInfoUI* right = panel->_RuneInfoUI_Right.get();
  RuneInfoUI* left = panel->_RuneInfoUI_Left.get();
  ASSERT_TRUE(Shown(right) && Shown(left));
  struct Case {
    const char* id;
    const char* shown;
  };
  // The first ID has a text in the table and is shown by it; the second has none, so the message
  // sent with the refusal is shown.
  for (const Case& c : {Case{"RuneLocked", "Note|The rune is held fast."}, Case{"Error Odd", "Note|refused"}}) {
    SCOPED_TRACE(c.id);
    // Forgets the requests of the previous round, so the checks on each route speak of this round
    // alone.
    http->sent.clear();
    Refuse("RuneHandler.RemoveRune", c.id);
    right->OnMosaic();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }, 4));
    EXPECT_EQ(BoxText(), c.shown) << "the id's text, else the server's own words";
    // Closes the box, so the next wait cannot be met by the old one.
    Box()->OnOKButtonClick();
    Frames(3);
    EXPECT_TRUE(http->Last("RuneHandler.RemoveRune"));
    EXPECT_FALSE(http->Last("RuneHandler.MosaicRune")) << "no second rune on the part";
    EXPECT_EQ(Items().GetItemByUID(wornUID)->EquipRoleID, "7");
    EXPECT_TRUE(Items().GetItemByUID(bagUID)->EquipRoleID.empty());
    EXPECT_TRUE(Shown(right) && Shown(left)) << "nothing changed, so the views stay";
  }

  // The remove button of the worn rune's view: refused, it stays open on it.
  left->OnRemove();
  ASSERT_TRUE(Until([] { return Box() != nullptr; }, 4));
  EXPECT_EQ(BoxText(), "Note|refused");
  Frames(3);
  EXPECT_TRUE(Shown(left));
  EXPECT_EQ(left->_RuneItemData->UID(), wornUID);
  EXPECT_EQ(Items().GetItemByUID(wornUID)->EquipRoleID, "7");
}

// The loadout request of the last auto-equip: the hero's runes to put on and
// the runes to take off, by unique id.
struct Loadout {
  std::vector<std::string> on;
  std::vector<std::string> off;
};

// Reads the two lists of the request, which differ in shape: the runes to put on are grouped by
// hero, the runes to take off form one plain list. A missing list reads as empty, but a put-on
// list without hero 7 throws and fails the test.
Loadout SentLoadout(const boost::json::object& body) {
  Loadout sent;
  if (const boost::json::value* on = body.if_contains("EquipRuneList"))
    for (const boost::json::value& uid : on->as_object().at("7").as_array())
      sent.on.emplace_back(uid.as_string());
  if (const boost::json::value* off = body.if_contains("UnEquipRuneList"))
    for (const boost::json::value& uid : off->as_array()) sent.off.emplace_back(uid.as_string());
  return sent;
}

TEST_F(RuneUIPanelTest, AutoEquipTakesOnlyAStrictlyHigherColourForEachPart) {
  std::string items = "ID,TYPE,EQUIP_PART,Color\n";
  for (int part = 1; part <= 6; ++part) {
    items += "a" + std::to_string(part) + ",10," + std::to_string(part) + ",5\n";
    items += "b" + std::to_string(part) + ",10," + std::to_string(part) + ",3\n";
    items += "c" + std::to_string(part) + ",10," + std::to_string(part) + ",4\n";
  }
  // A rune item with part 0 and the top colour: it would win on colour if runes without a part
  // were considered.
  items += "z,10,0,5\n";
  Fill<ItemStaticData>(items);
  Reply("RuneHandler.SaveRuneEquip", R"({"BagItemCount": "5"})");
  // On part 2 a worn colour 3 meets, in bag order, an equal 3, a 5 and a 4. The equal one must not
  // replace it, the 5 must, and the later 4 must not take over from the 5.
  const std::string worn = Rune("b2", "7").UID();
  Rune("b2");
  const std::string best = Rune("a2").UID();
  Rune("c2");
  // Part 4 starts with nothing worn: the colour 4 rune is met first and then beaten by the colour
  // 5 one.
  const std::string first = Rune("c4").UID();
  const std::string better = Rune("a4").UID();
  const std::string partless = Rune("z").UID();
  panel->SetData("7");
  panel->OnAutoEquip();
  ASSERT_TRUE(Until([&] { return Items().GetItemByUID(best)->EquipRoleID == "7"; }, 4));
  const Loadout sent = SentLoadout(*http->Last("RuneHandler.SaveRuneEquip"));
  EXPECT_EQ(sent.on, (std::vector<std::string>{best, better})) << "parts in the order first met";
  // The colour-4 rune of part 4 never was worn, yet it is in the list.
  EXPECT_EQ(sent.off, (std::vector<std::string>{worn, first}));
  EXPECT_TRUE(Items().GetItemByUID(worn)->EquipRoleID.empty());
  EXPECT_TRUE(Items().GetItemByUID(partless)->EquipRoleID.empty()) << "a rune of no part stays in the bag";
  ASSERT_TRUE(Cell(2)->RuneItemData);
  EXPECT_EQ(Cell(2)->RuneItemData->UID(), best) << "the screen redrew";
  // The reply carries the count as text, and the account ends up with the number.
  EXPECT_EQ(Account().Info->BagItemCount, 5);
}

TEST_F(RuneUIPanelTest, AFullLoadoutWithNothingBetterIsStillSavedAndShowsNoFightValue) {
  Reply("RuneHandler.SaveRuneEquip", R"({"BagItemCount": "6"})");
  std::vector<std::string> worn;
  for (int part = 1; part <= 6; ++part) worn.push_back(Rune("a" + std::to_string(part), "7").UID());
  for (int part = 1; part <= 6; ++part) Rune("b" + std::to_string(part));
  panel->SetData("7");
  panel->OnAutoEquip();
  // The runes stay where they are, so the request itself is the one thing to wait for.
  ASSERT_TRUE(Until([&] { return http->Last("RuneHandler.SaveRuneEquip").has_value(); }, 4));
  const Loadout sent = SentLoadout(*http->Last("RuneHandler.SaveRuneEquip"));
  // With no better rune in the bag, the put-on list is the six runes already worn, in part order.
  EXPECT_EQ(sent.on, worn);
  EXPECT_TRUE(sent.off.empty());
  Frames(10);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(RuneUIPanelTest, AutoEquipSendsNothingForTwoRunesOnOnePartOrNoRunesAtAll) {
  panel->SetData("7");
  panel->OnAutoEquip();
  // Two worn runes on part 3 make the loadout ambiguous. The bag rune for the empty part 5 would
  // otherwise be a gain, so sending nothing is down to the clash.
  Rune("a3", "7");
  Rune("b3", "7");
  Rune("a5");
  panel->OnAutoEquip();
  Frames(5);
  EXPECT_FALSE(http->Last("RuneHandler.SaveRuneEquip"));
}

// Three runes worth 100, 250 and 650 and a locked one, with gold named.
class RuneBatchSellTest : public RuneUIPanelTest {
 protected:
  // Fills the item table again with priced runes and enters the batch sale on hero 7, so each test
  // starts in that mode with nothing picked. The entries of uids follow the order c, r, e, worth
  // 100, 250 and 650.
  void SetUp() override {
    RuneUIPanelTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,EQUIP_PART,Color,SOLD_MONEY\n1,16,GOLD,0,1,\nc,10,,1,3,100\nr,10,,2,3,250\ne,10,,3,4,650\n");
    Texts({{"GOLD", "Gold"},
           {"UI_MsgBox_Confirm", "Confirm"},
           {"UI_ItemSell_PreCheck", "Sell for {0} {1}?"},
           {"UI_GetMoney", "+{0} gold"},
           {"UI_ItemLocked", "locked"}});
    for (const char* id : {"c", "r", "e"}) uids.push_back(Rune(id).UID());
    // Shares its item ID with the 650 rune, so the two can be told apart by UID alone.
    ItemData& locked = Rune("e");
    locked.IsLock = true;
    lockedUID = locked.UID();
    panel->SetData("7");
    Frames(2);
    panel->BatchDecompose();
  }
  // Finds a rune among the icons on display. A miss is recorded as a failure and gives null, which
  // callers have to check.
  ItemIconControl* Icon(const std::string& uid) const {
    for (ItemIconControl* icon : panel->ItemGridListUIControl->ShownIcons())
      if (icon->ItemData() && icon->ItemData()->UID() == uid) return icon;
    ADD_FAILURE() << "no grid icon for " << uid;
    return nullptr;
  }
  void Tap(const std::string& uid) {
    // Calls the handler the grid put on the icon, as a real tap would, so the test covers the
    // grid's wiring as well.
    if (ItemIconControl* icon = Icon(uid)) icon->OnClick()(icon);
  }
  static size_t SellSounds() {
    size_t sounds = 0;
    for (const AudioSourceControl* sound : engine::GameObject::FindObjectsOfType<AudioSourceControl>())
      if (sound->gameObject()->name().find("RuneSell") != std::string::npos) ++sounds;
    return sounds;
  }

  std::vector<std::string> uids;
  std::string lockedUID;
};

TEST_F(RuneBatchSellTest, TheSaleAsksWithTheTotalAndSellsOneOfEachPick) {
  EXPECT_EQ(panel->_NowOperationMode, Mode::BatchSell);
  for (const auto& go : panel->BatchDecomposeObjects) EXPECT_TRUE(Shown(go));
  panel->OnOperationOK();
  EXPECT_FALSE(Box()) << "nothing picked";

  panel->_OperationSelectItems->Set(uids[0], 1);
  // A count above one must not raise the price: each rune exists once, so the total is 100 + 250 +
  // 650 = 1000, not 1500.
  panel->_OperationSelectItems->Set(uids[1], 3);
  panel->_OperationSelectItems->Set(uids[2], 1);
  panel->OnOperationOK();
  EXPECT_EQ(BoxText(), "Confirm|Sell for 1000 Gold?");
  // Answering No keeps the mode and all three picks and sends nothing, so the player can go on
  // choosing.
  Box()->OnNOButtonClick();
  Frames(2);
  EXPECT_EQ(panel->_NowOperationMode, Mode::BatchSell);
  EXPECT_EQ(panel->_OperationSelectItems->size(), 3u);
  EXPECT_FALSE(http->Last("ItemHandler.SellItems"));

  // Compared as text further down, so the order matters too: the runes are sent in the order they
  // were picked, each with a count of 1 even where the pick says 3.
  const std::string sold = R"({")" + uids[0] + R"(":1,")" + uids[1] + R"(":1,")" + uids[2] + R"(":1})";
  Reply("ItemHandler.SellItems", R"({"CostItemInfo": )" + sold + R"(, "GetMoney": 1000})");
  const int money = Account().Info->Money;
  panel->OnOperationOK();
  Box()->OnOKButtonClick();
  // The return to Normal mode marks the end of the sale, so money, items, picks and sound are
  // checked after it.
  ASSERT_TRUE(Until([&] { return panel->_NowOperationMode == Mode::Normal; }, 4));
  EXPECT_EQ(boost::json::serialize(http->Last("ItemHandler.SellItems")->at("SellItemInfo")), sold)
      << "each rune whole, once";
  EXPECT_EQ(Account().Info->Money, money + 1000);
  EXPECT_FALSE(Items().GetItemByUID(uids[1]));
  EXPECT_EQ(panel->_OperationSelectItems->size(), 0u);
  EXPECT_EQ(SellSounds(), 1u);
  EXPECT_TRUE(Until([] {
    const std::vector<std::string> toasts = Toasts();
    return std::find(toasts.begin(), toasts.end(), "+1000 gold") != toasts.end();
  }, 2));
}

TEST_F(RuneBatchSellTest, TapsPickAndDropUnlockedRunesAndOKSellsWhatWasPicked) {
  EXPECT_EQ(panel->_OperationSelectItems->size(), 0u) << "the mode starts with nothing picked";
  struct Step {
    int rune;
    const char* total;
    bool picked;
  };
  // Picks 100, adds 650 for 750, then taps the first rune again, which takes its 100 off and
  // leaves 650.
  for (const Step& step : {Step{0, "100", true}, Step{2, "750", true}, Step{0, "650", false}}) {
    SCOPED_TRACE(step.rune);
    const std::string& uid = uids[static_cast<size_t>(step.rune)];
    Tap(uid);
    EXPECT_EQ(panel->_OperationSelectItems->Contains(uid), step.picked);
    // Looked up again after the tap, in case the grid drew its icons anew.
    ASSERT_TRUE(Icon(uid));
    EXPECT_EQ(Shown(Icon(uid)->Select), step.picked);
    EXPECT_EQ(panel->CostMoneyText->text, step.total);
  }
  EXPECT_EQ(panel->CostMoneyText->color, RuneUIPanel::MoneyColor);
  // The total stays at 650, so the locked rune, also worth 650, was not added; the player gets the
  // message instead.
  Tap(lockedUID);
  EXPECT_EQ(panel->CostMoneyText->text, "650");
  EXPECT_FALSE(panel->_OperationSelectItems->Contains(lockedUID)) << "a locked rune is never picked";
  EXPECT_TRUE(Until([] {
    const std::vector<std::string> toasts = Toasts();
    return std::find(toasts.begin(), toasts.end(), "locked") != toasts.end();
  }, 2));
  EXPECT_FALSE(Shown(panel->_RuneInfoUI_Right)) << "no info view in this mode";

  Reply("ItemHandler.SellItems", R"({"CostItemInfo": {")" + uids[2] + R"(": 1}, "GetMoney": 650})");
  panel->OnOperationOK();
  EXPECT_EQ(BoxText(), "Confirm|Sell for 650 Gold?");
  Box()->OnOKButtonClick();
  ASSERT_TRUE(Until([&] { return panel->_NowOperationMode == Mode::Normal; }, 4));
  // Just the rune still picked at the end is sent; the one dropped again must not appear.
  EXPECT_EQ(boost::json::serialize(http->Last("ItemHandler.SellItems")->at("SellItemInfo")),
            R"({")" + uids[2] + R"(":1})");
  EXPECT_FALSE(Items().GetItemByUID(uids[2]));
  EXPECT_TRUE(Items().GetItemByUID(uids[0])) << "dropped again, so kept";
}

}  // namespace
