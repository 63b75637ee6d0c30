/*
 * Sends battle results through OnLevelOver and checks the window, the held record and the heroes'
 * HP. SetUp builds a battle scene with two heroes, which the window finds through
 * BattleStageControl::Instance(). Result makes the outcome, with or without a record, and End
 * delivers it and returns the open panel. The closed counter tells how often the way back ran.
 */
#include "events/screens/activities/AbyssResultPanel.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "events/AbyssManager.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "hero/model/CharacterData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "items/testing/ItemUIFixture.h"
#include "online/model/PVEResult.h"
#include "startup/AccountManager.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The abyss result on the game's template, over a battle scene whose main
// hero is "2" and stand-by hero "3", each with 1000 HP at most.
class AbyssResultTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    ActivityScreens::RegisterTypes();
    battle = engine::GameObject::Create("Battle")->AddComponent<BattleStageControl>();
    battle->MainPlayerControl = Hero("2");
    battle->HelperControl = Hero("3");
  }
  static CharacterControl* Hero(const std::string& inID) {
    auto* hero = engine::GameObject::Create("Hero" + inID)->AddComponent<CharacterControl>();
    hero->CharacterData = std::make_shared<CharacterData>();
    hero->CharacterData->StaticID = inID;
    // The maximum is set before the HP, so the hero starts full at 1000 and a carried 40 percent
    // is easy to read as 600.
    hero->CharacterData->Attr.AttributeStaticData().MAX_HP = 1000;
    hero->CharacterData->DirectSetHP(1000);
    return hero;
  }
  static ::AbyssManager& Abyss() { return *GameControl::Instance()->AccountManager->AbyssManager; }
  // Passing std::nullopt gives a result without a record; an object is stored as raw JSON, so the
  // mapping is tested as well.
  static PVEResult Result(bool isWin, std::optional<boost::json::object> inRecord) {
    PVEResult result;
    result.Win = isWin;
    result.Abyss = std::move(inRecord);
    return result;
  }
  // Ends the battle as the room does and waits for the window.
  AbyssResultPanel* End(const PVEResult& inResult) {
    // A test may end more than one battle, so the count starts again for each window.
    closed = 0;
    AbyssResultPanel::OnLevelOver(inResult, [this] { ++closed; });
    // EXPECT is used because ASSERT macros return without a value and do not compile in a function
    // that returns a pointer. Callers check the panel for null instead.
    EXPECT_TRUE(Until([] { return AbyssResultPanel::IsShow(); }));
    Frames(1);
    return CanvasControl::Instance()->gameObject()->GetComponentInChildren<AbyssResultPanel>(false);
  }

  BattleStageControl* battle = nullptr;
  int closed = 0;
};

TEST_F(AbyssResultTest, ALostBattleKeepsItsRecordAndShowsTheBossAndTheHeroesLeft) {
  // BossDamage 37 should show as 63%. The map has an entry for hero "2" and none for "3", which
  // covers both the damaged and the untouched case.
  PVEResult result = Result(false, boost::json::parse(R"({"AID": "me", "Layer": 2, "LastSceneLv": 4,
                                                         "BossDamage": 37, "PlayerHpMap": {"2": 40}})")
                                       .as_object());
  result.Result.emplace().ItemList.emplace_back()._StaticID = "1001";
  AbyssResultPanel* panel = End(result);
  ASSERT_NE(panel, nullptr);

  // Stops the test here if the record is missing, before the optional is dereferenced below.
  ASSERT_TRUE(Abyss().MyPlayerData.has_value()) << "the battle's record is the player's own";
  EXPECT_EQ(Abyss().MyPlayerData->BossDamage, 37);
  EXPECT_EQ(Abyss().MyPlayerData->LastSceneLv, 4);
  EXPECT_EQ(panel->Damage->text, "63%");
  EXPECT_NEAR(panel->ValueBar->fillAmount, 0.63f, 1e-5);
  EXPECT_TRUE(Shown(panel->LostObject));
  EXPECT_FALSE(Shown(panel->WinObject));
  ASSERT_EQ(panel->RewardItemListUIControl->Items().size(), 1u);
  EXPECT_EQ(panel->RewardItemListUIControl->Items()[0]._StaticID, "1001");

  EXPECT_EQ(battle->MainPlayerControl->CharacterData->NowHP(), 600) << "the damage carried is applied";
  EXPECT_EQ(battle->HelperControl->CharacterData->NowHP(), 1000) << "a hero without an entry is untouched";
  ASSERT_GE(panel->PlayerRoleUIs.size(), 3u);
  EXPECT_TRUE(Shown(panel->PlayerRoleUIs[0]));
  EXPECT_NEAR(panel->PlayerRoleUIs[0]->HPBar->value(), 0.6f, 1e-5);
  EXPECT_NEAR(panel->PlayerRoleUIs[1]->HPBar->value(), 1.0f, 1e-5);
  // The two heroes take rows 0 and 1, so the rows from 2 on have to be hidden.
  for (size_t i = 2; i < panel->PlayerRoleUIs.size(); ++i) EXPECT_FALSE(Shown(panel->PlayerRoleUIs[i])) << i;

  panel->OnOK();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AbyssResultPanel::IsShow());
  // A second press on the closed window must not run the callback again.
  panel->OnOK();
  EXPECT_EQ(closed, 1) << "the way back runs once";
}

TEST_F(AbyssResultTest, AWonBattleLeavesNoBossAndAResultWithoutARecordKeepsTheHeldOne) {
  // The held record has 80 percent damage, so a plain 100 - 80 would show 20%. The expected 0%
  // proves that the win decides.
  Abyss().MyPlayerData.emplace().BossDamage = 80;
  Abyss().MyPlayerData->LastSceneLv = 6;
  AbyssResultPanel* panel = End(Result(true, std::nullopt));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Damage->text, "0%");
  EXPECT_NEAR(panel->ValueBar->fillAmount, 0.0f, 1e-5);
  EXPECT_TRUE(Shown(panel->WinObject));
  EXPECT_FALSE(Shown(panel->LostObject));
  EXPECT_TRUE(panel->RewardItemListUIControl->Items().empty()) << "no stage result: no items";
  ASSERT_TRUE(Abyss().MyPlayerData.has_value());
  EXPECT_EQ(Abyss().MyPlayerData->LastSceneLv, 6);
  // The window's copy still holds 80: winning changes the figure shown, not the record.
  EXPECT_EQ(panel->AbyssPlayerData.BossDamage, 80);
  // Closed before the next battle ends; otherwise the wait in End would be met at once by the
  // window still open.
  panel->OnOK();

  // A record that does not map is not taken over the held one.
  panel = End(Result(false, boost::json::parse(R"({"LastSceneLv": "many"})").as_object()));
  ASSERT_NE(panel, nullptr);
  // "many" is no number, so the mapping fails and the stage set at the start of the test remains.
  EXPECT_EQ(Abyss().MyPlayerData->LastSceneLv, 6);
  // The same held record is now shown for a lost battle, so its 80 percent counts: 100 - 80 = 20.
  EXPECT_EQ(panel->Damage->text, "20%");
}

}  // namespace
