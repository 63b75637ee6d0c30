// The shipped content of the outside services: the SouthAsia confirmation
// panel, the iOS server choice, the Korea edition's terms, login choice and
// customer-service panels with their texts and addresses, the
// games-service settings and the achievement table the rules look their
// names up in.

#include "app/MiscSetting.h"
#include "engine/assets/Resources.h"
#include "engine/testing/ShippedContent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/UrlGuard.h"
#include "sdk/SocialControl.h"
#include "sdk/model/AchievementStaticData.h"
#include "sdk/model/SdkKeySetting.h"
#include "sdk/model/SocialSettings.h"
#include "sdk/screens/AdMobPanel.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "sdk/screens/HaldenCustomServicePanel.h"
#include "sdk/screens/HaldenLoginPanel.h"
#include "sdk/screens/IosChinaLoginPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "sdk/screens/VerrinLoginPanel.h"
#include "sdk/screens/WebViewControl.h"
#include "startup/testing/LoginFixture.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Presses the active button of the screen wired to the handler.
bool Click(engine::Component* inScreen, std::string_view inMethod) {
  // Matches on the handler name stored in a button's persistent calls, so a button that lost its
  // wiring fails the test even if the method itself works. Inactive buttons are passed over, and
  // the first match ends the search, so a name wired to two active buttons presses just one of
  // them.
  for (engine::Button* button : inScreen->gameObject()->GetComponentsInChildren<engine::Button>()) {
    for (const engine::PersistentCall& call : button->onClick.calls) {
      if (call.method != inMethod || !button->gameObject()->activeInHierarchy()) continue;
      button->Press();
      return true;
    }
  }
  return false;
}

// Adds the SDK screens to the login fixture. The base set-up runs first and the base teardown
// last, so the additions here live inside the environment it provides.
class SdkContentTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    // Component types and handler names have to be registered before a panel is loaded, since the
    // panels' buttons refer to their handlers by name.
    SdkScreens::RegisterTypes();
    Canvases();
  }
  void TearDown() override {
    // The achievement table is static and would otherwise carry its rows over into the next test.
    Game::AchievementStaticData::ClearStaticData();
    LoginTest::TearDown();
  }
};

TEST_F(SdkContentTest, TheConfirmationPanelShowsTheUserAndAnswersOnce) {
  // A vector rather than a single bool, so that a second answer would show up as a second element.
  std::vector<bool> answers;
  VerrinLoginPanel::ShowPanel("Vee", [&](bool ok) { answers.push_back(ok); });
  // The panel need not be there when ShowPanel returns, so the test runs on until it is.
  ASSERT_TRUE(Until([] { return Shown<VerrinLoginPanel>() != nullptr; }));
  VerrinLoginPanel* panel = Shown<VerrinLoginPanel>();
  ASSERT_NE(panel->UserName.get(), nullptr);
  EXPECT_EQ(panel->UserName->text, "Vee");
  EXPECT_TRUE(Click(panel, "OnOK"));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Called directly because the panel is already hidden and Click would skip its inactive buttons.
  // The answer list must still hold the single true from OnOK.
  panel->OnChangeAccount();
  EXPECT_THAT(answers, ::testing::ElementsAre(true));
}

TEST_F(SdkContentTest, TheIOSServerChoiceStartsOnChinaAndAnswersTheChoice) {
  // Empty until the callback runs. The final comparison with false fails on an empty optional, so
  // it proves both that an answer came and that it was not China.
  std::optional<bool> china;
  IosChinaLoginPanel* panel = IosChinaLoginPanel::ShowIosChinaLoginPanel([&](bool inChina) { china = inChina; });
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ChinaSelect->activeSelf());
  EXPECT_FALSE(panel->GlobalSelect->activeSelf());
  EXPECT_TRUE(Click(panel, "OnGlobalServer"));
  EXPECT_TRUE(Click(panel, "OnOK"));
  EXPECT_EQ(china, false);
}

TEST_F(SdkContentTest, TheKoreaPanelsOfferEveryButtonTheirFlowsNeed) {
  Game();
  HaldenContractPanel::ShowPanel([](bool) {});
  HaldenLoginPanel::ShowPanel([](const LoginInfo&) {});
  HaldenCustomServicePanel::ShowPanel();
  ASSERT_TRUE(Until([] {
    return Shown<HaldenContractPanel>() && Shown<HaldenLoginPanel>() && Shown<HaldenCustomServicePanel>();
  }));
  HaldenContractPanel* terms = Shown<HaldenContractPanel>();
  // These fields are filled from the panel's content and dereferenced below, so a missing one has
  // to end the test here instead of crashing it.
  ASSERT_TRUE(terms->Toggle1 && terms->Toggle2 && terms->TimeTips && terms->ContractContentObject);
  // Both consents must start unticked, so that agreeing is the player's own act.
  EXPECT_FALSE(terms->Toggle1->isOn());
  EXPECT_FALSE(terms->Toggle2->isOn());
  EXPECT_FALSE(terms->ContractContentObject->activeSelf());
  EXPECT_TRUE(Click(terms, "OnShowContractContent_2"));
  EXPECT_TRUE(Click(terms, "OnCloseContractContent"));
  EXPECT_FALSE(terms->ContractContentObject->activeSelf());
  Frames(1);
  EXPECT_TRUE(Click(terms, "OnConfirm"));
  HaldenLoginPanel* choice = Shown<HaldenLoginPanel>();
  // The three buttons are pressed in turn on the same panel. Click needs an active button, so a
  // press that hid the panel would fail the ones after it.
  for (const char* method : {"OnGoogleSignIn", "OnFacebookLogin", "OnGuestLogin"})
    EXPECT_TRUE(Click(choice, method)) << method;
  HaldenCustomServicePanel* service = Shown<HaldenCustomServicePanel>();
  // OnClose comes last for the same reason: once the panel is hidden, its other buttons could not
  // be found.
  for (const char* method : {"OnCustomService", "OnTerms", "OnPrivacy", "OnClose"})
    EXPECT_TRUE(Click(service, method)) << method;
}

TEST_F(SdkContentTest, TheKoreaFlowsTextsAreInEveryShippedLanguageAndItsPagesAreWebAddresses) {
  for (const char* language : {"ENG", "CHS"}) {
    const std::string texts = engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt");
    // The leading line break and the closing @ pin the whole key at the start of a row. A search
    // for UI_Account_Remove is therefore not satisfied by the row of UI_Account_Remove_Warn. A key
    // on the very first line would not be found, as no line break comes before it.
    for (const char* key : {"UI_Login_GoogleSignInFail", "UI_Store_NoLinkFB", "UI_Login_NoBinding",
                            "UI_Login_ContractTimeTip", "UI_Account_ContractWarn", "UI_Account_Remove",
                            "UI_Account_Remove_Warn", "UI_Account_RemoveConfirnWordError",
                            "UI_Account_LogoutMessage", "UI_Friend_FBFail", "UI_Friend_InviteMessage",
                            "UI_Setting_PushOn"})
      EXPECT_NE(texts.find("\n" + std::string(key) + "@"), std::string::npos) << language << " " << key;
  }
  // The root moves to the shipped folder before the settings are reset, so that the Instance calls
  // below do not answer with values held from an earlier root.
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  MiscSetting::ResetForTests();
  SocialSettings::ResetForTests();
  // The contract panel and the customer-service panel each have their own path constants, so both
  // are joined to the terms and privacy hosts and all four results are checked.
  for (const std::string& page :
       {MiscSetting::PageHost(MiscSetting::Instance().HaldenTermsHost) + std::string(HaldenContractPanel::TermsPath),
        MiscSetting::PageHost(MiscSetting::Instance().HaldenPrivacyHost) + std::string(HaldenContractPanel::PrivacyPath),
        MiscSetting::PageHost(MiscSetting::Instance().HaldenTermsHost) + std::string(HaldenCustomServicePanel::TermsPath),
        MiscSetting::PageHost(MiscSetting::Instance().HaldenPrivacyHost) + std::string(HaldenCustomServicePanel::PrivacyPath)})
    EXPECT_TRUE(UrlGuard::IsWebAddress(page)) << page;
  EXPECT_FALSE(SocialSettings::Instance().FBGraphHost.empty());
}

TEST_F(SdkContentTest, EveryAchievementTheRulesReachHasAnIDForTheShippedPackage) {
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  SocialSettings::ResetForTests();
  ASSERT_TRUE(Game::AchievementStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Achievement.txt"), true));
  // The package name comes from the shipped settings, the same source
  // SocialControl::GetAchievementID uses, so a mismatch between settings and table shows up here.
  const std::string& package = SocialSettings::Instance().BundleID;
  // Repeats the twenty names of the threshold and chapter tables in SocialControl.cpp: five
  // levels, three sums of money, six chapters, three monster counts and three boss counts. A name
  // added there has to be added here too, or its row goes unchecked.
  for (const char* name : {"Lv5", "Lv10", "Lv15", "Lv20", "Lv30", "Money10000", "Money100000", "Money1000000", "Ch1",
                           "Ch2", "Ch3", "Ch1H", "Ch2H", "Ch3H", "Monster100", "Monster1000", "Monster10000",
                           "Boss10", "Boss100", "Boss1000"}) {
    const Game::AchievementStaticData* row = Game::AchievementStaticData::GetStaticData(package, name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_FALSE(row->AchievementID.empty()) << name;
  }
}

// The shipped template's component, its tree left to the scene's end.
template <typename T>
T* Loaded() {
  // Null both when the template cannot be loaded and when its root lacks the component, so one
  // ASSERT_NE at the caller covers both cases.
  engine::GameObject* go = engine::Resources::LoadTemplate(T::Name);
  return go ? go->GetComponent<T>() : nullptr;
}

TEST_F(SdkContentTest, TheAdsPanelsAndKeysShipWithTheirFieldsAndTexts) {
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  SdkKeySetting::ResetForTests();
  const AdMobKey& admob = SdkKeySetting::Instance().AdMobKey;
  EXPECT_FALSE(admob.Test_Rewarded_AdID.empty());
  // Pins the exact number of entries, so adding or removing a key in the shipped settings means
  // changing this number as well.
  EXPECT_EQ(SdkKeySetting::Instance().AdjustKey.GlobalKeyList.size(), 31u);
  // Drops the shipped keys so later tests do not meet them. The admob reference points into the
  // old instance and must not be read past this line.
  SdkKeySetting::ResetForTests();

  auto* ads = Loaded<AdMobPanel>();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->TodayCount && ads->RewardCount && ads->NextTime);
  auto* web = Loaded<WebViewControl>();
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->LoadText && web->CloseButton);
  auto* product = Loaded<CompanyProductUIControl>();
  ASSERT_NE(product, nullptr);
  EXPECT_TRUE(product->Image && product->TodayShutdown);

  for (const char* file : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::string text = engine::testing::ShippedText(file);
    // Here the closing @ is already part of each literal, and only the line break is added in the
    // search.
    for (const char* key : {"AdMob_noAd@", "UI_PushMsg_MaxEnergy@", "UI_PushMsg_FullLove@",
                            "UI_Pet_Quest_CompleteNotify@", "UI_Share_Level@", "UI_Share_InviteCode@"})
      EXPECT_NE(text.find(std::string("\n") + key), std::string::npos) << file << " " << key;
  }
}

}  // namespace
