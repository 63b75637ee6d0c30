/*
 * Runs the feeding page inside the info panel with two foods and checks the choice, the preview,
 * the request and the toasts. The foods are owned before Open, because the page collects them
 * while it is filled. Taps are made by calling the page's methods with the grid's own icons, and
 * the server's answers are prepared before the feeding that asks for them.
 */
#include "pets/screens/PetAddExpUI.h"

#include "hero/model/AttributeStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/screens/PetInfoUIControl.h"
#include "pets/screens/testing/PetScreensFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Pet 12 at class 0 (love levels 1 to 5, 100 apart) on its info panel's
// feeding page, with foods of 50 ("F50") and 30 ("F30") affection a unit.
class PetFeeding : public pet_testing::PetScreenTest {
 protected:
  void SetUp() override {
    PetScreenTest::SetUp();
    // The two foods differ in colour and in affection a unit, so the grid shows food30 first while
    // the automatic choice begins with food50.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,Color,Value,Exp_Lv1\n6012,4,PET_12,3,12,\n6013,4,PET_13,2,13,\n"
        "food50,21,Food50,2,,50\nfood30,21,Food30,1,,30\n");
    // The rate equals the level, so each love level adds another 10 attack.
    Fill<PetLevelRefrenceStaticData>("ID,Level,FightAttribute,FightAttributeRate\n12,1,A10,1\n12,2,A10,2\n12,3,A10,3\n"
                                     "12,4,A10,4\n12,5,A10,5\n");
    Fill<PetClassRefrenceStaticData>("ID,Class,MaxLv,FragmentID,FragmentCount,UnAwakeAttribute\n12,0,5,f12,10,A10\n");
    Fill<AttributeStaticData>("ID,ATTACK\nA10,10\n");
  }

  PetAddExpUI* Open(int feelLevel, float feeling) {
    pet = &OwnPet("P12", "12", 0, feelLevel, feeling);
    PetInfoUIControl* info = nullptr;
    PetInfoUIControl::GetPanel([&](PetInfoUIControl* panel) { info = panel; });
    EXPECT_TRUE(Until([&] { return info != nullptr; }, 2));
    if (!info) return nullptr;
    info->gameObject()->SetActive(true);
    info->SetData("12");
    info->OnAddExpUIClick();
    // Gives the grid some frames to build its cells, as Icon finds only icons that are shown.
    Frames(3);
    return info->PetAddExpUI.get();
  }
  ItemIconControl* Icon(PetAddExpUI* page, const std::string& uid) {
    for (ItemIconControl* icon : page->ItemGridListUIControl->ShownIcons())
      if (icon->ItemData() && icon->ItemData()->UID() == uid) return icon;
    ADD_FAILURE() << "no icon of " << uid;
    return nullptr;
  }
  // Reads 0 both for a missing entry and for one of 0; a test that must tell them apart asks the
  // map itself.
  static int Chosen(const PetAddExpUI& page, const std::string& uid) {
    const int32_t* count = page._MaterialItemMap.Find(uid);
    return count ? *count : 0;
  }
  ItemData* pet = nullptr;
};

// Two units of 30 are owned, so the third tap must change nothing: 60 of 100 affection reads 60%.
TEST_F(PetFeeding, TapsPastTheOwnedCountKeepItAndTakingTheLastUnitBackShowsTheOwnedCountAlone) {
  Own("F30", "food30", 2);
  PetAddExpUI* page = Open(1, 0);
  ASSERT_NE(page, nullptr);
  ItemIconControl* icon = Icon(page, "F30");
  ASSERT_NE(icon, nullptr);
  for (int tap = 0; tap < 3; ++tap) page->OnMaterialClick(icon);
  EXPECT_EQ(Chosen(*page, "F30"), 2);
  EXPECT_EQ(icon->Count->text, "2/2");
  EXPECT_TRUE(Shown(icon->CutBackButton));
  EXPECT_EQ(page->ExpText->text, "60%") << "60 of the first level's 100";

  page->OnMaterialCutBack(icon);
  EXPECT_EQ(icon->Count->text, "1/2");
  page->OnMaterialCutBack(icon);
  EXPECT_FALSE(page->_MaterialItemMap.Contains("F30"));
  EXPECT_EQ(icon->Count->text, "2");
  EXPECT_FALSE(Shown(icon->CutBackButton));
  EXPECT_EQ(pet->PetData->Feeling, 0) << "the preview never touches the owned pet";
}

// Level 4 runs from 300 to 400, so 350 fills half the bar and one food of 50 reaches level 5
// exactly. Taking it back must lead to level 4 again and let the same food be chosen once more.
TEST_F(PetFeeding, AChoiceThatReachesTheTopLoveLevelIgnoresFurtherTapsUntilAUnitGoesBack) {
  Own("F50", "food50", 5);
  PetAddExpUI* page = Open(4, 350);
  ASSERT_NE(page, nullptr);
  ItemIconControl* icon = Icon(page, "F50");
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(page->ExpBar->fillAmount, 0.5f);
  page->OnMaterialClick(icon);
  EXPECT_EQ(page->LevelNext->text, "5");
  EXPECT_FLOAT_EQ(page->ExpBar->fillAmount, 0.0f) << "the current level's bar empties once the preview passes it";
  page->OnMaterialClick(icon);
  EXPECT_EQ(Chosen(*page, "F50"), 1) << "the preview is at the top";
  page->OnMaterialCutBack(icon);
  EXPECT_EQ(page->LevelNext->text, "4");
  page->OnMaterialClick(icon);
  EXPECT_EQ(Chosen(*page, "F50"), 1);
}

// At 320 the need of 80 falls to 30 and -20 with two large units. At 300 two large units leave
// exactly 0, so one more is taken: a small one when only two large are owned, or the third large
// one.
TEST_F(PetFeeding, TheAutomaticChoiceTakesTheLargestFoodFirstAndOneUnitMoreOnAnExactFit) {
  struct Case {
    int owned50;
    float feeling;  // the top level opens at 400
    std::map<std::string, int> chosen;
  };
  for (const Case& c : {Case{2, 320, {{"F50", 2}}}, Case{2, 300, {{"F50", 2}, {"F30", 1}}}, Case{3, 300, {{"F50", 3}}}}) {
    Account().Items.clear();
    Own("F50", "food50", c.owned50);
    Own("F30", "food30", 5);
    PetAddExpUI* page = Open(4, c.feeling);
    ASSERT_NE(page, nullptr);
    ItemIconControl* thirty = Icon(page, "F30");
    ASSERT_NE(thirty, nullptr);
    // A unit chosen by hand first shows that the automatic choice replaces the map and does not
    // add to it.
    page->OnMaterialClick(thirty);
    page->OneKeyMaterial();
    std::map<std::string, int> chosen;
    for (const auto& [uid, count] : page->_MaterialItemMap) chosen[uid] = count;
    EXPECT_EQ(chosen, c.chosen) << c.owned50 << " " << c.feeling;
    if (!c.chosen.contains("F30")) {
      EXPECT_EQ(thirty->Count->text, "5") << "a hand choice the automatic one drops shows its stack alone";
      EXPECT_FALSE(Shown(thirty->CutBackButton));
    }
    EXPECT_EQ(page->LevelNext->text, "5");
  }
}

// The level comes from the answer and not from the preview: 20 + 50 = 70 stays in level 1 by the
// tables, yet an answer of level 2 must show level 2 and announce the 10 attack between the two
// rows.
TEST_F(PetFeeding, EveryFeedingAnnouncesBothSkillsAndALineOnlyForAttributesGained) {
  Texts({{"UI_PetUI_LevelUpOK_1", "one {0}"}, {"UI_PetUI_LevelUpOK_2", "two {0}"}});
  ASSERT_TRUE(PetShowStaticData::InitStaticData(
      "ID,Names,PetTitle,Element,BattleSkillTitle,NormalSkillTitle\n12,PET_NAME_12,PET_TITLE_12,11,SKILL,FIGHT\n", true));
  struct Case {
    int levelAfter;
    std::vector<std::string> toasts;
  };
  for (const Case& c : {Case{1, {"one SKILL", "two FIGHT"}}, Case{2, {"one SKILL", "two FIGHT", "UI_Attribute_ATTACK+10"}}}) {
    // Toasts of the first case would otherwise be counted in the second.
    FloatingUpMessage_Fast::ResetForTests();
    Account().Items.clear();
    Own("F50", "food50", 3);
    PetAddExpUI* page = Open(1, 20);
    ASSERT_NE(page, nullptr);
    page->OnMaterialClick(Icon(page, "F50"));
    Reply("PetHandler.AddPetExp",
          R"({"_id":"P12","_StaticID":"6012","Count":1,"PetData":{"PetID":"12","Class":0,"FeelLevel":)" +
              std::to_string(c.levelAfter) + R"(,"Feeling":70}})");
    page->OnAddExp();
    Frames(2);
    EXPECT_EQ(FastToasts(), c.toasts) << c.levelAfter;
    EXPECT_TRUE(page->_MaterialItemMap.empty()) << "the page refills for the fed pet";
    EXPECT_EQ(page->Level->text, std::to_string(c.levelAfter));
  }
}

TEST_F(PetFeeding, AFailedFeedingKeepsTheChoiceAndAPetAtTheTopIsRefused) {
  Own("F50", "food50", 3);
  PetAddExpUI* page = Open(1, 0);
  ASSERT_NE(page, nullptr);
  // With an empty choice no request may go out, so the count is still 0 here and 1 after the
  // failed feeding.
  page->OnAddExp();
  EXPECT_EQ(Sent("PetHandler.AddPetExp"), 0u) << "nothing chosen";
  page->OnMaterialClick(Icon(page, "F50"));
  Http().errors["PetHandler.AddPetExp"] = "Error_ItemNotEnough";
  page->OnAddExp();
  Frames(2);
  EXPECT_EQ(Sent("PetHandler.AddPetExp"), 1u);
  EXPECT_EQ(Chosen(*page, "F50"), 1);

  // The page's copy shares its PetData with the owned pet, so it sees this change without being
  // filled again. The unit of F50 is still chosen, which makes the level the only ground for
  // refusing.
  pet->PetData->FeelLevel = 5;
  page->OnAddExp();
  EXPECT_EQ(Sent("PetHandler.AddPetExp"), 1u) << "a pet at its top love level is not fed";
}

}  // namespace
