/*
 * Drives the name box and the confirm-word box on a test canvas and checks what their callers
 * hear. The fixture sets the texts and a small name filter, Open() shows a name box whose callback
 * appends to answers, and Notices() reads the refusal messages on the top canvas. A test types or
 * sets text, confirms or cancels by button path or by a direct OnConfirm, then compares the
 * recorded answers and notices. Tests that look for a box again step a frame first, which lets
 * closed boxes go away.
 */
#include "foundation/ui/InputBox.h"

#include "foundation/ui/InputCheckBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class InputBoxTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MainCanvas();
    UseTexts({{"UI_MsgBox_Msg", "Notice"}, {"UI_Filter", "That name cannot be used."}});
    // A name that contains "Boss", in that letter case, is refused: "BossKiller" is, "Mira" is
    // not.
    UIServices::Current().NameFilterRejects = [](std::string_view name) { return name.find("Boss") != std::string_view::npos; };
  }

  // The field's limit of 12 is above the name rule's maximum of 10, so an eleven-character name
  // gets into the field and is refused at confirm, not while typing. A nullopt in answers means a
  // cancel or a box that could not be made.
  InputBox* Open(bool withCancel = true, bool filter = true) {
    auto record = [this](std::optional<std::string> name) { answers.push_back(std::move(name)); };
    return withCancel ? InputBox::ShowMessage("Your name", "", record, {}, {}, "2 to 10 characters", false, 12, filter)
                      : InputBox::ShowNoCancelInput("Your name", "", record, {}, {}, "2 to 10 characters", false, 12,
                                                    filter);
  }
  // The filter notices opened so far, by their text.
  static std::vector<std::string> Notices() {
    // An answered box may still hang under the canvas until it is destroyed; IsOpen() leaves it
    // out, so the list holds just the notices still waiting for an answer.
    std::vector<std::string> texts;
    for (auto* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) texts.push_back(box->ContentText->text);
    return texts;
  }

  std::vector<std::optional<std::string>> answers;
};

TEST_F(InputBoxTest, ANameIsTakenOnlyWithinTheLengthAndFilterRules) {
  // Three bytes but one 16-bit unit: ten of them are 30 bytes and 10 units, so a check that
  // counted bytes would fail that case.
  const std::string zhong = "\xE4\xB8\xAD";
  // Four bytes and two 16-bit units: five make 10 and pass, six make 12 and fail, though six
  // characters would be well inside the range.
  const std::string smile = "\xF0\x9F\x98\x80";
  struct Case {
    const char* name;
    std::string typed;
    bool filter;
    bool accepted;
  };
  const Case cases[] = {
      {"one character", "A", true, false},
      {"two characters", "Al", true, true},
      {"ten characters", "Abcdefghij", true, true},
      {"eleven characters, which the field still takes", "Abcdefghijk", true, false},
      {"ten wide characters", zhong + zhong + zhong + zhong + zhong + zhong + zhong + zhong + zhong + zhong, true,
       true},
      {"five emoji are ten units", smile + smile + smile + smile + smile, true, true},
      {"six emoji are twelve units", smile + smile + smile + smile + smile + smile, true, false},
      {"a filtered word", "BossKiller", true, false},
      {"a filtered word with the filter off", "BossKiller", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused case leaves a nullopt here from its closing cancel.
    answers.clear();
    InputBox* box = Open(true, c.filter);
    ASSERT_NE(box, nullptr);
    box->Input->TypeText(c.typed);
    // Had the field shortened the text, the case would test another name than the one listed. The
    // longest, at 12 units, just fits the field's limit.
    ASSERT_EQ(box->Input->text(), c.typed) << "the field holds what was typed";
    EXPECT_TRUE(engine::ui::Click("Canvas/InputBox/Frame/OK"));
    if (c.accepted) {
      EXPECT_EQ(answers, std::vector<std::optional<std::string>>{c.typed});
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_TRUE(answers.empty()) << "the caller is not told";
      // A length refusal and a filter refusal show the same UI_Filter text, so one expectation
      // serves both.
      EXPECT_THAT(Notices(), ::testing::ElementsAre("That name cannot be used."));
      EXPECT_FALSE(box->IsDestroying()) << "the box stays";
      // The notice goes first, so the next round does not count it; then the box, which a refusal
      // leaves open, is closed by a cancel.
      MessageBoxControl::DestroyAllBox();
      box->OnConfirm(false);
    }
    // Lets the closed box go, so that the button path finds the next round's box.
    Frames(1);
  }
}

TEST_F(InputBoxTest, CancelAnswersAtOnceWithoutTheNameChecks) {
  InputBox* box = Open();
  // One character would be refused by OK, so an answer here shows that cancel skips the length
  // check.
  box->Input->TypeText("A");
  EXPECT_TRUE(engine::ui::Click("Canvas/InputBox/Frame/Cancel"));
  EXPECT_EQ(answers, std::vector<std::optional<std::string>>{std::nullopt});
  EXPECT_TRUE(Notices().empty()) << "no name message for a cancel";
  Frames(1);
  EXPECT_EQ(CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<InputBox>(true), nullptr);
}

TEST_F(InputBoxTest, WithoutCancelABlankNameDoesNothingAtAll) {
  InputBox* box = Open(false);
  EXPECT_FALSE(box->CancelButton->activeSelf());
  // Three spaces are 3 units, inside 2 to 10, so the length rule alone would accept them; a
  // separate blank check has to stop them. A blank name gives neither an answer nor a notice,
  // unlike a short one such as "A".
  for (const char* blank : {"", "   ", "\xE3\x80\x80\xE3\x80\x80", "\xE2\x80\x83\xE2\x80\xA8"}) {
    box->Input->SetText(blank);
    box->OnConfirm(true);
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(Notices().empty());
  // The ignored confirms have not used up the box: a good name is still taken, and is recorded
  // once.
  box->Input->SetText("Mira");
  box->OnConfirm(true);
  EXPECT_EQ(answers, std::vector<std::optional<std::string>>{"Mira"});
}

TEST_F(InputBoxTest, TheBoxShowsWhatItWasGiven) {
  InputBox* box = InputBox::ShowMessage("Rename", "OldName", nullptr, {"Star"}, {"Blue"}, "", false, 12, true);
  EXPECT_EQ(box->Input->text(), "OldName");
  EXPECT_EQ(box->Input->characterLimit, 12);
  EXPECT_EQ(dynamic_cast<engine::Text*>(box->Input->placeholder.get())->text, "Rename");
  EXPECT_EQ(box->Title->text, "Rename");
  EXPECT_FALSE(box->Tip->gameObject()->activeSelf()) << "no tip given";
  EXPECT_FALSE(box->RandomButton->activeSelf());
  EXPECT_FALSE(box->CostInfo->activeSelf());
  box->SetCost("200");
  EXPECT_TRUE(box->CostInfo->activeSelf());
  EXPECT_EQ(box->CostText->text, "200");
  // With one prefix and one body the random pick has a single outcome, prefix first: "Blue" +
  // "Star".
  box->OnRandom();
  EXPECT_EQ(box->Input->text(), "BlueStar");
  EXPECT_EQ(box->Input->textComponent->text, "BlueStar");
}

TEST_F(InputBoxTest, WithoutItsTemplateTheCallerHearsNoneAtOnce) {
  // With the template file gone the box cannot be made. The nullopt is recorded before ShowMessage
  // returns, so no frame is run before the check.
  std::filesystem::remove(root_ / "content" / "UI" / "InputBox.prefab");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(answers, std::vector<std::optional<std::string>>{std::nullopt});
}

TEST_F(InputBoxTest, TheConfirmWordMustMatchExactly) {
  UseTexts({{"UI_Account_RemoveConfirnWordError", "Wrong word"}});
  std::vector<bool> results;
  auto open = [&] {
    InputCheckBox::ShowPanel("Type DELETE", "DELETE", [&](bool ok) { results.push_back(ok); });
    // The screen may arrive in a later frame, so the test waits for it before it looks for the
    // field.
    EXPECT_TRUE(Until([&] { return InputCheckBox::IsShow(); }));
  };
  open();
  // This pointer is used again after the close below, which works because closing hides the screen
  // and keeps it.
  engine::InputField* field = engine::GameObject::Find("Canvas/InputCheckBox/Frame/Input")->GetComponent<engine::InputField>();
  field->TypeText("delete");
  engine::ui::Click("Canvas/InputCheckBox/Frame/OK");
  EXPECT_TRUE(results.empty());
  EXPECT_THAT(Notices(), ::testing::ElementsAre("Wrong word"));
  MessageBoxControl::DestroyAllBox();
  Frames(1);
  engine::ui::Click("Canvas/InputCheckBox/Frame/Cancel");
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(InputCheckBox::IsShow());

  open();
  EXPECT_EQ(field->text(), "delete") << "the same screen, with what was typed";
  field->SetText("DELETE");
  engine::ui::Click("Canvas/InputCheckBox/Frame/OK");
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_FALSE(InputCheckBox::IsShow());

  // The earlier shows have left the screen and its template in memory, so removing the file is not
  // enough: the scene change drops the screen, the cleared cache forces a new load, and the frame
  // lets the old objects go. The field pointer must not be used after this.
  std::filesystem::remove(root_ / "content" / "UI" / "Settings" / "InputCheckBox.prefab");
  CanvasControl::OnChangeScene();
  FileSystem::Instance().ClearCacheMap();
  Frames(1);
  InputCheckBox::ShowPanel("Type DELETE", "DELETE", [&](bool ok) { results.push_back(ok); });
  // False and true from the two shows above, plus this failure, make three results.
  ASSERT_TRUE(Until([&] { return results.size() == 3; }));
  EXPECT_FALSE(results.back()) << "no screen, no confirmation";
}

}  // namespace
