/*
 * Tests the interface-language picker, the chat form of a language row and the first quality
 * picker. The LanguagePicker fixture feeds the account's switches in as a bit string and counts
 * returns to the login instead of changing the scene. Its tests open the panel, read the rows as
 * text, press their buttons and compare the language stored in PlayerPrefs.
 */
#include "startup/screens/LanguageSelectPanel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/BaseBitData.h"
#include "startup/screens/FirstQualitySettingPanel.h"
#include "startup/screens/LanguageSelectItem.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

class LanguagePicker : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    game = Game();
    // LoginScreens::BackToLogin prefers this hook to loading the scene, so OnOK ends in the
    // counter.
    LoginServices::Current().StageControl.BackToLogin = [this] { ++backToLogin; };
  }

  // The account's switches: these on, every other off.
  void Switches(std::initializer_list<int> on) {
    BaseBitData bits;
    for (int id : on) bits.SetIndex(id);
    auto data = std::make_shared<::AccountData>();
    data->Info = AccountInfo{};
    data->VersionControlInfo = bits.GetBitString();
    game->AccountManager->AccountData = data;
  }

  LanguageSelectPanel* Open() {
    LanguageSelectPanel::ShowSettingPanel();
    // The panel may take some frames to appear. A null result means that it did not show in time,
    // which the tests assert on before using it.
    return Until([] { return Shown<LanguageSelectPanel>() != nullptr; }) ? Shown<LanguageSelectPanel>() : nullptr;
  }
  // A ticked row reads as its name plus " *", so one comparison covers names, order and tick.
  static std::vector<std::string> Rows(const LanguageSelectPanel& panel) {
    std::vector<std::string> rows;
    for (LanguageSelectItem* item : panel.ShownRows())
      rows.push_back(item->LanguageName->text + (item->CheckMark->activeSelf() ? " *" : ""));
    return rows;
  }
  // Goes through the row's Button instead of calling OnClick, so the wiring from button to handler
  // is tested as well. A name that no row shows presses nothing.
  static void Tap(LanguageSelectPanel& panel, const std::string& name) {
    for (LanguageSelectItem* item : panel.ShownRows())
      if (item->LanguageName->text == name) item->gameObject()->GetComponent<engine::Button>()->Press();
  }

  GameControl* game = nullptr;
  int backToLogin = 0;
};

TEST_F(LanguagePicker, OffersTheSwitchedOnLanguagesInTheSwitchListsOrder) {
  // The ids are given in falling order here and in rising order in the next test, yet both expect
  // the same rows: the order comes from LanguageVersionMap, not from the switches.
  Switches({188, 186});
  engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::ENG));
  LanguageSelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Rows(*panel), ElementsAre("繁體中文", "English *"));

  panel->OnCancel();
  engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::CHS));
  panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Rows(*panel), ElementsAre("繁體中文", "English")) << "a stored language not offered ticks nothing";
}

TEST_F(LanguagePicker, CancelStoresNothingAndOkStoresTheChoiceAndReturnsToTheLogin) {
  Switches({186, 188});
  engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::CHT));
  LanguageSelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Tap(*panel, "English");
  EXPECT_THAT(Rows(*panel), ElementsAre("繁體中文", "English *"));
  panel->OnCancel();
  // Gives a wrongly started ChangeLanguage coroutine time to store something before the checks.
  Frames(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), static_cast<int>(Languages::CHT));
  EXPECT_EQ(backToLogin, 0);
  EXPECT_EQ(Shown<LanguageSelectPanel>(), nullptr);

  panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_THAT(Rows(*panel), ElementsAre("繁體中文 *", "English")) << "the choice starts again from the stored one";
  Tap(*panel, "English");
  panel->OnOK();
  // ChangeLanguage runs as a coroutine, so the stored value is read some frames after OK.
  Frames(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), static_cast<int>(Languages::ENG));
  EXPECT_TRUE(LoginUIControl::IsReEnter);
  EXPECT_EQ(backToLogin, 1);
  EXPECT_EQ(Shown<LanguageSelectPanel>(), nullptr);
}

TEST_F(LanguagePicker, WithNoLanguageSwitchedOnOkAppliesTheStoredOne) {
  Switches({});
  engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::CHS));
  LanguageSelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ShownRows().empty());
  // No row was clicked, so _NowLanguages still holds the CHS that OnEnable read, and OK applies
  // that.
  panel->OnOK();
  Frames(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), static_cast<int>(Languages::CHS));
  EXPECT_EQ(backToLogin, 1);
}

TEST_F(LanguagePicker, ChatRowsNameAllLanguagesByTheirText) {
  UseTexts({{"UI_Language_COMPLEX", "Every language"}});
  engine::GameObject* row = engine::GameObject::Create("Row");
  auto* item = row->AddComponent<LanguageSelectItem>();
  engine::GameObject* name = engine::GameObject::Create("Name");
  name->transform()->SetParent(row->transform(), false);
  // The row is built by hand and not from a template, so its two references have to be set here.
  item->LanguageName = name->AddComponent<engine::Text>();
  item->CheckMark = engine::GameObject::Create("Check");

  item->ChatSetData(Languages::COMPLEX, Languages::ENG);
  EXPECT_EQ(item->LanguageName->text, "Every language");
  EXPECT_FALSE(item->CheckMark->activeSelf());
  item->ChatSetData(Languages::KOR, Languages::KOR);
  EXPECT_EQ(item->LanguageName->text, "한국어");
  EXPECT_TRUE(item->CheckMark->activeSelf());

  std::vector<Languages> clicked;
  // onClick is still empty, so this click must pass without effect; the one after it accounts for
  // the single KOR below.
  item->OnClick();
  item->onClick = [&](Languages language) { clicked.push_back(language); };
  item->OnClick();
  EXPECT_THAT(clicked, ElementsAre(Languages::KOR));
}

class QualityPicker : public login_testing::LoginTest {};

TEST_F(QualityPicker, MarksTheRecommendedLevelAndAnswersTheButtonsLevel) {
  Canvases();
  std::vector<int> answers;
  // Level 3 marks the middle of three entries, while level 7 further down matches none of them.
  FirstQualitySettingPanel::ShowPanel(3, [&](int level) { answers.push_back(level); });
  ASSERT_TRUE(Until([] { return Shown<FirstQualitySettingPanel>() != nullptr; }));
  FirstQualitySettingPanel* panel = Shown<FirstQualitySettingPanel>();
  std::vector<bool> marks;
  for (const auto& mark : panel->Recommands) marks.push_back(mark->activeSelf());
  EXPECT_THAT(marks, ElementsAre(false, true, false));
  panel->OnLowLevel();
  EXPECT_THAT(answers, ElementsAre(4));
  EXPECT_EQ(Shown<FirstQualitySettingPanel>(), nullptr);

  FirstQualitySettingPanel::ShowPanel(7, [&](int level) { answers.push_back(level); });
  ASSERT_TRUE(Until([] { return Shown<FirstQualitySettingPanel>() != nullptr; }));
  // The pointer from the first opening is used again, so this relies on the panel object being
  // kept after it closes.
  for (const auto& mark : panel->Recommands) EXPECT_FALSE(mark->activeSelf());
  panel->OnHighLevel();
  EXPECT_THAT(answers, ElementsAre(4, 2));
}

// Canvases() is not called, so there is no panel to show. The answer is 2, the same as OnHighLevel
// gives, although 4 was passed in, and it arrives before ShowPanel returns, as no frames run in
// between.
TEST_F(QualityPicker, WithoutAPanelTheAnswerIsHighAtOnce) {
  std::vector<int> answers;
  FirstQualitySettingPanel::ShowPanel(4, [&](int level) { answers.push_back(level); });
  EXPECT_THAT(answers, ElementsAre(2));
}

}  // namespace
