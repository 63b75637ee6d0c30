/*
 * Plays small dialogue tables through the shipped panel in a stepped runtime and checks what the
 * player and the battle get back. A test loads rows, begins a show by its id, waits on the next
 * button, and then taps through the panel's own Next and OnSkip. The finish callback writes into
 * the fixture, so a test can tell whether a show ended, how often, and at what time scale. The
 * rows and some panel state are static and outlive a test, so the fixture clears them before and
 * after. The second fixture builds on the first and looks at the portrait slots: models, motions,
 * colours, draw order and effects.
 */
#include "quests/screens/dialogue/ShowPanel.h"

#include "app/GameControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/runtime/Time.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/ImageLerpControl.h"
#include "foundation/ui/UIFramework.h"
#include "quests/model/DialogStaticData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows must follow this column order. In the plain rows below, the empty run after L_1 spans Role1
// to Sound, so false lands on CantSkip and 0 on DialogType. A row with an empty ShowID continues
// the show of the row above it.
constexpr const char* kHeader =
    "ID,ShowID,Speaker,Dialog,Role1,Role1Motion,Role1Face,Role1Color,Role1Effect,Role2,Role2Color,Role3,Role3Color,"
    "Music,Sound,CantSkip,DialogType,ShowType\n";

// A battle root with its HUD, camera and level, the shipped dialogue panel on
// a canvas, a ready sound control, and a few texts.
class ShowPanelTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    ShowPanel::ResetForTests();
    // The show map is static, so rows left by an earlier test would otherwise still be found by
    // id.
    DialogStaticData::ShowDataMap.clear();
    UIFramework::RegisterComponents();
    for (const char* path : {"UI/Canvas.prefab", "UI/Show/ShowPanel.prefab", "UI/Show/Role.controller",
                             "UI/Show/Role_Guide.prefab", "Effect/FX_UI_ShowSparkle.prefab", "UI/ConnectionUI.prefab",
                             "Sound/AudioSource.prefab", "Sound/BGM_Dialog.clip", "Sound/BGM_Login.clip",
                             "Sound/Voice_Guide_1.clip", "UI/Show/Role_Guide.moc.json"})
      WriteContent(path, engine::testing::ShippedText(path));
    // Two effects that differ only in life: the first has no component that gives it one, so it
    // stays until a line change removes it, while the second carries a self-destruct of one
    // second.
    WriteContent("Effect/Show_Forever.prefab", R"({ "name": "Show_Forever" })");
    WriteContent("Effect/Show_Timed.prefab",
                 R"({ "name": "Show_Timed", "components": [ { "type": "TimedSelfDestruct", "fields": { "lifeTime": 1 } } ] })");
    // Speakers and lines in the rows are keys into this text: S_Guide shows as "Guide" and L_1 as
    // "First". A test that loads other texts replaces these.
    LocalizationText::InitStaticData(LocalizationText::CurrentLanguage,
                                     "Key@Text\nS_Guide@Guide\nL_1@First\nL_2@Second\nL_3@Third\nL_4@Fourth\n", true);
    canvas = UIFramework::InstantiateBuiltIn("UI/Canvas")->GetComponent<CanvasControl>();
    battle = MakeBattle();
    battle->BattleHUDControl = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
    battle->GameCameraControl = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    sound = SoundControl::Instance();
    // Sound gets ready over several frames, so the setup waits here before a test can ask for
    // music.
    ASSERT_TRUE(rt().RunUntil([this] { return sound->Ready; }, 60, kFrame));
  }
  void TearDown() override {
    DialogStaticData::ShowDataMap.clear();
    ShowPanel::ResetForTests();
    CombatantTest::TearDown();
  }

  void Load(const std::string& inRows) { ASSERT_TRUE(DialogStaticData::InitStaticData(kHeader + inRows, true)); }

  // Starts the show and runs until its panel has a line on it.
  void Begin(const std::string& inID) {
    const ShowData* show = DialogStaticData::GetShowData(inID);
    ASSERT_NE(show, nullptr);
    ShowPanel::BeginShow(show, [this](const std::string& id) {
      finished.push_back(id);
      // Taken inside the callback, because the value read after the show would not tell whether
      // the resume came before or after the call.
      timeScaleAtFinish = engine::Time::timeScale();
    });
    // The panel may not exist in the first frames after BeginShow, so its presence is tested
    // before its line. Only after this wait may a test use Panel() without a null check.
    ASSERT_TRUE(rt().RunUntil([this] { return Panel() && Panel()->NowDialog; }, 60, kFrame));
  }
  // The flag makes the search take in inactive objects, since a closed show leaves the panel
  // hidden but alive and tests still tap it.
  ShowPanel* Panel() const { return canvas->gameObject()->GetComponentInChildren<ShowPanel>(true); }
  bool NextShown() const { return Panel()->NextButton->activeSelf(); }
  void UntilNextShown() { ASSERT_TRUE(rt().RunUntil([this] { return NextShown(); }, 60, kFrame)); }
  // A normal line hides the next button while it is laid out.
  void UntilLaidOut() {
    // The button can still be showing from before the layout, and waiting for it to show would
    // then end at once. Seeing it hidden first proves that the layout has begun.
    ASSERT_TRUE(rt().RunUntil([this] { return !NextShown(); }, 60, kFrame));
    UntilNextShown();
  }
  const std::string& NowID() const { return Panel()->NowDialog->ID; }

  CanvasControl* canvas = nullptr;
  BattleStageControl* battle = nullptr;
  SoundControl* sound = nullptr;
  std::vector<std::string> finished;
  // Starts at a value that is neither the paused 0 nor the running 1, so a callback that never ran
  // cannot pass for either.
  float timeScaleAtFinish = -1;
};

TEST_F(ShowPanelTest, AOneLineShowClosesAtTheFirstTapAfterTheNextButtonShows) {
  Load("1,A,S_Guide,L_1,,,,,,,,,,,,false,0,\n");
  Begin("A");
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle stops at once";
  EXPECT_FALSE(battle->BattleHUDControl->Visiable());
  EXPECT_EQ(Panel()->Dialog->text, "First");
  EXPECT_EQ(Panel()->Speaker->text, "Guide");
  UntilNextShown();
  Panel()->Next();
  EXPECT_THAT(finished, ::testing::ElementsAre("A"));
  EXPECT_EQ(timeScaleAtFinish, 1) << "the callback comes after the resume";
  EXPECT_TRUE(battle->BattleHUDControl->Visiable());
  EXPECT_FALSE(ShowPanel::IsShow());
  // The show is already closed here, so this extra tap must neither fail nor call back again.
  Panel()->Next();
  EXPECT_THAT(finished, ::testing::ElementsAre("A")) << "called back once";
}

TEST_F(ShowPanelTest, ASkipStopsAtTheFirstCantSkipLineOrEndsTheShow) {
  Load("1,A,S_Guide,L_1,,,,,,,,,,,,false,0,\n"
       "2,,S_Guide,L_2,,,,,,,,,,,,false,0,\n"
       "3,,S_Guide,L_3,,,,,,,,,,,,true,0,\n"
       "4,,S_Guide,L_4,,,,,,,,,,,,false,0,\n");
  Begin("A");
  UntilNextShown();
  Panel()->OnSkip();
  rt().RunFrames(2, kFrame);
  EXPECT_EQ(NowID(), "3");
  EXPECT_FALSE(Panel()->SkipButton->activeSelf()) << "a line that cannot be skipped hides the skip";
  UntilNextShown();
  Panel()->Next();
  rt().RunFrames(2, kFrame);
  ASSERT_EQ(NowID(), "4");
  EXPECT_FALSE(battle->IsSkipDrama);
  Panel()->OnSkip();
  EXPECT_TRUE(battle->IsSkipDrama);
  EXPECT_THAT(finished, ::testing::ElementsAre("A"));
}

TEST_F(ShowPanelTest, ASpeakerlessLineShowsItsTextAtTheFirstTapAndIsNotLogged) {
  Load("1,A,,L_1,,,,,,,,,,,,false,0,\n"
       "2,,S_Guide,L_2,,,,,,,,,,,,false,0,\n");
  Begin("A");
  UntilNextShown();
  EXPECT_EQ(Panel()->Dialog->text, "");
  Panel()->Next();
  EXPECT_EQ(Panel()->Dialog->text, "First");
  EXPECT_EQ(NowID(), "1");
  Panel()->Next();
  rt().RunFrames(2, kFrame);
  EXPECT_EQ(NowID(), "2");
  EXPECT_EQ(Panel()->LogText->text, "Guide: Second\n");
  Panel()->OnLog();
  // The log "Guide: Second\n" splits at the newline into two pieces, one of them empty, and 2
  // times the line height of 32 gives 64.
  EXPECT_EQ(Panel()->LogParent->sizeDelta.y, 64) << "the trailing newline counts as a piece";
}

TEST_F(ShowPanelTest, ABlackScreenStaysUpUntilTheNextNormalLineIsLaidOut) {
  Load("1,A,,L_1,,,,,,,,,,,,false,0,Black\n"
       "2,,S_Guide,L_2,UI/Show/Role_Guide,a.mot-Wave,,white,,no,,no,,,,false,0,\n");
  Begin("A");
  rt().RunFrames(2, kFrame);
  EXPECT_TRUE(Panel()->BlackPanel->activeSelf());
  EXPECT_EQ(Panel()->BlackText->text, "First");
  // A black screen line is logged even without a speaker, unlike a normal one, and then stands in
  // the log with no name before it.
  EXPECT_EQ(Panel()->LogText->text, "First\n");
  ASSERT_TRUE(NextShown()) << "the template starts with the next button shown";
  Panel()->Next();
  // The role model loads behind the black screen.
  rt().Step(kFrame);
  EXPECT_EQ(NowID(), "2");
  EXPECT_TRUE(Panel()->BlackPanel->activeSelf());
  ASSERT_TRUE(rt().RunUntil([this] { return !Panel()->BlackPanel->activeSelf(); }, 60, kFrame));
  ASSERT_TRUE(Panel()->RoleModels[0]);
  EXPECT_FALSE(Panel()->RoleModels[0]->IsLoadWeapon);
  EXPECT_EQ(Panel()->RoleModels[0]->image.get(), Panel()->Role1.get());
  EXPECT_TRUE(Panel()->Role1->gameObject()->activeSelf());
  UntilNextShown();
  Panel()->Next();
  EXPECT_THAT(finished, ::testing::ElementsAre("A"));
  EXPECT_FALSE(Panel()->RoleModels[0]) << "closing releases the models";
}

TEST_F(ShowPanelTest, TheHUDStaysHiddenUnderTheCameraTrackPanel) {
  Load("1,A,S_Guide,L_1,,,,,,,,,,,,false,0,\n");
  // With this object in place the HUD must not come back at the end of the show, whereas in the
  // plain one-line show it does.
  battle->BattleHUDControl->CameraTrackPanel = engine::GameObject::Create("CameraTrack");
  Begin("A");
  UntilNextShown();
  Panel()->Next();
  ASSERT_THAT(finished, ::testing::ElementsAre("A"));
  EXPECT_FALSE(battle->BattleHUDControl->Visiable());
}

TEST_F(ShowPanelTest, TheHUDStaysHiddenInAStoryLevel) {
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType\n4,4\n", true));
  auto* stage = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
  stage->CurrentLevelInfo = std::make_shared<LoadLevelInfo>("4");
  GameControl::Instance()->StageControl = stage;
  // Checks that the setup really makes a story level, so that the hidden HUD at the end can be put
  // down to it.
  ASSERT_TRUE(LevelDesignControl::IsStoryMode());
  Load("1,A,S_Guide,L_1,,,,,,,,,,,,false,0,\n");
  Begin("A");
  UntilNextShown();
  Panel()->Next();
  ASSERT_THAT(finished, ::testing::ElementsAre("A"));
  EXPECT_FALSE(battle->BattleHUDControl->Visiable());
}

TEST_F(ShowPanelTest, MusicRememberedByAnEarlierShowComesBackWhenTheLevelAsks) {
  Load("1,A,S_Guide,L_1,,,,,,,,,,BGM_Dialog,Voice_Guide_1,false,0,\n"
       "2,B,S_Guide,L_2,,,,,,,,,,,,false,0,\n");
  sound->PlayBGM("BGM_Login");
  rt().RunFrames(3, kFrame);
  // Show A must not bring the music back itself, or the test could not tell that the name survived
  // until show B.
  battle->LevelDesignControl->IsReloadMusicAfterDialog = false;
  Begin("A");
  UntilLaidOut();
  EXPECT_EQ(Panel()->NowBackgroudMusic, "BGM_Login");
  Panel()->Next();
  // Sets a name that neither show uses, so the last check passes only if closing B really starts
  // the remembered track. B has no music of its own, so the name can only come from A.
  sound->CurrentBGMName = "Other";
  battle->LevelDesignControl->IsReloadMusicAfterDialog = true;
  Begin("B");
  UntilLaidOut();
  Panel()->Next();
  EXPECT_THAT(finished, ::testing::ElementsAre("A", "B"));
  EXPECT_EQ(sound->CurrentBGMName, "BGM_Login");
}

TEST_F(ShowPanelTest, NameListsAreFilledOnceAndJoinedWithoutChange) {
  LocalizationText::InitStaticData(LocalizationText::CurrentLanguage,
                                   "Key@Text\nUI_Role1Name1@Ash\nUI_Role1Name2@Birch\nUI_Role1Name4@Gap\n"
                                   "UI_Role2Name1@Cedar\nUI_PreRoleName1@Sir\n",
                                   true);
  const std::vector<std::string> first = ShowPanel::GetAllRandomNames();
  // The names are read by number until one is missing: Role1 has 1 and 2 but no 3, so "Gap" at 4
  // is not reached. The lists of the roles are then joined in order.
  EXPECT_THAT(first, ::testing::ElementsAre("Ash", "Birch", "Cedar"));
  // A second call must give the same three names; joining into a stored list would make it grow
  // with each call.
  EXPECT_EQ(ShowPanel::GetAllRandomNames(), first);
  EXPECT_THAT(ShowPanel::PreRoleRandomNames(), ::testing::ElementsAre("Sir"));
}

}  // namespace

namespace {

class ShowRoles : public ShowPanelTest {
 protected:
  // Plays a one-line show and runs until it is laid out.
  void Play(const std::string& inRow) {
    // The given part must fill the nine columns from Role1 to Role3Color, which takes eight
    // commas. The tail then leaves Music and Sound empty and sets CantSkip to false.
    Load("1,A,S_Guide,L_1," + inRow + ",,,false,0,\n");
    Begin("A");
    UntilNextShown();
  }
  engine::Animator* Animator(int i) const { return Panel()->RoleAnimators[static_cast<size_t>(i)].get(); }
};

TEST_F(ShowRoles, MotionPiecesWithADotGoToTheModelAndTheLastWithoutOneToTheAnimator) {
  // The motion splits at '-' into a.mot, b.mot and Wave. The two with a dot go to the model as
  // lead-in and main motion, and Wave is left for the animator. The face has one file, so its
  // lead-in is empty.
  Play("UI/Show/Role_Guide,a.mot-b.mot-Wave,f.mot,white,,no,,no,");
  RenderToTextureLive2dModel* model = Panel()->RoleModels[0].get();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->Motions.size(), 2u);
  EXPECT_EQ(model->Motions[0].LeadIn, "a.mot");
  EXPECT_EQ(model->Motions[0].Main, "b.mot");
  EXPECT_FALSE(model->Motions[0].IsFace);
  EXPECT_EQ(model->Motions[1].LeadIn, "");
  EXPECT_EQ(model->Motions[1].Main, "f.mot");
  EXPECT_TRUE(model->Motions[1].IsFace);
  EXPECT_TRUE(Animator(0)->enabled());

  // Cleared so that the counts below belong to the next call alone.
  model->Motions.clear();
  Panel()->ProcessRoleAnimator(0, "a.mot", "");
  ASSERT_EQ(model->Motions.size(), 1u);
  EXPECT_EQ(model->Motions[0].LeadIn, "");
  EXPECT_EQ(model->Motions[0].Main, "a.mot");
  EXPECT_FALSE(Animator(0)->enabled()) << "no piece names a trigger";

  // The call before switched the animator off, so it is turned on again; otherwise the last check
  // would hold whatever this call did.
  Animator(0)->set_enabled(true);
  model->Motions.clear();
  Panel()->ProcessRoleAnimator(0, "", "f.mot");
  EXPECT_TRUE(model->Motions.empty()) << "without a motion the face is not used";
  EXPECT_FALSE(Animator(0)->enabled());
}

TEST_F(ShowRoles, TheTriggerIsFiredInLowerCase) {
  Play(",,,,,no,,no,");
  // The row names no model, so a.mot has nowhere to go, yet the trigger must still reach the
  // animator.
  Panel()->ProcessRoleAnimator(0, "a.mot-Nod", "");
  EXPECT_TRUE(Animator(0)->enabled());
  EXPECT_TRUE(Animator(0)->IsTriggerSet("nod"));
}

TEST_F(ShowRoles, TheBrightestSlotIsDrawnOnTopAndAnUnreadableColourKeepsTheOrder) {
  Play(",,,#808080,,,#FFFFFF,,#333333");
  auto place = [](engine::RawImage* role) { return role->transform()->parent()->GetSiblingIndex(); };
  // Reds 0.5, 1.0 and 0.2.
  EXPECT_EQ(place(Panel()->Role1.get()), 1);
  // Ascending red gives Role3, Role1, Role2 as siblings 0, 1, 2, and the last sibling is drawn on
  // top.
  EXPECT_EQ(place(Panel()->Role2.get()), 2);
  EXPECT_EQ(place(Panel()->Role3.get()), 0);

  Load("1,B,S_Guide,L_1,,,,not-a-colour,,,,,,,,false,0,\n");
  Begin("B");
  UntilNextShown();
  // The bad colour leaves slot 1 at the 0.5 red of show A, so sorting again gives the same places.
  EXPECT_EQ(place(Panel()->Role1.get()), 1);
  EXPECT_EQ(place(Panel()->Role2.get()), 2);
  EXPECT_EQ(place(Panel()->Role3.get()), 0);
}

TEST_F(ShowRoles, ColoursReadAsHtmlNotation) {
  struct Case {
    const char* text;
    std::optional<engine::Color> color;
  };
  // With eight digits the last pair is alpha, so 80 gives 128/255; with six digits alpha is 1.
  // Names match in any case, but only "grey" is known, not "gray". Five digits, letters beyond F
  // and empty text give no colour.
  for (const Case& c : std::vector<Case>{{"#FF000080", engine::Color(1, 0, 0, 128.0f / 255)},
                                         {"#00ff00", engine::Color(0, 1, 0, 1)},
                                         {"grey", engine::Color(128.0f / 255, 128.0f / 255, 128.0f / 255, 1)},
                                         {"Magenta", engine::Color(1, 0, 1, 1)},
                                         {"#12345", std::nullopt},
                                         {"#GG0000", std::nullopt},
                                         {"gray", std::nullopt},
                                         {"", std::nullopt}}) {
    const std::optional<engine::Color> got = ShowPanel::ParseHtmlColor(c.text);
    ASSERT_EQ(got.has_value(), c.color.has_value()) << c.text;
    if (got) {
      EXPECT_FLOAT_EQ(got->r, c.color->r) << c.text;
      EXPECT_FLOAT_EQ(got->a, c.color->a) << c.text;
    }
  }
}

TEST_F(ShowRoles, AnEffectWithALifeGoesOnUnscaledTimeAndTheLastOneWhenTheNextLineStarts) {
  Load("1,A,S_Guide,L_1,,,,,FX_UI_ShowSparkle-Show_Timed-Show_Forever,,,,,,,false,0,\n"
       "2,,S_Guide,L_2,,,,,,,,,,,,false,0,\n");
  Begin("A");
  UntilNextShown();
  engine::Transform* role = Panel()->Role1->transform();
  // Effects are created one after another in list order, so the child indexes below match the
  // names in the row.
  ASSERT_EQ(role->childCount(), 3);
  engine::Ref<engine::GameObject> sparkle(role->GetChild(0)->gameObject());  // the effect's own life: 2 s
  engine::Ref<engine::GameObject> timed(role->GetChild(1)->gameObject());    // the self-destruct life: 1 s
  engine::Ref<engine::GameObject> forever(role->GetChild(2)->gameObject());
  EXPECT_EQ(Panel()->NowEffect.get(), forever.get());
  ASSERT_EQ(engine::Time::timeScale(), 0);
  rt().RunFrames(90, kFrame);  // 1.5 s
  EXPECT_FALSE(timed);
  EXPECT_TRUE(sparkle);
  // Brings the total to 135 frames, or 2.25 s, which is past the sparkle's 2 s.
  rt().RunFrames(45, kFrame);
  EXPECT_FALSE(sparkle) << "2 s of unscaled time while the game is paused";
  EXPECT_TRUE(forever);
  Panel()->Next();
  // The tap only starts the next line; the effect without a life goes in the frame that follows.
  rt().RunFrames(1, kFrame);
  EXPECT_FALSE(forever);
}

TEST_F(ShowRoles, NamesFromTheTableLoadOnlyAsRelativeResourcePaths) {
  for (const char* name : {"/etc/passwd", "../secret", "UI/../../x", "C:/x", "UI\\Show\\Role_Guide", "a//b"})
    EXPECT_FALSE(ShowPanel::SafeResourcePath(name)) << name;
  EXPECT_EQ(ShowPanel::SafeResourcePath("UI/Show/Role_Guide"), "UI/Show/Role_Guide");
  WriteContent("Outside.prefab", R"({ "name": "Outside", "components": [ { "type": "RenderToTextureLive2dModel" } ] })");
  // The path would lead to the template just written, which does carry a model. An empty slot
  // therefore means that the name was refused, not that the file was absent.
  Play("UI/../Outside,,,,,no,,no,");
  EXPECT_FALSE(Panel()->RoleModels[0]);
}

}  // namespace
