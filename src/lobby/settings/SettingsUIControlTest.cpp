/*
 * Drives the settings panel on its lobby and pause faces, with the account server, the games
 * service, the Facebook user and the battle all scripted. A test usually opens the panel, moves a
 * control or calls a handler, then reads the outcome from the stored preferences, active flags,
 * message boxes or the requests the server recorded. Panel loading, server replies and sign-in
 * finish on later frames, so such tests run frames before they check. Hooks, tables and service
 * settings are process-wide, so they have to be set before the step that reads them and cleared
 * afterwards.
 */
#include "lobby/settings/SettingsUIControl.h"

#include "app/CustomSetting.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/GamesService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/InputField.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/testing/LobbyFixture.h"
#include "net/ConnectionUI.h"
#include "net/NetworkSetting.h"
#include "quests/screens/TeachingUIPanel.h"
#include "sdk/FBHelper.h"
#include "sdk/SocialControl.h"
#include "startup/model/VersionControlManager.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/LoginUIControl.h"
#include "startup/testing/LoginFixture.h"
#include "store/model/NewStoreStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SettingsUIControlTest : public lobby_testing::LobbyTest {
 protected:
  // The scripted server becomes the default HTTP client before Game() is called and the lobby is
  // built, so later requests can be answered by the script. The id "acc-9" is relied on further
  // down: as the text shown without a public number, in the rename reply, and as one of the two
  // accounts sharing a Facebook id.
  void SetUp() override {
    LobbyTest::SetUp();
    server = std::make_shared<login_testing::ScriptedServer>();
    AccountManager::DefaultHttpClient = server;
    game = Game();
    game->GameReady = true;
    info()._id = "acc-9";
    LobbyScreens::Install();
    BuildLobby();
  }

  // Clears the static state that tests of this fixture and its subclasses change, since it would
  // otherwise carry over into the next test. The base goes last, in the reverse order of SetUp.
  void TearDown() override {
    SettingsUIControl::Battle() = {};
    SceneStaticData::ClearStaticData();
    NewStoreStaticData::ClearStaticData();
    engine::SocialNetworkSDK::Reset();
    engine::GamesService::Reset();
    LoginUIControl::IsReEnter = false;
    engine::AudioListener::Reset();
    LobbyTest::TearDown();
  }

  // Dereferences the account data without a check, so it is usable only after SetUp has fetched
  // the game control.
  AccountInfo& info() { return *game->AccountData()->Info; }

  // Loading is asynchronous, so the callback hands the panel over while RunUntil pumps frames. If
  // the limit runs out first, the result is null, which is why callers assert on it. The callback
  // comes after Reset, so a returned panel is already drawn. With false the game is paused as
  // well.
  SettingsUIControl* Open(bool isLobby) {
    SettingsUIControl* shown = nullptr;
    SettingsUIControl::ShowSettingPanel(isLobby, [&](SettingsUIControl* panel) { shown = panel; });
    rt().RunUntil([&] { return shown != nullptr; }, 30);
    return shown;
  }

  // A box without a content text adds an empty string, so the list length still equals the number
  // of boxes found. A destroyed box goes only at the end of its frame, so callers run a frame
  // after DestroyAllBox before they count again.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      out.push_back(box->ContentText ? box->ContentText->text : std::string());
    return out;
  }

  // The feature switches of the account: the ids given are on.
  void Switches(std::initializer_list<int> ids) {
    // The set starts empty on each call, so a call replaces the earlier switches instead of adding
    // to them: after Switches({51, 5}) switch 1 is off.
    BaseBitData bits;
    for (int id : ids) bits.SetIndex(id);
    game->AccountData()->VersionControlInfo = bits.GetBitString();
  }

  std::shared_ptr<login_testing::ScriptedServer> server;
  GameControl* game = nullptr;
};

TEST_F(SettingsUIControlTest, NothingStoredOpensOnTheDefaultsAndTheLevelThreePreset) {
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GameSettingsPanel->activeSelf());
  EXPECT_FALSE(panel->MemberPanel->activeSelf());
  EXPECT_TRUE(panel->TabFunction->activeSelf());
  EXPECT_FALSE(panel->BattleButtons->activeSelf());
  EXPECT_EQ(panel->AudioSlider->value(), 1.0f);
  EXPECT_EQ(panel->MusicSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(panel->HDRSlider->value(), 0.7f);
  // The mask covers the individual picture options while a preset is in force; choosing the custom
  // level removes it.
  EXPECT_TRUE(panel->RenderSettingLevelMask->activeSelf());
  EXPECT_TRUE(panel->RenderLevel3Toggle->isOn());
  EXPECT_EQ(panel->GetUIRenderSettingLevel(), 3);
  // What the level-3 preset writes, not the table's own defaults.
  EXPECT_TRUE(panel->MiddleResolutionToggle->isOn());
  EXPECT_TRUE(panel->AntiAliasingNoToggle->isOn());
  EXPECT_FALSE(panel->ShadowsToggle->isOn());
  EXPECT_FALSE(panel->SceneEffectToggle->isOn());
  EXPECT_TRUE(panel->CampEffectToggle->isOn());
  EXPECT_TRUE(panel->NoLockFPS30Toggle->isOn());
  EXPECT_TRUE(panel->AutoTargetToggle->isOn());
  EXPECT_FALSE(panel->SmartJoystickToggle->isOn());
  EXPECT_TRUE(panel->AnimationZoomToggle->isOn());
  EXPECT_TRUE(panel->MarqueeToggle->isOn());
  EXPECT_TRUE(panel->LocalNotificationToggle->isOn());
  EXPECT_FALSE(panel->ToonLineToggle->isOn());
  EXPECT_FALSE(panel->FPSToggle->isOn());
  EXPECT_FALSE(panel->GmFunction->activeSelf()) << "no GM switch";
  EXPECT_FALSE(panel->GmButton->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the lobby face never pauses";
}

// Goes through the tool bar instead of Open, because the panel must be entered in the bar's
// history list for OnHome to find and close it. The entry appears once the panel has loaded, hence
// the wait on the list.
TEST_F(SettingsUIControlTest, TheToolBarOpensItAsAHistoryPanelThatHomeCloses) {
  bar->OnSettings();
  rt().RunUntil([&] { return !bar->HistoryPanels.empty(); }, 30);
  ASSERT_EQ(bar->HistoryPanels.size(), 1u);
  auto* panel = bar->HistoryPanels[0]->GetComponent<SettingsUIControl>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(SettingsUIControl::IsShow());
  EXPECT_TRUE(panel->LobbyButtons->activeSelf());
  bar->OnHome();
  EXPECT_FALSE(SettingsUIControl::IsShow());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsUIControlTest, TheGmControlsFollowTheServerSwitch) {
  // Stored before Open, because the panel draws its controls from the switches when it opens. The
  // defaults test covers the opposite case, where no switch is set and the GM objects stay hidden.
  Switches({1});
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GmFunction->activeSelf());
  EXPECT_TRUE(panel->GmButton->activeSelf());
  EXPECT_TRUE(panel->FPSToggle->gameObject()->activeSelf());
}

// OnAudio keeps no memory of the earlier level: any audible value goes to 0, and 0 goes to 1. Here
// the stored volume runs 0.4, 0, 1.
TEST_F(SettingsUIControlTest, TheMuteButtonsSwitchBetweenSilenceAndFullVolume) {
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  panel->AudioSlider->SetValue(0.4f);
  // The fallback of -1 lies outside the slider's range, so a key that was never written cannot
  // pass for a stored volume.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("AudioVolume", -1), 0.4f) << "the slider stores at once";
  panel->OnAudio();
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("AudioVolume", -1), 0.0f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(panel->AudioMute1->activeSelf());
  panel->OnAudio();
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("AudioVolume", -1), 1.0f) << "full volume, not the 0.4 before";
  EXPECT_EQ(panel->AudioSlider->value(), 1.0f);
  EXPECT_FALSE(panel->AudioMute1->activeSelf());
}

// The fifth toggle stands for the custom level and is stored as 0, not 5. Choosing it writes no
// picture values of its own, so the level 3 preset's middle resolution is still on when the
// options become editable.
TEST_F(SettingsUIControlTest, TheCustomLevelStoresZeroAndUncoversTheOptions) {
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  panel->RenderLevel5Toggle->SetIsOn(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GLevel", -1), 0);
  EXPECT_FALSE(panel->RenderSettingLevelMask->activeSelf());
  EXPECT_TRUE(panel->MiddleResolutionToggle->isOn()) << "the last preset's values stay, now editable";
  panel->HiResolutionToggle->SetIsOn(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HighResolution", -9), 1);
}

TEST_F(SettingsUIControlTest, ChoosingTheStoredPresetStoresNothingAndDoesNotRedraw) {
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(engine::PlayerPrefs::HasKey("GLevel"));
  // Moves the slider without storing anything, which makes it a probe: a redraw would pull it back
  // to the stored or default volume of 1.0, so 0.25 surviving proves that RefreshInfo did not run.
  panel->AudioSlider->SetValueWithoutNotify(0.25f);
  panel->OnRenderSettingLevel(3);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("GLevel"));
  EXPECT_EQ(panel->AudioSlider->value(), 0.25f) << "no RefreshInfo";

  // Changed silently so that the handler runs only through the direct call below. Level 3 is
  // switched off by hand, leaving level 1 as the one the handler finds; the argument 0 would
  // otherwise mean the custom level.
  panel->RenderLevel1Toggle->SetIsOnWithoutNotify(true);
  panel->RenderLevel3Toggle->SetIsOnWithoutNotify(false);
  panel->OnRenderSettingLevel(0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GLevel", -1), 1) << "the argument is not used; the toggles are";
  EXPECT_TRUE(panel->HiResolutionToggle->isOn()) << "redrawn with the new preset";
  // The same probe the other way round: the new preset did cause a redraw, so the slider is back
  // from 0.25 to 1.0.
  EXPECT_EQ(panel->AudioSlider->value(), 1.0f);
}

TEST_F(SettingsUIControlTest, TheToonLineToggleWarnsAndIsOffAgainOnReopening) {
  // Only the one key is translated and every other key comes back unchanged, so the box text shows
  // exactly which message was raised.
  TextSource::Install([](std::string_view key) {
    return key == "UI_Setting_NextTime" ? std::string("Next start") : std::string(key);
  });
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  panel->ToonLineToggle->SetIsOn(true);
  EXPECT_THAT(BoxTexts(), ElementsAre("Next start"));
  MessageBoxControl::DestroyAllBox();
  Frames(1);
  // Hiding and opening again makes Reset redraw every control from stored values, which is where
  // the toggle loses its on state.
  panel->gameObject()->SetActive(false);
  panel = Open(true);
  EXPECT_FALSE(panel->ToonLineToggle->isOn());
  TextSource::Reset();
}

// Adds a running battle around the settings panel: a small stage table, the battle services and
// the hooks the pause face asks for stars and conditions.
class SettingsPauseTest : public SettingsUIControlTest {
 protected:
  void SetUp() override {
    SettingsUIControlTest::SetUp();
    // The three rows differ in what the pause face reads: 101 and 102 are scene type 1 and 901 is
    // type 9, while only 101 forbids restarts.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,SceneType,CanReStart\n101,Stage_101,1,0\n102,Stage_102,1,1\n901,Stage_901,9,1\n", true));
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
    AppServices& services = AppServices::Current();
    // Together with the battle state set below, these two answers let the back key open the pause
    // face.
    services.BattleStageControl.Exists = [] { return true; };
    services.BattleStageControl.PauseButtonActive = [] { return true; };
    services.StageControl.ProcessAskBackLobby = [this](const std::string& inFunction) { asked.push_back(inFunction); };
    // One character per star, so "101" means the first and third are earned and the second is not.
    SettingsUIControl::Battle().GetStarCount = [](std::string_view) { return std::string("101"); };
    // Builds a text such as "101#2" from its arguments, so a test can tell which stage and which
    // star number a row asked for.
    SettingsUIControl::Battle().GetConditionString = [](std::string_view id, int star) {
      return std::string(id) + "#" + std::to_string(star);
    };
    game->SetCurrentGameState(GameControl::GameState::BattleState);
  }

  // Sets the current stage without loading it. It may be called while the panel is open, because
  // OnBackToMain reads the stage at the moment it is pressed.
  void Play(const std::string& inStageID) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(inStageID);
  }

  // The argument of each request to go back to the lobby, in call order; an empty string is an
  // entry too, not a missing call.
  std::vector<std::string> asked;
};

TEST_F(SettingsPauseTest, ThePauseFaceShowsTheStageAndItsStarsAndTheBackKeyClosesIt) {
  Play("101");
  game->ProcessBackspace();
  SettingsUIControl* panel = nullptr;
  // Waits and fetches in one step: the condition stays null until the panel is reported as shown
  // and is found under the main canvas. Open cannot be used here, since the back key is what has
  // to open the panel.
  rt().RunUntil([&] { return (panel = SettingsUIControl::IsShow() ? mainCanvas->gameObject()->GetComponentInChildren<SettingsUIControl>() : nullptr) != nullptr; }, 30);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause face pauses";
  EXPECT_FALSE(panel->TabFunction->activeSelf());
  EXPECT_FALSE(panel->LobbyButtons->activeSelf());
  EXPECT_TRUE(panel->BattleButtons->activeSelf());
  EXPECT_TRUE(panel->StarCondition->activeSelf());
  EXPECT_FALSE(panel->ReStartButton->activeSelf()) << "the stage forbids restarts";
  std::vector<bool> finished;
  for (const auto& row : panel->StarList) finished.push_back(row->_IsFinish);
  EXPECT_THAT(finished, ElementsAre(true, false, true)) << "star text 101";
  // Rows count from 0 but stars from 1, so the second row asks for star 2.
  EXPECT_EQ(panel->StarList[1]->ConditionText->text, "101#2");
  EXPECT_TRUE(panel->StarList[0]->FinishIcon->activeSelf());
  EXPECT_FALSE(panel->StarList[1]->FinishIcon->activeSelf());

  // The second press has to close the panel through the path that resumes the game; hiding it
  // alone would leave the time scale at 0.
  game->ProcessBackspace();
  rt().RunFrames(2, lobby_testing::kFrame);
  EXPECT_FALSE(SettingsUIControl::IsShow());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsPauseTest, ARowPastTheStarTextIsNotFinishedAndAStageThatAllowsRestartsShowsTheButton) {
  // The text is shorter than the list of rows. Row 0 reads its "1", and rows 1 and 2, which have
  // no character, count as unfinished instead of reading past the end.
  SettingsUIControl::Battle().GetStarCount = [](std::string_view) { return std::string("1"); };
  Play("102");
  SettingsUIControl* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ReStartButton->activeSelf());
  std::vector<bool> finished;
  for (const auto& row : panel->StarList) finished.push_back(row->_IsFinish);
  EXPECT_THAT(finished, ElementsAre(true, false, false));
}

// Stage 101 is scene type 1 and yields "NextStage-101"; stage 901 is type 9 and yields an empty
// name. OnBackToMain only raises the question and leaves the panel open, so it can be pressed
// twice on the same panel.
TEST_F(SettingsPauseTest, BackToTheLobbyNamesTheNextStageOnlyFromANormalBattle) {
  Play("101");
  SettingsUIControl* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  panel->OnBackToMain();
  Play("901");
  panel->OnBackToMain();
  EXPECT_THAT(asked, ElementsAre("NextStage-101", ""));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the question is open: still paused";
}

TEST_F(SettingsPauseTest, ThePauseGivesWayToTheTutorial) {
  Play("101");
  SettingsUIControl* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  // No call tells the panel about the tutorial; it has to notice the new component by itself while
  // the frames run. It must also restore the time scale, or the tutorial would start in a frozen
  // game.
  engine::GameObject* teaching = Child(nullptr, "Teaching");
  teaching->AddComponent<TeachingUIPanel>();
  rt().RunFrames(2, lobby_testing::kFrame);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsUIControlTest, TheMemberTabFollowsTheEditionTheSwitchesAndTheLanguage) {
  struct Case {
    GameArea area;
    bool korea;
  };
  // Each round hides the panel at its end, so the next Open draws the member buttons afresh for
  // the other area.
  for (const Case& c : {Case{GameArea::Korea, true}, Case{GameArea::Global, false}}) {
    MiscSetting::Instance().GameArea = c.area;
    SettingsUIControl* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->DeleteAccountButton->activeSelf(), c.korea);
    EXPECT_EQ(panel->BindAccountButton->activeSelf(), c.korea);
    EXPECT_EQ(panel->HaldenCustomServiceButton->activeSelf(), c.korea);
    panel->gameObject()->SetActive(false);
  }
  MiscSetting::Instance().GameArea = GameArea::Global;

  // With both switches on, the complaints button shows at once, while the returning-player button
  // also depends on the stored language. Changing that language and calling OnMemberPanel again is
  // enough to redraw the tab.
  Switches({51, 5});
  SettingsUIControl* panel = Open(true);
  panel->OnMemberPanel();
  EXPECT_TRUE(panel->MemberPanel->activeSelf());
  EXPECT_TRUE(panel->ComplaintsButton->activeSelf());
  EXPECT_FALSE(panel->OldPlayerButton->activeSelf()) << "the returning-player page needs traditional Chinese";
  engine::PlayerPrefs::SetInt(GameControl::LanguageKey, static_cast<int>(Languages::CHT));
  panel->OnMemberPanel();
  EXPECT_TRUE(panel->OldPlayerButton->activeSelf());

  EXPECT_EQ(panel->AIDText->text, "acc-9") << "no public number: the account id";
  // The public number takes precedence over the account id once it is set; RefreshInfo brings the
  // change into a panel that is already open.
  game->AccountManager->CUID = "31337";
  panel->RefreshInfo();
  EXPECT_EQ(panel->AIDText->text, "31337");
}

// Walks through the checks in their order: an unchanged name stops silently, a price the account
// cannot pay stops with the store's message, and only then is the server asked, first refusing and
// then accepting.
TEST_F(SettingsUIControlTest, ANameChangeAsksOnlyForANewNameTheAccountCanPayFor) {
  ASSERT_TRUE(NewStoreStaticData::InitStaticData("ID,Type,Price,PriceItemID\nChangeName,6,100,50\n", true));
  info().Name = "Mira";
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  // Performs one complete rename attempt. The price of 100 comes from the ChangeName row of the
  // table above. The assertion inside leaves only this lambda, so the test itself carries on after
  // it fails.
  auto confirm = [&](const std::string& name) {
    Frames(1);  // the last box goes at the end of its frame
    panel->OnChangeName();
    InputBox* box = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<InputBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CostText->text, "100");
    box->Input->SetText(name);
    box->OnConfirm(true);
  };
  confirm("Mira");
  EXPECT_THAT(server->Requests("AccountHandler.SetName"), IsEmpty()) << "the same name sends nothing";
  EXPECT_THAT(BoxTexts(), IsEmpty());

  confirm("Orin");
  EXPECT_THAT(server->Requests("AccountHandler.SetName"), IsEmpty()) << "no diamonds for the price";
  EXPECT_THAT(BoxTexts(), ElementsAre("UI_MsgBox_GoldNotEnoughConfirmBuy")) << "only the store's message";
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  // 500 covers the price of 100, so the request now reaches the server and its scripted refusal
  // can be seen. No text source is installed, so the boxes show message keys.
  info().SetGold(500);
  server->Error("AccountHandler.SetName", "ErrorNameExist");
  confirm("Orin");
  ASSERT_EQ(server->Requests("AccountHandler.SetName").size(), 1u);
  EXPECT_THAT(BoxTexts(), ElementsAre("UI_NameDuplicate"));
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  boost::json::object header;
  header["_id"] = "acc-9";
  header["Name"] = "Orin";
  // Takes the place of the error scripted for the same request, so the next attempt succeeds and
  // the panel shows the new name.
  server->Json("AccountHandler.SetName", header);
  confirm("Orin");
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_EQ(panel->NameText->text, "Orin");
  // The test never calls OnMemberPanel, so the active member tab is a result of the rename itself.
  EXPECT_TRUE(panel->MemberPanel->activeSelf()) << "the screen stays on the member tab";
}

TEST_F(SettingsUIControlTest, AFacebookIdOfTwoAccountsOpensTheChooserAndReturnsToTheLogin) {
  int backToLogin = 0;
  LoginServices::Current().StageControl.BackToLogin = [&] { ++backToLogin; };
  login_testing::ScriptFacebookUser("fb-1", "Fan");
  boost::json::array accounts;
  // The current account is one of the two on purpose: choosing it must lead back to the login just
  // as choosing the other would.
  for (const char* id : {"acc-9", "acc-2"}) {
    boost::json::object account;
    account["_id"] = id;
    accounts.push_back(account);
  }
  boost::json::object reply;
  reply["Accounts"] = accounts;
  server->Json("AccountHandler.BindFBID", reply);
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  panel->OnFB();
  rt().RunUntil([&] { return !server->Requests("AccountHandler.BindFBID").empty(); }, 60, lobby_testing::kFrame);
  // The wait above ends as soon as the request is recorded; these frames let the reply be handled
  // and the chooser appear.
  rt().RunFrames(5, lobby_testing::kFrame);
  ASSERT_EQ(server->Requests("AccountHandler.BindFBID").size(), 1u);
  EXPECT_EQ(backToLogin, 0) << "the player chooses first";
  auto* chooser = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<AccountInfoListPanel>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->AccountList.Accounts.size(), 2u);
  // Confirms without picking a row, so the chooser's initial choice is used.
  chooser->OnConfirm();
  EXPECT_TRUE(LoginUIControl::IsReEnter);
  EXPECT_EQ(backToLogin, 1) << "the chosen account (the current one too) signs in again";
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

class SettingsSocialTest : public SettingsUIControlTest {
 protected:
  void SetUp() override {
    SettingsUIControlTest::SetUp();
    // Placed on the game before the panel opens, so the first drawing of the member tab already
    // finds it.
    game->SocialControl = std::make_shared<SocialControl>();
    panel = Open(true);
    ASSERT_NE(panel, nullptr);
  }
  SettingsUIControl* panel = nullptr;
};

TEST_F(SettingsSocialTest, TheBindingIsReportedOnlyAsTheServerAnswersIt) {
  engine::GamesService::ScriptSignIn("g-123", "Gee");
  server->Error("AccountHandler.BindGoogleID", "ErrorBind");
  panel->OnSocial();
  // The service answers in the next frame; the screen looks once a second.
  rt().RunFrames(40, lobby_testing::kFrame);
  ASSERT_EQ(server->Requests("AccountHandler.BindGoogleID").size(), 1u);
  EXPECT_EQ(server->Requests("AccountHandler.BindGoogleID")[0].body.at("GoogleID").as_string(), "g-123");
  EXPECT_THAT(BoxTexts(), ElementsAre("UI_Account_BindFail")) << "a failed bind is no success";
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  // The sign-in itself succeeded in the first round and only the bind failed. Without clearing
  // this flag, OnSocial would answer that the account is already bound instead of trying again.
  game->SocialControl->isAuthenticated = false;
  // With the scripted error gone, the server gives its default answer, which the panel counts as a
  // successful bind.
  server->handlers.erase("AccountHandler.BindGoogleID");
  panel->OnSocial();
  rt().RunFrames(3, lobby_testing::kFrame);
  EXPECT_THAT(BoxTexts(), ElementsAre("UI_Account_BindOK"));
  EXPECT_TRUE(panel->SocialConnected->activeSelf());
  MessageBoxControl::DestroyAllBox();
  Frames(1);

  // The flag is left set this time, so the answer comes at once: no frame is run before the box is
  // checked.
  panel->OnSocial();
  EXPECT_THAT(BoxTexts(), ElementsAre("UI_Account_Binded")) << "already signed in";
}

TEST_F(SettingsSocialTest, ASignInThatNeverAnswersGivesUpAfterElevenSeconds) {
  engine::GamesService::ScriptNoAnswer();
  panel->OnSocial();
  rt().RunFrames(5, lobby_testing::kFrame);
  EXPECT_TRUE(ConnectionUI::IsShow());
  // Together with the 5 frames before, this makes 305 frames, a little over 10 seconds and still
  // inside the 11 one-second waits of kSocialAuthWaits.
  rt().RunFrames(30 * 10, lobby_testing::kFrame);
  EXPECT_THAT(BoxTexts(), IsEmpty()) << "still waiting after 10 s";
  // Brings the total to 365 frames, about 12.2 seconds, which is past the last wait.
  rt().RunFrames(30 * 2, lobby_testing::kFrame);
  EXPECT_THAT(BoxTexts(), ElementsAre("UI_Account_BindFail"));
  // The waiting display must be taken down on failure too, or it would stay over the screen. No
  // sign-in also means no id, so no bind request may be sent.
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_THAT(server->Requests("AccountHandler.BindGoogleID"), IsEmpty());
}

TEST_F(SettingsUIControlTest, OnlyPlainWebAddressesLeaveTheGame) {
  std::vector<std::string> opened;
  AppServices::Current().Device.OpenURL = [&](const std::string& url) { opened.push_back(url); };
  engine::testing::LogCapture log;
  SettingsUIControl* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  // An address with a scheme other than the web's, as the server might deliver it. It must be
  // dropped and logged once, while the https address after it still opens.
  AccountManager::CustomerServiceURL = "intent://pay#Intent;end";
  AccountManager::FansClubURL = "https://fans.example.com";
  panel->OnCustomerService();
  panel->OnFBFanGroup();
  panel->OnOldPlayer();
  EXPECT_THAT(opened, ElementsAre("https://fans.example.com", std::string(SettingsUIControl::OldPlayerURL)))
      << "the server's intent is refused, the build's own address opened";
  EXPECT_EQ(log.Count("refused"), 1);
  // Both addresses are static and the fixture's TearDown does not touch them, so they are emptied
  // here.
  AccountManager::CustomerServiceURL.clear();
  AccountManager::FansClubURL.clear();
}

// The forum is a page of the game's own web host: beside the game server
// the build talks to, over the scheme its address names (plain http for a
// bare host and port).
TEST(SettingsForumPage, TheForumAddressFollowsTheGameServersHost) {
  struct Case {
    std::string host;
    std::string forum;
  };
  const Case cases[] = {{"127.0.0.1:8088", "http://127.0.0.1:8088/Forum.html"},
                        {"https://game.example.com", "https://game.example.com/Forum.html"},
                        {"HTTP://game.example.com:81", "HTTP://game.example.com:81/Forum.html"}};
  for (const Case& c : cases) {
    NetworkSetting::Instance().IP = c.host;
    EXPECT_EQ(SettingsUIControl::GamerWebViewURL(), c.forum) << c.host;
  }
  // This test has no fixture to clean up after it, and the last case would otherwise stay in the
  // shared network settings.
  NetworkSetting::ResetForTests();
}

}  // namespace
