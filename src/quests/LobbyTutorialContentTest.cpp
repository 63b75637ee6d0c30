#include "quests/testing/TeachingFixture.h"

#include "app/DataAnalysis.h"
#include "battle/model/SceneData.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/ShippedContent.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/screens/QuestPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The shipped lobby tutorial on the shipped templates: its narration, the
// main screen's quest button and the quest screen's daily tab it leads to,
// then its follow-up.
using quest_testing::TeachingTest;

TEST_F(TeachingTest, TheShippedLobbyTutorialLeadsToTheQuestScreen) {
  ASSERT_TRUE(TeachingStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Teaching.txt"), true));
  ASSERT_TRUE(QuestStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Quest.txt"), true));
  http->errors[std::string(QuestManager::QueryAllQuestRoute)] = "offline";
  if (!GameControl::DataAnalysis) GameControl::DataAnalysis = std::make_unique<DataAnalysis>();
  // The main screen's quest buttons as its template has them.
  engine::GameObject* main = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(main, nullptr);
  for (const char* name : {"Buttons/LobbyQuestButton", "Buttons/LobbyQuestDramaButton"}) {
    engine::Transform* button = main->transform()->Find(name);
    ASSERT_NE(button, nullptr) << name;
    engine::Instantiate(*button->gameObject(), home->transform(), false);
  }
  Finished({2});
  account().Scenes.push_back(SceneData{"101", "100"});

  const int lobby = TeachingStaticData::ContinueOnLobbyList().front();
  TeachingControl::StartTeach(std::to_string(lobby));
  Frames(3);
  ASSERT_TRUE(PanelShown());
  EXPECT_TRUE(Panel()->DirectionObject->activeSelf());
  Panel()->DirectionObject->GetComponent<engine::Button>()->Press();
  Frames(2);
  engine::GameObject* target = Panel()->FocusObject();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "LobbyQuestButton");
  EXPECT_TRUE(Panel()->MaskObjects->activeSelf());
  target->GetComponent<engine::Button>()->Press();
  rt().RunUntil([this] { return Panel()->FocusObject() != nullptr; }, 60, lobby_testing::kFrame);
  ASSERT_TRUE(QuestPanel::IsShow());
  EXPECT_EQ(GameControl::DataAnalysis->QuestUICount.ToQuestCount_ByQuest, 1);
  engine::GameObject* tab = Panel()->FocusObject();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab, QuestPanel::Instance()->QuestButton->gameObject());
  Frames(15);
  EXPECT_FALSE(control->_IsPause) << "the quest screen holds the step's target";
  QuestPanel::Instance()->QuestButton->SetIsOn(true);
  EXPECT_EQ(QuestPanel::Instance()->NowType, QuestPanel::QuestType::EveryDay);
  EXPECT_EQ(Saves(lobby), 2) << "on the button's click and at the end";
  const int followUp = TeachingStaticData::GetStaticDataList(lobby).back().ContinueTeachID;
  EXPECT_EQ(control->_NowTeachingID, followUp);
  Frames(3);
  EXPECT_EQ(Saves(followUp), 1) << "saved as it starts";
  Panel()->OnNext();
  EXPECT_FALSE(control->IsInTeaching());
}

}  // namespace
