/*
 * Exercises the login choice, the filling of login records and the withdrawal through the panels'
 * own buttons and a scripted server. HaldenTest puts the Korea edition in place for each case,
 * HaldenRecords runs one body over a table of choices, and HaldenWithdrawal adds a signed-in
 * account. Panel cases reach the choice by waiting frame by frame, while record cases write
 * LoginInfo on the component directly and need no panel.
 */
#include "sdk/HaldenControl.h"

#include "app/AppServices.h"
#include "app/DeviceInfo.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "foundation/ui/InputCheckBox.h"
#include "net/ConnectionUI.h"
#include "sdk/FBHelper.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "sdk/screens/HaldenCustomServicePanel.h"
#include "sdk/screens/HaldenLoginPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "startup/AccountManager.h"
#include "startup/screens/LoginUIControl.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HaldenTest : public login_testing::LoginTest {
 protected:
  // The edition has to be Korea before a case starts CoInit, which otherwise ends at once and
  // shows no panel.
  void SetUp() override {
    LoginTest::SetUp();
    SdkScreens::RegisterTypes();
    MiscSetting::Instance().GameArea = GameArea::Korea;
    Canvases();
    game = Game();
    GameControl::SetSavedDBID("1");
  }

  // The weak pointer lets a case see the coroutine end through expired() without keeping its state
  // alive itself.
  std::weak_ptr<engine::TaskState> FirstLogin() { return game->StartCoroutine(HaldenControl::CoInit(*game)); }
  // The first login up to the choice, the terms accepted.
  HaldenLoginPanel* UpToTheChoice() {
    FirstLogin();
    // Null tells the caller that a panel did not appear, so cases assert the result before they
    // press anything.
    if (!Until([] { return Shown<HaldenContractPanel>() != nullptr; })) return nullptr;
    HaldenContractPanel* terms = Shown<HaldenContractPanel>();
    // Both toggles go on before the confirm, since Init moves on to the login panel only when the
    // terms panel calls back.
    terms->Toggle1->SetIsOn(true);
    terms->Toggle2->SetIsOn(true);
    terms->OnConfirm();
    return Until([] { return Shown<HaldenLoginPanel>() != nullptr; }) ? Shown<HaldenLoginPanel>() : nullptr;
  }
  // The choice the controller keeps, once it exists.
  static std::optional<LoginInfo> Choice() {
    // Looks the component up rather than calling Instance, which would add one and so change the
    // state being checked.
    const HaldenControl* control = GameControl::Instance()->gameObject()->GetComponent<HaldenControl>();
    return control ? control->LoginInfo : std::nullopt;
  }

  GameControl* game = nullptr;
};

TEST_F(HaldenTest, AReturningPlayerSeesNoPanelAndSignsInByTheSavedAccountAlone) {
  GameControl::SetSavedID("k-saved");
  auto step = FirstLogin();
  ASSERT_TRUE(Until([&] { return step.expired(); }));
  EXPECT_EQ(Shown<HaldenContractPanel>(), nullptr);
  EXPECT_EQ(Shown<HaldenLoginPanel>(), nullptr);
  EXPECT_FALSE(Choice());
  LoginInfo info;
  // CoInit has already added the component through Instance, even though Init stopped at the saved
  // id. Without a component OnSetLoginInfo would return before it wrote the AID, and the record
  // would stay empty.
  HaldenControl::OnSetLoginInfo(info);
  EXPECT_EQ(info.AID, "k-saved");
  EXPECT_FALSE(info.DeviceID);
  EXPECT_FALSE(info.GoogleID);
}

TEST_F(HaldenTest, TheStepWaitsForTheTermsThenTheChoiceAndAGuestIsAskedFirst) {
  auto step = FirstLogin();
  // These frames must add up to less than the 0.8 s wait, or the terms would rightly be open by
  // now.
  Frames(20);
  EXPECT_EQ(Shown<HaldenContractPanel>(), nullptr) << "0.8 s first";
  ASSERT_TRUE(Until([] { return Shown<HaldenContractPanel>() != nullptr; }));
  Frames(30);
  EXPECT_FALSE(step.expired()) << "no time-out";
  EXPECT_EQ(Shown<HaldenLoginPanel>(), nullptr) << "the choice comes after the terms";

  HaldenContractPanel* terms = Shown<HaldenContractPanel>();
  terms->Toggle1->SetIsOn(true);
  terms->Toggle2->SetIsOn(true);
  terms->OnConfirm();
  ASSERT_TRUE(Until([] { return Shown<HaldenLoginPanel>() != nullptr; }));
  HaldenLoginPanel* panel = Shown<HaldenLoginPanel>();

  // A guest choice is confirmed in a box first. No must not run the panel's callback, so the
  // coroutine goes on waiting and the same panel stays up for a second try.
  panel->OnGuestLogin();
  ASSERT_EQ(BoxText(OpenBox()), "UI_Login_NoBinding");
  OpenBox()->OnNOButtonClick();
  Frames(2);
  EXPECT_EQ(Shown<HaldenLoginPanel>(), panel) << "No changes nothing";
  EXPECT_FALSE(step.expired());

  panel->OnGuestLogin();
  OpenBox()->OnOKButtonClick();
  // Choose stores the choice after its wait and then ends, so once the step has expired the
  // component's LoginInfo can be read.
  ASSERT_TRUE(Until([&] { return step.expired(); }));
  EXPECT_EQ(Shown<HaldenLoginPanel>(), nullptr);
  ASSERT_TRUE(Choice());
  LoginInfo info;
  HaldenControl::OnSetLoginInfo(info);
  // The saved id and the record's AID are both empty, so nothing counts as picked and the device
  // id is the only identity sent.
  EXPECT_EQ(info.AID, "") << "nothing saved on a first login";
  EXPECT_EQ(info.DeviceID, DeviceInfo::DeviceUniqueIdentifier());
}

TEST_F(HaldenTest, AFailedGoogleSignInKeepsTheChoiceOpenForAnotherTry) {
  HaldenLoginPanel* panel = UpToTheChoice();
  ASSERT_NE(panel, nullptr);
  engine::testing::LogCapture log;
  panel->OnGoogleSignIn();
  Frames(3);
  EXPECT_EQ(BoxText(OpenBox()), "UI_Login_GoogleSignInFail");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Google Sign in FailCanceled"), 1);
  EXPECT_EQ(Shown<HaldenLoginPanel>(), panel);
  // A failed sign-in does not reach the panel's callback, so Choose is still waiting and has
  // stored nothing.
  EXPECT_FALSE(Choice());

  OpenBox()->OnOKButtonClick();
  // From here the scripted user makes the same button succeed, which shows that the failure left
  // the panel usable.
  engine::GoogleSignIn::ScriptUser("Gwen", "g-1234");
  panel->OnGoogleSignIn();
  ASSERT_TRUE(Until([] { return Choice().has_value(); }));
  EXPECT_EQ(Choice()->GoogleID, "g-1234");
  EXPECT_EQ(Shown<HaldenLoginPanel>(), nullptr);
}

TEST_F(HaldenTest, AFacebookChoiceReplacesTheFacebookUserTheRecordHeld) {
  HaldenLoginPanel* panel = UpToTheChoice();
  ASSERT_NE(panel, nullptr);
  panel->OnFacebookLogin();
  Frames(3);
  std::vector<std::string> boxes;
  // One failed attempt leaves two boxes open, so they are collected together. Each is read before
  // it is closed, and the next attempt starts with none in the way.
  for (MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
    if (box->IsOpen()) {
      boxes.push_back(BoxText(box));
      box->OnOKButtonClick();
    }
  EXPECT_THAT(boxes, ElementsAre("UI_Friend_FBFail", "UI_Store_NoLinkFB"));
  EXPECT_EQ(Shown<HaldenLoginPanel>(), panel);

  login_testing::ScriptFacebookUser("fb-77", "Mina");
  panel->OnFacebookLogin();
  ASSERT_TRUE(Until([] { return Choice().has_value(); }));
  // Saved only after the choice is made: with an id already on the device, Init would have ended
  // before either panel came up.
  GameControl::SetSavedID("k-saved");
  LoginInfo info;
  info.FBID = "fb-old";
  info.FBName = "Old";
  HaldenControl::OnSetLoginInfo(info);
  EXPECT_EQ(info.FBID, "fb-77");
  EXPECT_EQ(info.FBName, "Mina");
  // OnSetLoginInfo first writes "k-saved" into the empty AID, then clears it because the choice
  // still has its Facebook token.
  EXPECT_EQ(info.AID, "") << "the Facebook user decides the account";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(FBHelper::FBIDKey)) << "the choice is not the device's social login";
}

// The choice goes on the component and recordAID into the record beforehand; aid, googleID and
// device are what the record must hold afterwards.
struct RecordCase {
  const char* name;
  std::optional<LoginInfo> choice;
  std::string recordAID;
  std::string aid;
  std::optional<std::string> googleID;
  bool device;
};

// The default token stands for a choice not yet used. Passing nullopt gives the state after a
// login has taken the credential.
LoginInfo Google(const std::string& id, std::optional<std::string> token = "google-token") {
  LoginInfo choice;
  choice.GoogleID = id;
  choice.GoogleToken = std::move(token);
  return choice;
}

class HaldenRecords : public HaldenTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(HaldenRecords, FillTheLoginRecordByTheChoice) {
  GameControl::SetSavedID("k-saved");
  // Instance adds the component here, so a case can set any choice, or none, without going through
  // the panels.
  HaldenControl::Instance()->LoginInfo = GetParam().choice;
  LoginInfo info;
  info.AID = GetParam().recordAID;
  HaldenControl::OnSetLoginInfo(info);
  EXPECT_EQ(info.AID, GetParam().aid);
  EXPECT_EQ(info.GoogleID, GetParam().googleID);
  EXPECT_EQ(info.DeviceID.has_value(), GetParam().device);
}

// The rows cover each way through OnSetLoginInfo except Facebook's. "abc" fails HasGoogle and
// there is no Facebook id, so it falls to the guest branch and gets the device id. The row without
// a token returns early, after the AID became "k-saved" and before the Google id is copied.
// "k-picked" differs from "k-saved", so it stays while "g-1234" is still added.
INSTANTIATE_TEST_SUITE_P(
    Cases, HaldenRecords,
    ::testing::Values(RecordCase{"NoChoice", std::nullopt, "", "k-saved", std::nullopt, false},
                      RecordCase{"Google", Google("g-1234"), "", "", std::string("g-1234"), false},
                      RecordCase{"AShortGoogleIDIsNone", Google("abc"), "", "k-saved", std::nullopt, true},
                      RecordCase{"AGoogleIDWhoseCredentialWentOutLeavesTheSavedAccount",
                                 Google("g-1234", std::nullopt), "", "k-saved", std::nullopt, false},
                      RecordCase{"GuestWithTheSavedAccount", LoginInfo{}, "", "k-saved", std::nullopt, true},
                      RecordCase{"AnAccountPickedFromTheListStays", Google("g-1234"), "k-picked", "k-picked",
                                 std::string("g-1234"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server takes a provider's credential once: it goes with the first
// login after the choice, and the later logins of the process go by the
// account that login saved.
TEST_F(HaldenTest, TheChoicesCredentialGoesToOneLoginOnly) {
  HaldenControl::Instance()->LoginInfo = Google("g-1234", "once");
  LoginInfo first;
  HaldenControl::OnSetLoginInfo(first);
  EXPECT_EQ(first.GoogleToken, "once");
  EXPECT_EQ(first.AID, "");
  // Plays the part of the first login, which saves the account it was given.
  GameControl::SetSavedID("k-new");
  LoginInfo later;
  HaldenControl::OnSetLoginInfo(later);
  // The component still holds "g-1234", but the missing token ends the call before the id is
  // copied, so neither reaches the record.
  EXPECT_FALSE(later.GoogleID);
  EXPECT_FALSE(later.GoogleToken);
  EXPECT_EQ(later.AID, "k-new");
}

TEST_F(HaldenTest, NothingIsFilledInAnotherEdition) {
  // The component and a usable choice both exist, so the edition check alone can keep the record
  // empty.
  HaldenControl::Instance()->LoginInfo = Google("g-1234");
  MiscSetting::Instance().GameArea = GameArea::Global;
  GameControl::SetSavedID("k-saved");
  LoginInfo info;
  HaldenControl::OnSetLoginInfo(info);
  EXPECT_EQ(info.AID, "");
  EXPECT_FALSE(info.GoogleID);
}

class HaldenWithdrawal : public HaldenTest {
 protected:
  void SetUp() override {
    HaldenTest::SetUp();
    GameControl::SetSavedID("k1");
    // The account data and the saved id name the same account, "k1", which the lock request must
    // carry later.
    auto data = std::make_shared<::AccountData>();
    data->Info->_id = "k1";
    data->Info->Name = "Kim";
    game->AccountManager->AccountData = data;
    // A counter takes the place of the return to the login stage, so a case can tell whether and
    // how often a log-out happened.
    LoginServices::Current().StageControl.BackToLogin = [this] { ++backToLogin; };
  }

  InputCheckBox* Start() {
    HaldenControl::ProcessRemoveAccount();
    return Until([] { return Shown<InputCheckBox>() != nullptr; }) ? Shown<InputCheckBox>() : nullptr;
  }
  // Enters the word and presses OK as a player would, so the dialog's own comparison decides
  // whether the withdrawal goes on.
  static void Type(InputCheckBox* inBox, std::string_view inWord) {
    inBox->InputField->SetText(inWord);
    inBox->OnOK();
  }

  int backToLogin = 0;
};

TEST_F(HaldenWithdrawal, TheWarningIsTheFixedKoreanTextAndAMistypedWordKeepsTheDialogOpen) {
  InputCheckBox* box = Start();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Message->text,
            "게임을 탈퇴하는 경우 게임 재화 및 아이템 구매한 결제\n상품의 데이터, 구매 내역이 모두 삭제되어 복구가\n"
            "불가능합니다.\n\n게임 탈퇴를 계속 진행 하시려면,\n하단에 “탈퇴합니다” 입력 후 확인 버튼을 눌러 주세요.");
  // This is the beginning of the required word, so a comparison by prefix would wrongly let it
  // through.
  Type(box, "탈퇴");
  EXPECT_EQ(BoxText(OpenBox()), "UI_Account_RemoveConfirnWordError");
  EXPECT_EQ(Shown<InputCheckBox>(), box);
  OpenBox()->OnOKButtonClick();
  box->OnCancel();
  Frames(2);
  EXPECT_EQ(OpenBox(), nullptr) << "a cancel ends the withdrawal";
  EXPECT_THAT(server->Requests("AccountHandler.LockSelfAccount"), IsEmpty());
}

TEST_F(HaldenWithdrawal, NoInTheWarningBoxSendsNothing) {
  Type(Start(), "탈퇴합니다");
  MessageBoxControl* warning = OpenBox();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->TitleText->text, "UI_Account_Remove");
  EXPECT_EQ(BoxText(warning), "UI_Account_Remove_Warn");
  // Any answer but Yes returns before LockSelfAccount, so no request goes out and the saved id
  // stays.
  warning->OnNOButtonClick();
  Frames(2);
  EXPECT_THAT(server->Requests("AccountHandler.LockSelfAccount"), IsEmpty());
  EXPECT_EQ(GameControl::SavedID(), "k1");
}

TEST_F(HaldenWithdrawal, TheServersLockSaysSoAndThenLogsOut) {
  // Twice: the boxes' callbacks are made once and serve every withdrawal.
  server->Error("AccountHandler.LockSelfAccount", "LockError");
  Type(Start(), "탈퇴합니다");
  OpenBox()->OnOKButtonClick();
  Frames(2);
  EXPECT_EQ(OpenBox(), nullptr) << "a refusal shows nothing of its own";
  // The overlay must be gone after a refusal too, or the player could not go on with the account
  // that stays signed in.
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(backToLogin, 0);

  // Sampled inside the server's handler, the one moment when the request is under way. By the time
  // the click returns, the answer has already hidden the overlay.
  bool overlay = false;
  server->On("AccountHandler.LockSelfAccount", [&](const boost::json::object&) {
    overlay = ConnectionUI::IsShow();
    return login_testing::ScriptedServer::Answer(boost::json::object{});
  });
  Type(Start(), "탈퇴합니다");
  OpenBox()->OnOKButtonClick();
  const auto sent = server->Requests("AccountHandler.LockSelfAccount");
  // The refused request is counted as well, so index 1 is the one the server accepted.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].body.at("AID"), "k1");
  EXPECT_TRUE(overlay);
  EXPECT_FALSE(ConnectionUI::IsShow());
  ASSERT_EQ(BoxText(OpenBox()), "UI_Account_LogoutMessage");
  EXPECT_EQ(backToLogin, 0) << "the player reads it first";
  OpenBox()->OnOKButtonClick();
  EXPECT_EQ(backToLogin, 1);
  // With the saved id gone, the next CoInit would show the terms and the choice again.
  EXPECT_EQ(GameControl::SavedID(), "");
  EXPECT_TRUE(LoginUIControl::IsReEnter);
}

TEST_F(HaldenWithdrawal, OnlyTheKoreaEditionWithdraws) {
  // Changed after SetUp, because ProcessRemoveAccount reads the edition at each call.
  MiscSetting::Instance().GameArea = GameArea::Global;
  HaldenControl::ProcessRemoveAccount();
  Frames(5);
  EXPECT_EQ(Shown<InputCheckBox>(), nullptr);
}

TEST_F(HaldenTest, TheCustomerServicePagesOpenInTheBrowserOnlyAsWebAddresses) {
  MiscSetting::Instance().HaldenTermsHost = "https://terms.example.kr";
  MiscSetting::Instance().HaldenPrivacyHost = "https://privacy.example.kr";
  std::vector<std::string> opened;
  AppServices::Current().Device.OpenURL = [&](const std::string& url) { opened.push_back(url); };
  HaldenCustomServicePanel::ShowPanel();
  ASSERT_TRUE(Until([] { return Shown<HaldenCustomServicePanel>() != nullptr; }));
  HaldenCustomServicePanel* panel = Shown<HaldenCustomServicePanel>();
  EXPECT_EQ(panel->gameObject()->transform()->parent()->gameObject(), CanvasControl::Instance()->gameObject());

  // The address is static and outlives the case, so it is set before each press and cleared again
  // at the end.
  AccountManager::CustomerServiceURL.clear();
  panel->OnCustomService();
  EXPECT_THAT(opened, IsEmpty()) << "no address, nothing to open";
  // Capturing starts after the press with an empty address, so the single warning counted belongs
  // to the refused scheme.
  engine::testing::LogCapture log;
  AccountManager::CustomerServiceURL = "intent://help#Intent;scheme=market;end";
  panel->OnCustomService();
  EXPECT_THAT(opened, IsEmpty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "refused"), 1);
  AccountManager::CustomerServiceURL = "https://help.example.kr/ask";
  panel->OnCustomService();
  panel->OnTerms();
  panel->OnPrivacy();
  AccountManager::CustomerServiceURL.clear();
  // The terms and privacy pages are the configured hosts with a fixed path added, while the
  // customer-service address is opened as it stands. The earlier two presses added nothing to the
  // list.
  EXPECT_THAT(opened, ElementsAre("https://help.example.kr/ask", "https://terms.example.kr/Support/Terms/MobileTerms",
                                  "https://privacy.example.kr/Support/Terms/MobilePrivacy"));
}

}  // namespace
