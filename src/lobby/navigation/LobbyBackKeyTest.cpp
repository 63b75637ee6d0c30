/*
 * Drives the lobby's back key against a built lobby and checks what a single press closes, answers
 * or leaves alone. The cases go from message boxes through pop-ups and the tool bar's history down
 * to the question whether to quit. Most send the event with Press, which also runs frames; a test
 * that must look at the state in between, or at a return value, calls the tool bar directly.
 */
#include "engine/anim/Animator.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/WaitingBox.h"
#include "lobby/testing/LobbyFixture.h"
#include "online/screens/pvp/PVPWaitPanel.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "quests/screens/TeachingUIPanel.h"
#include "sdk/screens/WebViewControl.h"
#include "social/screens/ChatPanel.h"
#include "store/screens/OpenBoxUIControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Result = MessageBoxControl::eMessageBoxResult;
using ::testing::ElementsAre;

class LobbyBackKeyTest : public lobby_testing::LobbyTest {
 protected:
  // The frames after the event give work that spans frames, such as the tool bar's CoBack, time to
  // finish before the test looks at the result.
  void Press() {
    LobbyToolBar::ProcessOnBackEvent();
    Frames(2);
  }

  // A pop-up registered with its canvas, shown.
  template <typename T>
  T* Popup(CanvasControl* canvas, const std::string& name) {
    T* panel = Child(canvas->gameObject(), name)->template AddComponent<T>();
    // The canvas knows the panel by its type's Name; the object's own name plays no part in the
    // registration.
    canvas->AddPanel(std::string(T::Name), panel);
    return panel;
  }
};

// One kind of message box and the answer a back press must give. With yesNo set the box comes from
// CheckMessage and cancel is not read.
struct BoxCase {
  const char* name;
  bool yesNo;
  bool cancel;
  Result answer;
};

class MessageBoxBackTest : public LobbyBackKeyTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxBackTest, AnswersTheBoxWithItsWayOut) {
  const BoxCase& c = GetParam();
  BuildLobby();
  // Empty until the box answers, so a press that closes the box without calling back fails the
  // comparison instead of matching some default answer.
  std::optional<Result> answer;
  auto record = [&](Result r) { answer = r; };
  if (c.yesNo)
    ASSERT_TRUE(MessageBoxControl::CheckMessage("T", "Q", record));
  else
    ASSERT_TRUE(MessageBoxControl::ShowMessage("T", "Q", record, false, c.cancel));
  Press();
  EXPECT_EQ(answer, c.answer);
  EXPECT_FALSE(MessageBoxControl::IsShow());
}

// The answer is the mildest one the box offers: No for a question, Cancel where there is one, and
// Yes for a box whose only button is OK.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxBackTest,
                         ::testing::Values(BoxCase{"YesNo", true, false, Result::No},
                                           BoxCase{"OkOnly", false, false, Result::Yes},
                                           BoxCase{"WithCancel", false, true, Result::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

// The room box is opened first yet closes second, right after the message box that was opened
// last. The order therefore comes from the kind of pop-up and not from the order of opening.
TEST_F(LobbyBackKeyTest, ClosesOneThingPerPressInTheFixedOrder) {
  BuildLobby();
  auto* room = Popup<PVENetMessageBox>(dialogCanvas, "RoomBox");
  auto* pvp = Popup<PVPWaitPanel>(mainCanvas, "PVPWait");
  bool waitCancelled = false;
  auto* waiting = Popup<WaitingBox>(mainCanvas, "WaitingBox");
  waiting->Callback = [&] { waitCancelled = true; };
  auto* web = Popup<WebViewControl>(dialogCanvas, "WebView");
  auto* chat = Popup<ChatPanel>(mainCanvas, "Chat");
  ASSERT_TRUE(MessageBoxControl::ShowMessage("T", "Over the room box"));

  // One row per press, with the columns message box, room box, PVP wait, waiting box, web view,
  // chat. Each press may turn exactly one more column false, which gives the staircase expected
  // below; two closing at once, or one out of turn, breaks a row.
  std::vector<std::vector<bool>> shown;
  auto snapshot = [&] {
    shown.push_back({MessageBoxControl::IsShow(), room->gameObject()->activeSelf(), pvp->gameObject()->activeSelf(),
                     waiting->gameObject()->activeSelf(), web->gameObject()->activeSelf(),
                     chat->gameObject()->activeSelf()});
  };
  for (int i = 0; i < 6; ++i) {
    Press();
    snapshot();
  }
  EXPECT_THAT(shown, ElementsAre(std::vector<bool>{false, true, true, true, true, true},
                                 std::vector<bool>{false, false, true, true, true, true},
                                 std::vector<bool>{false, false, false, true, true, true},
                                 std::vector<bool>{false, false, false, false, true, true},
                                 std::vector<bool>{false, false, false, false, false, true},
                                 std::vector<bool>{false, false, false, false, false, false}));
  // The back key closes the waiting box by way of its Callback, so whoever waits learns of the
  // cancel.
  EXPECT_TRUE(waitCancelled);
}

TEST_F(LobbyBackKeyTest, APopUpOutsideTheHistoryIsDeactivatedAndTheHistoryKept) {
  BuildLobby();
  engine::GameObject* a = Panel("A");
  bar->ShowPanel(a, true);
  // Never passed to ShowPanel, so the bar's history holds only A while this one lies on top.
  engine::GameObject* reward = Panel("RewardPopup");
  Press();
  EXPECT_FALSE(reward->activeSelf());
  EXPECT_TRUE(a->activeSelf());
  ASSERT_EQ(bar->HistoryPanels.size(), 1u);

  // A is the only entry left, so CoBack takes the OnHome route: the history is emptied, the main
  // screen shown and the Back button hidden.
  Press();
  EXPECT_TRUE(bar->HistoryPanels.empty()) << "then the panel, through Back, which is Home";
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_FALSE(bar->BackButton->activeSelf());
}

TEST_F(LobbyBackKeyTest, WithTwoPanelsTheTopOneHidesAndTheOneBelowShowsAgain) {
  BuildLobby();
  engine::GameObject* a = Panel("A");
  engine::GameObject* b = Panel("B");
  auto* animator = b->AddComponent<engine::Animator>();
  bar->ShowPanel(a, true);
  bar->ShowPanel(b, true);
  // Called without Press so that the trigger can be checked before any frame runs. CoBack sets it
  // before its first wait, and the panel is hidden only after the frames that follow.
  LobbyToolBar::ProcessOnBackEvent();
  EXPECT_TRUE(animator->IsTriggerSet("Hide"));
  Frames(2);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(bar->HistoryPanels.size(), 1u);
}

// While the tutorial overlay is active a press changes nothing beneath it. Once it is gone the
// reveal takes two presses, one to skip and one to close, and panel A stays open throughout.
TEST_F(LobbyBackKeyTest, TheTutorialOverlaySwallowsThePressAndTheRevealSkipsThenCloses) {
  BuildLobby();
  engine::GameObject* a = Panel("A");
  bar->ShowPanel(a, true);
  auto* reveal = Popup<OpenBoxUIControl>(dialogCanvas, "Reveal");
  // Opened outside the summon window, so closing it opens nothing.
  reveal->IsCallByStoreUI = false;
  engine::GameObject* teaching = Child(dialogCanvas->gameObject(), "Teaching");
  teaching->AddComponent<TeachingUIPanel>();

  Press();
  EXPECT_TRUE(teaching->activeSelf());
  EXPECT_TRUE(reveal->gameObject()->activeSelf());
  EXPECT_TRUE(a->activeSelf());

  teaching->SetActive(false);
  Press();
  EXPECT_TRUE(reveal->gameObject()->activeSelf()) << "the first press skips the animation";
  EXPECT_TRUE(reveal->ClickSkip);
  // Closing may destroy the object as well as hide it, so the check goes through a Ref and accepts
  // either outcome.
  engine::Ref<engine::GameObject> revealObject(reveal->gameObject());
  Press();
  EXPECT_FALSE(revealObject && revealObject->activeSelf()) << "the second press closes it";
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(LobbyBackKeyTest, WithNothingLeftItAsksToQuitAndTheNextPressSaysNo) {
  BuildLobby();
  GameControl* game = Game();
  Frames(2);
  Press();
  EXPECT_TRUE(game->IsQuitGame);
  EXPECT_TRUE(MessageBoxControl::IsShow());
  // The quit question is itself a message box, so this press answers it with No, which clears
  // IsQuitGame and leaves the application running.
  Press();
  EXPECT_FALSE(game->IsQuitGame);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_TRUE(home->gameObject()->activeSelf()) << "the main screen is never closed by the back key";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(LobbyBackKeyTest, WithoutADialogCanvasTheBarAndTheMainScreenStillStay) {
  BuildLobby(false);
  // ProcessGeneralBack is called directly because its return value is the point here: false with
  // only the bar and the main screen present, true once a pop-up was there to close.
  EXPECT_FALSE(LobbyToolBar::ProcessGeneralBack()) << "nothing to close";
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_TRUE(bar->gameObject()->activeSelf());

  engine::GameObject* popup = Panel("DetailPage");
  EXPECT_TRUE(LobbyToolBar::ProcessGeneralBack());
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
