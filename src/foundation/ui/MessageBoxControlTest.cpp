/*
 * Drives message boxes from the outside: boxes are opened through the static calls, answered by a
 * tap on a hierarchy path, a direct handler call or DestroyAllBox, and their answers collect in
 * one vector whose order and length are then checked. An answered box stops counting as open at
 * once but stays in the hierarchy until the frame ends, so checks that depend on its removal run a
 * frame first.
 */
#include "foundation/ui/MessageBoxControl.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Result = MessageBoxControl::eMessageBoxResult;

class MessageBoxTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
    UIServices::Current().ResetPermission = [this] { ++permissionResets; };
  }

  // A callback that records its answers.
  MessageBoxControl::Callback Record() {
    // Captures the fixture, so a box may answer only while the test lives. Boxes opened with it
    // share one vector, filled in the order they are answered.
    return [this](Result r) { answers.push_back(r); };
  }
  static bool Shows(const engine::Ref<engine::GameObject>& button) { return button && button->activeSelf(); }

  CanvasControl* canvas = nullptr;
  std::vector<Result> answers;
  int permissionResets = 0;
};

TEST_F(MessageBoxTest, EachKindShowsItsButtonsAndTheirTapsAnswer) {
  struct Case {
    const char* name;
    MessageBoxControl* (*open)(MessageBoxControl::Callback);
    std::vector<const char*> shown;  // of Yes, No, Gold, Money, Retry, Cancel
    const char* tap;
    Result answer;
  };
  const Case cases[] = {
      {"message", [](auto cb) { return MessageBoxControl::ShowMessage("T", "C", cb); }, {"Yes"}, "Yes", Result::Yes},
      {"message with cancel", [](auto cb) { return MessageBoxControl::ShowMessage("T", "C", cb, false, true); },
       {"Yes", "Cancel"}, "Cancel", Result::Cancel},
      {"question", [](auto cb) { return MessageBoxControl::CheckMessage("T", "C", cb); }, {"Yes", "No"}, "No",
       Result::No},
      {"question answered yes", [](auto cb) { return MessageBoxControl::CheckMessage("T", "C", cb); }, {"Yes", "No"},
       "Yes", Result::Yes},
      {"gold", [](auto cb) { return MessageBoxControl::ShowGoldMessage("T", "C", "100", cb); }, {"No", "Gold"}, "Gold",
       Result::Yes},
      {"money", [](auto cb) { return MessageBoxControl::ShowMoneyMessage("T", "C", "$1", cb, true); },
       {"No", "Money", "Cancel"}, "Money", Result::Yes},
      {"permission", [](auto cb) { return MessageBoxControl::ShowPermissionMessage("T", "C", cb); }, {"No", "Retry"},
       "Retry", Result::Yes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture; without this the second row would compare two answers with its
    // single expected one.
    answers.clear();
    MessageBoxControl* box = c.open(Record());
    ASSERT_NE(box, nullptr);
    const std::pair<const char*, engine::Ref<engine::GameObject>> buttons[] = {
        {"Yes", box->CheckOKButton}, {"No", box->CheckNOButton},      {"Gold", box->GoldOKButton},
        {"Money", box->MoneyButton}, {"Retry", box->ReSetButton}, {"Cancel", box->CancelButton}};
    // The match below is ordered, so a row lists its labels in the order of the buttons array:
    // money with cancel gives No, Money, Cancel.
    std::vector<const char*> shown;
    for (const auto& [label, button] : buttons)
      if (Shows(button)) shown.push_back(label);
    EXPECT_THAT(shown, ::testing::ElementsAreArray(c.shown));
    EXPECT_TRUE(Shows(box->Mask));
    EXPECT_EQ(box->TitleText->text, "T");
    EXPECT_TRUE(MessageBoxControl::IsShow());

    // This test makes no top canvas, so the box is found under Canvas; the test that calls
    // TopCanvas() taps under TopCanvas instead.
    EXPECT_TRUE(engine::ui::Click(std::string("Canvas/MessageBox/Frame/") + c.tap));
    EXPECT_EQ(answers, std::vector<Result>{c.answer});
    EXPECT_FALSE(MessageBoxControl::IsShow()) << "an answered box is no longer open";
    Frames(1);
    // Inactive objects are included, so zero means the box is gone and not just hidden.
    EXPECT_EQ(canvas->gameObject()->GetComponentsInChildren<MessageBoxControl>(true).size(), 0u);
  }
  // Just the permission row taps Retry, so one reset over seven rows shows that the other Yes
  // answers ask for none.
  EXPECT_EQ(permissionResets, 1);
}

TEST_F(MessageBoxTest, TheOkHandlerDeclinesOnAPriceBox) {
  // Price boxes do not show the Yes button, so the handler is called directly. The unary plus
  // turns both lambdas into the same function pointer type, without which the braced list has no
  // common element type.
  for (auto open : {+[](MessageBoxControl::Callback cb) { return MessageBoxControl::ShowGoldMessage("T", "C", "9", cb); },
                    +[](MessageBoxControl::Callback cb) { return MessageBoxControl::ShowMoneyMessage("T", "C", "9", cb); }})
    open(Record())->OnOKButtonClick();
  MessageBoxControl::ShowMessage("T", "C", Record())->OnOKButtonClick();
  EXPECT_EQ(answers, (std::vector<Result>{Result::No, Result::No, Result::Yes}));
}

TEST_F(MessageBoxTest, DestroyAllBoxAnswersCancelElseNoElseYes) {
  // This box shows No but no cancel button, so the sweep answers No, and the callback opens a new
  // box while the sweep is still running.
  MessageBoxControl::CheckMessage("Quit?", "C", [this](Result r) {
    answers.push_back(r);
    // A box opened by an answer is not answered by the same sweep.
    MessageBoxControl::ShowMessage("Later", "C", Record());
  });
  MessageBoxControl::ShowMessage("Ok only", "C", Record());
  MessageBoxControl::ShowGoldMessage("Buy?", "C", "10", Record(), true);
  MessageBoxControl* silent = MessageBoxControl::ShowMessage("No callback", "C");
  // Hierarchy order is opening order here: the question gives No, the plain message Yes, the gold
  // box with its cancel button Cancel, and the silent box records nothing, hence three answers.
  MessageBoxControl::DestroyAllBox();
  EXPECT_EQ(answers, (std::vector<Result>{Result::No, Result::Yes, Result::Cancel}));
  // The pointer can still be read because no frame has ended since the box was answered.
  EXPECT_FALSE(silent->IsOpen()) << "a box without a callback just closes";
  EXPECT_TRUE(MessageBoxControl::IsShow()) << "the box opened by an answer";
  // Reaches the box that the first sweep left open; its Yes is the fourth answer.
  MessageBoxControl::DestroyAllBox();
  EXPECT_EQ(answers.size(), 4u);
  EXPECT_FALSE(MessageBoxControl::IsShow());
}

TEST_F(MessageBoxTest, BoxesStackAndAnAlwaysOnTopBoxStaysAbove) {
  // Opened first, so it starts below the other two. It rises in its own Update, which is why its
  // index is checked only after a frame.
  MessageBoxControl* pinned = MessageBoxControl::ShowMessage("Pinned", "C", Record(), true);
  MessageBoxControl* first = MessageBoxControl::ShowMessage("First", "C", Record());
  MessageBoxControl* second = MessageBoxControl::ShowMessage("Second", "C", Record());
  EXPECT_LT(first->transform()->GetSiblingIndex(), second->transform()->GetSiblingIndex());
  Frames(1);
  EXPECT_EQ(pinned->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
  EXPECT_FALSE(engine::ui::Click("Canvas/MessageBox/Frame/Yes")) << "the pinned box covers the others";
  EXPECT_EQ(answers, std::vector<Result>{Result::Yes}) << "the tap answered the box on top";
  EXPECT_FALSE(pinned->IsOpen());
}

// A stage's Battle button with too little energy asks to buy some; while the
// question stands, neither Battle nor anything else under the box takes a tap.
// The game renders below the device's resolution; the UI keeps its layout,
// so the stage list's Battle button stays on the screen under the backdrop.
TEST_F(MessageBoxTest, AnOpenBoxTakesEveryTapOutsideItsButtons) {
  engine::Screen::SetResolution(1280, 720, true);
  // With a top canvas present the box opens there while Battle stays on the main one, so the
  // backdrop has to block taps across canvases.
  TopCanvas();
  engine::GameObject* battle = engine::GameObject::Create("Battle");
  battle->transform()->SetParent(canvas->transform(), false);
  auto* rect = battle->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {300, 100};
  rect->anchoredPosition = {400, -380};
  battle->AddComponent<engine::Image>();
  int presses = 0;
  // A tap that got through would raise the count and open another box, so presses and openBoxes()
  // both reveal it.
  battle->AddComponent<engine::Button>()->onClick.AddListener([&] {
    ++presses;
    MessageBoxControl::ShowGoldMessage("Energy", "Buy 60 energy for 50 gold?", "50", Record());
  });
  auto openBoxes = [] {
    std::size_t open = 0;
    for (MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
      if (box->IsOpen()) ++open;
    return open;
  };
  engine::EventSystem* events = engine::EventSystem::current();
  ASSERT_NE(events, nullptr);

  EXPECT_TRUE(engine::ui::Click("Canvas/Battle"));
  ASSERT_EQ(openBoxes(), 1u);
  const engine::Vector2 onBattle = engine::RectTransform::WorldRectOf(*battle).center();
  const engine::Vector2 offTheFrame{5, 5};
  const engine::Vector2 onTheFrame = engine::RectTransform::ScreenRect().center();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(engine::ui::Click("Canvas/Battle")) << "the box's backdrop covers Battle";
    events->ClickAt(onBattle);
    events->ClickAt(offTheFrame);
    events->ClickAt(onTheFrame);
    Frames(1);
  }
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(openBoxes(), 1u) << "one press, one question";
  EXPECT_TRUE(answers.empty()) << "a tap beside the buttons answers nothing";

  EXPECT_TRUE(engine::ui::Click("TopCanvas/MessageBox/Frame/No"));
  EXPECT_EQ(answers, std::vector<Result>{Result::No});
  // Lets the answered box go, backdrop included, before Battle is tapped again.
  Frames(1);
  EXPECT_TRUE(engine::ui::Click("Canvas/Battle")) << "with the box answered, Battle takes taps again";
  EXPECT_EQ(presses, 2);
}

TEST_F(MessageBoxTest, TheNoLabelIsTheCancelTextUnlessTheCallerNamesIt) {
  UseTexts({{"UI_MsgBox_Cancel", "Close"}});
  EXPECT_EQ(MessageBoxControl::ShowGoldMessage("T", "C", "10", Record())->NoText->text, "Close");
  EXPECT_EQ(MessageBoxControl::ShowGoldMessage("T", "C", "10", Record(), false, "Later")->NoText->text, "Later");
  EXPECT_EQ(MessageBoxControl::CheckMessage("T", "C", Record())->NoText->text, "Close");
}

TEST_F(MessageBoxTest, WithoutItsTemplateNoBoxOpensAndNothingAnswers) {
  std::filesystem::remove(root_ / "content" / "UI" / "MessageBox.prefab");
  engine::testing::LogCapture log;
  EXPECT_EQ(MessageBoxControl::ShowMessage("T", "C", Record()), nullptr);
  EXPECT_EQ(MessageBoxControl::CheckMessage("T", "C", Record()), nullptr);
  EXPECT_FALSE(MessageBoxControl::IsShow());
  // Gives a late callback two frames to show up before the vector is checked to be empty.
  Frames(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(log.Contains("UI/MessageBox is missing"));
}

}  // namespace
