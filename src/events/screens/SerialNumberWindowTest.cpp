/*
 * Opens the gift-code window against a scripted HTTP client and checks what it sends, which error
 * text it shows and which refusals it remembers. SetUp waits for the window, keeps its entry pane
 * and lets the clock run. Press then types a code and clicks, while Sent and Error read the
 * outcome. A test scripts a refusal by setting client->failure before a press; with that field
 * empty, the base client answers.
 */
#include "events/screens/SerialNumberUIControl.h"
#include "events/screens/daily/SignInScreens.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kExchange = "SerialNumberHandler.ExchangeSerialNumber";

// Answers the redemption with the scripted failure, its message part set
// as the server sets it.
class GiftCodeHttpClient : public item_testing::ScriptedHttpClient {
 public:
  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    // An empty failure.ID means nothing is scripted, so a default GiftCodeHttpClient behaves like
    // its base.
    if (inRoute != kExchange || failure.ID.empty()) {
      ScriptedHttpClient::request(inRoute, inMsg, inCallBack);
      return;
    }
    // The base request is bypassed on this path, so the call is recorded here; otherwise Sent()
    // would miss refused redemptions.
    sent.push_back({inRoute, inMsg});
    inCallBack(&failure, nullptr);
  }
  WWWError failure;
};

class GiftCodeWindow : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SignInScreens::RegisterTypes();
    client = std::make_shared<GiftCodeHttpClient>();
    http = client;
    GameControl::Instance()->AccountManager->HttpManager->HttpClient = client;
    Texts({{"UI_SerialNumber_TimeLimit", "wait {0}"},
           {"UI_SerialNumber_SNExchangedError", "used"},
           {"UI_MsgBox_NetError", "network"}});
    SerialNumberUIControl::ShowPanel();
    ASSERT_TRUE(Until([&] { return SerialNumberUIControl::IsShow(); }));
    CanvasControl::TopCanva()->GetPanelAsync<SerialNumberUIControl>(std::string(SerialNumberUIControl::Name),
                                                                   [&](SerialNumberUIControl* p) { window = p; });
    // The panel arrives through a callback, so window has to be filled before Info is read from
    // it.
    ASSERT_TRUE(Until([&] { return window != nullptr; }));
    info = window->Info.get();
    ASSERT_NE(info, nullptr);
    // The spacing counts from the start of the running clock.
    StepFor(6, 0.5f);
  }
  void Press(const std::string& inCode) {
    info->SerialNumberInput->SetText(inCode);
    info->OnClick();
    Frames(2);
  }
  std::size_t Sent() const { return client->Routes(kExchange).size(); }
  std::string Error() const { return info->ErrorText->text; }

  std::shared_ptr<GiftCodeHttpClient> client;
  SerialNumberUIControl* window = nullptr;
  SerialNumberEventInfo* info = nullptr;
};

TEST_F(GiftCodeWindow, OnlyTheEntryPaneShowsAndTheCodeGoesAsTypedWithNoEvent) {
  EXPECT_FALSE(window->List->activeSelf());
  EXPECT_TRUE(info->gameObject()->activeSelf());
  Press(" Welcome ");
  ASSERT_EQ(Sent(), 1u);
  const auto body = client->Last(kExchange);
  EXPECT_EQ(body->at("SN"), " Welcome ");
  EXPECT_EQ(body->at("EventID"), "");
  EXPECT_EQ(info->SerialNumberInput->text(), "") << "a redeemed code clears the input";
  EXPECT_TRUE(window->CacheErrorMap.empty());
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_MsgBox_SerialNumberSuccess");
}

// The empty press starts the 5 seconds. After 2 of them 5 - 2 = 3 are left, hence "wait 3";
// another 3.5 bring the total to 5.5, past the limit.
TEST_F(GiftCodeWindow, APressWithinFiveSecondsSendsNothingAndCountsDown) {
  Press("");
  EXPECT_EQ(Sent(), 0u) << "an empty code is not sent";
  StepFor(2, 0.5f);
  Press("WELCOME");
  EXPECT_EQ(Sent(), 0u) << "the empty press started the spacing";
  EXPECT_EQ(Error(), "wait 3");
  StepFor(3.5f, 0.5f);
  EXPECT_EQ(Error(), "") << "the countdown clears when the spacing is over";
  Press("WELCOME");
  EXPECT_EQ(Sent(), 1u);
}

TEST_F(GiftCodeWindow, ARefusedCodeIsAnsweredFromMemoryAFailedConnectionIsNot) {
  client->failure = WWWError("SNExchangedError", "SNExchangedError");
  Press("WELCOME");
  EXPECT_EQ(Error(), "used");
  StepFor(5, 0.5f);
  Press("WELCOME");
  // The scripted failure is still set and would give the same text again, so the request count is
  // what proves the answer came from memory.
  EXPECT_EQ(Sent(), 1u) << "the refusal is remembered";
  EXPECT_EQ(Error(), "used");

  client->failure = WWWError(WWWError::WWW_ERROR, "timeout");
  StepFor(5, 0.5f);
  Press("OTHER");
  EXPECT_EQ(Error(), "network") << "only the server's refusal codes name a text";
  StepFor(5, 0.5f);
  Press("OTHER");
  // One request for WELCOME and two for OTHER make 3.
  EXPECT_EQ(Sent(), 3u) << "a transport failure may be sent again";
  EXPECT_EQ(window->CacheErrorMap.count("OTHER"), 0u);

  // The message has the form of a text key, but the pane must still fall back to the network text.
  client->failure = WWWError("Error", "UI_MsgBox_Confirm");
  StepFor(5, 0.5f);
  Press("THIRD");
  EXPECT_EQ(Error(), "network") << "an unknown message is never used as a text key";
}

}  // namespace
