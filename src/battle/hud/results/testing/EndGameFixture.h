/*
 * Builds the end of a battle for tests of the result screens and takes it down again. SetUp fills
 * static hooks and tables first, then creates the game state, the canvases and the battle that use
 * them. A test adds its own stage rows and current stage with Stages and Enter, scripts the server
 * with AnswerReport, and reads the outcome through Registered and BoxTexts. The hooks, tables and
 * HTTP client are static and outlive the fixture object, so TearDown has to clear them for the
 * next test.
 */
#pragma once

#include "app/GameControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/hud/results/EndGameScreens.h"
#include "battle/hud/results/EndGameStarUIControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIFramework.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterLevelRefrenceStaticData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/testing/LoginFixture.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace endgame_testing {

// A battle scene at its end: both canvases with the shipped UI templates, a
// battle root with statistics and a level, a stage description, and a
// signed-in account copy whose requests a ScriptedServer answers. The stage
// table (set by each test through Stages) has star conditions for "S3":
// met, not met, met ("101").
class EndGameTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    server = std::make_shared<login_testing::ScriptedServer>();
    AccountManager::DefaultHttpClient = server;
    CanvasControl::ResetForTests();
    // The copy creates only the last directory of the target, so root_/content must exist by now.
    // A UI file already there would make it throw.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive);
    UIFramework::RegisterComponents();
    EndGameScreens::RegisterTypes();
    LevelDesignPolicy::Services = {};
    EndGameRewardUIControl::Services = {};
    // Gives a present view with default numbers, so code that asks for the battle finds one. Star
    // 2 below, with its Value of 1000, stays unmet against it, which is the 0 in "101".
    StageMissionControl::Battle = [] { return std::optional<StageMissionControl::BattleView>(StageMissionControl::BattleView{}); };
    // A failed assertion here leaves SetUp at once, and the test body does not run.
    ASSERT_TRUE(StarConditionStaticData::InitStaticData(
        "SceneID,Star,DescKey,FunctionKey,Value,StrValue\nS3,1,D1,PASS,0,\nS3,2,D2,HIT,1000,\nS3,3,D3,PASS,0,\n", true));
    ASSERT_TRUE(LevelEventStaticData::InitStaticData("Level,NeedExp,RoleLvRestric,VersionControl\n1,100,99,\n2,0,99,\n3,300,99,\n", true));
    // H1 of class 1 names the group LG1, whose level rows the next table supplies.
    ASSERT_TRUE(CharacterClassRefrenceStaticData::InitStaticData("ID,Class,LevelGroup\nH1,1,LG1\n", true));
    ASSERT_TRUE(CharacterLevelRefrenceStaticData::InitStaticData(
        "Group,Level,Exp,BasicAttributeID,LevelRate\nLG1,1,100,,\nLG1,2,300,,\nLG1,3,600,,\nLG1,4,600,,\n", true));

    game = GameControl::Instance();
    // Stops coroutines already started on the game control, which would otherwise run on beside
    // the test.
    game->StopAllCoroutines();
    account = std::make_shared<AccountData>();
    account->Info->Name = "Mira";
    account->Info->Level = 1;
    // The game and the fixture share one account object, so a record a test adds is seen by the
    // game as well.
    game->AccountManager->AccountData = account;
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    mainCanvas = UIFramework::InstantiateBuiltIn("UI/Canvas")->GetComponent<CanvasControl>();
    dialogCanvas = UIFramework::InstantiateBuiltIn("UI/TopCanvas")->GetComponent<CanvasControl>();
    battle = MakeBattle();
    battle->StageMissionControl = std::make_shared<StageMissionControl>();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  }

  void TearDown() override {
    LevelDesignPolicy::Services = {};
    EndGameRewardUIControl::Services = {};
    StageMissionControl::Battle = nullptr;
    StarConditionStaticData::ClearStaticData();
    LevelEventStaticData::ClearStaticData();
    CharacterClassRefrenceStaticData::ClearStaticData();
    CharacterLevelRefrenceStaticData::ClearStaticData();
    AccountManager::DefaultHttpClient.reset();
    CombatantTest::TearDown();
    CanvasControl::ResetForTests();
  }

  // Rounds to the nearest whole frame. Without the added 0.5, a quotient of 74.9999 from float
  // division would be cut to 74 frames instead of 75. Meant for times of zero or more.
  void RunSeconds(float inSeconds) { Frames(static_cast<int>(inSeconds / kFrame + 0.5f)); }

  // Takes the rows without the header; each needs the ten columns in this order and its own line
  // break. A failed parse ends only this helper, and the calling test goes on with the failure
  // recorded.
  static void Stages(const std::string& rows) {
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,SceneType,NextID,CanReStart,Energy,EndGameUIText,Activity,HeroExpGained,VERSION_SWITCH\n" + rows, true));
  }

  // Replaces the current stage. The reference points into the object the stage control holds, so
  // it is good only until the next Enter or stage load replaces that object.
  LoadLevelInfo& Enter(const std::string& inStageID) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(inStageID);
    return *game->StageControl->CurrentLevelInfo;
  }

  // Appends without looking for an earlier record, so two calls for one stage leave two entries.
  void Record(const std::string& inStageID, const std::string& inStars, int inToday = 0) {
    SceneData record;
    record.SceneID = inStageID;
    record.StarString = inStars;
    record.ToDayTimes = inToday;
    account->Scenes.push_back(record);
  }

  // The screen the registry holds, without loading it.
  template <class Screen>
  Screen* Registered() {
    // Asked first, so that a screen not yet opened gives null and is not requested.
    if (!mainCanvas->ContainPanel(Screen::Name)) return nullptr;
    Screen* found = nullptr;
    // found is a local taken by reference, so this relies on a held panel being delivered before
    // the call returns.
    mainCanvas->GetPanelAsync<Screen>(std::string(Screen::Name), false, [&](Screen* panel) { found = panel; });
    return found;
  }
  EndGameRewardUIControl* RewardPanel() { return Registered<EndGameRewardUIControl>(); }
  EndGameStarUIControl* StarPanel() { return Registered<EndGameStarUIControl>(); }

  // A box without a text component adds an empty string, so the size still equals the number of
  // boxes found.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (MessageBoxControl* box : dialogCanvas->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      out.push_back(box->ContentText ? box->ContentText->text : std::string());
    return out;
  }

  // Answers the clear report with the stage record and these extra fields.
  void AnswerReport(boost::json::object inReply = {}) {
    // The handler runs after this helper has returned, so it holds its own copy of the extra
    // fields and starts each reply from it.
    server->On("StageHandler.EndGame", [inReply](const boost::json::object& body) {
      boost::json::object reply = inReply;
      boost::json::object scene;
      // The request must carry SceneData with both fields, as at() throws on a missing key. A
      // report of S3 with "101" comes back as that record with ToDayTimes 1.
      const boost::json::object& sent = body.at("SceneData").as_object();
      scene["SceneID"] = sent.at("SceneID");
      scene["StarString"] = sent.at("StarString");
      scene["ToDayTimes"] = 1;
      // Replaces a "Scenes" field given in inReply.
      reply["Scenes"] = boost::json::array{scene};
      return login_testing::ScriptedServer::Answer(reply);
    });
  }

  std::shared_ptr<login_testing::ScriptedServer> server;
  GameControl* game = nullptr;
  std::shared_ptr<AccountData> account;
  CanvasControl* mainCanvas = nullptr;
  CanvasControl* dialogCanvas = nullptr;
  BattleStageControl* battle = nullptr;
};

}  // namespace endgame_testing
