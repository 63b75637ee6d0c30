/*
 * Tests the pet info panel and the fate cell with owned pets and tables made up in each test. The
 * panel tests get a panel from its callback, own pets through OwnPet, call SetData with a pet id
 * and read the widgets; the cell tests do the same with one cell and a fate row. Where a test
 * alters a record or a table, it calls SetData again before it checks, as that call is what brings
 * the data to the screen.
 */
#include "pets/screens/PetInfoUIControl.h"

#include "engine/runtime/Time.h"
#include "pets/PetFateManager.h"
#include "pets/model/PetFateStaticData.h"
#include "startup/AccountManager.h"
#include "pets/screens/PetFateItem.h"
#include "pets/screens/testing/PetScreensFixture.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class PetInfo : public pet_testing::PetScreenTest {
 protected:
  // GetPanel answers through a callback, so this waits until the flag is set. A flag apart from
  // the pointer tells an answer with a null panel from no answer. The checks are EXPECT because a
  // fatal assertion needs a function returning void; each test therefore asserts the result before
  // using it.
  PetInfoUIControl* Panel() {
    PetInfoUIControl* got = nullptr;
    bool answered = false;
    PetInfoUIControl::GetPanel([&](PetInfoUIControl* panel) {
      got = panel;
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }, 2));
    EXPECT_NE(got, nullptr);
    if (got) got->gameObject()->SetActive(true);
    return got;
  }
};

// The food stays at hand for both pets, so the love level alone decides: at 5 the maximum mark
// replaces the feeding dot, at 2 it is the other way round.
TEST_F(PetInfo, AtTheMaximumLoveLevelTheBarIsEmptyWithTheMaxTextAndNoFeedingDot) {
  Own("FOOD", "food", 3);
  OwnPet("P12", "12", 0, 5);
  PetInfoUIControl* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->SetData("12");
  EXPECT_EQ(panel->BarText->text, LocalizationText::Get("UI_Skill_MaxLevel"));
  EXPECT_FLOAT_EQ(panel->Bar->fillAmount, 0.0f);
  EXPECT_TRUE(Shown(panel->MaxLevelObject));
  EXPECT_FALSE(Shown(panel->AddExpRemind));

  OwnPet("P13", "13", 0, 2);
  panel->SetData("13");
  EXPECT_FALSE(Shown(panel->MaxLevelObject));
  EXPECT_TRUE(Shown(panel->AddExpRemind)) << "below the cap with food at hand";
}

TEST_F(PetInfo, TheAffectionBarReadsWithinTheLevelAndNeverFailsOnAMissingRow) {
  ItemData& pet = OwnPet("P12", "12", 0, 2);
  PetInfoUIControl* panel = Panel();
  ASSERT_NE(panel, nullptr);
  struct Case {
    int level;
    float feeling;
    std::string text;
    float fill;
  };
  // The values for level 2 fit a level that starts at 100 and spans 100 points: 150 gives (150 -
  // 100) / 100 = 50%, 250 gives 150%, and 50 would be negative and reads 0%. So the lower end is
  // held at zero and the upper end is left open.
  for (const Case& c : std::vector<Case>{{2, 150, "50%", 0.5f}, {2, 50, "0%", 0}, {2, 250, "150%", 1.5f}, {0, 50, "0%", 0}}) {
    pet.PetData->FeelLevel = c.level;
    pet.PetData->Feeling = c.feeling;
    panel->SetData("12");
    EXPECT_EQ(panel->BarText->text, c.text) << c.level << " " << c.feeling;
    EXPECT_FLOAT_EQ(panel->Bar->fillAmount, c.fill) << c.level << " " << c.feeling;
  }
  // Love levels whose rows are gone or do not rise read as no progress.
  ASSERT_TRUE(PetLoveLevelStaticData::InitStaticData("LoveLevel,LoveValue\n1,100\n2,100\n", true));
  // Levels 1 and 2 now share the value 100, which leaves a span of zero to divide by, and level 3
  // has no row at all.
  for (int level : {2, 3}) {
    pet.PetData->FeelLevel = level;
    pet.PetData->Feeling = 150;
    panel->SetData("12");
    EXPECT_EQ(panel->BarText->text, "0%") << level;
    EXPECT_FLOAT_EQ(panel->Bar->fillAmount, 0.0f) << level;
  }
}

// At class 0 both break buttons are hidden; at class 2 they appear and the class-up button goes.
// The full bar covers a class that needs zero fragments, where owned over needed has no value.
TEST_F(PetInfo, TheBreakButtonsShowAtTheLastClassWithTheSwitchOff) {
  ItemData& pet = OwnPet("P12", "12", 0);
  PetInfoUIControl* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->SetData("12");
  EXPECT_FALSE(Shown(panel->BreakButton));
  EXPECT_FALSE(Shown(panel->MultipleBreakButton));
  // A record keeps the class row it first read; a class-up arrives as a new one.
  pet.PetData = std::make_shared<PetData>();
  pet.PetData->PetID = "12";
  pet.PetData->Class = 2;
  panel->SetData("12");
  EXPECT_TRUE(Shown(panel->BreakButton));
  EXPECT_TRUE(Shown(panel->MultipleBreakButton));
  EXPECT_FALSE(Shown(panel->AddClassButton)) << "no class-up past the last class";
  EXPECT_FLOAT_EQ(panel->FragmentBar->fillAmount, 1.0f) << "a class needing no fragments shows a full bar";
}

TEST_F(PetInfo, PreviousOnTheFirstPetShowsTheLastAndASecondPressWithinHalfASecondIsIgnored) {
  OwnPet("P12", "12");
  OwnPet("P13", "13");
  OwnPet("P14", "14", 1);
  PetInfoUIControl* panel = Panel();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> changes;
  panel->onPetChange = [&](const std::string& id) { changes.push_back(id); };
  // A time far in the past lets the first press through whatever the clock reads.
  panel->LastClickTime = -1e9f;
  panel->SetData("12");
  ASSERT_EQ(panel->_PetIDs.size(), 3u);
  // The panel's list sets the order for stepping, which need not be the order the pets were added
  // in, so first and last are taken from it.
  panel->SetData(panel->_PetIDs.front());
  const std::string last = panel->_PetIDs.back();
  panel->OnChangePet(false);
  EXPECT_EQ(PetInfoUIControl::_sNowPetID, last);
  // A single entry also shows that the two SetData calls did not report through onPetChange; the
  // step did.
  EXPECT_EQ(changes, (std::vector<std::string>{last}));
  panel->OnChangePet(false);
  EXPECT_EQ(PetInfoUIControl::_sNowPetID, last) << "within 0.5 s";
  // Just past the 0.5 s of kChangePetSeconds, so the next press counts.
  StepFor(0.6f);
  panel->OnChangePet(true);
  EXPECT_EQ(PetInfoUIControl::_sNowPetID, panel->_PetIDs.front()) << "next on the last wraps to the first";
}

// Asking for pet 14 shows no pet but still fills the list with the two owned ones. A step to the
// right then counts from index 0 and lands on index 1.
TEST_F(PetInfo, WithNoPetShownTheStepStartsFromTheFirstPet) {
  OwnPet("P12", "12");
  OwnPet("P13", "13");
  PetInfoUIControl* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->LastClickTime = -1e9f;
  panel->SetData("14");
  ASSERT_EQ(panel->NowPetItem(), nullptr) << "pet 14 is not owned";
  ASSERT_EQ(panel->_PetIDs.size(), 2u);
  panel->OnChangePet(true);
  EXPECT_EQ(PetInfoUIControl::_sNowPetID, panel->_PetIDs[1]);
  ASSERT_NE(panel->NowPetItem(), nullptr);
}

TEST_F(PetInfo, AFateWithASwitchedOffOrUnknownPartnerIsNotListed) {
  ASSERT_TRUE(PetStaticData::InitStaticData(
      "ID,Element,FragmentID,FragmentCount,SummonItem,InitialClass,StarLimit,VersionControl\n"
      "12,11,f12,30,6012,0,4,\n13,12,f13,30,6013,0,3,\n14,13,f14,40,6014,1,5,7\n",
      true));
  ASSERT_TRUE(PetFateStaticData::InitStaticData(
      "FateID,FateName,FateInfo,PetID,PartnerID,Class\n"
      "F1,N1,I1,12,13-14,0\nF2,N2,I2,12,13,0\nF3,N3,I3,12,99,0\nF4,N4,I4,12,-13,0\nF5,N5,I5,13,12,0\n",
      true));
  OwnPet("P12", "12");
  OwnPet("P13", "13");
  PetInfoUIControl* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->SetData("12");
  panel->OnFateClick();
  // F1 drops out through pet 14 although pet 13 alone would pass, F3 names pet 99, which has no
  // row, and F5 belongs to another pet. The leading dash in F4 gives an empty partner, which is
  // passed over, so F4 stays.
  EXPECT_THAT(panel->_PetFateStaticDataList, ElementsAre("F2", "F4"));
  EXPECT_TRUE(Shown(panel->Fatebject));
  EXPECT_FALSE(Shown(panel->InfoObject));
  // The fate button is not clicked again: SetData itself has to rebuild the list while the fate
  // page is open.
  panel->SetData("13");
  EXPECT_THAT(panel->_PetFateStaticDataList, ElementsAre("F5")) << "the fate page follows the pet shown";
}

// Loads two fates of pet 12 and makes one cell. A failed ASSERT in SetUp keeps the test body from
// running, so the tests use the cell and its three portraits without checking them again.
class PetFateCell : public pet_testing::PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    ASSERT_TRUE(PetFateStaticData::InitStaticData(
        "FateID,FateName,FateInfo,PetID,PartnerID,Class\nF1,N1,I1,12,13-14,1\nF2,N2,I2,12,14-13-12-13,0\n", true));
    cell = Make<PetFateItem>("UI/Pet/PetFateItem");
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->PetFateIconList.size(), 3u);
  }
  std::vector<bool> Portraits() const {
    std::vector<bool> shown;
    for (const auto& icon : cell->PetFateIconList) shown.push_back(Shown(icon));
    return shown;
  }
  PetFateItem* cell = nullptr;
};

// F1 has two partners, so the third portrait is hidden; F2 lists four, and the cell stops at its
// three portraits. The star string reads as two filled stars, one open star up to the limit of
// three, and three unused places.
TEST_F(PetFateCell, PortraitsFollowThePartnersUpToTheCellsOwn) {
  cell->SetData(*PetFateStaticData::GetPetFateStaticData("F1"));
  EXPECT_EQ(Portraits(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Stars(cell->IconStarControl.get()), "**o---") << "class 1 + 1 of pet 13's three";
  EXPECT_TRUE(Shown(cell->PetFateIconList[0]->MaskObject)) << "pet 13 is not owned";
  EXPECT_FALSE(Shown(cell->PetFateIconList[0]->NeedAwakeText));
  cell->SetData(*PetFateStaticData::GetPetFateStaticData("F2"));
  EXPECT_EQ(Portraits(), (std::vector<bool>{true, true, true}));
}

// The cell's shade follows pet 13 alone: class 1 lifts it even while pet 14 is missing, and class
// 0 brings it back. Each portrait has its own shade for a partner not owned, and the active colour
// needs both partners.
TEST_F(PetFateCell, TheShadeLooksAtTheFirstPartnersClassOnlyAndTheColourAtTheCachedFates) {
  ItemData& partner = OwnPet("P13", "13", 1);
  partner.PetData->Awakened = true;
  OwnPet("P12", "12");
  const PetFateStaticData& fate = *PetFateStaticData::GetPetFateStaticData("F1");
  cell->SetData(fate);
  EXPECT_FALSE(Shown(cell->MaskObject));
  EXPECT_FALSE(Shown(cell->PetFateIconList[0]->MaskObject));
  EXPECT_TRUE(Shown(cell->PetFateIconList[1]->MaskObject)) << "pet 14 is not owned";
  EXPECT_EQ(cell->FateInfo->color, PetFateItem::InactiveColor) << "pet 14 is missing";

  partner.PetData->Class = 0;
  cell->SetData(fate);
  EXPECT_TRUE(Shown(cell->MaskObject)) << "one class below the fate's";

  partner.PetData->Class = 1;
  OwnPet("P14", "14", 1);
  // The colour is read from cached fates, so they are renewed after pet 14 arrives and before
  // SetData looks at them.
  GameControl::Instance()->AccountManager->PetFateManager->GetPetFateData(true);
  cell->SetData(fate);
  EXPECT_EQ(cell->FateInfo->color, PetFateItem::ActiveColor);
}

}  // namespace
