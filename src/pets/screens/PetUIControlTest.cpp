/*
 * Checks the hub's tab switching against sub-panels that arrive late, and the lock and clear mark
 * of story entries. The hub tests open the real panel, call the toggle handlers and step the game
 * until the info panel appears beneath it. The story tests build a bare entry by hand and call
 * SetData again after each change, since only that call recomputes what is shown.
 */
#include "pets/screens/PetUIControl.h"

#include "battle/model/SceneData.h"
#include "pets/screens/PetInfoUIControl.h"
#include "pets/screens/testing/PetScreensFixture.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PetHub : public pet_testing::PetScreenTest {
 protected:
  // On a timeout or a missing panel this records a failure and still returns null, so callers
  // assert the result.
  PetUIControl* Open() {
    PetUIControl* shown = nullptr;
    bool answered = false;
    PetUIControl::ShowPanel([&](PetUIControl* hub) {
      shown = hub;
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }, 2));
    EXPECT_NE(shown, nullptr);
    return shown;
  }
  // The info panel once the registry holds it; null before.
  static PetInfoUIControl* Info(PetUIControl* hub) {
    // The true argument includes inactive children; without it a hidden info panel couldn't be
    // told from one that hasn't arrived.
    return hub ? hub->gameObject()->GetComponentInChildren<PetInfoUIControl>(true) : nullptr;
  }
};

TEST_F(PetHub, AnInfoPanelArrivingAfterTheDispatchTabWasChosenStaysHidden) {
  PetUIControl* hub = Open();
  ASSERT_NE(hub, nullptr);
  // Both tabs are chosen with no frame stepped between them, so the mode is already Dispatch when
  // a later answer to the info request comes in.
  hub->OnPetInfo(true);
  hub->OnDispatch(true);
  ASSERT_TRUE(Until([&] { return Info(hub) != nullptr; }, 2));
  // Gives a late activation time to happen; checking at once could pass too early.
  StepFor(0.1f);
  EXPECT_FALSE(Info(hub)->gameObject()->activeSelf());
  EXPECT_EQ(hub->_MainMode, PetUIControl::eMainMode::Dispatch);

  hub->OnPetInfo(false);
  EXPECT_EQ(hub->_MainMode, PetUIControl::eMainMode::Dispatch) << "a toggle switched off does nothing";
  hub->OnPetInfo(true);
  StepFor(0.1f);
  EXPECT_TRUE(Info(hub)->gameObject()->activeSelf());

  hub->OnForging(true);
  StepFor(0.1f);
  EXPECT_EQ(hub->_MainMode, PetUIControl::eMainMode::Forging);
  EXPECT_TRUE(Info(hub)->gameObject()->activeSelf()) << "the forging tab changes nothing shown";
}

TEST_F(PetHub, SetPetInfoDataFromTheDispatchTabEndsOnTheInfoTabWithThatPet) {
  OwnPet("P12", "12");
  OwnPet("P13", "13");
  PetUIControl* hub = Open();
  ASSERT_NE(hub, nullptr);
  std::vector<std::string> changes;
  hub->onChangePet = [&](const std::string& id) { changes.push_back(id); };
  // Starting on the other tab proves that SetPetInfoData switches the tab itself.
  hub->SetMode(PetUIControl::eMainMode::Dispatch);
  hub->SetPetInfoData("13");
  // The hub is given the table id "13", while the info panel reports the unique id of the owned
  // pet, "P13".
  ASSERT_TRUE(Until([&] { return Info(hub) && Info(hub)->_NowPetUID == "P13"; }, 2));
  StepFor(0.1f);
  EXPECT_EQ(hub->_MainMode, PetUIControl::eMainMode::Info);
  EXPECT_TRUE(Info(hub)->gameObject()->activeSelf());
  EXPECT_EQ(Info(hub)->_NowMode, PetInfoUIControl::eSubMode::Info);

  Info(hub)->OnChangePet(true);
  // One entry also shows that choosing pet 13 above reported no change, and that the listener, set
  // both by the refresh and by SetPetInfoData, isn't called twice.
  EXPECT_EQ(changes.size(), 1u) << "the info panel's pet change reaches the hub's listener";
}

// Builds a story entry for stage 9012, which opens at love level 5. Only the three objects that
// get toggled are bound; Name and LimitLevel stay unset, which SetData tolerates by skipping their
// texts.
class PetStory : public pet_testing::PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    item_testing::Fill<SceneStaticData>("ID,PetLevel\n9012,5\n");
    engine::GameObject* go = engine::GameObject::Create("Story");
    entry = go->AddComponent<PetStoryObject>();
    for (auto [ref, name] : {std::pair{&entry->IsClear, "IsClear"}, {&entry->Look, "Look"}, {&entry->Hide, "Hide"}}) {
      engine::GameObject* child = engine::GameObject::Create(name);
      child->transform()->SetParent(go->transform(), false);
      *ref = child;
    }
    entry->onClick = [this](const SceneStaticData& scene) { clicked.push_back(scene.ID); };
  }
  const SceneStaticData& Scene() const { return *SceneStaticData::GetStaticData("9012"); }
  // Adds a play record for the stage, with one character per star: "110" is two stars, "111"
  // three.
  void Cleared(const std::string& stars) {
    SceneData& record = Account().Scenes.emplace_back();
    record.SceneID = "9012";
    record.StarString = stars;
  }

  PetStoryObject* entry = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(PetStory, AStageOfLoveLevelFiveIsLockedAtFourAndOpensAtFive) {
  ItemData& pet = OwnPet("P12", "12", 0, 4);
  entry->SetData(pet, Scene(), false);
  EXPECT_TRUE(Shown(entry->Hide));
  EXPECT_FALSE(Shown(entry->Look));
  entry->OnClick();
  EXPECT_TRUE(clicked.empty());

  pet.PetData->FeelLevel = 5;
  // Raising the level alone leaves the entry locked, because the lock is computed in SetData.
  entry->SetData(pet, Scene(), false);
  EXPECT_FALSE(Shown(entry->Hide));
  EXPECT_TRUE(Shown(entry->Look));
  entry->OnClick();
  EXPECT_EQ(clicked, (std::vector<std::string>{"9012"}));

  // The pet still has level 5 here, so only the disable argument can be what blocks the click.
  entry->SetData(pet, Scene(), true);
  entry->OnClick();
  EXPECT_EQ(clicked.size(), 1u) << "a disabled entry ignores clicks";
}

TEST_F(PetStory, TheClearMarkNeedsAllThreeStars) {
  ItemData& pet = OwnPet("P12", "12", 0, 5);
  entry->SetData(pet, Scene(), false);
  EXPECT_FALSE(Shown(entry->IsClear)) << "never played";
  Cleared("110");
  entry->SetData(pet, Scene(), false);
  EXPECT_FALSE(Shown(entry->IsClear));
  // Edits the existing record instead of adding another, because SetData stops at the first record
  // with the stage's id.
  Account().Scenes.back().StarString = "111";
  entry->SetData(pet, Scene(), false);
  EXPECT_TRUE(Shown(entry->IsClear));
}

}  // namespace
