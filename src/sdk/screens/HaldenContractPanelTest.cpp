/*
 * Drives the consent panel with a fixed screen size, clock and pair of hosts, and checks its
 * layout, warning, stored date, texts and page failures. SetUp fixes the surroundings before the
 * game object exists, Open shows the panel through its public entry, and the answers it gives are
 * gathered in a list. The tests then press toggles and buttons through the panel's own handlers
 * and read the web views' state back.
 */
#include "sdk/screens/HaldenContractPanel.h"

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "net/NetworkSetting.h"
#include "sdk/screens/SdkScreens.h"
#include "startup/testing/LoginFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::WebViewObject;
using Margins = WebViewObject::Margins;

class HaldenContractPanelTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    SdkScreens::RegisterTypes();
    // The game captures the screen size as it starts.
    engine::Screen::SetDeviceSize(1000, 500);
    // 2024-03-04 20:00 UTC, which is already the 5th on the device.
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'709'582'400'000)));
    engine::WallClock::SetLocalOffset(std::chrono::hours(9));
    Canvases();
    Game();
    MiscSetting::Instance().HaldenPrivacyHost = "https://privacy.example.kr";
    MiscSetting::Instance().HaldenTermsHost = "https://terms.example.kr";
  }

  // Returns null if the panel does not appear in time, so each test asserts on it first. Showing
  // it adds nothing to answers; only a successful confirm does.
  HaldenContractPanel* Open() {
    HaldenContractPanel::ShowPanel([this](bool inAccepted) { answers.push_back(inAccepted); });
    return Until([] { return Shown<HaldenContractPanel>() != nullptr; }) ? Shown<HaldenContractPanel>() : nullptr;
  }
  static int LiveWebViews() {
    int live = 0;
    // A destroyed view can still be found until its removal is complete, so those already on their
    // way out are left out.
    for (WebViewObject* view : engine::GameObject::FindObjectsOfType<WebViewObject>())
      if (!view->gameObject()->IsDestroying()) ++live;
    return live;
  }

  std::vector<bool> answers;
};

TEST_F(HaldenContractPanelTest, ThePagesSitSideBySideByTheScreenSizeOfTheGamesStart) {
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->WebView1 && panel->WebView2);
  EXPECT_EQ(panel->WebView1->url(), "https://privacy.example.kr/mobile/common/support/privacy_sa.asp");
  // On 1000x500 the shares 0.14, 0.2, 0.55 and 0.33 come to 140, 100, 550 and 165; the second page
  // swaps left and right.
  EXPECT_EQ(panel->WebView1->margins(), (Margins{140, 100, 550, 165}));
  EXPECT_TRUE(panel->WebView1->GetVisibility());
  EXPECT_EQ(panel->WebView2->url(), "https://terms.example.kr/mobile/common/support/terms_sa.asp");
  EXPECT_EQ(panel->WebView2->margins(), (Margins{550, 100, 140, 165}));
  EXPECT_TRUE(panel->WebView2->GetVisibility());
  Frames(1);
  EXPECT_TRUE(panel->ConfirmButton->interactable);
  EXPECT_EQ(panel->TimeTips->text, "");

  // At this size the first page's margins would be 336, 216, 1320 and 356. Getting the old numbers
  // after reopening shows that the captured size is used, not the current one.
  engine::Screen::SetDeviceSize(2400, 1080);
  HaldenContractPanel::HidePanel();
  Frames(1);
  EXPECT_EQ(LiveWebViews(), 0) << "the views go with the panel";
  panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(LiveWebViews(), 2);
  EXPECT_EQ(panel->WebView1->margins(), (Margins{140, 100, 550, 165}));
  EXPECT_EQ(panel->WebView2->margins(), (Margins{550, 100, 140, 165}));
}

TEST_F(HaldenContractPanelTest, ConfirmingWithATermOffWarnsOverHiddenPagesAndReloadsThemAfterwards) {
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // One term on is not enough: the second toggle is still off, so the confirm must take the
  // warning path.
  panel->Toggle1->SetIsOn(true);
  panel->OnConfirm();
  EXPECT_FALSE(panel->WebView1->GetVisibility());
  EXPECT_FALSE(panel->WebView2->GetVisibility());
  ASSERT_EQ(BoxText(OpenBox()), "UI_Account_ContractWarn");
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(HaldenContractPanel::ContractTimeKey));

  OpenBox()->OnOKButtonClick();
  EXPECT_TRUE(panel->WebView1->GetVisibility());
  EXPECT_TRUE(panel->WebView2->GetVisibility());
  // The first load came from enabling the panel, the second from closing the box, which loads the
  // pages again and does not merely show them.
  EXPECT_EQ(panel->WebView1->loadCount(), 2);
  EXPECT_EQ(panel->WebView2->loadCount(), 2);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(HaldenContractPanelTest, ConfirmingBothTermsKeepsTheLocalDateAndAnswersOnce) {
  // Nothing is stored yet, so this is the device's own day: 20:00 UTC on the 4th plus nine hours
  // is 05:00 on the 5th.
  EXPECT_EQ(HaldenContractPanel::SaveDateString(), "2024/3/5") << "today before any consent";
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->Toggle1->SetIsOn(true);
  panel->Toggle2->SetIsOn(true);
  panel->OnConfirm();
  // The second confirm finds the callback already taken, so the list keeps a single answer.
  panel->OnConfirm();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(engine::PlayerPrefs::GetString(HaldenContractPanel::ContractTimeKey), "2024/3/5");
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  Frames(1);
  EXPECT_EQ(LiveWebViews(), 0);

  // The local day is now 4 April, so a date worked out afresh would differ from the stored one.
  engine::WallClock::Advance(std::chrono::hours(24 * 30));
  EXPECT_EQ(HaldenContractPanel::SaveDateString(), "2024/3/5") << "the day of consent, not today";
}

TEST_F(HaldenContractPanelTest, TheSecondTermsToggleShowsOrEmptiesTheDatedNote) {
  // The note needs a text with a placeholder to show its date. Tests that set no texts see the key
  // itself, as with the warning box.
  UseTexts({{"UI_Login_ContractTimeTip", "Agreed on {0}"}});
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->Toggle2->SetIsOn(true);
  EXPECT_EQ(panel->TimeTips->text, "Agreed on 2024/3/5");
  panel->Toggle2->SetIsOn(false);
  EXPECT_EQ(panel->TimeTips->text, "");
  panel->Toggle1->SetIsOn(true);
  EXPECT_EQ(panel->TimeTips->text, "") << "only the second term carries the note";
}

TEST_F(HaldenContractPanelTest, ThePopUpsShowTheTemplatesTextsAndOnlyTheSecondItsTip) {
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnShowContractContent_1();
  EXPECT_TRUE(panel->ContractContentObject->activeSelf());
  EXPECT_EQ(panel->ContractContentTitle->text, panel->ContractContentTitleString_1);
  EXPECT_EQ(panel->ContractContent->text, panel->ContractContentString_1);
  EXPECT_FALSE(panel->ContractContentTips->gameObject()->activeSelf());
  panel->OnShowContractContent_2();
  EXPECT_EQ(panel->ContractContent->text, panel->ContractContentString_2);
  EXPECT_TRUE(panel->ContractContentTips->gameObject()->activeSelf());
  // The comparison above would also hold between two blanks; this rules that out for the second
  // text.
  EXPECT_FALSE(panel->ContractContentString_2.empty());
}

// Hosts left empty are the game's own web host, and a page that brings
// nothing to show says so where it would be.
TEST_F(HaldenContractPanelTest, EmptyHostsAreTheGamesWebHostAndAPageThatDoesNotLoadSaysSo) {
  MiscSetting::Instance().HaldenPrivacyHost.clear();
  MiscSetting::Instance().HaldenTermsHost.clear();
  NetworkSetting::Instance().IP = "127.0.0.1:7300";
  // Status 0 stands for no answer and makes the privacy page fail. Status 200 with an empty body
  // still counts as loaded, so the terms page leaves its tip blank.
  WebViewObject::SetPageFetch([](const std::string& inURL, const std::atomic<bool>&) {
    return inURL.ends_with("privacy_sa.asp") ? WebViewObject::PageAnswer{0, "connection refused"}
                                             : WebViewObject::PageAnswer{200, {}};
  });
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->WebView1->url(), "http://127.0.0.1:7300/mobile/common/support/privacy_sa.asp");
  EXPECT_EQ(panel->WebView2->url(), "http://127.0.0.1:7300/mobile/common/support/terms_sa.asp");
  // The pages are fetched on the views' own threads.
  EXPECT_TRUE(Until([panel] {
    // The short sleep gives the fetching threads time to finish between checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return panel->PagesAnswered();
  }));
  // Put back only once both pages have answered, so that later tests do not inherit this fetch.
  WebViewObject::SetPageFetch({});
  EXPECT_EQ(panel->WebViewTips1->text, "UI_Login_ContractPageFailed");
  EXPECT_EQ(panel->WebViewTips2->text, "");
  EXPECT_EQ(panel->WebView2->loadedStatus(), 200);
  NetworkSetting::ResetForTests();
}

TEST_F(HaldenContractPanelTest, APageAddressThatIsNoWebAddressIsNotLoaded) {
  // The scheme is neither http nor https, so Open returns before loading and leaves one warning.
  MiscSetting::Instance().HaldenPrivacyHost = "javascript:alert(1)//";
  engine::testing::LogCapture log;
  HaldenContractPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->WebView1->loadCount(), 0);
  EXPECT_FALSE(panel->WebView1->GetVisibility());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "refused"), 1);
  // Each address is checked separately, so a refused privacy page does not keep the terms page
  // from showing.
  EXPECT_TRUE(panel->WebView2->GetVisibility());
}

}  // namespace
