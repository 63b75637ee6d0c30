// The room screens' part of the shipped content: their templates read with
// every part the code reaches, the texts they show exist in both languages,
// and the co-op stages they offer name boss pictures and drops that ship.

#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/ui/UIFramework.h"
#include "items/screens/inventory/ItemScreens.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/CreateNetScenePanel.h"
#include "online/screens/rooms/NetLobbyPanel.h"
#include "online/screens/rooms/NetRoomListPanel.h"
#include "startup/screens/LoginScreens.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class RoomScreensContent : public engine::testing::EngineTest {
 protected:
  // The base fixture comes first, then the content root, then the component types. All of it has
  // to be in place before a test calls Load, which reads a template from that root and looks for a
  // registered component on it.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    UIFramework::RegisterComponents();
    ItemScreens::RegisterTypes();
    LoginScreens::RegisterTypes();
    OnlineRooms::RegisterTypes();
  }
  // Gives the panel component on the template itself, not on an opened copy, so the tests may read
  // its parts but no Awake or canvas is involved. Null means that the template did not load or
  // that its top object lacks the component.
  template <class Panel>
  const Panel* Load() {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(Panel::Name);
    return prefab ? prefab->GetComponent<Panel>() : nullptr;
  }
};

TEST_F(RoomScreensContent, TheScreensTemplatesReadWithTheirParts) {
  const NetLobbyPanel* lobby = Load<NetLobbyPanel>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->BasePanel && lobby->JoinPanel && lobby->WaittingPanel && lobby->RoomIDField);
  // An ASSERT, because the next line dereferences the part; parts that are only looked at get an
  // EXPECT, so one run reports more than one missing part.
  ASSERT_TRUE(lobby->SceneInfoPanel);
  const NetSceneInfoPanel& info = *lobby->SceneInfoPanel;
  EXPECT_TRUE(info.SceneName && info.FightText && info.CountText && info.PreSceneButton && info.NextSceneButton &&
              info.MonsterImage && info.Reward);

  const NetRoomListPanel* list = Load<NetRoomListPanel>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->ActivityLoopScrollRect && list->SceneLoopScrollRect && list->RoomLoopScrollRect);
  // The row is checked on the list's cell template, since no cells have been made from it yet.
  ASSERT_TRUE(list->RoomLoopScrollRect->cellTemplate);
  const RoomDBInfoUI* row = list->RoomLoopScrollRect->cellTemplate->GetComponent<RoomDBInfoUI>();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->AccountSubInfoUIPrefab);
  EXPECT_TRUE(row->AccountSubInfoUIPrefab->HeadPic);
  ASSERT_TRUE(list->SceneLoopScrollRect->cellTemplate);
  const DayActivitySceneUI* card = list->SceneLoopScrollRect->cellTemplate->GetComponent<DayActivitySceneUI>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Level) << "the all-stages row writes its level";

  const CreateNetScenePanel* create = Load<CreateNetScenePanel>();
  ASSERT_NE(create, nullptr);
  EXPECT_TRUE(create->AutoMatchToggle && create->ActivityLoopScrollRect && create->SceneLoopScrollRect);

  const NetInputNumberPanel* pad = Load<NetInputNumberPanel>();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->Title && pad->CalculatorControl);

  const KingBattlePanel* board = Load<KingBattlePanel>();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->NetBattleMessagePanel);
  const NetBattleMessagePanel& messages = *board->NetBattleMessagePanel;
  // The message list has to hold as many entries as a co-op room has places by PVECount.
  EXPECT_EQ(messages.MessageList.size(), static_cast<std::size_t>(MatchRoomManager::PVECount));
  EXPECT_TRUE(messages.MessageSelect);
  int texts = 0;
  int pictures = 0;
  // Each entry is sorted by what MessageUI finds on it, and text wins over a picture. An entry
  // with neither counts for neither, so the two totals below do not fix the length of the list.
  for (const engine::Ref<engine::GameObject>& entry : messages.MessageTypeList) {
    const MessageUI wrapped(entry.get());
    if (wrapped.LocalizationText)
      ++texts;
    else if (wrapped.Icon)
      ++pictures;
  }
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(pictures, 1);
}

TEST_F(RoomScreensContent, TheScreensTextsExistInBothLanguages) {
  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::string table = engine::testing::ShippedText(language);
    // A key counts only where it opens a line and is followed at once by "@". UI_Room_All is
    // therefore not found inside a longer key, and a mention in the middle of another text does
    // not count.
    for (const char* key :
         {"UI_Room_All", "UI_Room_InputRoomID", "UI_EnterScene_MinFightValueNeed", "UI_Activity_NoReward",
          "UI_Activity_PVEAddActivityCount", "UI_Activity_AddActivityCount", "UI_Activity_MinFightValueLabel",
          "UI_Room_PeopleCan", "UI_Activity_CountLabel", "UI_Battle_Reward1", "UI_Room_CreateTitle",
          "UI_Room_AutoMatch", "UI_Room_InRoom", "UI_BattleMsg_Go", "UI_BattleMsg_Help", "UI_Room_NoRoom",
          "UI_Adventure_FightValueNotEnough"})
      EXPECT_NE(table.find("\n" + std::string(key) + "@"), std::string::npos) << language << ": " << key;
  }
}

TEST_F(RoomScreensContent, TodaysCoopStagesShipTheirBossPicturesAndDrops) {
  // The activities are read along with the stages because the loop below goes from each co-op
  // activity to its stages. Either table failing to read ends the test.
  ASSERT_TRUE(ActivityStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Activity.txt"), true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  const std::string drops = engine::testing::ShippedText("StaticData/DropManager.txt");
  int pictured = 0;
  for (const ActivityStaticData* activity : ActivityStaticData::GetStaticDatasByType(ActivityStaticData::NetPVEType))
    for (const SceneStaticData* stage : SceneStaticData::GetStaticDataByActivity(activity->ID, "")) {
      // A stage may go without a picture; only a named one must have its PNG file.
      if (stage->BossPicture.empty()) continue;
      ++pictured;
      EXPECT_TRUE(std::filesystem::exists(engine::testing::ShippedContentFolder() / "UI" / "MonsterImage" /
                                          (stage->BossPicture + ".png")))
          << stage->ID;
      // The drop table is searched for this one stage only. The id must open a row and end at the
      // comma, so a longer id with the same beginning does not match.
      if (stage->ID == "3003") {
        EXPECT_NE(drops.find("\n" + stage->DropID + ","), std::string::npos);
      }
    }
  // Keeps the test from passing on an empty loop, as when no stage names a picture.
  EXPECT_GE(pictured, 2);
  // Both tables are static and would otherwise stay filled for the tests that follow.
  SceneStaticData::ResetForTests();
  ActivityStaticData::ResetForTests();
}

}  // namespace
