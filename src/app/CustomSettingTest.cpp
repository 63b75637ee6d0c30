/*
 * Checks the player's settings object from both sides: what it reads from and writes to the
 * PlayerPrefs store, and what it pushes to the engine and the battle stage. The first tests
 * compare keys, defaults and stored values by writing the store directly, then reading through the
 * getters. The later ones choose a graphics level or change a switch, run the matching apply call,
 * and look at Screen, QualitySettings or Application. Battle and lobby state come from lambdas put
 * into the service hooks; they capture locals by reference, so a test changes the world by
 * assigning a variable.
 */
#include "app/CustomSetting.h"

#include "app/testing/AppTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>

using app_testing::AppTest;

namespace {

class CustomSettingTest : public AppTest {};

// One row of the settings table. The getter and setter are pointers to members, so one loop can
// run the same checks on each setting; a getter that is not const does not fit this type and needs
// CachedSetting.
struct BoolSetting {
  const char* key;
  bool defaultValue;
  bool (CustomSetting::*get)() const;
  void (CustomSetting::*set)(bool);
};

// The cached effect switches read through a non-const getter.
struct CachedSetting {
  // The string the switch is stored under in PlayerPrefs. The loop over these rows expects a
  // default of true, so the row carries no default of its own.
  const char* key;
  bool (CustomSetting::*get)();
  void (CustomSetting::*set)(bool);
};

// Runs two tables: settings whose getter follows the store on each call, and effect switches that
// remember their first read. A new bool setting belongs in the table that matches how its getter
// treats a store changed behind its back.
TEST_F(CustomSettingTest, EveryBoolSettingHasItsKeyAndDefaultAndReadsTrueOnlyForOne) {
  const std::vector<BoolSetting> table = {
      {"AutoTarget", true, &CustomSetting::IsAutoTarget, &CustomSetting::SetIsAutoTarget},
      {"HDREnable", true, &CustomSetting::HDREnable, &CustomSetting::SetHDREnable},
      {"RealShadows", true, &CustomSetting::IsRealShadow, &CustomSetting::SetIsRealShadow},
      {"SmartJoystick", false, &CustomSetting::IsSmartJoystick, &CustomSetting::SetIsSmartJoystick},
      {"AnimationZoom", true, &CustomSetting::AnimationZoom, &CustomSetting::SetAnimationZoom},
      {"LocalNotification", true, &CustomSetting::IsLocalNotification, &CustomSetting::SetIsLocalNotification},
      {"Marquee", true, &CustomSetting::IsMarquee, &CustomSetting::SetIsMarquee},
      {"FPS", false, &CustomSetting::IsShowFPS, &CustomSetting::SetIsShowFPS},
      {"LoadingLog", false, &CustomSetting::IsShowLoadingLog, &CustomSetting::SetIsShowLoadingLog},
      {"IsShowLL_GameObject", true, &CustomSetting::IsShowLL_GameObject, &CustomSetting::SetIsShowLL_GameObject},
      {"IsShowLL_AudioClip", true, &CustomSetting::IsShowLL_AudioClip, &CustomSetting::SetIsShowLL_AudioClip},
      {"IsShowLL_Texture2D", true, &CustomSetting::IsShowLL_Texture2D, &CustomSetting::SetIsShowLL_Texture2D},
      {"IsShowLL_Sprite", true, &CustomSetting::IsShowLL_Sprite, &CustomSetting::SetIsShowLL_Sprite},
      {"IsShowLL_AnimationEvent", true, &CustomSetting::IsShowLL_AnimationEvent,
       &CustomSetting::SetIsShowLL_AnimationEvent},
      {"Memory", false, &CustomSetting::IsShowMemInfo, &CustomSetting::SetIsShowMemInfo},
      {"FPS30", false, &CustomSetting::FPS30, &CustomSetting::SetFPS30},
  };
  for (const BoolSetting& row : table) {
    SCOPED_TRACE(row.key);
    // With an empty store the getter has to fall back to its own default, which is what the first
    // expectation compares.
    engine::PlayerPrefs::DeleteAll();
    CustomSetting setting;
    EXPECT_EQ((setting.*row.get)(), row.defaultValue);
    (setting.*row.set)(!row.defaultValue);
    // The fallback -5 is neither 0 nor 1, so a setter that wrote under another key fails here
    // instead of passing as a stored 0. For AutoTarget, default true, the setter gets false and
    // the key must hold 0; for FPS, default false, it must hold 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(row.key, -5), row.defaultValue ? 0 : 1);
    // Writes the store without the setter, so the getter has to read it again each time. The 2
    // shows that true means exactly 1, not any value other than zero.
    for (const auto& [stored, expected] : {std::pair(1, true), std::pair(0, false), std::pair(2, false)}) {
      engine::PlayerPrefs::SetInt(row.key, stored);
      EXPECT_EQ((setting.*row.get)(), expected) << "stored " << stored;
    }
  }

  // These getters are not const because the first call fills a cache inside the object. The loop
  // therefore expects the opposite of the one above: a store written from outside is not noticed.
  const std::vector<CachedSetting> cached = {
      {"Effect", &CustomSetting::IsShowEffect, &CustomSetting::SetIsShowEffect},
      {"CampEffect", &CustomSetting::IsShowCampEffect, &CustomSetting::SetIsShowCampEffect},
      {"SceneEffect", &CustomSetting::IsShowSceneEffect, &CustomSetting::SetIsShowSceneEffect},
  };
  for (const CachedSetting& row : cached) {
    SCOPED_TRACE(row.key);
    engine::PlayerPrefs::DeleteAll();
    CustomSetting fresh;
    // This first read finds no key, yields true and fills the cache, so the 0 written next goes
    // unseen by this object.
    EXPECT_TRUE((fresh.*row.get)());
    engine::PlayerPrefs::SetInt(row.key, 0);
    EXPECT_TRUE((fresh.*row.get)()) << "read once, then cached";
    (fresh.*row.set)(false);
    // The setter has to update both places: the store, for objects made later, and the cache, for
    // this one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(row.key), 0);
    EXPECT_FALSE((fresh.*row.get)());
    engine::PlayerPrefs::SetInt(row.key, 2);
    // A new object has nothing cached yet, so it reads the 2 from the store. The older object
    // could not show this, since it still answers from its cache.
    CustomSetting later;
    EXPECT_FALSE((later.*row.get)()) << "a stored 2 reads as false";
  }
}

TEST_F(CustomSettingTest, NumberSettingsHaveTheirKeysAndDefaults) {
  // The same object serves both halves. It first answers with defaults from a store without these
  // keys, then has to return the values written directly to the store, so these getters may not
  // cache.
  CustomSetting setting;
  EXPECT_EQ(setting.AntiAliasingLevel(), 0);
  EXPECT_FLOAT_EQ(setting.HDRValue(), 0.7f);
  EXPECT_FLOAT_EQ(setting.BGMVolume(), 1);
  EXPECT_FLOAT_EQ(setting.AudioVolume(), 1);
  EXPECT_FLOAT_EQ(setting.CameraValue(), 0);
  EXPECT_EQ(setting.RenderSettingLevel(), 3);
  EXPECT_EQ(setting.Resolution(), 0);

  engine::PlayerPrefs::SetInt("AntiAliasing", 2);
  engine::PlayerPrefs::SetFloat("HDRValue", 0.25f);
  engine::PlayerPrefs::SetFloat("BGMVolume", 0.5f);
  engine::PlayerPrefs::SetFloat("AudioVolume", 0.75f);
  engine::PlayerPrefs::SetFloat("CameraValue", 3);
  // The graphics level is stored as GLevel and the resolution as HighResolution, names that differ
  // from their getters. Renaming a key would lose what players have already stored.
  engine::PlayerPrefs::SetInt("GLevel", 1);
  // Resolution is a signed step, not a size: -1, 0 and 1 all occur, so code that reads it must not
  // treat a negative value as missing.
  engine::PlayerPrefs::SetInt("HighResolution", -1);
  EXPECT_EQ(setting.AntiAliasingLevel(), 2);
  EXPECT_FLOAT_EQ(setting.HDRValue(), 0.25f);
  EXPECT_FLOAT_EQ(setting.BGMVolume(), 0.5f);
  EXPECT_FLOAT_EQ(setting.AudioVolume(), 0.75f);
  EXPECT_FLOAT_EQ(setting.CameraValue(), 3);
  EXPECT_EQ(setting.RenderSettingLevel(), 1);
  EXPECT_EQ(setting.Resolution(), -1);

  // The toon line setter leaves nothing behind: the getter still answers false and no key appears
  // in the store.
  setting.SetToonLine(true);
  EXPECT_FALSE(setting.ToonLine());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ToonLine"));
}

TEST_F(CustomSettingTest, TheChinaFlagIsKeptPerSignedInAccount) {
  GameControl* game = GameControl::Instance();
  // Uses the application object's own settings, because the flag depends on the account held by
  // that object's AccountManager.
  CustomSetting& setting = *game->CustomSetting;
  setting.SetQueryCNQbid(true);
  EXPECT_FALSE(setting.QueryCNQbid()) << "no account signed in";

  // From here on there is an account, and its id becomes the front of the key with no separator:
  // a1 gives a1QueryCNQbid.
  game->AccountManager->AccountData = std::make_shared<AccountData>();
  game->AccountManager->AccountData->Info->_id = "a1";
  setting.SetQueryCNQbid(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("a1QueryCNQbid"), 1);
  EXPECT_TRUE(setting.QueryCNQbid());
  // Changing the id alone is enough to change the answer. The getter now looks for a2QueryCNQbid,
  // which was not written, and reads false while the flag of a1 stays stored.
  game->AccountManager->AccountData->Info->_id = "a2";
  EXPECT_FALSE(setting.QueryCNQbid());
}

// The application object keeps plain copies of some settings so that other code can test a flag
// without going to the store. Each value set here is the opposite of that setting's default, so a
// copy left at the default would show.
TEST_F(CustomSettingTest, SettersKeepTheApplicationObjectsMirrors) {
  GameControl* game = GameControl::Instance();
  CustomSetting& setting = *game->CustomSetting;
  setting.SetIsSmartJoystick(true);
  setting.SetIsMarquee(false);
  setting.SetIsShowFPS(true);
  setting.SetIsShowLL_Texture2D(false);
  EXPECT_TRUE(game->IsSmartJoystickControl);
  EXPECT_FALSE(game->IsShowMarquee);
  EXPECT_TRUE(game->IsShowFPS);
  EXPECT_FALSE(game->IsShowLL_Texture2D);
}

// One graphics level and the values the single settings must have after it is chosen. The bools
// are initialised by position, so their order here has to match the rows of the table.
struct PresetCase {
  int level;
  int resolution;
  int antiAliasing;
  bool hdr, shadow, campEffect, effect, fps30, sceneEffect;
};

TEST_F(CustomSettingTest, EachGraphicsLevelWritesItsPreset) {
  // Cost falls from level 1 to level 4: anti-aliasing goes first, then HDR, shadows and scene
  // effects at level 3, then ally effects at level 4, where the 30 frame cap comes on. Level -2
  // expects the same values as level 4.
  const std::vector<PresetCase> table = {
      {1, 1, 2, true, true, true, true, false, true},      {2, 0, 0, true, true, true, true, false, true},
      {3, 0, 0, false, false, true, true, false, false},   {4, -1, 0, false, false, false, true, true, false},
      {-2, -1, 0, false, false, false, true, true, false},
  };
  for (const PresetCase& c : table) {
    SCOPED_TRACE(c.level);
    // Clearing the store and making a new object for each row keeps the values and cached switches
    // of one level from passing as the result of the next.
    engine::PlayerPrefs::DeleteAll();
    CustomSetting setting;
    setting.SetRenderSettingLevel(c.level);
    EXPECT_EQ(setting.Resolution(), c.resolution);
    EXPECT_EQ(setting.AntiAliasingLevel(), c.antiAliasing);
    EXPECT_EQ(setting.HDREnable(), c.hdr);
    EXPECT_EQ(setting.IsRealShadow(), c.shadow);
    EXPECT_EQ(setting.IsShowCampEffect(), c.campEffect);
    EXPECT_EQ(setting.IsShowEffect(), c.effect);
    EXPECT_EQ(setting.FPS30(), c.fps30);
    EXPECT_EQ(setting.IsShowSceneEffect(), c.sceneEffect);
  }
}

TEST_F(CustomSettingTest, TheCustomLevelKeepsThePlayersChoicesUntilALevelIsChosen) {
  CustomSetting setting;
  // Each choice differs from what level 2 writes, so the second half of the test sees every one of
  // them change.
  setting.SetResolution(-1);
  setting.SetAntiAliasingLevel(3);
  setting.SetHDREnable(false);
  setting.SetIsShowEffect(false);
  setting.SetFPS30(true);
  setting.SetRenderSettingLevel(CustomSetting::CustomRenderSettingLevel);
  EXPECT_EQ(setting.Resolution(), -1);
  EXPECT_EQ(setting.AntiAliasingLevel(), 3);
  EXPECT_FALSE(setting.HDREnable());
  EXPECT_FALSE(setting.IsShowEffect());
  EXPECT_TRUE(setting.FPS30());
  // Choosing the custom level also applies the settings: the stored anti-aliasing level 3 reaches
  // the engine as 8 samples.
  EXPECT_EQ(engine::QualitySettings::antiAliasing(), 8);

  // A numbered level overwrites the choices for good, as they share the same keys. Resolution goes
  // from -1 to 0, anti-aliasing from 3 to 0, and the frame cap is off again.
  setting.SetRenderSettingLevel(2);
  EXPECT_EQ(setting.Resolution(), 0);
  EXPECT_EQ(setting.AntiAliasingLevel(), 0);
  EXPECT_TRUE(setting.HDREnable());
  EXPECT_TRUE(setting.IsShowEffect());
  EXPECT_FALSE(setting.FPS30());
  EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
}

TEST_F(CustomSettingTest, ResolutionScalesFromTheDevicesOwnSize) {
  engine::Screen::SetDeviceSize(2340, 1080);
  CustomSetting setting;
  // Under the custom level the resolution set in the loop stands, with no preset writing its own.
  setting.SetRenderSettingLevel(CustomSetting::CustomRenderSettingLevel);
  struct Case {
    int resolution;
    int width, height;
  };
  // Step 0 gives 720 lines and step -1 gives 420, with the width in proportion: 2340 * 720 / 1080
  // = 1560 and 2340 * 420 / 1080 = 910. Step 1 after step -1 matters most: scaling from the
  // current 910x420 could not get back to 2340x1080, so the device's own size has to be
  // remembered.
  for (const Case& c : {Case{0, 1560, 720}, Case{-1, 910, 420}, Case{1, 2340, 1080}, Case{0, 1560, 720}}) {
    SCOPED_TRACE(c.resolution);
    setting.SetResolution(c.resolution);
    setting.ChangeResolution();
    EXPECT_EQ(engine::Screen::width(), c.width);
    EXPECT_EQ(engine::Screen::height(), c.height);
    EXPECT_TRUE(engine::Screen::fullScreen());
  }
  EXPECT_EQ(setting.GetOriginalResolution(), std::pair(2340.0f, 1080.0f));
}

// Sizes where a single-precision factor lands a line or a column short.
TEST_F(CustomSettingTest, ScaledResolutionsKeepTheirWholeLineCount) {
  struct Case {
    int deviceWidth, deviceHeight, resolution, width, height;
  };
  // The exact results are whole numbers: 1280 * 420 / 800 = 672 and 2224 * 720 / 1668 = 960. A
  // factor such as 420 / 800 = 0.525 has no exact binary form, so a product slightly below 672 or
  // 420 would be cut to 671 or 419 when converted to an integer.
  for (const Case& c : {Case{1280, 800, -1, 672, 420}, Case{2560, 1600, -1, 672, 420}, Case{2224, 1668, 0, 960, 720}}) {
    SCOPED_TRACE(std::to_string(c.deviceWidth) + "x" + std::to_string(c.deviceHeight));
    engine::Screen::SetDeviceSize(c.deviceWidth, c.deviceHeight);
    CustomSetting setting;
    setting.SetRenderSettingLevel(CustomSetting::CustomRenderSettingLevel);
    setting.SetResolution(c.resolution);
    setting.ChangeResolution();
    EXPECT_EQ(engine::Screen::width(), c.width);
    EXPECT_EQ(engine::Screen::height(), c.height);
  }
}

TEST_F(CustomSettingTest, AntiAliasingLevelsGiveTheirSamples) {
  CustomSetting setting;
  setting.SetRenderSettingLevel(CustomSetting::CustomRenderSettingLevel);
  // Levels 1 to 3 double the samples each time: 2, 4, 8. Level 0 means off, and level 4, past the
  // end of the range, is expected to turn it off as well rather than ask for 16.
  for (const auto& [level, samples] : {std::pair(0, 0), std::pair(1, 2), std::pair(2, 4), std::pair(3, 8), std::pair(4, 0)}) {
    setting.SetAntiAliasingLevel(level);
    setting.SetRenderSetting();
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), samples) << "level " << level;
  }
}

TEST_F(CustomSettingTest, SixtyFramesOnlyInBattleWithoutTheCap) {
  bool battle = false;
  // The lambda reads the local variable on each call, so a row enters or leaves battle by
  // assignment and the hook is installed once.
  services().BattleStageControl.Exists = [&] { return battle; };
  CustomSetting setting;
  struct Case {
    engine::RuntimePlatform platform;
    bool inBattle, fps30;
    int fps;
  };
  // On Android, 60 needs both conditions: in battle and no cap. Each of the other three
  // combinations gives 30. The editor row has the conditions that give 60 on the phone and expects
  // 1000 instead.
  for (const Case& c : {Case{engine::RuntimePlatform::Android, false, false, 30},
                        Case{engine::RuntimePlatform::Android, false, true, 30},
                        Case{engine::RuntimePlatform::Android, true, false, 60},
                        Case{engine::RuntimePlatform::Android, true, true, 30},
                        Case{engine::RuntimePlatform::Editor, true, false, 1000}}) {
    engine::Application::SetPlatform(c.platform);
    battle = c.inBattle;
    setting.SetFPS30(c.fps30);
    setting.ChangeFPS();
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps) << c.inBattle << c.fps30;
  }
}

TEST_F(CustomSettingTest, AllyEffectsOffHidesOnlyAllies) {
  // Three distinct addresses are enough, because the lambdas below compare pointers and do not
  // look inside a character.
  static char objects[3];
  const auto* main = reinterpret_cast<const CharacterControl*>(&objects[0]);
  const auto* ally = reinterpret_cast<const CharacterControl*>(&objects[1]);
  const auto* enemy = reinterpret_cast<const CharacterControl*>(&objects[2]);
  bool battle = true;
  auto& stage = services().BattleStageControl;
  stage.Exists = [&] { return battle; };
  stage.MainPlayer = [&] { return main; };
  // The main player and the ally share camp 1 and the enemy has camp 2. An ally is thus someone in
  // the main player's camp who is not the main player.
  stage.Camp = [&](const CharacterControl& c) { return &c == enemy ? 2 : 1; };
  CustomSetting setting;

  EXPECT_TRUE(setting.CanShowEffect(ally));
  setting.SetIsShowCampEffect(false);
  EXPECT_TRUE(setting.CanShowEffect(main));
  EXPECT_TRUE(setting.CanShowEffect(enemy));
  EXPECT_FALSE(setting.CanShowEffect(ally));
  // An effect that belongs to no character is not an ally's, so the ally switch leaves it visible.
  EXPECT_TRUE(setting.CanShowEffect(nullptr));
  battle = false;
  EXPECT_TRUE(setting.CanShowEffect(ally)) << "outside battle nobody is an ally";
  // The general effect switch comes before any question of who owns the effect, so now even an
  // effect without an owner is hidden.
  setting.SetIsShowEffect(false);
  EXPECT_FALSE(setting.CanShowEffect(nullptr));
}

TEST_F(CustomSettingTest, BloomAndClickFlashFollowTheSwitchesAndTheScreensShown) {
  struct Bloom {
    bool enabled;
    float threshold, intensity;
  };
  // Records each call in order, so the test can compare the state before and after a change
  // instead of just the last one.
  std::vector<Bloom> blooms;
  std::vector<bool> flashes;
  bool loadingShown = false, toolBar = false;
  auto& s = services();
  s.BattleStageControl.Exists = [] { return true; };
  s.BattleStageControl.SetBloom = [&](bool enabled, float threshold, float intensity) {
    blooms.push_back({enabled, threshold, intensity});
    return true;
  };
  s.Screens.NewLoadingPanelIsShow = [&] { return loadingShown; };
  s.Screens.LobbyToolBarExists = [&] { return toolBar; };
  s.Screens.SetButtonClickEffectEnable = [&](bool on) { flashes.push_back(on); };
  CustomSetting setting;
  // Level 2 is chosen first because its preset turns on the switches that bloom needs; the HDR
  // value is set afterwards and is used by the calls below.
  setting.SetRenderSettingLevel(2);  // HDR on, effects on
  setting.SetHDRValue(0.5f);

  setting.SetRenderSetting();
  loadingShown = true;
  setting.SetRenderSetting();
  // ASSERT stops the test when a record is missing; the lines after it index the vector and would
  // read past its end. The two SetRenderSetting calls are found at positions 1 and 2.
  ASSERT_EQ(blooms.size(), 3u);
  EXPECT_TRUE(blooms[1].enabled);
  EXPECT_FLOAT_EQ(blooms[1].threshold, 0.6f);
  EXPECT_FLOAT_EQ(blooms[1].intensity, 1.25f);
  EXPECT_FALSE(blooms[2].enabled) << "no bloom behind the loading screen";

  setting.SetRenderSettingLevel(3);  // scene effects off
  EXPECT_FALSE(flashes.back());
  // Only the tool bar changes here. Scene effects stay off from level 3, so the flash that comes
  // back is due to the lobby alone.
  toolBar = true;
  setting.ChangeEffect();
  EXPECT_TRUE(flashes.back()) << "the lobby always flashes its buttons";
}

TEST_F(CustomSettingTest, ACameraChangeReappliesTheBattleCamera) {
  int reapplied = 0;
  bool battle = false;
  services().BattleStageControl.Exists = [&] { return battle; };
  services().BattleStageControl.SetInitCameraSetting = [&] { ++reapplied; };
  CustomSetting setting;
  // Outside battle the value is stored and no camera is touched. Of the two calls, the one made in
  // battle is the one counted, hence 1 and not 2.
  setting.SetCameraValue(1);
  battle = true;
  setting.SetCameraValue(2);
  EXPECT_EQ(reapplied, 1);
  EXPECT_FLOAT_EQ(setting.CameraValue(), 2);
}

}  // namespace
