/*
 * Runs the tutorial driver inside a hand-built lobby and lets a test write tutorial rows by column
 * name. Load turns column maps into table text through Row, Finished sets which tutorials the
 * account has done, and Saves counts what was reported to the server. SetUp must build the lobby
 * before it adds the driver, because the driver sits on the lobby's game object. The time scale,
 * the first-fail record, the driver's statics and the tables outlive a test, so TearDown puts each
 * of them back.
 */
#pragma once

#include "app/LoginServices.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/BaseBitData.h"
#include "lobby/testing/LobbyFixture.h"
#include "quests/TeachingControl.h"
#include "quests/TeachingManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/TeachingStaticData.h"
#include "quests/screens/QuestScreens.h"
#include "quests/screens/TeachingUIPanel.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace quest_testing {

// A hand-built lobby (main canvas with the main screen and the tool bar, a
// dialog canvas above) signed in with an account copy, the tutorial driver
// on the application object and the shipped tutorial panel template.
class TeachingTest : public lobby_testing::LobbyTest {
 protected:
  static constexpr const char* kHeader =
      "ID,ShowType,Focus,FocusTag,Sound,Info,Info2,SetComplated_OnStart,SetComplated_OnClick,Condition_TeachID,"
      "Condition_Stage,Condition_TeachID_Disable,Condition_Role,Condition_NoRole,Condition_Item,Condition_NoItem,"
      "TriggerType,ContinueTeachID,NoAutoSave,FisrtFail,TimePause,Prefab,DontCheckPreID,Version";

  void SetUp() override {
    LobbyTest::SetUp();
    QuestScreens::RegisterTypes();
    BuildLobby();
    game = Game();
    control = game->gameObject()->AddComponent<TeachingControl>();
  }

  void TearDown() override {
    // The time scale is global: a test that ended with it changed would alter the pace of the next
    // one's frames.
    engine::Time::SetTimeScale(1);
    LoginServices::Current().BusinessActivityManager.FirstFailGameRecord = nullptr;
    TeachingControl::ResetForTests();
    LobbyTest::TearDown();
    TeachingStaticData::ClearStaticData();
    QuestStaticData::ClearStaticData();
  }

  ::AccountData& account() { return *game->AccountManager->AccountData; }

  // One table row: the named columns, every other one empty or 0.
  static std::string Row(const std::map<std::string, std::string>& inColumns) {
    // An unnamed column listed here is written as 0, while the text columns stay empty.
    static const std::map<std::string, bool> numeric = {
        {"ID", true},         {"ShowType", true},        {"SetComplated_OnStart", true}, {"SetComplated_OnClick", true},
        {"Condition_TeachID", true}, {"Condition_TeachID_Disable", true}, {"TriggerType", true},
        {"ContinueTeachID", true},   {"NoAutoSave", true},   {"FisrtFail", true}, {"TimePause", true},
        {"DontCheckPreID", true}};
    std::stringstream header(kHeader);
    std::string column, row;
    bool first = true;
    // The header sets the order, not the map, which sorts by name. Row({{"ID", "5"}, {"Focus",
    // "Btn"}}) begins "5,0,Btn,,": ShowType falls back to 0 and FocusTag is empty.
    while (std::getline(header, column, ',')) {
      if (!first) row += ',';
      first = false;
      // Values are written as given, without quoting. A name that is not in the header is never
      // looked up, so a misspelt column is dropped silently.
      if (auto it = inColumns.find(column); it != inColumns.end())
        row += it->second;
      else if (numeric.count(column))
        row += '0';
    }
    return row;
  }

  void Load(std::initializer_list<std::map<std::string, std::string>> inRows) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& columns : inRows) text += Row(columns) + "\n";
    ASSERT_TRUE(TeachingStaticData::InitStaticData(text, true));
  }

  // Replaces the progress rather than adding to it: after Finished({1, 3}) exactly bits 1 and 3
  // are set, whatever was set before.
  void Finished(std::initializer_list<int> inIDs) {
    BaseBitData bits;
    for (int id : inIDs) bits.SetIndex(id);
    account().TeachingData.Progress = bits.GetBitString();
  }

  // Counts the save requests for this one tutorial; a repeated save counts again.
  int Saves(int inID) const {
    int count = 0;
    for (const auto& sent : http->Routes(std::string(TeachingManager::SaveTeachingRoute)))
      if (sent.body.at("TeachID").to_number<int>() == inID) ++count;
    return count;
  }

  // A button of that name on the main screen, where a tutorial can point.
  engine::Button* Target(const std::string& inName, bool inActive = true) {
    engine::GameObject* go = Child(home->gameObject(), inName, inActive);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Button>();
  }

  using LobbyTest::Panel;
  // This overload would hide the base's Panel functions, were it not for the using-declaration
  // above.
  TeachingUIPanel* Panel() const { return TeachingUIPanel::Instance(); }
  // Asks for activity in the hierarchy, so a panel under a hidden parent counts as not shown.
  bool PanelShown() const { return Panel() && Panel()->gameObject()->activeInHierarchy(); }
  // Runs real (and game) seconds.
  void Seconds(float inSeconds) { Frames(static_cast<int>(inSeconds / lobby_testing::kFrame + 0.5f)); }

  // Not owned; set by SetUp once the lobby stands.
  GameControl* game = nullptr;
  TeachingControl* control = nullptr;
};

}  // namespace quest_testing
