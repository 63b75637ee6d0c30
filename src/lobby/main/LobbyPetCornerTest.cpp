/*
 * Checks the pet corner of the lobby's main screen: the pet's idle motion, the feeling and touch
 * panels, the rewards of a touch and the energy gift. The fixture builds a lobby with one owned
 * pet; each test then calls the screen's methods directly and reads its widgets. What the corner
 * asks of the rest of the game goes through the hooks in the static Corner::PetCorner. Tests fill
 * in single hooks with lambdas that answer at once, or install the game's own hooks and supply the
 * HTTP replies. Because that struct is static, the fixture empties it before and after each test.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "engine/runtime/WallClock.h"
#include "engine/ui/Image.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/LobbyScreens.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "lobby/showroom/testing/ShowroomFixture.h"
#include "lobby/testing/LobbyFixture.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/screens/PetLive2DControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using Corner = LobbyMainUIControl;

// The lobby with its showroom on the main camera, the lobby pet "12" owned
// (item P12, level 2, feeling 150), its affection levels, and the corner's
// objects on the main screen.
class LobbyPetCorner : public lobby_testing::LobbyTest {
 protected:
  // The tables are loaded before the item and the pet that refer to their rows, and InitItemsMap
  // runs once the item is in the account's list, so that the map includes it. LobbyControl is
  // initialised last, when the camera, the screen and the model files exist.
  void SetUp() override {
    LobbyTest::SetUp();
    showroom_testing::ResetShowroomState();
    Corner::PetCorner = {};
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,Value\nP12,4,12\ngold,0,\n", true));
    ASSERT_TRUE(PetShowStaticData::InitStaticData("ID,ModelNames_Awake,EffectUI\n12,E000_001,\n", true));
    // The feeling bar is measured against the row of the next level: a pet at level 2 is shown
    // against 400, the value of row 3, not against its own 200.
    ASSERT_TRUE(PetLoveLevelStaticData::InitStaticData("LoveLevel,LoveValue\n1,100\n2,200\n3,400\n", true));
    // Each feeling band starts at 100 times its product, so these rows give 50, 100, 300 and 400.
    // The pet's 150 lies between 100 and 300, and a feeling of 600 is past the last start.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue\nPetTouchHeadCheck,5,\nPetResetTimes,2,\nPetRecoverTouch,600,\n"
        "PetFeelingProduct0,0.5,\nPetFeelingProduct1,1,\nPetFeelingProduct3,3,\nPetFeelingProduct4,4,\n",
        true));
    GameControl* game = Game();
    game->GameReady = true;
    ItemData pet;
    pet._id = "u1";
    pet.ChangeStaticID("P12");
    pet.PetData = std::make_shared<PetData>();
    pet.PetData->PetID = "12";
    pet.PetData->FeelLevel = 2;
    pet.PetData->Feeling = 150;
    game->AccountData()->Items.push_back(pet);
    game->AccountManager->ItemManager->InitItemsMap();

    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->AddComponent<engine::Camera>();
    BuildLobby();
    engine::GameObject* homeObject = home->gameObject();
    engine::GameObject* view = Child(homeObject, "PetLive2D");
    home->PetLive2D = view->AddComponent<PetLive2DControl>();
    home->PetLive2D->Live2D = Child(view, "Live2D")->AddComponent<engine::RawImage>();
    home->PetLive2D->Dialog = Child(Child(view, "Bubble"), "Text")->AddComponent<engine::Text>();
    // The pet has no model of its own: the fallback one.
    WriteContent("Show/E000.moc.json", R"({"canvasWidth": 100, "canvasHeight": 100})");
    WriteContent("Show/E000.prefab",
                 R"({"name": "E000", "components": [{"type": "RenderToTextureLive2dModel", "fields": {"mocFile": "Show/E000.moc"}}]})");
    home->PetFeelObject = Child(homeObject, "PetFeelObject", false);
    home->PetFeelLevel = Child(home->PetFeelObject.get(), "Level")->AddComponent<engine::Text>();
    home->PetFeeling = Child(home->PetFeelObject.get(), "Feeling")->AddComponent<engine::Text>();
    home->PetFeelBar = Child(home->PetFeelObject.get(), "Bar")->AddComponent<engine::Image>();
    home->TouchHeadObject = Child(homeObject, "TouchHeadObject", false);
    home->TouchHeadCount = Child(home->TouchHeadObject.get(), "Count")->AddComponent<engine::Image>();
    home->TouchHeadCD = Child(home->TouchHeadObject.get(), "CD")->AddComponent<engine::Text>();
    home->TouchHeadResetButton = Child(home->TouchHeadObject.get(), "Reset");
    home->PetGiftButton = Child(homeObject, "Gift");
    // Three separate sprites, so that comparing pointers tells which picture was chosen.
    for (int i = 0; i < 3; ++i) home->CountImage.push_back(std::make_shared<engine::Sprite>());
    ASSERT_NE(Game::LobbyControl::Instance(), nullptr);
    Game::LobbyControl::Instance()->Init();
  }

  void TearDown() override {
    // The hooks go first: tests let them capture their local variables by reference, and those are
    // gone by the time TearDown runs.
    Corner::PetCorner = {};
    showroom_testing::ResetShowroomState();
    ItemStaticData::ClearStaticData();
    PetLoveLevelStaticData::ClearStaticData();
    PublicVariableStaticData::s_StaticDataMap.clear();
    MathHelper::ClearScript();
    LobbyTest::TearDown();
  }

  // Looks the pet up anew on each call and returns the live data, so a test's change is seen by
  // the next refresh. It needs an owned lobby pet, as nothing is checked before the dereference.
  PetData& Pet() { return *home->NowPetItem()->PetData; }
  ::AccountInfo& Info() { return *Game()->AccountData()->Info; }
};

// Just one row carries the matching event, so the random choice has a single outcome; the Sad row
// is there to be passed over. The blanks around the file names in the table must be gone from the
// motions compared below.
TEST_F(LobbyPetCorner, LoadsTheShowroomPetAndPlaysTheIdleOfItsFeelingBand) {
  // Feeling 150 is in band 2 (from Product1 x 100): a random Feeling_3 row.
  ASSERT_TRUE(PetBehaviorStaticData::InitStaticData(
      "TribeID,EventID,BehaviorFile,FaceFile\n12,33, Happy_Body.mtn , Happy.mtn\n12,35,Sad.mtn,Sad.mtn\n", true));
  home->StartCoroutine(home->CoLoadLive2D());
  Frames(12);
  EXPECT_EQ(home->PetLive2D->PetTribeID, "12");
  Game::LobbyPetLive2DControl* shared = Game::LobbyControl::Instance()->LobbyPetLive2DControl.get();
  EXPECT_EQ(shared->NowPetID(), "12");
  ASSERT_NE(shared->Model(), nullptr);
  EXPECT_TRUE(home->PetLive2D->Live2D->gameObject()->activeSelf()) << "shown once the model is up";
  EXPECT_EQ(home->PetLive2D->LastMotion, "Happy_Body.mtn") << "the band's idle, played at once";
  EXPECT_EQ(home->PetLive2D->IdleMotion, "Happy_Body.mtn");
  EXPECT_EQ(home->PetLive2D->IdleFaceMotion, "Happy.mtn");
  ASSERT_TRUE(home->PetLive2D->OnTouchHeadSuccess) << "the touch callback is wired";

  Pet().Feeling = 600;  // band 4: no row of that pet
  // With no row for the band, both names must fall back to the Normal pair; keeping the Happy pair
  // of the earlier band would be wrong.
  home->ProcessFeeling(*home->NowPetItem());
  EXPECT_EQ(home->PetLive2D->IdleMotion, "Normal_Body.mtn");
  EXPECT_EQ(home->PetLive2D->IdleFaceMotion, "Normal.mtn");
}

// A refresh alone leaves the panels hidden; the touch allows them and the next refresh shows and
// fills them. They also close only in a refresh, which is why ProcessPetTouchHead is called again
// after each wait.
TEST_F(LobbyPetCorner, PanelsShowAfterATouchAndHideSixSecondsLater) {
  Info().TouchHead = 2;
  home->ProcessPetTouchHead();
  EXPECT_FALSE(home->PetFeelObject->activeSelf());
  home->OnTouchHeadSuccess();
  home->ProcessPetTouchHead();
  EXPECT_TRUE(home->PetFeelObject->activeSelf());
  EXPECT_TRUE(home->TouchHeadObject->activeSelf());
  EXPECT_EQ(home->PetFeelLevel->text, "2");
  EXPECT_EQ(home->PetFeeling->text, "150/400") << "the next level's value";
  EXPECT_FLOAT_EQ(home->PetFeelBar->fillAmount, 150.0f / 400.0f);
  EXPECT_EQ(home->TouchHeadCount->sprite, home->CountImage[2]);
  // Thirty frames make one second. The checks stop at 5 s and resume at 7 s, which keeps them
  // clear of the exact frame on which the six seconds end.
  for (int second = 1; second <= 5; ++second) {
    Frames(30);
    home->ProcessPetTouchHead();
    EXPECT_TRUE(home->PetFeelObject->activeSelf()) << second;
  }
  Frames(60);
  home->ProcessPetTouchHead();
  EXPECT_FALSE(home->PetFeelObject->activeSelf()) << "7 s after the touch";
  EXPECT_FALSE(home->TouchHeadObject->activeSelf());
}

// Five touches lie past the last picture index, 2, and equal the PetTouchHeadCheck of the fixture.
// Without a row for the next level there is no value to divide by, so the bar must be full.
TEST_F(LobbyPetCorner, TouchCountPictureIsClampedAndAMissingLevelValueGivesAFullBar) {
  Info().TouchHead = 5;  // beyond the three pictures of the template
  Pet().FeelLevel = 7;   // no row for 7 or 8
  home->ProcessPetTouchHead();
  EXPECT_EQ(home->TouchHeadCount->sprite, home->CountImage.back());
  EXPECT_FLOAT_EQ(home->PetFeelBar->fillAmount, 1.0f);
  EXPECT_EQ(home->TouchHeadCD->text, "UI_MAX") << "at the maximum the timer shows MAX";
}

// Minutes do not carry into hours: 125 s is 2 x 60 + 5, and 3600 s stays 60 minutes.
TEST_F(LobbyPetCorner, TimerTextIsMinutesAndSeconds) {
  EXPECT_EQ(Corner::TouchTimerText(125), "02:05");
  EXPECT_EQ(Corner::TouchTimerText(3599), "59:59");
  EXPECT_EQ(Corner::TouchTimerText(3600), "60:00");
}

// PetResetTimes is 2 and no reset has been used, so between the two refreshes only the touch count
// differs.
TEST_F(LobbyPetCorner, ResetButtonOnlyWithoutTouchesAndWithResetsLeft) {
  Info().TouchHead = 0;
  home->ProcessPetTouchHead();
  EXPECT_TRUE(home->TouchHeadResetButton->activeSelf());
  Info().TouchHead = 1;
  home->ProcessPetTouchHead();
  EXPECT_FALSE(home->TouchHeadResetButton->activeSelf());
}

// Two touches raise the level from 2 to 3 and from 3 to 4, and only level 4 has a scene. An empty
// scene name has to suppress the pop-up without suppressing the rewards.
TEST_F(LobbyPetCorner, ALevelRiseWithoutAStoryStageOpensNoPopUpButShowsTheRewards) {
  std::vector<std::string> popUps;
  Corner::PetCorner.StorySceneOfLevel = [](const std::string&, int level) {
    return level == 4 ? std::string("PS_4") : std::string();
  };
  Corner::PetCorner.ShowFeelLevelUp = [&popUps](const std::string& pet, const std::string& scene) {
    popUps.push_back(pet + ":" + scene);
  };
  // Stands in for the server: the level rises before the answer is given, so the screen finds the
  // new level when its callback runs. The answer comes within the call, which lets the pop-ups be
  // checked right after the touch.
  Corner::PetCorner.TouchHead = [this](std::function<void(bool, const std::vector<ItemData>&)> done) {
    ++Pet().FeelLevel;
    ItemData gold;
    gold.ChangeStaticID("gold");
    gold.Count = 10;
    done(true, {gold});
  };
  home->OnTouchHeadSuccess();  // 2 -> 3: no story stage
  EXPECT_TRUE(popUps.empty());
  EXPECT_TRUE(home->IsShowPetFeelObject);
  Frames(2);
  EXPECT_TRUE(ExtraRewardUIControl::IsShow()) << "the rewards still show";
  home->OnTouchHeadSuccess();  // 3 -> 4: its story stage
  EXPECT_THAT(popUps, ::testing::ElementsAre("12:PS_4"));
}

// The hooks read the setting and the claimed list by reference, so changing these locals changes
// the next answer. The button needs a setting whose ID is not yet in the claimed list.
TEST_F(LobbyPetCorner, TheGiftShowsUntilClaimedAndSpeaksTheSettingsLines) {
  std::optional<Corner::PetGiftSetting> setting = Corner::PetGiftSetting{"g7", "Hello", "Thanks"};
  std::vector<std::string> claimed;
  Corner::PetCorner.QueryGiftSetting = [&setting](auto done) { done(setting); };
  Corner::PetCorner.QueryGiftRecord = [&claimed](auto done) { done(claimed); };
  // An empty item list is still a successful claim; a refusal is std::nullopt.
  Corner::PetCorner.ReceiveGift = [&claimed](auto done) {
    claimed.push_back("g7");
    done(std::vector<ItemData>{});
  };
  home->ProcessPetGift();
  EXPECT_TRUE(home->PetGiftButton->activeSelf());
  EXPECT_EQ(home->PetLive2D->Dialog->text, "Hello");
  EXPECT_TRUE(home->PetLive2D->Dialog->transform()->parent()->gameObject()->activeSelf());

  home->OnPetEnergyGift();
  EXPECT_FALSE(home->PetGiftButton->activeSelf());
  EXPECT_EQ(home->PetLive2D->Dialog->text, "Thanks");
  home->ProcessPetGift();
  EXPECT_FALSE(home->PetGiftButton->activeSelf()) << "already claimed this setting";

  // An answer after the setting's hour: the button goes, no line is spoken.
  claimed.clear();
  home->ProcessPetGift();
  // The claim itself still succeeds, but there is no longer a setting to take the thank-you line
  // from.
  setting.reset();
  home->OnPetEnergyGift();
  EXPECT_FALSE(home->PetGiftButton->activeSelf());
  EXPECT_EQ(home->PetLive2D->Dialog->text, "Hello") << "the shown gift spoke again; the late answer says nothing";
}

// A refused or unreadable claim says that the server could not complete it;
// the gift stays offered.
TEST_F(LobbyPetCorner, ARefusedGiftSaysSoAndStaysOffered) {
  Corner::PetCorner.QueryGiftSetting = [](auto done) { done(Corner::PetGiftSetting{"g7", "Hello", "Thanks"}); };
  Corner::PetCorner.QueryGiftRecord = [](auto done) { done(std::vector<std::string>{}); };
  Corner::PetCorner.ReceiveGift = [](auto done) { done(std::nullopt); };
  home->ProcessPetGift();
  home->OnPetEnergyGift();
  std::vector<std::string> boxes;
  // Closed boxes are skipped, and an open box without a text field counts as an empty string, so
  // the comparison below fails with a readable message instead of a crash.
  for (MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
    if (box->IsOpen()) boxes.push_back(box->ContentText ? box->ContentText->text : std::string());
  EXPECT_THAT(boxes, ::testing::ElementsAre("UI_MsgBox_NetError"));
  EXPECT_TRUE(home->PetGiftButton->activeSelf());
  EXPECT_EQ(home->PetLive2D->Dialog->text, "Hello");
}

}  // namespace

namespace {

// The game's own hooks, through the account's gift manager to the server:
// the device's clock (19:00) picks the evening band while the game clock
// stands at 09:00.
TEST_F(LobbyPetCorner, TheInstalledGiftHooksOfferTheDevicesBandAndClaimIt) {
  using namespace std::chrono;
  // 01:00 plus the offset of 18 h is 19:00 on the same day, inside the band from 18 to 22. The
  // game clock's 09:00 would pick the band from 8 to 12, which the record below lists as claimed.
  engine::WallClock::Set(engine::SysMillis(sys_days(2024y / March / 10) + hours(1)));
  engine::WallClock::SetLocalOffset(hours(18));
  // Puts the game's own hooks in the struct that SetUp emptied.
  LobbyScreens::Install();
  const auto line = [](const char* text) {
    return fmt::format(R"({{"ValueList":[{{"Lang":"ENG","Value":"{}"}}]}})", text);
  };
  http->replies["PetSendEnergyHandler.QueryTable"] =
      boost::json::parse(fmt::format(R"({{"RewardDatas":[{{"ID":1,"StartHour":8,"EndHour":12}},
          {{"ID":2,"StartHour":18,"EndHour":22,"PetDialog_1_Lang":{},"PetDialog_2_Lang":{}}}]}})",
                                     line("Evening energy"), line("Thanks")))
          .as_object();
  // The day is computed after the clock was set, so the record belongs to the test's today.
  http->replies["PetSendEnergyHandler.QueryRecord"] =
      boost::json::parse(fmt::format(R"({{"Day":{},"RewardIds":[1]}})", TimeHelper::GetDays(TimeHelper::NowTime())))
          .as_object();
  http->replies["PetSendEnergyHandler.Receive"] = boost::json::parse(R"({"Items":[]})").as_object();

  home->ProcessPetGift();
  ASSERT_TRUE(home->PetGiftButton->activeSelf()) << "the morning band is claimed, the evening one is not";
  EXPECT_EQ(home->PetLive2D->Dialog->text, "Evening energy");

  home->OnPetEnergyGift();
  ASSERT_EQ(http->Routes("PetSendEnergyHandler.Receive").size(), 1u);
  // The device's time is sent, not the game clock's, and its parts have no leading zeros.
  EXPECT_EQ(http->Routes("PetSendEnergyHandler.Receive")[0].body.at("LocalTime"), "2024/3/10 19:0:0");
  EXPECT_FALSE(home->PetGiftButton->activeSelf());
  EXPECT_EQ(home->PetLive2D->Dialog->text, "Thanks");
  // The record reply still names only reward 1, so the button can stay hidden only because the
  // claim of reward 2 is remembered on the client.
  home->ProcessPetGift();
  EXPECT_FALSE(home->PetGiftButton->activeSelf()) << "claimed for today";
  // Two refreshes and a claim share one query of the table; it is kept after the first.
  EXPECT_EQ(http->Routes("PetSendEnergyHandler.QueryTable").size(), 1u);
}

}  // namespace
