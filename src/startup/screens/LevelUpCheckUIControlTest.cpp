/*
 * Tests the level-up panel against a small level table whose rows differ in chosen caps. SetUp
 * installs the hook, makes the canvases, fills the table and puts the account at level 22. The
 * tests open the panel through the hook or by ShowPanel and read its texts and groups. Since
 * Refresh goes by the account, they set its level before opening the panel.
 */
#include "startup/screens/LevelUpCheckUIControl.h"

#include "app/testing/AppTestFixture.h"
#include "foundation/ui/testing/UIFixture.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/testing/AccountTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using account_testing::AccountTables;

namespace {

// The game's own panel template on a scene with both canvases, and an
// application object whose account stands at level 22.
class LevelUpCheckUIControlTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    AccountTables::Clear();
    // Put in place before GameControl::Instance() is used below, and dropped again in TearDown.
    AccountManager::DefaultHttpClient = std::make_shared<app_testing::RecordingHttpClient>();
    LevelUpCheckUIControl::Install();
    MainCanvas();
    TopCanvas();
    //     level, exp, equip, pet, pet quests
    AccountTables::Levels(
        "5,0,10,10,1,60,0,\n"
        "6,0,12,10,1,60,0,\n"
        "20,0,20,20,1,60,0,\n"
        "21,0,25,22,1,60,0,\n"
        "22,0,30,25,1,60,0,\n");
    GameControl* game = GameControl::Instance();
    game->AccountManager->AccountData = std::make_shared<AccountData>();
    // Writes through the AccountData assigned just above, so it has to come after it.
    SetAccountLevel(22);
  }
  void TearDown() override {
    AccountTables::Clear();
    UITest::TearDown();
    AccountManager::DefaultHttpClient.reset();
  }

  static void SetAccountLevel(int level) { GameControl::Instance()->AccountData()->Info->Level = level; }

  static LevelUpCheckUIControl* Panel() {
    // The argument true includes inactive objects, so a closed panel is still found and can be
    // told from one that was never loaded.
    auto panels = CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<LevelUpCheckUIControl>(true);
    return panels.empty() ? nullptr : panels.front();
  }
  bool Shown() {
    return Until([] { return Panel() && Panel()->gameObject()->activeSelf(); }, 1);
  }
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
};

// From row 20 to row 22 the equipment cap goes from 20 to 30 and the pet cap from 20 to 25, while
// the pet quests stay at 1, so that group is hidden.
TEST_F(LevelUpCheckUIControlTest, ARiseShowsTheNewLevelAndTheCapsThatChanged) {
  // The application object's level check reaches the panel through its hook.
  AppServices::Current().LevelUpCheckUIControl.ShowPanel(20, 22);
  ASSERT_TRUE(Shown());
  LevelUpCheckUIControl& panel = *Panel();
  EXPECT_EQ(panel.LevelText->text, "22");
  EXPECT_TRUE(Active(panel.EquipLvObj));
  EXPECT_EQ(panel.EquipLvOld->text, "20");
  EXPECT_EQ(panel.EquipLvNew->text, "30");
  EXPECT_TRUE(Active(panel.PetLvObj));
  EXPECT_EQ(panel.PetLvOld->text, "20");
  EXPECT_EQ(panel.PetLvNew->text, "25");
  EXPECT_FALSE(Active(panel.PetMissionCountObj)) << "the pet quest count did not change";
  EXPECT_FALSE(Active(panel.PetMissionObj));
  EXPECT_FALSE(Active(panel.GetNewSkillObj));
  EXPECT_FALSE(Active(panel.OpenSkillCObj));

  // A panel opened after it is drawn below it from the next frame on.
  engine::GameObject* later = engine::GameObject::Create("Later");
  later->transform()->SetParent(CanvasControl::TopCanva()->transform(), false);
  // One frame lets the panel's Update run, which moves it behind "Later" to the last index,
  // childCount - 1.
  Frames(1);
  EXPECT_EQ(panel.transform()->GetSiblingIndex(), CanvasControl::TopCanva()->transform()->childCount() - 1);

  panel.OnClose();
  EXPECT_FALSE(panel.gameObject()->activeSelf());
}

TEST_F(LevelUpCheckUIControlTest, OnlyTheGroupsOfChangedCapsShow) {
  // Rows 5 and 6 differ in the equipment cap alone, 10 against 12.
  SetAccountLevel(6);
  LevelUpCheckUIControl::ShowPanel(LevelEventStaticData::GetStaticData(5), LevelEventStaticData::GetStaticData(6));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->LevelText->text, "6");
  EXPECT_TRUE(Active(Panel()->EquipLvObj));
  EXPECT_FALSE(Active(Panel()->PetLvObj));
  EXPECT_FALSE(Active(Panel()->PetMissionCountObj));
}

TEST_F(LevelUpCheckUIControlTest, ThePanelShowsWhereTheAccountStandsOrHides) {
  // Two more levels came while the panel was waiting: it compares with now.
  SetAccountLevel(22);
  LevelUpCheckUIControl::ShowPanel(LevelEventStaticData::GetStaticData(20), LevelEventStaticData::GetStaticData(21));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->LevelText->text, "22");
  // Row 21, which was passed in, has 25 here; the 30 proves that row 22 was used.
  EXPECT_EQ(Panel()->EquipLvNew->text, "30");

  Panel()->OnClose();
  SetAccountLevel(30);  // no row for it
  LevelUpCheckUIControl::ShowPanel(LevelEventStaticData::GetStaticData(20), LevelEventStaticData::GetStaticData(22));
  Frames(5);
  // Without this check a panel that is absent could not be told from one that hid itself.
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());

  SetAccountLevel(22);
  // The account has a row for 22, but the missing old row is not looked up, so the panel closes.
  LevelUpCheckUIControl::ShowPanel(nullptr, LevelEventStaticData::GetStaticData(22));
  Frames(5);
  EXPECT_FALSE(Panel()->gameObject()->activeSelf()) << "no row for the old level";
}

}  // namespace
