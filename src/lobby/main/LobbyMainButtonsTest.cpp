/*
 * Drives the lobby main screen through a loaded lobby scene and checks what its buttons do. Enter
 * turns the chosen feature switches on, loads the scene and runs frames until the screen reports
 * its start-up done. The tests then click a button or call its handler, run more frames for the
 * panel to load, and look at the panel, the connection overlay and the strip. StripCases is a
 * shared table: one test walks it with the switches on, another with them off. Canned activity
 * tables, rotations and HTTP errors take the place of server data, so they must be in place before
 * the step that reads them.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/MiscSetting.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/EventSystem.h"
#include "events/SignInManager.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "engine/ui/Selectable.h"
#include "startup/AccountManager.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "events/screens/daily/CarnivalPanel.h"
#include "events/screens/daily/DailyDrawScreens.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "events/screens/daily/SignInScreens.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyEquip3DModelControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "lobby/testing/LobbyFixture.h"
#include "net/ConnectionUI.h"
#include "quests/screens/QuestPanel.h"
#include "quests/screens/QuestScreens.h"
#include "social/screens/AnnounceUIPanel.h"
#include "social/screens/SocialScreens.h"
#include "startup/model/VersionControlManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Screen = LobbyMainUIControl;

using lobby_testing::OpenObject;
using lobby_testing::OpenPanel;

// The shipped lobby scene, its main screen's template and the event windows
// its buttons open.
class LobbyButtons : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Runs after the base SetUp, since the target lies under root_. With no overwrite option
    // given, the copy throws if a target file already exists.
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Scenes", root_ / "content" / "Scenes",
                          std::filesystem::copy_options::recursive);
    // The panel types must be known before a handler asks for one of their windows. The quest
    // screens are registered in the quest test instead.
    SignInScreens::RegisterTypes();
    DailyDrawScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
    SocialScreens::RegisterTypes();
  }

  void TearDown() override {
    // The activity rows are static, so without this the table one test loads would still be there
    // for the next.
    ActivityStaticData::ResetForTests();
    LobbyTest::TearDown();
  }

  // The lobby, started, with these feature switches on.
  Screen* Enter(const std::vector<std::string_view>& inSwitches) {
    GameControl* game = Game();
    // Update returns early and GameReadyProcess keeps waiting until this is set.
    game->GameReady = true;
    BaseBitData bits;
    // 128 bytes give 1024 switches, all off. Each id is a decimal string used as an index, so "7"
    // turns on index 7. An empty id would make std::stoi throw, so callers leave those out.
    bits.Bytes.assign(128, 0);
    for (std::string_view id : inSwitches) bits.SetIndex(std::stoi(std::string(id)));
    // Set before the scene loads, so that the start-up already sees these switches.
    game->AccountData()->VersionControlInfo = bits.GetBitString();
    engine::SceneManager::LoadSceneAsync("lobby");
    // Instance() is null until the screen's Start has run, so both conditions are polled, for 300
    // frames at the most.
    for (int i = 0; i < 300 && !(Screen::Instance() && Screen::Instance()->IsStartLobbyDone()); ++i) Frames(1);
    Screen* screen = Screen::Instance();
    // ASSERT_ macros need a void function, so this one only records the failure. Callers check the
    // returned pointer for null themselves.
    EXPECT_TRUE(screen && screen->IsStartLobbyDone());
    return screen;
  }

  // Reads the strip's own active flag, which is the one the handlers set, and not whether its
  // parents are active too.
  static bool StripShown(const Screen* inScreen) { return inScreen->TopActivityListObject->activeSelf(); }

  // The sign-in manager holds today's data of that kind, one day to take.
  void HoldSignIn(SignInManager::SevenDaySignIn inKind) {
    // A failed ASSERT_ leaves this helper but not the test that called it.
    SignInManager* manager = Game()->AccountManager->SignInManager.get();
    ASSERT_NE(manager, nullptr);
    manager->SignInData = std::make_shared<QueryAllSignInData>();
    manager->SignInData->SignInTable.Rewards.resize(1);
    manager->SignInData->SignInRecord.LastRewardTime = TimeHelper::NowTime();
    manager->SignInDataType = inKind;
    // The kind is kept in two places, on the manager and in the static selection, and both get the
    // same value here.
    SignInManager::SetNowSelect(inKind);
  }

  // Prefix for the button paths in StripCases. The event list's button is
  // "TopActivityListObject/LobbyActivityListButton", so it sits inside the strip and can be
  // clicked only while the strip is shown.
  static constexpr std::string_view kButtons = "Canvas/LobbyMainUIControl/Buttons/";
};

// An event window that opens with the strip hidden: its switch (empty: none),
// the flag that shows its button, the button and its handler.
struct StripCase {
  const char* name;
  std::string_view featureSwitch;
  // A pointer to a member, applied with screen->*. It is null for the event list, which has no
  // flag of its own.
  bool Screen::*buttonFlag;
  const char* button;
  void (Screen::*handler)();
  // Returns the window's object while it is open and null otherwise, so one call serves both the
  // open and the not-open checks.
  std::function<engine::GameObject*()> open;
  // The sign-in kind whose data the window shows.
  std::optional<SignInManager::SevenDaySignIn> signIn = std::nullopt;
};

// The table is built on the first call, not during static initialisation, so it does not depend on
// constants of other source files being set up before it.
const std::vector<StripCase>& StripCases() {
  // Rows without a sign-in kind leave the last member out, which makes it nullopt. The last row
  // has an empty switch and a null flag, so loops over the table must test both before using them.
  static const std::vector<StripCase> cases = {
      {"new-account carnival", VersionControlManager::Carnival_NewAccount, &Screen::IsShowCarnivalNewAccount_Button,
       "CarnivalButton", &Screen::OnCarnival, OpenObject<CarnivalPanel_NewAccount>},
      {"event carnival", VersionControlManager::Carnival, &Screen::IsShowCarnival_Button, "ActivityCarnivalButton",
       &Screen::OnActivityCarnival, OpenObject<CarnivalPanel_Activity>},
      {"new-account sign-in", VersionControlManager::SignInReward, &Screen::IsShowSignReward_Button, "Button_SenveDay",
       &Screen::OnSevenDay_SignIn, OpenObject<SevenDayRewardPanel>, SignInManager::SevenDaySignIn::NewAccount},
      {"event sign-in", VersionControlManager::ActivitySignInReward, &Screen::IsShowActivitySignReward_Button,
       "Button_ActivitySevenDay", &Screen::OnActivitySevenDay_SignIn, OpenObject<SevenDayReward_Panel_Activity>,
       SignInManager::SevenDaySignIn::Activity},
      {"returning-player sign-in", VersionControlManager::ReturnSignInReward, &Screen::IsShowReturnSignReward_Button,
       "Button_ReturnSevenDay", &Screen::OnReturnSevenDay_SignIn, OpenObject<SevenDayReward_Panel_Return>,
       SignInManager::SevenDaySignIn::Return},
      {"first top-up", VersionControlManager::FirstAddGold, &Screen::IsShowFirstAddGold_Button,
       "Button_FirstAddGoldReward", &Screen::OnClickFirstAddGoldReward, OpenObject<FirstAddGoldPanel>},
      {"slot machine", VersionControlManager::LittleMaryVersionID_1, &Screen::IsShowLittleMary_Button,
       "LittleMaryButton", &Screen::OnClickLittleMary, OpenObject<LittleMaryUIPanel>},
      {"event list", "", nullptr, "TopActivityListObject/LobbyActivityListButton", &Screen::OnActivityList,
       OpenObject<ActivityListPanel>},
  };
  return cases;
}

// All windows are opened in turn on one screen, so each round has to leave the strip shown and its
// own button flag off for the next.
TEST_F(LobbyButtons, EventWindowsHideTheStripWhileOpenAndShowItOnClose) {
  std::vector<std::string_view> switches;
  for (const StripCase& c : StripCases())
    if (!c.featureSwitch.empty()) switches.push_back(c.featureSwitch);
  Screen* screen = Enter(switches);
  ASSERT_NE(screen, nullptr);
  for (const StripCase& c : StripCases()) {
    SCOPED_TRACE(c.name);
    // Setting the flag does not show the button at once. ApplyReminders copies it to the object,
    // and Update calls that no more than once a second of game time, which is why frames are run
    // before the click.
    if (c.buttonFlag) screen->*c.buttonFlag = true;
    // Without data a sign-in window closes itself, and the checks below would find no panel.
    if (c.signIn) HoldSignIn(*c.signIn);
    Frames(35);
    ASSERT_TRUE(StripShown(screen));
    // A new capture for each case, so that a failure message prints this window's log alone.
    engine::testing::LogCapture log;
    ASSERT_TRUE(engine::ui::Click(std::string(kButtons) + c.button)) << log.Text();
    Frames(10);
    engine::GameObject* panel = c.open();
    ASSERT_NE(panel, nullptr) << log.Text();
    EXPECT_FALSE(StripShown(screen));
    EXPECT_FALSE(ConnectionUI::IsShow()) << "the overlay is gone once the window is up";
    // Closes the window from outside by deactivating its object. The strip has one frame to come
    // back.
    panel->SetActive(false);
    Frames(1);
    EXPECT_TRUE(StripShown(screen));
    // Clears the flag so that this button does not stay up during the following cases.
    if (c.buttonFlag) screen->*c.buttonFlag = false;
  }
}

TEST_F(LobbyButtons, ASignInWindowIsOpenedAlsoAfterAFailedQuery) {
  Screen* screen = Enter({VersionControlManager::ActivitySignInReward});
  ASSERT_NE(screen, nullptr);
  // Set after Enter, so the error applies to the sign-in queries answered from here on.
  http->errors[std::string(SignInManager::QuerySignInDataRoute)] = "Error NoData";
  // The lobby's first reminder refresh asks for the sign-ins too; its
  // answers are in once these frames have run.
  Frames(60);
  // Taken after the lobby's own queries, because the check below counts the difference: with 2
  // routes recorded here, 6 are expected afterwards.
  const std::size_t before = http->Routes(SignInManager::QuerySignInDataRoute).size();
  engine::testing::LogCapture log;
  screen->OnActivitySevenDay_SignIn();
  Frames(10);
  EXPECT_EQ(http->Routes(SignInManager::QuerySignInDataRoute).size() - before, 4u)
      << "the handler's, the window's, and the lobby refreshers' of its two kinds once it closed";
  // A window that was never opened would also leave OpenPanel null. The log line proves that it
  // came up, and that it did so once.
  EXPECT_EQ(log.Count("[CanvasControl] show UI/BusinessActivity/BigSevenDay/ActivitySevenDay"), 1);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(OpenPanel<SevenDayReward_Panel_Activity>(), nullptr) << "with nothing to show the window closes itself";
  EXPECT_TRUE(StripShown(screen));
}

// The handlers are called directly, since their buttons are not shown here, and each must check
// its own switch.
TEST_F(LobbyButtons, AHandlerWhoseSwitchIsOffDoesNothing) {
  Screen* screen = Enter({});
  ASSERT_NE(screen, nullptr);
  Game::LobbyControl* showroom = Game::LobbyControl::Instance();
  ASSERT_NE(showroom, nullptr);
  showroom->Init();
  ASSERT_NE(showroom->LobbyCharacterControl(), nullptr);
  Frames(1);
  engine::GameObject* hero = showroom->LobbyCharacterControl()->CharacterParent.get();
  ASSERT_NE(hero, nullptr);
  // Made visible by hand, so that a handler which clears the showroom in spite of its switch is
  // noticed at the end.
  hero->SetActive(true);
  // The reminder refresh asks for the sign-ins whatever the switches say.
  Frames(60);
  // The baseline is taken once for the whole loop, so a single extra query from any of the
  // handlers breaks the equality below.
  const std::size_t before = http->Routes(SignInManager::QuerySignInDataRoute).size();
  for (const StripCase& c : StripCases()) {
    // The event list has no switch to turn off, so its handler would open the window.
    if (c.featureSwitch.empty()) continue;
    SCOPED_TRACE(c.name);
    (screen->*c.handler)();
    // Checked before any frame runs, to catch an overlay that is raised and taken down again.
    EXPECT_FALSE(ConnectionUI::IsShow());
    Frames(10);
    EXPECT_EQ(c.open(), nullptr);
    EXPECT_TRUE(StripShown(screen));
  }
  EXPECT_EQ(http->Routes(SignInManager::QuerySignInDataRoute).size(), before);
  EXPECT_TRUE(hero->activeSelf()) << "the showroom is left as it was";
  // The announcement button has a switch of its own and is not in the table, so it is tried
  // separately.
  screen->OnAnnounce();
  Frames(10);
  EXPECT_FALSE(AnnounceUIPanel::IsShow());
}

TEST_F(LobbyButtons, TheSlotMachineClearsTheShowroomBeforeItsPanelOpens) {
  Screen* screen = Enter({VersionControlManager::LittleMaryVersionID_1});
  ASSERT_NE(screen, nullptr);
  Game::LobbyControl* showroom = Game::LobbyControl::Instance();
  ASSERT_NE(showroom, nullptr);
  showroom->Init();
  ASSERT_NE(showroom->LobbyCharacterControl(), nullptr);
  Frames(1);
  // The pet and equipment controls are dereferenced just below, so they have to exist by now.
  ASSERT_TRUE(showroom->LobbyPet3DModelControl && showroom->LobbyEquip3DModelControl);
  const std::vector<engine::GameObject*> shown = {
      showroom->LobbyCharacterControl()->CharacterParent.get(), showroom->LobbyPet3DModelControl->ModelParent.get(),
      showroom->LobbyEquip3DModelControl->ModelParent.get(), showroom->LobbyEquip3DModelControl->EffectParent.get()};
  for (engine::GameObject* go : shown) {
    ASSERT_NE(go, nullptr);
    // Everything is switched on first, as an object that was already hidden would prove nothing.
    go->SetActive(true);
  }
  // No frame runs between this call and the two checks after it. The models must therefore be
  // hidden within the call itself, while the panel needs further frames to appear.
  screen->OnClickLittleMary();
  EXPECT_EQ(OpenPanel<LittleMaryUIPanel>(), nullptr) << "the panel is still loading";
  for (engine::GameObject* go : shown) EXPECT_FALSE(go->activeSelf()) << go->name();
  Frames(10);
  EXPECT_NE(OpenPanel<LittleMaryUIPanel>(), nullptr);
}

TEST_F(LobbyButtons, TheAnnouncementButtonTakesThePublisherPageInTheSouthAsiaEdition) {
  Screen* screen = Enter({VersionControlManager::AnnounceVerID});
  ASSERT_NE(screen, nullptr);
  // The edition is changed on a running screen, so the handler has to read it at each press. South
  // Asia comes first because a panel opened by the other branch would still be showing.
  MiscSetting::Instance().GameArea = ::GameArea::SouthAsia;
  screen->OnAnnounce();
  Frames(10);
  EXPECT_FALSE(AnnounceUIPanel::IsShow());

  MiscSetting::Instance().GameArea = ::GameArea::Global;
  screen->OnAnnounce();
  Frames(10);
  EXPECT_TRUE(AnnounceUIPanel::IsShow()) << "elsewhere the game's own announcements";
}

TEST_F(LobbyButtons, AHolidayButtonOpensTheActiveHolidayOfItsName) {
  // Switch 7 belongs to H1 in the table below. H2 asks for 8, which stays off.
  Screen* screen = Enter({"7"});
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(ActivityStaticData::InitStaticData(
      "ID,Group,Type,VERSION_SWITCH,Name\nH1,5,Holiday,7,Text_H1\nH2,5,Holiday,8,Text_H2\nN1,5,NetPVE,,Text_N1\n", true));
  // The handler compares the pressed object's name with localized names, so each text key needs a
  // known text. Any other key, Text_N1 among them, gives "Co-op Raid".
  TextSource::Install([](std::string_view key) {
    if (key == "Text_H1") return std::string("Lantern Festival");
    if (key == "Text_H2") return std::string("Harvest Moon");
    return std::string("Co-op Raid");
  });
  // A bare object is enough, because its name is what selects the holiday.
  engine::GameObject* button = engine::GameObject::Create("Harvest Moon");
  screen->OnHolidayActivity(button);
  button->set_name("Co-op Raid");
  screen->OnHolidayActivity(button);
  // A null object must be accepted without a crash. The three calls share the one wait and check
  // that follow.
  screen->OnHolidayActivity(nullptr);
  Frames(10);
  EXPECT_FALSE(HolidayActivityPanel::IsShow()) << "a switched-off holiday and a row of another type match no button";

  button->set_name("Lantern Festival");
  screen->OnHolidayActivity(button);
  Frames(10);
  EXPECT_TRUE(HolidayActivityPanel::IsShow());
}

TEST_F(LobbyButtons, TheLobbyMakesOneHolidayButtonPerRunningHolidayWithItsSwitchOn) {
  // H2's switch is off, H4 has no rotation, N1 is no holiday.
  ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Group,Type,VERSION_SWITCH,Name\n"
                                                 "H1,5,Holiday,7,Text_H1\nH2,5,Holiday,8,Text_H2\n"
                                                 "H3,5,Holiday,,Text_H3\nH4,5,Holiday,,Text_H4\n"
                                                 "N1,5,NetPVE,,Text_N1\n",
                                                 true));
  TextSource::Install([](std::string_view key) {
    if (key == "Text_H1") return std::string("Lantern Festival");
    if (key == "Text_H2") return std::string("Harvest Moon");
    if (key == "Text_H3") return std::string("Snow Fair");
    if (key == "Text_H4") return std::string("Spring Fair");
    return std::string("Co-op Raid");
  });
  auto rotations = std::make_shared<ActivityGroupSettingContainer>();
  const DateTime now = TimeHelper::NowTime();
  // H4 is left out on purpose. N1 does get a rotation, so that its type alone keeps it from having
  // a button.
  for (const char* id : {"H1", "H2", "H3", "N1"}) {
    ActivityGroupSetting turn;
    // Each window runs from a day ago to thirty days ahead, so the current time lies well inside
    // it.
    turn.StartTime = now - std::chrono::hours(24);
    turn.EndTime = now + std::chrono::hours(24 * 30);
    turn.Activitys = {id};
    rotations->Settings.push_back(turn);
  }
  // Rows, texts and rotations all have to be set before Enter, since the buttons are made during
  // the lobby's start-up.
  Game()->AccountManager->ActivityManager->ActivityGroupSettingContainer = rotations;

  Screen* screen = Enter({"7"});
  ASSERT_NE(screen, nullptr);
  // Lists the copies in the order they were made, counting those that still exist, are visible in
  // the hierarchy and sit beside the template.
  auto names = [screen] {
    std::vector<std::string> shown;
    for (const engine::Ref<engine::GameObject>& made : screen->HolidayButtons)
      if (made && made->activeInHierarchy() && made->transform()->parent() == screen->HolidayButton->transform()->parent())
        shown.push_back(made->name());
    return shown;
  };
  // H1 passes with switch 7 on, and H3 passes because an empty switch does not hold a row back.
  EXPECT_EQ(names(), (std::vector<std::string>{"Lantern Festival", "Snow Fair"}));
  EXPECT_FALSE(screen->HolidayButton->activeSelf()) << "the template stays hidden";

  screen->ProcessActivity();
  // Gives the destroyed copies a frame to leave before the children are counted.
  Frames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Lantern Festival", "Snow Fair"})) << "a second pass replaces the buttons";
  // Copies left over from the first pass would make this 5.
  EXPECT_EQ(screen->HolidayButton->transform()->parent()->childCount(), 3) << "the template and two buttons";

  // Index 1 is "Snow Fair". Pressing the real button component tests the listener bound to the
  // copy, and not just the handler.
  engine::Button* snow = screen->HolidayButtons.at(1)->GetComponent<engine::Button>();
  ASSERT_NE(snow, nullptr);
  snow->Press();
  Frames(10);
  EXPECT_TRUE(HolidayActivityPanel::IsShow());
  ASSERT_NE(HolidayActivityPanel::Activity(), nullptr);
  EXPECT_EQ(HolidayActivityPanel::Activity()->ID, "H3");
}

}  // namespace

namespace {

TEST_F(LobbyButtons, EachQuestButtonCountsItsOwnOpeningOnce) {
  Screen* screen = Enter({});
  ASSERT_NE(screen, nullptr);
  QuestScreens::RegisterTypes();
  // The statistics object is static and may remain from earlier, so it is made only when absent
  // and its counters are set back to zero below.
  if (!GameControl::DataAnalysis) GameControl::DataAnalysis = std::make_unique<DataAnalysis>();
  GameControl::DataAnalysis->QuestUICount = {};
  const QuestUICountData& counts = GameControl::DataAnalysis->QuestUICount;
  screen->OnQuest();
  // The count is made in the panel's callback, which needs frames to arrive.
  EXPECT_EQ(counts.ToQuestCount_ByQuest, 0) << "not before the quest screen is up";
  Frames(10);
  ASSERT_TRUE(QuestPanel::IsShow());
  EXPECT_EQ(counts.ToQuestCount_ByQuest, 1);
  EXPECT_EQ(counts.ToQuestCount_ByDrama, 0);
  // The quest panel is still open here. The second opening must add to the drama counter and leave
  // the other at 1.
  screen->OnQuestDrama();
  Frames(10);
  EXPECT_EQ(counts.ToQuestCount_ByQuest, 1);
  EXPECT_EQ(counts.ToQuestCount_ByDrama, 1);
}

}  // namespace
