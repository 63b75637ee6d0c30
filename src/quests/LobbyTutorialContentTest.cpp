/*
 * Plays two tutorials from the shipped data on buttons taken from the shipped templates, so a
 * renamed button, a moved path or a changed row fails here. The first test finds the battle
 * tutorial through the level file and follows it to the skill button. The second starts from the
 * lobby tutorial, goes through the quest button to the quest screen's tab and ends with the
 * follow-up. Both move on by pressing the real buttons and stepping frames, then check the focus,
 * the pause flag and the number of saves.
 */
#include "quests/testing/TeachingFixture.h"

#include "app/DataAnalysis.h"
#include "battle/model/SceneData.h"
#include "battle/scene/BattleComponents.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/ShippedContent.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/screens/QuestPanel.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The shipped lobby tutorial on the shipped templates: its narration, the
// main screen's quest button and the quest screen's daily tab it leads to,
// then its follow-up.
using quest_testing::TeachingTest;

// The start-tutorial texts of a level's waves, in file order.
void WaveTutorials(const boost::json::value& inNode, std::vector<std::string>& outIDs) {
  // Walks the level's tree depth first, a node's own components before its children, which gives
  // the file order. Nodes without components or children are fine, and a wave without a
  // BeginTeachID adds nothing. A component without a type makes at() throw and fails the test.
  if (!inNode.is_object()) return;
  const boost::json::object& node = inNode.as_object();
  if (const boost::json::value* components = node.if_contains("components"))
    for (const boost::json::value& component : components->as_array()) {
      const boost::json::object& c = component.as_object();
      if (c.at("type").as_string() != "WaveControl") continue;
      const boost::json::value* fields = c.if_contains("fields");
      const boost::json::value* id = fields ? fields->as_object().if_contains("BeginTeachID") : nullptr;
      if (id) outIDs.push_back(std::string(id->as_string()));
    }
  if (const boost::json::value* children = node.if_contains("children"))
    for (const boost::json::value& child : children->as_array()) WaveTutorials(child, outIDs);
}

// Stage 101's first wave offers the battle tutorial, which points at the
// battle HUD's first skill button through its path under the HUD; its end
// is what the lobby tutorial waits for, with the stage cleared.
TEST_F(TeachingTest, TheShippedBattleTutorialStartsInStage101AndPointsAtTheSkillButton) {
  ASSERT_TRUE(TeachingStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Teaching.txt"), true));
  std::vector<std::string> offered;
  WaveTutorials(boost::json::parse(engine::testing::ShippedText("LevelDesign/LD_101.prefab")), offered);
  // The single entry matters because the rest of the test takes the front one as the battle
  // tutorial.
  ASSERT_EQ(offered.size(), 1u) << "one wave of stage 101 offers a tutorial";
  const int battle = std::stoi(offered.front());
  const std::vector<TeachingStaticData>& rows = TeachingStaticData::GetStaticDataList(battle);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.front().TriggerType, TeachingStaticData::eTriggerType::None) << "only the wave offers it";
  // The lobby tutorial is looked up from the data, and its conditions must name this battle
  // tutorial and this stage, or finishing the fight would not lead on to it.
  const TeachingStaticData& lobby = TeachingStaticData::GetStaticDataList(TeachingStaticData::ContinueOnLobbyList().front()).front();
  EXPECT_EQ(lobby.Condition_TeachID, battle);
  EXPECT_EQ(lobby.Condition_Stage, "101");

  // The HUD's right-hand buttons as its template has them, on the canvas.
  BattleComponents::RegisterTypes();
  engine::GameObject* hudTemplate = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
  ASSERT_NE(hudTemplate, nullptr);
  engine::Transform* anchor = hudTemplate->transform()->Find("Anchor_RightBottom");
  ASSERT_NE(anchor, nullptr);
  // Another screen's anchor of the same name, without the button, comes
  // first in the scene.
  Child(Panel("BattleHPBarCanvas"), "Anchor_RightBottom");
  engine::GameObject* hud = Panel("BattleHUDControl");
  // Only the anchor is copied from the template, under a panel with the HUD's name, so the focus
  // path resolves without the rest of the HUD.
  engine::Instantiate(*anchor->gameObject(), hud->transform(), false);

  TeachingControl::StartTeach(offered.front());
  Frames(3);
  ASSERT_TRUE(PanelShown());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), TeachingUIPanel::kPausedTimeScale) << "the narration stops the fight";
  // Pressing the narration's button moves on to the second step, the one with a focus target.
  Panel()->DirectionObject->GetComponent<engine::Button>()->Press();
  Frames(2);
  engine::GameObject* target = Panel()->FocusObject();
  ASSERT_NE(target, nullptr) << rows.back().Focus;
  EXPECT_EQ(target->name(), "SkillButton1");
  // The name alone would not tell which anchor was searched; the parent check shows that the path
  // was followed under the HUD.
  EXPECT_TRUE(target->transform()->IsChildOf(hud->transform()));
  // Extra frames give a wrong pause time to show itself before the flag is read.
  Frames(15);
  EXPECT_FALSE(control->_IsPause) << "the HUD holds the step's target";
  // A press on the target itself finishes the last step, and game time must run at normal speed
  // again.
  target->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(control->IsInTeaching());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Saves(battle), 2) << "on the button's click and at the end";
}

TEST_F(TeachingTest, TheShippedLobbyTutorialLeadsToTheQuestScreen) {
  ASSERT_TRUE(TeachingStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Teaching.txt"), true));
  ASSERT_TRUE(QuestStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Quest.txt"), true));
  // The quest query is set to fail, so the screen has to open and hold the target without the
  // server's list.
  http->errors[std::string(QuestManager::QueryAllQuestRoute)] = "offline";
  // Made only if absent, since the quest button's click is counted in it and checked below.
  if (!GameControl::DataAnalysis) GameControl::DataAnalysis = std::make_unique<DataAnalysis>();
  // The main screen's quest buttons as its template has them.
  engine::GameObject* main = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(main, nullptr);
  // Both quest buttons are present, so the tutorial has to pick the right one of two similar
  // names.
  for (const char* name : {"Buttons/LobbyQuestButton", "Buttons/LobbyQuestDramaButton"}) {
    engine::Transform* button = main->transform()->Find(name);
    ASSERT_NE(button, nullptr) << name;
    engine::Instantiate(*button->gameObject(), home->transform(), false);
  }
  // This and the next line set up the account's state: a finished tutorial and an entry for stage
  // 101.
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
  // The press opens another screen, so the wait runs until a new target is found and not for a
  // fixed number of frames.
  rt().RunUntil([this] { return Panel()->FocusObject() != nullptr; }, 60, lobby_testing::kFrame);
  ASSERT_TRUE(QuestPanel::IsShow());
  EXPECT_EQ(GameControl::DataAnalysis->QuestUICount.ToQuestCount_ByQuest, 1);
  engine::GameObject* tab = Panel()->FocusObject();
  ASSERT_NE(tab, nullptr);
  // Comparing the objects themselves proves that the focus is the quest screen's own tab and not
  // another object of that name.
  EXPECT_EQ(tab, QuestPanel::Instance()->QuestButton->gameObject());
  Frames(15);
  EXPECT_FALSE(control->_IsPause) << "the quest screen holds the step's target";
  // Switching the tab on is what completes the step; no button is pressed here.
  QuestPanel::Instance()->QuestButton->SetIsOn(true);
  EXPECT_EQ(QuestPanel::Instance()->NowType, QuestPanel::QuestType::EveryDay);
  EXPECT_EQ(Saves(lobby), 2) << "on the button's click and at the end";
  // The last row names the tutorial that follows, and the control must have moved to it without
  // another StartTeach.
  const int followUp = TeachingStaticData::GetStaticDataList(lobby).back().ContinueTeachID;
  EXPECT_EQ(control->_NowTeachingID, followUp);
  Frames(3);
  EXPECT_EQ(Saves(followUp), 1) << "saved as it starts";
  // One step forward ends the follow-up, so nothing is left in progress.
  Panel()->OnNext();
  EXPECT_FALSE(control->IsInTeaching());
}

}  // namespace
