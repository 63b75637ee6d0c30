/*
 * Checks how the build settings load and what their lookups return. The loading cases cover a
 * missing asset, a partial one, an unreadable one and the shipped one; the others change fields of
 * the loaded record directly and call the lookups on it. Since the record loads once, a case has
 * to put its asset or content root in place before it first calls Instance.
 */
#include "app/MiscSetting.h"

#include "app/testing/AppTestFixture.h"
#include "engine/assets/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using app_testing::AppTest;
using engine::testing::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MiscSettingTest : public AppTest {};

TEST_F(MiscSettingTest, WithoutTheAssetTheDefaultsHold) {
  const MiscSetting& misc = MiscSetting::Instance();
  EXPECT_EQ(misc.GameArea, GameArea::Global);
  EXPECT_EQ(misc.DefaultLanguage, Languages::ENG);
  EXPECT_FALSE(misc.AutoLanguage);
  EXPECT_EQ(misc.InitScene, "1");
  EXPECT_EQ(misc.S1_0_CharacterID, "39003");
  EXPECT_TRUE(misc.UseEngineAD);
  EXPECT_EQ(misc.TapDB_AppKey, "");
  EXPECT_EQ(misc.AdMod_Android_AppID, "");
  EXPECT_EQ(misc.EntryPort, 6620);
  // A search backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the address open.
  EXPECT_EQ(misc.StoreURL.rfind("https://", 0), 0u);
  EXPECT_FLOAT_EQ(misc.CameraHDRThreshold, 0.6f);
  EXPECT_FLOAT_EQ(misc.CameraHDRMaxIntensity, 2.5f);
  EXPECT_FLOAT_EQ(misc.BGMVolume, 0.5f);
  EXPECT_EQ(misc.HitShakePeriod, 2);
  EXPECT_EQ(misc.CriticalHitColor, engine::Color(1, 1, 0.4f, 1));
  EXPECT_FLOAT_EQ(misc.HitTextScale.y, 1.05f);
  EXPECT_EQ(misc.Live2DRenderSize, 1024);
  EXPECT_FALSE(misc.CanTaskelLogin());
  EXPECT_FALSE(misc.CanVerrinLogin());
  // The same address twice shows that the second call did not load a new record.
  EXPECT_EQ(&MiscSetting::Instance(), &misc) << "one record for the process";
}

TEST_F(MiscSettingTest, TheAssetReplacesTheFieldsItNames) {
  // Only some fields are named here; InitScene is left out, and its default is checked at the end.
  WriteContent("MiscSetting.asset", R"({"GameArea": "SouthAsia", "EntryPort": 7000, "HitColor": [1, 0, 0],
                                         "ElementSprites": ["UI/Icon/Light"], "FalseShadow": "Battle/FalseShadow"})");
  const MiscSetting& misc = MiscSetting::Instance();
  EXPECT_TRUE(misc.CanVerrinLogin());
  EXPECT_EQ(misc.EntryPort, 7000);
  // The asset gives three colour numbers, and alpha comes out as 1.
  EXPECT_EQ(misc.HitColor, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(misc.FalseShadow, "Battle/FalseShadow");
  EXPECT_EQ(misc.InitScene, "1");
}

TEST_F(MiscSettingTest, AnUnreadableAssetGivesTheDefaults) {
  // The JSON is well formed, but Mars is not a known area. The bad value must be logged once as an
  // error that names the file.
  WriteContent("MiscSetting.asset", R"({"GameArea": "Mars"})");
  LogCapture log;
  EXPECT_EQ(MiscSetting::Instance().GameArea, GameArea::Global);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "MiscSetting.asset"), 1);
}

TEST_F(MiscSettingTest, TheShippedAssetReads) {
  // The root has to change before Instance runs, and the log capture has to exist by then to see
  // any load error.
  engine::Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "content");
  LogCapture log;
  const MiscSetting& misc = MiscSetting::Instance();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "MiscSetting"), 0);
  EXPECT_EQ(misc.GameArea, GameArea::Global);
}

TEST_F(MiscSettingTest, TheDefaultLanguageComesFromTheDeviceOnlyWhenAsked) {
  MiscSetting& misc = MiscSetting::Instance();
  // KOR differs from the ENG fallback, so the later checks can tell which of the two was returned.
  misc.DefaultLanguage = Languages::KOR;
  EXPECT_EQ(misc.GetDefaultLanguage(), Languages::KOR);

  misc.AutoLanguage = true;
  LogCapture log;
  services().LocalizationText.SystemLanguageName = [] { return std::string("Thai"); };
  EXPECT_EQ(misc.GetDefaultLanguage(), Languages::ENG) << "the store maps nothing yet";
  EXPECT_TRUE(log.Contains("System Language: Thai"));
  services().LocalizationText.FromSystemLanguage = [](std::string_view name) -> std::optional<Languages> {
    if (name == "Thai") return Languages::THA;
    return std::nullopt;
  };
  EXPECT_EQ(misc.GetDefaultLanguage(), Languages::THA);
  // This time the mapping hook is set but returns no value, which must end in ENG just as an unset
  // hook does.
  services().LocalizationText.SystemLanguageName = [] { return std::string("Klingon"); };
  EXPECT_EQ(misc.GetDefaultLanguage(), Languages::ENG);
}

TEST_F(MiscSettingTest, SmallLookups) {
  MiscSetting& misc = MiscSetting::Instance();
  misc.DefaultPartNamesByRole = {"Head01-Body01", "Hair02"};
  EXPECT_THAT(misc.GetDefaultPartNameListByRole(0), ElementsAre("Head01", "Body01"));
  EXPECT_THAT(misc.GetDefaultPartNameListByRole(1), ElementsAre("Hair02"));
  EXPECT_THAT(misc.GetDefaultPartNameListByRole(2), IsEmpty());
  EXPECT_THAT(misc.GetDefaultPartNameListByRole(-1), IsEmpty());

  misc.ElementSprites = {"light", "dark", "fire", "water", "thunder", "wind"};
  // Types 0, 1, 8 and 15 lie outside both ranges and must give an empty path; 2 to 7 and 9 to 14
  // walk the same six icons.
  const std::vector<std::pair<int, std::string>> icons = {
      {0, ""}, {1, ""}, {2, "light"}, {3, "dark"}, {4, "fire"}, {5, "water"}, {6, "thunder"}, {7, "wind"},
      {8, ""}, {9, "light"}, {10, "dark"}, {11, "fire"}, {12, "water"}, {13, "thunder"}, {14, "wind"}, {15, ""}};
  for (const auto& [type, icon] : icons) EXPECT_EQ(misc.GetElementIcon(type), icon) << type;
  // Type 7 asks for index 5, which a list of two does not have.
  misc.ElementSprites.resize(2);
  EXPECT_EQ(misc.GetElementIcon(7), "") << "a short list gives none";

  misc.Stars = {"open", "closed"};
  EXPECT_EQ(misc.GetStarIcon(true), "open");
  EXPECT_EQ(misc.GetStarIcon(false), "closed");

  misc.AutoAimDistance = 3;
  EXPECT_FLOAT_EQ(misc.GetSqrAutoAimDistance(), 9);
  misc.AutoAimDistance = 4;
  // A fresh computation would give 16; the nonzero 9 from the first call is returned instead.
  EXPECT_FLOAT_EQ(misc.GetSqrAutoAimDistance(), 9) << "kept once computed";
}

}  // namespace
