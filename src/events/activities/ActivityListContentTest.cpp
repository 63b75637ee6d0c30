// The activity lists', world boss's and abyss's part of the shipped content:
// their windows read with every part the code reaches, the lobby's two list
// buttons carry their dots, and the texts the windows show ship in both
// languages.

#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "engine/ui/RecyclingScrollList.h"
#include "events/screens/activities/AbyssPanel.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ActivityRemindUI.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/WorldBossPanel.h"
#include "foundation/ui/UIFramework.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/LobbyScreens.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/pvp/PVPKingPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "online/screens/rooms/ActivityUIControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ActivityListContent : public engine::testing::EngineTest {
 protected:
  // Component types must be registered before a template is loaded, because the windows under test
  // hold parts from several modules: items, rooms, PVP, lobby and activities. The resource root
  // points at the shipped content, so these tests read the real windows and not test data.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    UIFramework::RegisterComponents();
    ItemScreens::RegisterTypes();
    OnlineRooms::RegisterTypes();
    PVPScreens::RegisterTypes();
    LobbyScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
  }
  // Returns the component on the prefab's root object, or null when the prefab or the component is
  // missing; callers assert on the result before using it. EXPECT is used because ASSERT returns
  // without a value and so cannot stand in a function that returns one. A missing prefab is
  // reported with its path.
  template <class T>
  static const T* Load(std::string_view inPath) {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(std::string(inPath));
    EXPECT_NE(prefab, nullptr) << inPath;
    return prefab ? prefab->GetComponent<T>() : nullptr;
  }
};

TEST_F(ActivityListContent, TheListWindowReadsWithItsTileParts) {
  const ActivityPanel* panel = Load<ActivityPanel>(ActivityPanel::Name);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActivityText && panel->NetText);
  // The list makes its tiles from ObjectPrefab, so the tile's parts are checked on that prefab; no
  // list is filled here.
  ASSERT_TRUE(panel->CenterScrollRect && panel->CenterScrollRect->ObjectPrefab);
  const ActivityUIControl* tile = panel->CenterScrollRect->ObjectPrefab->GetComponent<ActivityUIControl>();
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->Name && tile->RewardInfo && tile->ActivityIcon && tile->Select && tile->Mask && tile->TimeTile &&
              tile->CloseTimeObject && tile->CloseTime && tile->BeginTimeObject && tile->BeginTime &&
              tile->LockObject && tile->LockTitle);
  // An assertion and not an expectation, because the next lines follow the pointer.
  ASSERT_TRUE(tile->Remind);
  // The dot and the tile must point at one and the same lock object, so comparing the pointers
  // matters here, not just that both are set.
  EXPECT_TRUE(tile->Remind->Lock == tile->LockObject && tile->Remind->Remind);
  // The tile's own dot ships without a list to watch, unlike the dots on the lobby buttons, which
  // name theirs.
  EXPECT_EQ(tile->Remind->RemindActivityType, ActivityRemindUI::ERemindActivityType::None);
}

TEST_F(ActivityListContent, TheLobbyListButtonsWatchTheirLists) {
  engine::GameObject* lobby = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(lobby, nullptr);
  // Each path leads from the lobby's root to a button's dot, and the kind beside it says which
  // list that dot watches. Renaming or moving one of these objects in the prefab breaks the
  // lookup; swapping the kinds would light the wrong button.
  for (const auto& [button, kind] : {std::pair{"Buttons/ActivityButton/Remind", ActivityRemindUI::ERemindActivityType::NormalActivity},
                                     std::pair{"Buttons/NetRoomButton/Remind", ActivityRemindUI::ERemindActivityType::NetActivity}}) {
    engine::Transform* at = lobby->transform()->Find(button);
    ASSERT_NE(at, nullptr) << button;
    const ActivityRemindUI* remind = at->gameObject()->GetComponent<ActivityRemindUI>();
    ASSERT_NE(remind, nullptr) << button;
    EXPECT_EQ(remind->RemindActivityType, kind) << button;
    EXPECT_TRUE(remind->Remind) << button;
  }
}

TEST_F(ActivityListContent, TheWorldBossAndAbyssWindowsReadWithTheirParts) {
  const WorldBossPanel* boss = Load<WorldBossPanel>(WorldBossPanel::Name);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->StartText && boss->RankText && boss->DamageTotalText && boss->DamageMaxText && boss->JoinCountText &&
              boss->NeedEnergyText && boss->NeedEnergyText2 && boss->StatusTipText && boss->Reward && boss->StartButton &&
              boss->BlockStartButton && boss->EnergyGameObject && boss->KingPlayerInfoUIPrefab && boss->MyKingPlayerInfoUI);
  // The player's own row sits in the window itself, apart from the scrolling ranking, so its parts
  // are checked separately.
  EXPECT_TRUE(boss->MyKingPlayerInfoUI->Name && boss->MyKingPlayerInfoUI->Score && boss->MyKingPlayerInfoUI->Guild);
  ASSERT_TRUE(boss->RankingScrollView && boss->RankingScrollView->cellTemplate);
  // The ranking's cell template has to carry the row component on its root object, or there would
  // be nothing to write a rank row into.
  EXPECT_NE(boss->RankingScrollView->cellTemplate->GetComponent<KingPlayerInfoUI>(), nullptr);
  ASSERT_TRUE(boss->WorldBossInfoUI);
  // The reference is taken only after the assertion above has shown that the card is set.
  const WorldBossInfoUI& card = *boss->WorldBossInfoUI;
  EXPECT_TRUE(card.Name && card.Damage && card.LevelValue && card.ValueBarRoot && card.ValueBar && card.KillGameObject &&
              card.MonsterIcon && card.TimeOutGameObject);

  const AbyssPanel* abyss = Load<AbyssPanel>(AbyssPanel::Name);
  ASSERT_NE(abyss, nullptr);
  EXPECT_TRUE(abyss->DayActivitySceneUI && abyss->EnterButton && abyss->WeekResetTime && abyss->Damage && abyss->ValueBar);
  // The abyss ranking follows the same pattern as the boss ranking: first the scroll view and its
  // template, then the row component, then the parts the row shows.
  ASSERT_TRUE(abyss->PlayerScrollView && abyss->PlayerScrollView->cellTemplate);
  const AbyssPlayerInfoUI* row = abyss->PlayerScrollView->cellTemplate->GetComponent<AbyssPlayerInfoUI>();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->Name && row->Rank && row->UpDownIcon && row->LastLevelInfo && row->HeadPic);
}

TEST_F(ActivityListContent, TheWindowsTextsShipInBothLanguages) {
  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::string table = engine::testing::ShippedText(language);
    // A key counts as present only when it starts a line and is followed directly by "@". The
    // leading line break stops a match on the tail of a longer key, and the "@" stops a match on
    // its beginning. A key on the very first line of the table would not be found, as no line
    // break precedes it. The failure text names both the language and the key.
    for (const char* key :
         {"UI_Activity_Title", "UI_Activity_SceneLimit", "UI_PVP_TimeTitle", "UI_PVP_NextPlayCountDown",
          "UI_Activity_NormalList", "UI_Activity_NetList", "UI_Activity_WorldBossTitle", "UI_Activity_PVPMyRank",
          "UI_Activity_ScoreLevel", "UI_Activity_TimeEnd", "UI_Activity_TimeRebirth", "UI_WorldBossEnterScene",
          "UI_WorldBossClose", "UI_WorldBossDamageTitle", "UI_GuildBossFightValue", "UI_GuildBossRewardTitle",
          "UI_WorldBossDamageTotal", "UI_WorldBossDamageMax", "UI_WorldBossJoinCount", "UI_WorldBossRankingReward",
          "UI_Room_Disconnect", "UI_MsgBox_Confirm", "UI_WorldBossLastHP", "UI_Activity_WeekReset",
          "UI_Activity_AbyssTitle", "UI_Activity_WeekRankReward"})
      EXPECT_NE(table.find("\n" + std::string(key) + "@"), std::string::npos) << language << ": " << key;
  }
}

}  // namespace
