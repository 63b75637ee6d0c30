/*
 * Tests the terms panel with page files written into the test content: paging past both ends,
 * storing the acceptance, and the edition's own pages. Page texts load asynchronously, so the
 * tests wait for the expected text after each turn.
 */
#include "startup/screens/ContractUIControl.h"

#include "engine/prefs/PlayerPrefs.h"
#include "startup/testing/LoginFixture.h"

#include <gtest/gtest.h>

namespace {

class Terms : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    Game();
    for (int page = 1; page <= 3; ++page) {
      // Each text names its set and page, so a check on the text tells exactly which file was
      // loaded.
      WriteContent("StaticData/Text/Contract_ENG" + std::to_string(page) + ".txt", "eng " + std::to_string(page));
      WriteContent("StaticData/Text/Contract_Taskel_CHS" + std::to_string(page) + ".txt", "tsk " + std::to_string(page));
    }
  }

  ContractUIControl* Open() {
    ContractUIControl::ShowPanel();
    // The panel can be up before its first page is, so this waits for text too. Shown is tested
    // first because ContractText is read through it.
    return Until([] { return Shown<ContractUIControl>() && Shown<ContractUIControl>()->ContractText->text != ""; })
               ? Shown<ContractUIControl>()
               : nullptr;
  }
};

TEST_F(Terms, PagesWrapAroundAndAcceptingIsKeptForGood) {
  ContractUIControl* terms = Open();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->ContractText->text, "eng 1");
  EXPECT_TRUE(terms->NoButton->gameObject()->activeSelf());
  // One step left from page 1 wraps to 3, and one step right wraps back to 1.
  terms->OnLeft();
  ASSERT_TRUE(Until([&] { return terms->ContractText->text == "eng 3"; }));
  terms->OnRight();
  ASSERT_TRUE(Until([&] { return terms->ContractText->text == "eng 1"; }));

  terms->OnOK();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ContractUIControl::Key), 1);
  ASSERT_EQ(Shown<ContractUIControl>(), nullptr);
  // Shown again later (from the settings), there is nothing left to decline.
  terms = Open();
  ASSERT_NE(terms, nullptr);
  EXPECT_FALSE(terms->NoButton->gameObject()->activeSelf());
}

TEST_F(Terms, TheTaskelEditionReadsItsOwnPagesWhateverTheLanguage) {
  // Must be set before Open, since the path of page 1 is built while the panel opens.
  MiscSetting::Instance().GameArea = GameArea::Taskel;
  ContractUIControl* terms = Open();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->ContractText->text, "tsk 1");
  EXPECT_EQ(terms->GetFileName(), "StaticData/Text/Contract_Taskel_CHS1");
}

}  // namespace
