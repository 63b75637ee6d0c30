/*
 * Gives quest screen tests a signed-in lobby whose held quests are whatever the test builds. SetUp
 * copies the icons and registers the screen types before the lobby is built. A test then fills the
 * quest table with Table, makes records with Quest and brings the panel up with Open. The quest
 * and item tables are static and outlast a test, so TearDown clears them.
 */
#pragma once

#include "engine/testing/LogCapture.h"
#include "items/model/ItemStaticData.h"
#include "lobby/testing/LobbyFixture.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestData.h"
#include "quests/model/QuestStaticData.h"
#include "quests/screens/QuestItem.h"
#include "quests/screens/QuestPanel.h"
#include "quests/screens/QuestScreens.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quest_testing {

// The hand-built lobby signed in, with the shipped quest screen templates and
// a quest table of the rows each test loads. Quest queries are refused, so
// the held quests stay as a test sets them.
class QuestScreenTest : public lobby_testing::LobbyTest {
 protected:
  static constexpr const char* kHeader =
      "ID,MainType,TypeString,SortValue,Type,Value,Value2,GuideCondition_Stage,Condition,PreTasks,Title,Info,Days,"
      "Icon,Drop,VersionControl\n";

  void SetUp() override {
    LobbyTest::SetUp();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Icon", root_ / "content" / "Icon",
                          std::filesystem::copy_options::recursive);
    QuestScreens::RegisterTypes();
    BuildLobby();
    game = Game();
    http->errors[std::string(QuestManager::QueryAllQuestRoute)] = "offline";
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,STACK_LIMIT,NAME\n3001,16,999,Potion\n", true));
  }

  void TearDown() override {
    // The lobby goes first, while the tables behind its screens are still filled.
    LobbyTest::TearDown();
    QuestStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
  }

  // A failed ASSERT leaves only this helper; the test body runs on, with the failure recorded.
  void Table(const std::string& inRows) { ASSERT_TRUE(QuestStaticData::InitStaticData(kHeader + inRows, true)); }

  ::QuestManager& manager() { return *game->AccountManager->QuestManager; }

  // Quest(7, 2) gives _id "q7", StaticID 7 and Value 2, not yet rewarded.
  static QuestData Quest(int inID, int inValue, bool inRewarded = false) {
    QuestData quest;
    quest._id = "q" + std::to_string(inID);
    quest.StaticID = inID;
    quest.Value = inValue;
    quest.Rewarded = inRewarded;
    return quest;
  }

  // The panel arrives through a callback, so frames run until it comes or the limit of 30 is
  // reached; null means it never came.
  QuestPanel* Open() {
    // Capturing starts before ShowPanel, so that what is logged while the panel loads can be
    // reported as failures if none appears.
    engine::testing::LogCapture log;
    QuestPanel* shown = nullptr;
    QuestPanel::ShowPanel([&shown](QuestPanel* panel) { shown = panel; });
    rt().RunUntil([&shown] { return shown != nullptr; }, 30, lobby_testing::kFrame);
    Frames(1);
    if (!shown)
      for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    return shown;
  }

  int Queries() const { return static_cast<int>(http->Routes(std::string(QuestManager::QueryAllQuestRoute)).size()); }

  GameControl* game = nullptr;
};

}  // namespace quest_testing
