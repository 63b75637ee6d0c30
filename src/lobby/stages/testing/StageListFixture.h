#pragma once

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "app/LoginServices.h"
#include "battle/model/SceneData.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "lobby/stages/StageListScreens.h"
#include "lobby/testing/LobbyFixture.h"
#include "quests/model/TeachingStaticData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/SceneAreaStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stages_testing {

// Answers chosen routes with a scripted reply; every other route gets the
// empty reply, which the stage requests read as a failure.
using ScriptedHttpClient = app_testing::RecordingHttpClient;

// A lobby with the stage tables of a small adventure: the training chapter
// (tutorial "1", skill test "9"), chapter 1 with normal, boss, story, limited
// and elite stages, chapters 2 and 3, and side-story chapter 7 in area "1".
class StageListTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    scripted = std::make_shared<ScriptedHttpClient>();
    AccountManager::DefaultHttpClient = scripted;
    StageListScreens::RegisterTypes();
    // The application object gets its stage controller as the game gives it.
    GameServices::InstallStage();
    TeachingStaticData::GetStaticDataList_BackToStage().clear();
    SceneStaticData::ResetForTests();
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,ClassID,Name,Description,BossPicture,BgPicture,SceneType,BOSSIcon,BossType,Energy,MinLevel,PassLimit,"
        "ResetCost,DropID,ProtectionItem\n"
        "1,0,S_1,,,,8,0,,0,1,0,,,\n"
        "9,0,S_9,,,,9,0,,0,1,0,,,\n"
        "101,1,S_101,,Boss_A,,1,0,11,1,1,0,,,\n"
        "102,1,S_102,,,,1,1,12,1,1,0,,,3001\n"
        "103,1,S_103,D_103,,,4,0,,0,1,0,,,\n"
        "104,1,S_104,,,,1,0,,1,1,3,10-20,,\n"
        "106,1,S_106,,,,1,0,,1,1,2,,,\n"
        "105,1,S_105,,,,2,0,,1,1,0,,,\n"
        "201,2,S_201,,,,1,0,,1,1,0,,,\n"
        "301,3,S_301,,,,1,0,,1,1,0,,,\n"
        "1001,7,S_1001,,,,101,0,,1,1,0,,,\n",
        true));
    ASSERT_TRUE(SceneClassStaticData::InitStaticData(
        "ClassID,AreaID,TitleKey,SubTitleKey,Bg,StoryBg,VersionControls\n"
        ",,T_C,ST_C,,,\n1,,T_1,ST_1,,,\n2,,T_2,ST_2,,,\n3,,T_3,ST_3,,,\n7,1,T_7,ST_7,,,\n",
        true));
    ASSERT_TRUE(SceneAreaStaticData::InitStaticData("AreaID,TitleKey,VersionControls\n,A_Main,\n1,A_Side,\n", true));
    ASSERT_TRUE(SceneClassStarRewardStaticData::InitStaticData(
        "ClassID,Type,Step1_Star,Step1_DropIDs,Step1_ShowDropIDs,Step2_Star,Step2_DropIDs,Step2_ShowDropIDs,"
        "Step3_Star,Step3_DropIDs,Step3_ShowDropIDs\n"
        "1,1,3,,9501,6,,,9,,\n",
        true));
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME,ICON,Color\n3001,1,Chip,,2\n", true));
    ASSERT_TRUE(EnergyCostStaticData::InitStaticData("ID,CostTimes,Cost\n1,1,6\n1,2,8\n1,3,10\n", true));
  }

  void TearDown() override {
    LobbyTest::TearDown();
    StageControl::Neighbours = {};
    LoginServices::Reset();
    SceneStaticData::ResetForTests();
    SceneClassStaticData::s_StaticDataMap.clear();
    SceneAreaStaticData::s_StaticDataMap.clear();
    SceneClassStarRewardStaticData::s_StaticDataMap.clear();
    ItemStaticData::ClearStaticData();
    DropMainStaticData::ClearStaticData();
    TeachingStaticData::GetStaticDataList_BackToStage().clear();
  }

  static std::string AllSwitches() {
    BaseBitData bits;
    bits.Bytes.assign(8, 0);
    for (int id = 1; id < 64; ++id) bits.SetIndex(id);
    return bits.GetBitString();
  }

  // The lobby, signed in with an account that has every switch on.
  AccountData& Account() {
    AccountData& account = *Game()->AccountManager->AccountData;
    if (account.VersionControlInfo.empty()) account.VersionControlInfo = AllSwitches();
    return account;
  }

  void Reach(const std::string& id, const std::string& stars = "000", int today = 0, int resets = 0) {
    SceneData record;
    record.SceneID = id;
    record.StarString = stars;
    record.ToDayTimes = today;
    record.ResetTimes = resets;
    for (SceneData& existing : Account().Scenes)
      if (existing.SceneID == id) {
        existing = record;
        return;
      }
    Account().Scenes.push_back(record);
  }

  AdventureListUIControl* OpenChapters() {
    Account();
    AdventureListUIControl* shown = nullptr;
    AdventureListUIControl::ShowPanel(nullptr, [&shown](AdventureListUIControl* panel) { shown = panel; });
    // The template loads, the panel is made, then it starts.
    Frames(4);
    return shown;
  }

  AdventureSubListUIControl* OpenStages(const std::string& classID, bool normal = true) {
    Account();
    AdventureSubListUIControl* shown = nullptr;
    AdventureSubListUIControl::ShowPanel(SceneClassStaticData::GetStaticData(classID),
                                         [&shown](AdventureSubListUIControl* panel) { shown = panel; }, normal);
    // The template loads, the panel is made, then it starts.
    Frames(4);
    return shown;
  }

  AdventureSubListUIControl* OpenOnStage(const std::string& stageID) {
    Account();
    AdventureSubListUIControl* shown = nullptr;
    AdventureSubListUIControl::ShowPanel(SceneStaticData::GetStaticData(stageID),
                                         [&shown](AdventureSubListUIControl* panel) { shown = panel; });
    // The template loads, the panel is made, then it starts.
    Frames(4);
    return shown;
  }

  // The stage entry panel placed in the scene, as the registry finds it.
  EnterSceneUIControl* PlaceEnterScene() {
    return Child(mainCanvas->gameObject(), "EnterSceneUIControl", false)->AddComponent<EnterSceneUIControl>();
  }

  // The open message boxes' title and text, oldest first.
  std::vector<std::pair<std::string, std::string>> Boxes() const {
    std::vector<std::pair<std::string, std::string>> out;
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) return out;
    for (MessageBoxControl* box : top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen())
        out.emplace_back(box->TitleText ? box->TitleText->text : "", box->ContentText ? box->ContentText->text : "");
    return out;
  }

  static bool Active(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
  template <class T>
  static bool Active(const engine::Ref<T>& inComponent) {
    return inComponent && inComponent->gameObject()->activeSelf();
  }

  std::shared_ptr<ScriptedHttpClient> scripted;
};

}  // namespace stages_testing
