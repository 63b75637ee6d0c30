/*
 * Drives the stage-entry panel as a player would and checks what follows in the slots, message
 * boxes, toasts, sent requests and remembered values. A test first sets the remembered team on
 * StageControl and gives the account its items and stage records, because OpenPanel fills the
 * slots from them. Server replies are put into http before the action that needs them, and sweeps
 * run as coroutines, so Frames must pass before their outcome is checked. A later change of
 * EnterSceneID reaches the slots only through Reset. Static game data such as star conditions must
 * be loaded before the panel reads it.
 */
#include "battle/stage/testing/EnterSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/MarkupText.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "pets/model/N_EquipPetData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using stage_testing::EnterSceneTest;
using Box = std::pair<std::string, std::string>;

// These are slot numbers. The string "P1" in the pet tests is a pet ID and has nothing to do with
// the constant P1.
constexpr int P1 = EnterSceneUIControl::RoleIndex1;
constexpr int P2 = EnterSceneUIControl::RoleIndex2;
constexpr int H1 = EnterSceneUIControl::HelperIndex1;
constexpr int H2 = EnterSceneUIControl::HelperIndex2;

// Adds to the shared fixture a record of the pet pairings sent on entering, a way to lend a
// friend's hero, and readers that give a whole team as one list to compare.
class EnterSceneUIControlTest : public EnterSceneTest {
 protected:
  void SetUp() override {
    EnterSceneTest::SetUp();
    BuildLobby();
    // The hook keeps the map and drops the completion callback without calling it, so no test here
    // can rely on something that happens after the pairing is done.
    StageEntryServices::Current().EquipmentManager.EquipPet = [this](const N_EquipPetData& data, std::function<void()>) {
      pairings.push_back(data.EquipMap);
    };
  }
  // Friend F1 (named inOwnerName) lends hero "70" into the second slot.
  void LendFriendsHeroToH2(EnterSceneUIControl* inPanel, const std::string& inOwnerName) {
    // The owner ID "F1" must be filled in and differ from the player's own. CreateLoadLevelInfo
    // treats a hero with an empty or own owner ID as the player's and would then leave
    // HelpFriendName unset.
    GameFriendFightData lent;
    lent.FightAccountData.Info->_id = "F1";
    lent.FightAccountData.Info->Name = inOwnerName;
    RoleData hero;
    hero._id = "friend-70";
    hero.StaticID = "70";
    lent.SetRole(hero);
    RoleSelectItemInfo info;
    info.FriendFightData = lent;
    SlotOf(inPanel, H2)->IsUseFriend = true;
    // The click makes H2 the selected slot, and the pick on the next line goes to whichever slot
    // is selected. Without it the lent hero would have no slot to land in.
    SlotOf(inPanel, H2)->OnClickRole();
    inPanel->OnChangeRoleCallBack(info, false);
  }
  // The result is ordered P1, P2, H1, H2, with an empty string for an empty slot, so ("7", "8",
  // "", "") means two steered heroes and no helpers.
  std::vector<std::string> Genres(EnterSceneUIControl* panel) {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(SlotOf(panel, i)->RoleGenre());
    return out;
  }
  std::vector<std::string> Pets(EnterSceneUIControl* panel) {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(SlotOf(panel, i)->PetID());
    return out;
  }

  // One map per EquipPet call, from hero genre to the pet's unique ID, with an empty string for a
  // hero without a pet.
  std::vector<std::map<std::string, std::string>> pairings;
};

// Picking a hero who already stands in another slot moves him and does not swap: with 7 in P1 and
// 8 in P2, picking 8 for P1 leaves ("8", "", "", "") and 7 is out of the team. Picking the hero
// who already fills the selected slot takes him out.
TEST_F(EnterSceneUIControlTest, APickedHeroMovesBetweenSlotsAndPickingItAgainEmptiesTheSlot) {
  StageControl::SetLastP1Genre("7");
  StageControl::SetLastP2Genre("8");
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("7", "8", "", ""));

  SlotOf(panel, P1)->OnClickRole();
  EXPECT_TRUE(SlotOf(panel, P1)->SelectRole());
  EXPECT_TRUE(panel->RoleSettingUIControl->activeSelf()) << "the hero picker opens";
  panel->OnChangeRoleCallBack(Own("8"), false);
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("8", "", "", ""));
  EXPECT_EQ(StageControl::LastP1Genre(), "8");
  EXPECT_EQ(StageControl::LastP2Genre(), "") << "the move is remembered";
  EXPECT_FALSE(panel->RoleSettingUIControl->activeSelf());

  SlotOf(panel, P1)->OnClickRole();
  panel->OnChangeRoleCallBack(Own("8"), false);
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("", "", "", ""));

  // The second argument marks the picked row as locked. Such a pick changes nothing and leaves the
  // picker open with H1 still selected, which is why the next click on H1 counts as the second one
  // and closes it.
  SlotOf(panel, H1)->OnClickRole();
  panel->OnChangeRoleCallBack(Own("9"), true);
  EXPECT_EQ(SlotOf(panel, H1)->RoleGenre(), "") << "a locked row does nothing";

  // The same slot twice closes the picker.
  SlotOf(panel, H1)->OnClickRole();
  EXPECT_EQ(panel->CurrentSelectRole.get(), nullptr);
  EXPECT_FALSE(panel->RoleSettingUIControl->activeSelf());
}

// Pets follow the same rules as heroes: P1 starts on the second slot, moves to the first when
// picked there, and goes away when picked there again. The remembered pet of the slot it left must
// be cleared too, or the next opening would show it in its old place.
TEST_F(EnterSceneUIControlTest, APickedPetMovesAndPickingItAgainRemovesIt) {
  StageControl::SetLastP1Genre("7");
  StageControl::SetLastP2Genre("8");
  StageControl::SetLastP2PetID("P1");
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(SlotOf(panel, P2)->PetIcon) << "an owned pet gets its icon";
  EXPECT_TRUE(SlotOf(panel, P2)->PetIcon->activeSelf());
  const auto* rect = SlotOf(panel, P2)->PetIcon->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta.x, 80);

  SlotOf(panel, P1)->OnClickPet();
  EXPECT_TRUE(panel->PetSelectListControl->activeSelf());
  PetData picked;
  picked.PetID = "P1";
  panel->OnChangePet(picked);
  EXPECT_THAT(Pets(panel), ::testing::ElementsAre("P1", "", "", ""));
  EXPECT_EQ(StageControl::LastP2PetID(), "");

  SlotOf(panel, P1)->OnClickPet();
  panel->OnChangePet(picked);
  EXPECT_THAT(Pets(panel), ::testing::ElementsAre("", "", "", ""));
}

// Stage 105 keeps its hero in LastPVPP1Genre, apart from the normal team. The test goes from 105
// to 101 and back, so a value written into the wrong memory would show up in one of the two teams.
TEST_F(EnterSceneUIControlTest, AKingBattleUsesOnlyP1AndItsOwnMemory) {
  StageControl::SetLastP1Genre("7");
  StageControl::SetLastP2Genre("8");
  EnterSceneUIControl* panel = OpenPanel("105");
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("7", "", "", "")) << "no memory yet: the first hero";
  EXPECT_TRUE(SlotOf(panel, P1)->Enable());
  EXPECT_FALSE(SlotOf(panel, P2)->Enable());
  EXPECT_TRUE(SlotOf(panel, P2)->DisableObj->activeSelf());

  SlotOf(panel, P1)->OnClickRole();
  panel->OnChangeRoleCallBack(Own("9"), false);
  EXPECT_EQ(StageControl::LastPVPP1Genre(), "9");
  EXPECT_EQ(StageControl::LastP1Genre(), "7") << "the normal team is untouched";
  EXPECT_EQ(StageControl::LastP2Genre(), "8");

  // Reset reads the memory that belongs to the new stage: 101 brings back 7 and 8, and 105 then
  // brings back the 9 picked above.
  panel->EnterSceneID = "101";
  panel->Reset();
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("7", "8", "", ""));
  panel->EnterSceneID = "105";
  panel->Reset();
  EXPECT_EQ(SlotOf(panel, P1)->RoleGenre(), "9");
}

// Helpers are remembered here, but stage 106 has no place for them. Their slots are emptied on
// opening, and saving then writes those empty slots over the remembered heroes and pets, so they
// don't come back on a later stage either.
TEST_F(EnterSceneUIControlTest, AStageWithoutHelpersEmptiesAndForgetsThem) {
  StageControl::SetLastP1Genre("7");
  StageControl::SetLastH1Genre("8");
  StageControl::SetLastH2Genre("9");
  StageControl::SetLastH1PetID("P1");
  EnterSceneUIControl* panel = OpenPanel("106");
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("7", "", "", ""));
  EXPECT_FALSE(SlotOf(panel, H1)->Enable());
  EXPECT_FALSE(SlotOf(panel, H2)->Enable());
  SlotOf(panel, H1)->OnClickRole();
  EXPECT_EQ(panel->CurrentSelectRole.get(), nullptr) << "a disabled slot takes no clicks";
  panel->SaveNowRoleSetting();
  EXPECT_EQ(StageControl::LastH1Genre(), "");
  EXPECT_EQ(StageControl::LastH2Genre(), "");
  EXPECT_EQ(StageControl::LastH1PetID(), "");
}

// The hero in H2 belongs to someone else, so LastH2Genre stays empty, while the pet put beside him
// is the player's own and is remembered. The friend's name goes along in the load info.
TEST_F(EnterSceneUIControlTest, AFriendsHeroInH2IsLentNotRememberedButItsPetIs) {
  StageControl::SetLastP1Genre("7");
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  LendFriendsHeroToH2(panel, "Bo");
  EXPECT_EQ(SlotOf(panel, H2)->RoleGenre(), "70");
  EXPECT_EQ(SlotOf(panel, H2)->FriendName->text, "Bo");
  EXPECT_TRUE(SlotOf(panel, H2)->FriendName->gameObject()->activeSelf());
  SlotOf(panel, H2)->OnClickPet();
  PetData pet;
  pet.PetID = "P2";
  panel->OnChangePet(pet);
  EXPECT_EQ(StageControl::LastH2Genre(), "");
  EXPECT_EQ(StageControl::LastH2PetID(), "P2");

  std::shared_ptr<LoadLevelInfo> info2 = panel->CreateLoadLevelInfo();
  EXPECT_EQ(info2->HelpFriendName, "Bo");
}

// The owner's name is text typed by another player, and the label would read tags in it as markup.
// The slot must show what MarkupText::Plain makes of it.
TEST_F(EnterSceneUIControlTest, ALentHerosOwnerNameCannotCarryMarkupIntoItsSlot) {
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  LendFriendsHeroToH2(panel, "<color=red>Bo");
  const std::string shown = SlotOf(panel, H2)->FriendName->text;
  EXPECT_EQ(shown, MarkupText::Plain("<color=red>Bo"));
  EXPECT_EQ(shown.find("<color"), std::string::npos);
}

// Covers what goes into P1 when the memory gives nothing. On HP-carrying stages the first hero is
// tried and the slot stays empty if he has no HP; on the co-op stage the first hero not remembered
// elsewhere is taken.
TEST_F(EnterSceneUIControlTest, HPCarryingAndCoopStagesFillP1WhenNothingFitsTheMemory) {
  std::map<std::string, float> hp = {{"7", 0.0f}, {"8", 0.5f}};
  // The lambda holds hp by reference, so the changes made to the map further down count from the
  // next Reset on. A hero missing from the map has no HP.
  StageEntryServices::Current().ExpeditionManager.GetRoleHPRateByScene = [&hp](int type, const std::string& id) {
    EXPECT_TRUE(type == 16 || type == 17);
    return hp.contains(id) ? hp[id] : 0.0f;
  };
  EnterSceneUIControl* panel = OpenPanel("117");
  ASSERT_NE(panel, nullptr);
  // Hero 8 has half his HP, yet he isn't tried after 7 fails.
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("", "", "", "")) << "the first hero has no HP left";
  EXPECT_EQ(panel->_Mode, EnterSceneUIControl::SettingMode::RoleWithHP_Abyss);
  hp["7"] = 0.2f;
  panel->EnterSceneID = "116";
  panel->Reset();
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("7", "", "", ""));
  EXPECT_EQ(panel->_Mode, EnterSceneUIControl::SettingMode::RoleWithHP_Expedition);
  // A remembered hero without HP leaves P1 empty as well: 9 is dropped and 7, who has 0.2, does
  // not step in. Helper 8 has 0.5 and stays.
  StageControl::SetLastP1Genre("9");
  StageControl::SetLastH1Genre("8");
  hp["9"] = 0.0f;
  panel->Reset();
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("", "", "8", "")) << "remembered, but without HP";

  ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,CanPVE\nR1,NetPVE,1\n", true));
  // With 8 remembered in H1 and 7 in H2, the first hero still free is 9. His HP of 0 in the map
  // doesn't keep him out on this stage.
  StageControl::SetLastP1Genre("");
  StageControl::SetLastH2Genre("7");
  panel->EnterSceneID = "118";
  panel->Reset();
  EXPECT_THAT(Genres(panel), ::testing::ElementsAre("9", "", "8", "7")) << "the first hero not remembered takes P1";
}

// Stage 102 allows five passes a day and sells two resets, for 10 and then 20. The count of resets
// already bought picks the price.
TEST_F(EnterSceneUIControlTest, UsedUpPassesOfferTheNextResetUntilNoneIsLeft) {
  StageControl::SetLastP1Genre("7");
  EnterSceneUIControl* panel = OpenPanel("102");
  ASSERT_NE(panel, nullptr);
  Account().Scenes.clear();
  // Five passes used and one reset bought: a sixth pass is over the limit, and index 1 in the
  // prices gives 20.
  Reach("102", "111", 5, 1);
  panel->OnEnterScene();
  ASSERT_EQ(OpenBoxes().size(), 1u);
  EXPECT_EQ(Boxes().front(), (Box{"UI_MsgBox_Confirm", "UI_MsgBox_TimesNotEnough"}));
  EXPECT_EQ(OpenBoxes().front()->GoldText->text, "20");
  http->fixed["StageHandler.ResetPassLimit"] = {"", {{"SceneID", "102"}, {"StarString", "111"}, {"ToDayTimes", 5},
                                                     {"ResetTimes", 2}}};
  Confirm();
  EXPECT_EQ(http->Routes("StageHandler.ResetPassLimit").size(), 1u);
  EXPECT_EQ(Account().Info->Gold(), 80);
  EXPECT_FALSE(Stage().CurrentLevelInfo) << "the player presses Enter again";

  // With two resets bought, the index reaches the end of the two prices, so the box only tells the
  // player and offers nothing to buy.
  Account().Scenes.front().ResetTimes = 2;
  panel->OnEnterScene();
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_ResetTimesNotEnough", "UI_MsgBox_ResetTimesNotEnough"}));
  Confirm();

  // Two passes left are not enough for three sweep runs; one run goes on.
  AddItem("64", 5);
  // Three passes used and no reset bought. Three runs would make 6 of 5 and bring up the offer at
  // the first price, 10; one run makes 4 of 5 and goes ahead.
  Account().Scenes.front() = SceneData{"102", "111", 3, 0};
  panel->OnMoppingUp(3);
  ASSERT_EQ(OpenBoxes().size(), 1u);
  EXPECT_EQ(OpenBoxes().front()->GoldText->text, "10");
  OpenBoxes().front()->OnNOButtonClick();
  Frames(1);
  panel->OnMoppingUp(1);
  Frames(5);
  EXPECT_EQ(http->Routes("StageHandler.EndGame").size(), 1u);
}

// Yes on the reset offer: too few diamonds say so and send nothing; a
// refused reset says why, by the stage routes' refusal texts.
TEST_F(EnterSceneUIControlTest, TheResetOfferChecksTheDiamondsAndAnswersARefusal) {
  struct Case {
    int gold;
    const char* refusal;
    const char* shown;
    std::size_t sent;
  };
  StageControl::SetLastP1Genre("7");
  EnterSceneUIControl* panel = OpenPanel("102");
  ASSERT_NE(panel, nullptr);
  // The reset costs 20, so 19 stops before a request is sent and 20 gets through to the server's
  // refusal. "Data error" has no text of its own among the reset refusals and falls back to the
  // network error. In each case the gold must stay as it was.
  for (const Case& c : {Case{19, "", "UI_MsgBox_GoldNotEnough", 0}, Case{20, "Gold not enough", "UI_MsgBox_GoldNotEnough", 1},
                        Case{20, "Times not enough", "UI_MsgBox_ResetTimesNotEnough", 1},
                        Case{20, "Data error", "UI_MsgBox_NetError", 1}}) {
    SCOPED_TRACE(c.refusal);
    http->sent.clear();
    Account().Scenes.clear();
    Reach("102", "111", 5, 1);
    Account().Info->SetGold(c.gold);
    http->fixed["StageHandler.ResetPassLimit"] = {c.refusal, {}};
    panel->OnEnterScene();
    Confirm();
    EXPECT_EQ(http->Routes("StageHandler.ResetPassLimit").size(), c.sent);
    EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Msg", c.shown}));
    EXPECT_EQ(Account().Info->Gold(), c.gold);
    // Closes the message, so the next case starts without an open box and its Boxes check sees one
    // entry.
    Confirm();
  }
}

// The star string "10111" has five marks for three rows. The rows take the first three, giving
// true, false, true, and the rest must be ignored rather than read past the list.
TEST_F(EnterSceneUIControlTest, StarRowsStopAtTheLayoutAndEmptyDoubleItemsShowTheirCover) {
  ASSERT_TRUE(StarConditionStaticData::InitStaticData(
      "SceneID,Star,DescKey,FunctionKey,Value,StrValue\n101,1,C1,,0,\n101,2,C2,,0,\n101,3,C3,,0,\n", true));
  Reach("101", "10111");  // longer than the three rows
  AddItem("56", 0);
  AddItem("57", 2);
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->StarConditionList.size(), 3u);
  EXPECT_TRUE(panel->StarParentObj->activeSelf());
  std::vector<bool> done;
  for (const auto& row : panel->StarConditionList) done.push_back(row->_IsFinish);
  EXPECT_THAT(done, ::testing::ElementsAre(true, false, true));

  EXPECT_EQ(panel->MoneyDoubleItemCount->text, "X0");
  EXPECT_TRUE(panel->MoneyDoubleDisable->activeSelf());
  EXPECT_EQ(panel->ExpDoubleItemCount->text, "X2");
  EXPECT_FALSE(panel->ExpDoubleDisable->activeSelf());
  // Item 56 is in the bag with a count of 0, which must count as not owned. Item 57 has two and
  // can be chosen.
  panel->OnClickDoubleItemByName("MoneyDoubleSelect");
  EXPECT_FALSE(panel->MoneyDoubleSelect->activeSelf()) << "none owned: cannot be chosen";
  panel->OnClickDoubleItemByName("ExpDoubleSelect");
  EXPECT_TRUE(panel->ExpDoubleSelect->activeSelf());
  // Both labels come from the same cost of 6 energy a run: 3 runs make 18 and 10 runs make 60.
  EXPECT_EQ(panel->MoppingUpEnergy_3->text, "18");
  EXPECT_EQ(panel->MoppingUpEnergy_10->text, "60");
  std::shared_ptr<LoadLevelInfo> info = panel->CreateLoadLevelInfo();
  EXPECT_TRUE(info->BattleBuff->UseExpDoubleItem);
  EXPECT_FALSE(info->BattleBuff->UseMoneyDoubleItem);
}

// A helper alone can't start a stage, since the player steers P1 or P2. One of the two is enough:
// with 7 in P2 and P1 empty, the empty slot adds no entry and Roles holds one hero.
TEST_F(EnterSceneUIControlTest, EnterNeedsAHeroToSteerAndLoadsTheStageWithTheTeam) {
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  SlotOf(panel, H1)->SetRole("8");
  panel->OnEnterScene();
  EXPECT_THAT(Boxes(), ::testing::ElementsAre(Box{"UI_MsgBox_Confirm", "UI_EnterScene_NoSelectMsg"}));
  Confirm();
  EXPECT_FALSE(Stage().CurrentLevelInfo);

  SlotOf(panel, P2)->SetRole("7");
  SlotOf(panel, P2)->SetPet("P1");
  panel->OnEnterScene();
  ASSERT_TRUE(Stage().CurrentLevelInfo);
  EXPECT_EQ(Stage().CurrentLevelInfo->SceneStaticID, "101");
  ASSERT_EQ(Stage().CurrentLevelInfo->Roles.size(), 1u);
  EXPECT_EQ(Stage().CurrentLevelInfo->Roles.front().RoleData.StaticID, "7");
  EXPECT_EQ(StageControl::LastP2Genre(), "7");
  EXPECT_EQ(StageControl::LastSceneID(), "101");
  ASSERT_EQ(pairings.size(), 1u);
  EXPECT_EQ(pairings.front().at("7"), "uid-P1");
  // Hero 8 has no pet but must still be in the map with an empty value; at() throws if the entry
  // is missing.
  EXPECT_EQ(pairings.front().at("8"), "");
}

// The panel can also be opened just to pick a team. The caller then gets one answer: true when the
// player enters, false when the panel closes first. The team is saved and the pets are paired even
// though no stage loads.
TEST_F(EnterSceneUIControlTest, PickOnlyEnterAnswersTrueOnceAndClosingWithoutItAnswersFalse) {
  std::vector<bool> answers;
  EnterSceneUIControl::ShowSelectUIByPreFight(SceneStaticData::GetStaticData("101"),
                                              [&answers](bool ok) { answers.push_back(ok); });
  Frames(3);
  ASSERT_TRUE(EnterSceneUIControl::IsShow());
  EnterSceneUIControl* panel = mainCanvas->gameObject()->GetComponentInChildren<EnterSceneUIControl>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->TeamButton->activeSelf());
  SlotOf(panel, P1)->SetRole("9");
  panel->OnEnterScene();
  EXPECT_THAT(answers, ::testing::ElementsAre(true));
  EXPECT_FALSE(Stage().CurrentLevelInfo) << "nothing loads";
  EXPECT_EQ(StageControl::LastP1Genre(), "9");
  EXPECT_EQ(pairings.size(), 1u);
  // Entering has used up the callback, so closing the panel afterwards must not add a false to the
  // answers.
  panel->gameObject()->SetActive(false);
  EXPECT_THAT(answers, ::testing::ElementsAre(true));

  answers.clear();
  EnterSceneUIControl::ShowSelectUIByPreFight(SceneStaticData::GetStaticData("101"),
                                              [&answers](bool ok) { answers.push_back(ok); });
  Frames(3);
  // The first closing answers false. Showing and closing the panel again without a new request
  // must stay silent.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  panel->gameObject()->SetActive(false);
  EXPECT_THAT(answers, ::testing::ElementsAre(false));

  // Opened again as a stage-entry screen, the hero screen's button is back.
  panel->gameObject()->SetActive(true);
  panel->EnterSceneID = "101";
  panel->Reset();
  EXPECT_TRUE(panel->TeamButton->activeSelf());
}

// Ten runs are turned down without a word, before the stars are looked at. One run gets as far as
// the star check, where "110" shows one star missing.
TEST_F(EnterSceneUIControlTest, SweepsNeedThreeStarsAndOneOrThreeRuns) {
  AddItem("64", 20);
  Reach("101", "110");
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  panel->OnMoppingUp(10);
  Frames(2);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(Boxes().empty());
  panel->OnMoppingUp(1);
  Frames(2);
  EXPECT_THAT(Toasts(), ::testing::ElementsAre("UI_MsgBox_MoppingUpNo3Star"));
  EXPECT_TRUE(http->Routes("StageHandler.EndGame").empty());
}

TEST_F(EnterSceneUIControlTest, ASweepWhoseSecondRunFailsShowsTheErrorAndTheFirstRunsItems) {
  AddItem("64", 5);
  AddItem("56", 1);
  Reach("101", "111");
  // Each run sends its own request, and the replies are used up in this order: the first run wins
  // two of item 3001, the second fails. The third of the three runs asked for must not be sent.
  http->answers.push_back({"", boost::json::parse(R"({"ItemList": [{"_id": "w1", "_StaticID": "3001", "Count": 2}]})")
                                   .as_object()});
  http->answers.push_back({"Bag Full", {}});
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  panel->OnClickDoubleItem(panel->MoneyDoubleSelect.get());
  panel->OnMoppingUp(3);
  Frames(10);
  const auto sent = http->Routes("StageHandler.EndGame");
  ASSERT_EQ(sent.size(), 2u) << "no third run after the failure";
  // The sweep item 64 comes first, then the chosen double item 56, each followed by a dash.
  EXPECT_EQ(sent.front().body.at("UseItemIDs"), "64-56-");
  EXPECT_EQ(sent.front().body.at("IsMopUp"), 1);
  EXPECT_THAT(Toasts(), ::testing::Contains("UI_MsgBox_BagFull"));
  EXPECT_TRUE(ExtraRewardUIControl::IsShow()) << "the first run's items";
}

// Continuous fight forces skip story on and holds it there: turning it off puts the toggle
// straight back and the stored value stays 1.
TEST_F(EnterSceneUIControlTest, ContinuousFightTurnsSkipStoryOnAndBothAreRemembered) {
  EnterSceneUIControl* panel = OpenPanel("104");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->ContinuousFightToggle->interactable);
  panel->ContinuousFightToggle->SetIsOn(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(EnterSceneUIControl::ContinuousFightKey), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(EnterSceneUIControl::SkipStoryKey), 1);
  EXPECT_TRUE(panel->SkipStoryToggle->isOn());
  EXPECT_TRUE(panel->SkipStorySelect->activeSelf());
  panel->SkipStoryToggle->SetIsOn(false);
  EXPECT_TRUE(panel->SkipStoryToggle->isOn()) << "skip story stays on under continuous fight";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(EnterSceneUIControl::SkipStoryKey), 1);
  std::shared_ptr<LoadLevelInfo> info = panel->CreateLoadLevelInfo();
  EXPECT_TRUE(info->IsContinuousFight);
  EXPECT_TRUE(info->IsSkipStory);
  EXPECT_TRUE(EnterSceneUIControl::s_LastIsContinuousFight);

  // On a stage that can't continue, the toggle is shown off and locked, but the stored choice
  // stays 1 so that it holds again on a stage that allows it.
  panel->EnterSceneID = "105";  // cannot continue
  panel->Reset();
  EXPECT_FALSE(panel->ContinuousFightToggle->isOn());
  EXPECT_FALSE(panel->ContinuousFightToggle->interactable);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(EnterSceneUIControl::ContinuousFightKey), 1) << "the player's choice stays";
}

}  // namespace

namespace {

// The shipped panel's hero picker, as the game installs it.
TEST_F(EnterSceneUIControlTest, TheShippedHeroPickerListsTheHeroesAndAPickFillsTheSlot) {
  GameServices::InstallStage();
  EnterSceneUIControl* panel = OpenPanel("101");
  ASSERT_NE(panel, nullptr);
  SlotOf(panel, P1)->OnClickRole();
  auto* picker = panel->RoleSettingUIControl->GetComponent<::RoleSettingUIControl>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->_SettingMode, ::RoleSettingUIControl::SettingMode::OwnedRole);
  ASSERT_EQ(picker->RoleDataList.size(), 3u);
  RoleSettingItem* nine = nullptr;
  // The list shows its rows through reused cells, so the row is found by the hero it holds now and
  // not by its position. Cells without a row or a hero are passed over.
  for (engine::Transform* cell : picker->RecyclingScrollList->ShownCells())
    if (RoleSettingItem* row = cell->gameObject()->GetComponent<RoleSettingItem>();
        row && row->NowRoleInfo && row->NowRoleInfo->FriendFightData.Role().StaticID == "9")
      nine = row;
  ASSERT_NE(nine, nullptr);
  nine->OnClick();
  EXPECT_EQ(SlotOf(panel, P1)->RoleGenre(), "9");
  EXPECT_FALSE(panel->RoleSettingUIControl->activeSelf());
}

}  // namespace
