/*
 * Exercises the hero picker and its rows through list rebuilds, clicks and switches between own
 * and friends' heroes, and reads the outcome from the parts each row shows or hides. The fixture
 * puts a picker on the main canvas with a shipped row template, then answers the friend-helper
 * requests with canned replies. A selection reaches the rows with the next rebuild, so the tests
 * set it first, call SetMode, and collect the rows afresh. The last test draws a pet into a row
 * that stands outside the picker.
 */
#include "hero/screens/RoleSettingItem.h"

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "events/ExpeditionManager.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "social/FriendManager.h"
#include "foundation/core/EngineHelper.h"
#include "pets/model/PetStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Mode = RoleSettingUIControl::SettingMode;
using item_testing::Fill;

// Routes that key the canned replies. The first answers with the day's used friends, the second
// with the lent heroes; the late-answer test watches for the second to step in while that request
// is running.
constexpr const char* kQueryData = "FriendFightHelpHandler.QueryData";
constexpr const char* kQueryHelper = "FriendFightHelpHandler.QueryFriendHelper";

// A picker on the main canvas drawing its rows with the shipped row
// template; the account owns hero 7.
class RoleSettingTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // The types are registered before the row template is loaded, because the template carries the
  // row component. The FriendHelpCount of 2 is the limit that the counter texts "1/2" and "2/2"
  // are checked against.
  void SetUp() override {
    HeroScreensTest::SetUp();
    RoleSettingUIControl::RegisterTypes();
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nFriendHelpCount,2,\n", true));
    OwnHero("7");
    engine::GameObject* go = engine::GameObject::Create("Picker");
    go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    picker = go->AddComponent<RoleSettingUIControl>();
    engine::GameObject* list = engine::GameObject::Create("List");
    list->transform()->SetParent(go->transform(), false);
    engine::GameObject* cell = engine::Resources::LoadTemplate("UI/Role/RoleSettingItem");
    ASSERT_NE(cell, nullptr);
    // Switched off before it joins the list, so the template itself does not appear as a further
    // row.
    cell->SetActive(false);
    cell->transform()->SetParent(list->transform(), false);
    engine::RecyclingScrollList* scroll = list->AddComponent<engine::RecyclingScrollList>();
    scroll->cellTemplate = cell;
    // Six places are more than the three rows of the longest list used here, so ShownCells covers
    // the whole list and Rows misses no hero.
    scroll->visibleCount = 6;
    picker->RecyclingScrollList = scroll;
    engine::GameObject* count = engine::GameObject::Create("UseFriendCount");
    count->transform()->SetParent(go->transform(), false);
    picker->UseFriendCount = count->AddComponent<engine::Text>();
  }
  // The variable table is static and outlives the fixture, so it is emptied here lest a later test
  // see this limit.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    HeroScreensTest::TearDown();
  }

  // The drawn rows by the StaticID of their hero.
  std::map<std::string, RoleSettingItem*> Rows() const {
    // Cells without a row component or without hero data are skipped, so emptied cells do not
    // count. Two rows of the same hero would fall together under one key. Looking up an absent id
    // with [] yields a null pointer, which is why several tests check the size before they touch a
    // row.
    std::map<std::string, RoleSettingItem*> rows;
    for (engine::Transform* cell : picker->RecyclingScrollList->ShownCells())
      if (RoleSettingItem* row = cell->gameObject()->GetComponent<RoleSettingItem>(); row && row->NowRoleInfo)
        rows[row->NowRoleInfo->FriendFightData.Role().StaticID] = row;
    return rows;
  }
  // Reads the part's own flag, so a hidden parent does not matter, and a part the template lacks
  // counts as not shown.
  static bool Shows(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
  static bool Shows(const engine::Ref<engine::Slider>& part) { return part && part->gameObject()->activeSelf(); }

  // Friend f-1 lends hero 8, stranger f-2 hero 9; today's use names the
  // friends in `used`.
  void Helpers(std::vector<std::string> used = {}) {
    boost::json::array aids(used.begin(), used.end());
    // The day is asked for at run time rather than written out, so the used list belongs to today
    // whenever the test runs.
    http->replies[kQueryData] = {{"_id", "u-1"}, {"Day", FriendFightHelpData::TodayOfYear()}, {"UsedAIDs", aids}};
    // The colour tag inside the first owner's name is what the name test feeds on: it has to reach
    // the row as plain text.
    Reply(kQueryHelper, R"({"List":[
        {"FightAccountData":{"Info":{"_id":"f-1","Name":"<color=#FF0000>Bo</color>"},"RoleMap":{"8":{"_id":"h-8","StaticID":"8","Class":1}}}},
        {"FightAccountData":{"Info":{"_id":"f-2","Name":"Cy"},"RoleMap":{"9":{"_id":"h-9","StaticID":"9","Class":1}}}}]})");
    NetGameFriendData friends;
    GameFriendData& f1 = friends.Friends.emplace_back();
    // Only f-1 enters the friend list. That alone makes f-2 a stranger and gives the two helpers
    // different name colours.
    f1.Info.emplace().AID = "f-1";
    GameControl::Instance()->AccountManager->FriendManager->GameFriendData = friends;
  }

  RoleSettingUIControl* picker = nullptr;
};

TEST_F(RoleSettingTest, AllHeroesSelectByTableIdWhileOtherModesNeedAnOwnedRecord) {
  // Built from the table row and not taken from the account, so only the table id can match it to
  // a row.
  RoleData unowned(*CharacterStaticData::GetStaticData("8"));
  picker->SetSelectByRole(&unowned);
  picker->SetMode(Mode::AllRole);
  std::map<std::string, RoleSettingItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u) << "7 owned, 8 and 9 not, 10 switched off";
  EXPECT_TRUE(Shows(rows["8"]->Select)) << "a hero the account does not own is selectable by its table id";
  EXPECT_FALSE(Shows(rows["7"]->Select));
  EXPECT_TRUE(Shows(rows["7"]->LevelObject));
  EXPECT_FALSE(Shows(rows["8"]->LevelObject));
  EXPECT_TRUE(rows["8"]->NowRoleInfo->IsLock);
  // Hero 8 needs 10 fragments: too few lock the row, enough light the dot.
  EXPECT_TRUE(Shows(rows["8"]->Lock));
  EXPECT_FALSE(Shows(rows["8"]->Remind));
  // Exactly the ten needed, so this also pins that the bound itself counts as enough. Gaining the
  // fragments redraws nothing; the SetMode that follows does.
  Own("f8", "frag8", 10);
  picker->SetMode(Mode::AllRole);
  rows = Rows();
  EXPECT_FALSE(Shows(rows["8"]->Lock));
  EXPECT_TRUE(Shows(rows["8"]->Remind));

  // The selection is still the unowned hero 8, which this mode does not list, so hero 7 must stay
  // unmarked.
  picker->SetMode(Mode::OwnedRole);
  rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(Shows(rows["7"]->Select));
  picker->SetSelectByRole(GameControl::Instance()->AccountData()->GetRoleDataByID("7"));
  picker->SetMode(Mode::OwnedRole);
  EXPECT_TRUE(Shows(Rows()["7"]->Select)) << "an owned hero by its record id";
  EXPECT_EQ(picker->RecyclingScrollList->ShownCells().front()->gameObject()->name(), "Role_7");
}

// The picked hero is the same as in an ordinary selection; the flag only changes which of the two
// marks the row lights.
TEST_F(RoleSettingTest, AlwaysHideSelectMarksTheSelectionForRemoval) {
  picker->AlwaysHideSelect = true;
  picker->SetSelectByRole(GameControl::Instance()->AccountData()->GetRoleDataByID("7"));
  picker->SetMode(Mode::OwnedRole);
  RoleSettingItem* row = Rows()["7"];
  EXPECT_FALSE(Shows(row->Select));
  EXPECT_TRUE(Shows(row->Remove));
}

TEST_F(RoleSettingTest, HPModesLockSpentHeroesAndReadFullForHeroesOffTheRecord) {
  OwnHero("8");
  ExpeditionManager& expedition = *GameControl::Instance()->AccountManager->ExpeditionManager;
  picker->SetMode(Mode::RoleWithHP_Expedition);
  for (const auto& [id, row] : Rows()) {
    EXPECT_TRUE(Shows(row->Lock)) << id << ": no record yet, every hero is spent";
    EXPECT_FALSE(Shows(row->HPBar)) << id;
  }
  // An entry of 100 leaves hero 7 locked and without a bar, while hero 8, with no entry, draws a
  // full bar at 1.0. The numbers in this map therefore do not read as HP left.
  expedition.ExpeditionData.emplace().Info.PlayerHpMap["7"] = 100;
  picker->SetMode(Mode::RoleWithHP_Expedition);
  std::map<std::string, RoleSettingItem*> rows = Rows();
  EXPECT_TRUE(Shows(rows["7"]->Lock));
  EXPECT_FALSE(Shows(rows["7"]->HPBar));
  EXPECT_FALSE(Shows(rows["8"]->Lock));
  ASSERT_TRUE(Shows(rows["8"]->HPBar));
  EXPECT_FLOAT_EQ(rows["8"]->HPBar->value(), 1.0f) << "a hero the record does not list is whole";
  // The expedition record filled above must not leak into this mode: hero 8, whole a moment ago,
  // is locked here.
  picker->SetMode(Mode::RoleWithHP_Abyss);
  for (const auto& [id, row] : Rows()) EXPECT_TRUE(Shows(row->Lock)) << id << ": the abyss keeps its own record";
}

TEST_F(RoleSettingTest, NoneLeavesTheListAndRowsAsTheyWere) {
  picker->SetMode(Mode::AllRole);
  const size_t before = picker->RoleDataList.size();
  // Changes the selection after the rows were drawn. Had None rebuilt or redrawn them, hero 7
  // would now carry the selection mark.
  picker->SetSelectByRole(GameControl::Instance()->AccountData()->GetRoleDataByID("7"));
  picker->SetMode(Mode::None);
  EXPECT_EQ(picker->RoleDataList.size(), before);
  EXPECT_FALSE(Shows(Rows()["7"]->Select)) << "not redrawn";
}

TEST_F(RoleSettingTest, AClickedRowBecomesTheSelectionAndIsReported) {
  OwnHero("8");
  std::vector<std::string> picked;
  picker->onChangeRoleCallBack = [&](const RoleData& role) { picked.push_back(role.StaticID); };
  RoleSettingItem* reported = nullptr;
  picker->OnChangeRoleUICallBack = [&](RoleSettingItem* row) { reported = row; };
  picker->SetMode(Mode::OwnedRole);
  std::map<std::string, RoleSettingItem*> rows = Rows();
  // The row pointers taken before the click are read again after it, so the click has to refresh
  // the same cells in place.
  rows["8"]->OnClick();
  EXPECT_EQ(picked, std::vector<std::string>{"8"});
  EXPECT_EQ(reported, rows["8"]);
  EXPECT_TRUE(Shows(rows["8"]->Select));
  EXPECT_FALSE(Shows(rows["7"]->Select));
  EXPECT_EQ(picker->_NowRoleSelectItemInfo.FriendFightData.Role().StaticID, "8");
  // Writes through the row's own hero; the account's hero 8 must not follow to level 60.
  rows["8"]->NowRoleInfo->FriendFightData.FightAccountData.RoleMap.Find("8")->Level = 60;
  EXPECT_NE(GameControl::Instance()->AccountData()->GetRoleDataByID("8")->Level, 60) << "rows hold copies";
}

TEST_F(RoleSettingTest, FriendsHelpersShowTheirOwnersNamesAsPlainColouredText) {
  SetSwitches({160});
  // f-9 lends no hero in the canned answer, so the use raises the counter to 1 of 2 without
  // touching either helper.
  Helpers({"f-9"});
  picker->SetMode(Mode::RoleWithFirend);
  EXPECT_EQ(picker->UseFriendCount->text, "1/2");
  ASSERT_EQ(Rows().size(), 1u) << "own heroes first";
  picker->OnSwithFriendRoe(true);
  std::map<std::string, RoleSettingItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  const CustomColor* colors = rows["8"]->Name->gameObject()->GetComponent<CustomColor>();
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(rows["8"]->Name->text, MarkupText::Plain("<color=#FF0000>Bo</color>"));
  EXPECT_EQ(rows["8"]->Name->text.find("<color"), std::string::npos) << "the friend's name cannot colour itself";
  EXPECT_EQ(rows["8"]->Name->color, colors->ColorList[0]) << "a friend's helper";
  EXPECT_EQ(rows["9"]->Name->color, colors->ColorList[1]) << "a stranger's";
  // The recycled cell may have carried a helper's name just before, so the text has to be cleared
  // and not merely left unset.
  picker->OnSwithOwnedRole(true);
  EXPECT_EQ(Rows()["7"]->Name->text, "") << "the player's own heroes carry no name";
}

TEST_F(RoleSettingTest, TheDailyLimitKeepsThePickerOnOwnHeroes) {
  SetSwitches({160});
  // Two uses meet the limit of 2, so the switch below is refused with a message box, and both the
  // show mode and the list stay with the player's own heroes.
  Helpers({"f-1", "f-2"});
  picker->SetMode(Mode::RoleWithFirend);
  EXPECT_EQ(picker->UseFriendCount->text, "2/2");
  picker->OnSwithFriendRoe(true);
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_Friend_FightUseLimit");
  EXPECT_EQ(picker->_ShowMode, RoleSettingUIControl::ShowMode::OwnedRole);
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(RoleSettingTest, AHelperAnswerThatComesAfterASwitchToOwnHeroesIsDropped) {
  SetSwitches({160});
  Helpers();
  picker->SetMode(Mode::RoleWithFirend);
  // The player switches back while the helpers are on their way.
  http->onRequest = [&](const std::string& route, const boost::json::object&) {
    // Runs inside OnSwithFriendRoe while the helpers are being asked for. The rebuild it starts
    // raises the picker's list serial, so the answer that follows belongs to an outdated question.
    if (route == kQueryHelper) picker->OnSwithOwnedRole(true);
  };
  picker->OnSwithFriendRoe(true);
  std::map<std::string, RoleSettingItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows.count("7"));
  // The data list is checked beside the drawn rows, so helpers that were added but not drawn would
  // also be caught.
  ASSERT_EQ(picker->RoleDataList.size(), 1u);
}

TEST_F(RoleSettingTest, AnEmptyRowShowsThePlaceholderAndMakesItsStarsOnce) {
  picker->SetMode(Mode::OwnedRole);
  RoleSettingItem* row = Rows()["7"];
  ASSERT_NE(row->IconStarControl.get(), nullptr);
  IconStarControl* stars = row->IconStarControl.get();
  // The two-argument call picks the hero overload, so the null pointer is not ambiguous with the
  // pet one.
  row->SetData(nullptr, Mode::OwnedRole);
  EXPECT_FALSE(row->NowRoleInfo);
  EXPECT_FALSE(Shows(row->LevelObject));
  EXPECT_EQ(row->IconStarControl.get(), stars);
  // A second star control made by the redraw would raise this to 2.
  EXPECT_EQ(row->IconStarAnchor->transform()->childCount(), 1);
}

// Pet P1 is owned (its summon item pet1 is held) at class 1 of 2; pet P2
// is not. Fragments decide both reminder dots.
TEST_F(RoleSettingTest, APetCellShowsLoveLevelOnlyWhenOwnedAndItsDotByClassUpOrSummon) {
  Fill<PetStaticData>("ID,SummonItem,StarLimit,FragmentID,FragmentCount\nP1,pet1,5,pf1,10\nP2,pet2,5,pf2,10\n");
  // P1 at class 1 needs the 5 fragments of its own class row, not the 8 of class 2 or the 10 that
  // summoning costs in the pet table.
  Fill<PetClassRefrenceStaticData>(
      "ID,Class,NowStars,FragmentID,FragmentCount,CostMoney\nP1,1,2,pf1,5,0\nP1,2,3,pf1,8,0\nP2,1,1,pf2,5,0\n");
  SetSwitches({1});
  RoleSettingItem* cell = Make<RoleSettingItem>("UI/Role/RoleSettingItem");
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->Remind && cell->Lock && cell->LevelObject);
  Own("pet", "pet1");
  PetData owned("P1");
  owned.Class = 1;
  owned.FeelLevel = 4;
  // Both marks are lit beforehand, so the check below proves that SetData puts them out.
  EngineHelper::SetActivity(cell->Select.get(), true);
  EngineHelper::SetActivity(cell->Remove.get(), true);

  struct Case {
    const char* name;
    const char* pet;
    int fragments;
    bool level, remind, lock;
  };
  // Each pair sits just below and right on its bound: 4 and 5 fragments for the class-up, 9 and 10
  // for the summon.
  const Case cases[] = {
      {"owned, class-up short of fragments", "P1", 4, true, false, false},
      {"owned, class-up affordable", "P1", 5, true, true, false},
      {"not owned, short of fragments", "P2", 9, false, false, true},
      {"not owned, summonable", "P2", 10, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The account lasts through the loop, so the previous case's fragments are removed first and
    // each count stands alone.
    std::erase_if(Account().Items, [](const ItemData& item) { return item._StaticID == "pf1" || item._StaticID == "pf2"; });
    Own("frag", std::string(c.pet) == "P1" ? "pf1" : "pf2", c.fragments);
    PetData pet(c.pet);
    // An unowned pet keeps the plain record built from its id; P1 takes the prepared one with
    // class 1 and FeelLevel 4.
    if (pet.PetID == "P1") pet = owned;
    cell->SetData(&pet);
    EXPECT_EQ(Shown(cell->LevelObject), c.level);
    EXPECT_EQ(Shown(cell->Remind), c.remind);
    EXPECT_EQ(Shown(cell->Lock), c.lock);
    EXPECT_FALSE(Shown(cell->Select) || Shown(cell->Remove) || Shown(cell->HPBar));
    ASSERT_TRUE(cell->NowPetData);
    EXPECT_EQ(cell->NowPetData->PetID, c.pet);
    if (c.level) {
      // The number shown is FeelLevel, 4, and not the class, which is 1.
      EXPECT_EQ(cell->LevelText->text, "4");
    }
  }
}

}  // namespace
