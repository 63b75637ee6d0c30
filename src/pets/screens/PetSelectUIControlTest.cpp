/*
 * Opens the pet list panel on the fixture's three pets and checks what it shows: summon state,
 * stars, fragment bar, lobby mark, head touch tries and the 2D and 3D views. Ownership and
 * fragments are mostly set up before the panel opens; SetData then points it at a pet by table id,
 * and the tests call the button and cell handlers directly. Requests go to a recording client, so
 * a test can also prove that nothing was sent. The sort rank test needs no panel and calls the
 * static function alone.
 */
#include "pets/screens/PetSelectUIControl.h"

#include "hero/screens/RoleSettingItem.h"
#include "engine/render/Camera.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "pets/screens/testing/PetScreensFixture.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class PetList : public pet_testing::PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    Account().Info->_id = "A1";
  }
  // The panel comes through a callback that may run some frames later, so this steps the game
  // until it has answered. A function that returns a value can't use ASSERT, so a failure still
  // returns null and each caller has to assert the pointer before using it.
  PetSelectUIControl* Open() {
    PetSelectUIControl* shown = nullptr;
    bool answered = false;
    PetSelectUIControl::ShowPanel([&](PetSelectUIControl* panel) {
      shown = panel;
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }, 2));
    EXPECT_NE(shown, nullptr);
    return shown;
  }
  // The cast is unchecked: it relies on the fixture having installed the recording client as the
  // default one.
  static app_testing::RecordingHttpClient& Http() {
    return static_cast<app_testing::RecordingHttpClient&>(*AccountManager::DefaultHttpClient);
  }
  // The cells on screen: name, selection mark, remove mark.
  static std::vector<std::string> Cells(const PetSelectListControl& list) {
    std::vector<std::string> seen;
    for (engine::Transform* cell : list.LoopScrollRect->ShownCells()) {
      const auto* row = cell->gameObject()->GetComponent<RoleSettingItem>();
      seen.push_back(cell->gameObject()->name() + (Shown(row->Select) ? "+select" : "") +
                     (Shown(row->Remove) ? "+remove" : ""));
    }
    return seen;
  }
};

TEST_F(PetList, APetNotOwnedWithEnoughFragmentsOffersTheSummonAndTheRequestGoesOutAtExactlyTheCount) {
  // Pet 14 costs 40 fragments in the fixture's table, so this is the exact boundary; the next test
  // takes 39.
  Own("F14", "f14", 40);
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->PetSelectListControl->Init();
  panel->SetData("14");
  EXPECT_TRUE(Shown(panel->SummonButton));
  EXPECT_TRUE(Shown(panel->UnSummonObject));
  for (const auto& button : panel->HideButtons) EXPECT_FALSE(Shown(button)) << button->name();
  // Pet 14 starts at class 1, whose row has 2 stars, and its star limit is 5: two lit, three
  // unlit, and the sixth star object hidden.
  EXPECT_EQ(Stars(panel->IconStarControl.get()), "**ooo-") << "first class 1 shows two of five";
  EXPECT_EQ(panel->FragmentCountText->text, "40/40");
  EXPECT_FLOAT_EQ(panel->FragmentBar->fillAmount, 1.0f);

  panel->OnSummon();
  const auto sent = Http().Routes("PetHandler.SummonPet");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(boost::json::value_to<std::string>(sent[0].body.at("PetID")), "14");
  // The answer named no pet: the player is told the summon did not go through.
  Frames(1);
  EXPECT_THAT(OpenBoxTexts(), ::testing::ElementsAre("UI_MsgBox_NetError"));
  EXPECT_TRUE(Shown(panel->SummonButton));
}

TEST_F(PetList, ASummonShortOfFragmentsSendsNothing) {
  Own("F14", "f14", 39);
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->SetData("14");
  EXPECT_FALSE(Shown(panel->SummonButton));
  // Calling the handler directly bypasses the hidden button, so this holds only if OnSummon checks
  // the fragment count itself.
  panel->OnSummon();
  EXPECT_TRUE(Http().Routes("PetHandler.SummonPet").empty());
}

TEST_F(PetList, AnOwnedPetShowsItsClassFragmentsAndButtonsAndTheLobbyMarkFollowsTheLobbyPet) {
  // Class 1 of pet 12 asks for 20 fragments, so the 5 owned below give "5/20" and a bar of 5 / 20
  // = 0.25. Its 2 stars out of a limit of 4 leave two of the six star objects hidden.
  OwnPet("P12", "12", 1, 3);
  Own("F12", "f12", 5);
  Game::LobbyControl::SetLobbyPetID("13");
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->PetSelectListControl->Init();
  panel->SetData("12");
  EXPECT_FALSE(Shown(panel->UnSummonObject));
  EXPECT_FALSE(Shown(panel->SummonButton));
  for (const auto& button : panel->HideButtons) EXPECT_TRUE(Shown(button)) << button->name();
  EXPECT_EQ(panel->LevelText->text, "3");
  EXPECT_EQ(panel->FragmentCountText->text, "5/20");
  EXPECT_FLOAT_EQ(panel->FragmentBar->fillAmount, 0.25f);
  EXPECT_EQ(Stars(panel->IconStarControl.get()), "**oo--");
  EXPECT_FALSE(Shown(panel->LobbyPetOn));

  // The mark depends on the lobby pet id alone: pet 13 isn't owned here and still shows it.
  panel->SetData("13");
  EXPECT_TRUE(Shown(panel->LobbyPetOn));
  panel->SetData("12");
  panel->SetLobbyPet();
  EXPECT_EQ(Game::LobbyControl::LobbyPetID(), "12");
  EXPECT_TRUE(Shown(panel->LobbyPetOn));
}

TEST_F(PetList, TheTriesShowTheirPictureWithinTheListAndTheMaxTextAtTheCap) {
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->CountImage.size(), 6u);
  // The fixture sets PetTouchHeadCheck to 5, so 5 tries is the cap, and the six pictures stand for
  // 0 to 5 tries.
  Account().Info->TouchHead = 5;
  // Nothing tells the panel that the count changed; it has to pick the new value up while the game
  // steps.
  Step(0.05f);
  EXPECT_EQ(panel->TouchHeadTime->text, LocalizationText::Get("UI_MAX"));
  EXPECT_TRUE(Shown(panel->TouchHeadRemind));
  EXPECT_EQ(panel->TouchHeadCount->sprite, panel->CountImage[5]);

  Account().Info->TouchHead = 2;
  Step(0.05f);
  EXPECT_EQ(panel->TouchHeadCount->sprite, panel->CountImage[2]);
  EXPECT_FALSE(Shown(panel->TouchHeadRemind));
  EXPECT_THAT(panel->TouchHeadTime->text, ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]"));

  Account().Info->TouchHead = 99;
  Step(0.05f);
  EXPECT_EQ(panel->TouchHeadCount->sprite, panel->CountImage[5]) << "a count past the pictures shows the last one";
  // With an empty list there is no last picture to fall back on, so limiting the index isn't
  // enough and the panel needs this case of its own.
  panel->CountImage.clear();
  Step(0.05f);
  EXPECT_FALSE(Shown(panel->TouchHeadCount)) << "no pictures: the count is hidden";
}

TEST_F(PetList, OwnPetsOnlyListsOwnedPetsWithTheRemoveMarkAndAlwaysHideSelectNeverMarks) {
  OwnPet("P12", "12");
  OwnPet("P13", "13");
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  PetSelectListControl& list = *panel->PetSelectListControl;
  list.Init();
  EXPECT_EQ(list.PetDataList.size(), 3u) << "the pet list holds pets not owned too";
  // Pets 12 and 14 share colour 3 while pet 13 has colour 2, so the tie is settled between "12"
  // and "14".
  EXPECT_EQ(list.DefaultPetID(), "12") << "colour 3 first, then the lower pet id";

  list.IsOnlyOwnPet = true;
  list.SetSelect("13");
  list.Init();
  // Pet 13 has element 12 and pet 12 has element 11, so the list order differs from the default
  // pet, which went by colour.
  EXPECT_THAT(Cells(list), ElementsAre("Pet_13+select+remove", "Pet_12")) << "element high first";

  std::vector<std::string> picked;
  list.onChangePetCallBack = [&](const PetData& pet) { picked.push_back(pet.PetID); };
  // The flag suppresses only the mark. The click on the last cell, Pet_12, must still move the
  // selection and call the listener exactly once.
  list.AlwaysHideSelect = true;
  list.OnRoleItemClick(list.LoopScrollRect->ShownCells().back());
  EXPECT_EQ(list.PetID(), "12");
  EXPECT_EQ(picked, (std::vector<std::string>{"12"}));
  for (const std::string& cell : Cells(list)) EXPECT_EQ(cell.find("select"), std::string::npos) << cell;
}

TEST_F(PetList, ACellClickSelectsThePetOnTheScreen) {
  OwnPet("P13", "13");
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->PetSelectListControl->Init();
  panel->SetData("12");
  engine::Transform* thirteen = nullptr;
  // The cell is found by name, so the test doesn't depend on the sort order.
  for (engine::Transform* cell : panel->PetSelectListControl->LoopScrollRect->ShownCells())
    if (cell->gameObject()->name() == "Pet_13") thirteen = cell;
  ASSERT_NE(thirteen, nullptr);
  // The test installs no listener on the list, so the panel changes pet only if it listens to the
  // list itself. It moves from pet 12, not owned, to the owned pet 13, which is why the not
  // summoned part must vanish.
  panel->PetSelectListControl->OnRoleItemClick(thirteen);
  EXPECT_EQ(panel->_PetID, "13");
  EXPECT_FALSE(Shown(panel->UnSummonObject));
}

TEST_F(PetList, InThreeDModeHidingAndShowingBringsTheShowroomModelBackAndTwoDModeKeepsItHidden) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->set_tag("MainCamera");
  camera->AddComponent<engine::Camera>();
  // The 3D view draws on the showroom's model control, so the showroom has to be initialised
  // before the panel switches to 3D.
  Game::LobbyControl* showroom = camera->AddComponent<Game::LobbyControl>();
  showroom->Init();
  ASSERT_TRUE(showroom->LobbyPet3DModelControl);
  Game::LobbyPet3DModelControl& pet3D = *showroom->LobbyPet3DModelControl;
  OwnPet("P12", "12");
  PetSelectUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->SetData("12");
  panel->On3DView();
  ASSERT_TRUE(pet3D.ModelParent);
  EXPECT_TRUE(Shown(pet3D.ModelParent));
  EXPECT_FALSE(Shown(panel->PetLive2D));
  EXPECT_TRUE(Shown(panel->DragRotationControl));
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(Shown(pet3D.ModelParent)) << "hiding the list hides the showroom pet";
  panel->gameObject()->SetActive(true);
  EXPECT_TRUE(Shown(pet3D.ModelParent)) << "3D mode survives hiding";

  panel->On2DView();
  EXPECT_FALSE(Shown(pet3D.ModelParent));
  EXPECT_TRUE(Shown(panel->PetLive2D));
  EXPECT_TRUE(Shown(panel->Pet3DButton));
  // The counterpart of the 3D case: activating the panel again must follow the chosen view and not
  // simply show the model.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_FALSE(Shown(pet3D.ModelParent));
}

// Pet 12 is owned with the 10 fragments its class 0 row asks for, pet 13 isn't owned but has all
// 30 for its summon, pet 14 has none of its 40, and "99" has no table row.
TEST_F(PetList, SortRanksFollowFragmentsAndOwnership) {
  OwnPet("P12", "12");
  Own("F12", "f12", 10);
  Own("F13", "f13", 30);
  EXPECT_EQ(PetSelectListControl::GetPetSortRank("12"), 2);
  EXPECT_EQ(PetSelectListControl::GetPetSortRank("13"), 1);
  EXPECT_EQ(PetSelectListControl::GetPetSortRank("14"), 4);
  EXPECT_EQ(PetSelectListControl::GetPetSortRank("99"), 999);
}

}  // namespace
