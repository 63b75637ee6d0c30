/*
 * Tests the overlays, the console and the log lines of DebugInfoSetting on canvases made by the
 * fixture. SetUp registers the component types first and then makes both canvases, which the
 * overlays need as parents. The tests advance frames through the fixture and read the components'
 * public fields. Time scale and screen size are global, so the tests that change them set them
 * back at the end.
 */
#include "gm/screens/DebugInfoUI.h"

#include "battle/model/StatusStaticData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/testing/UIFixture.h"
#include "gm/model/DebugInfoSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

class DebugOverlaysTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    DebugScreens::RegisterTypes();
    MainCanvas();
    TopCanvas();
  }
};

TEST_F(DebugOverlaysTest, TheFrameRateOverlayShowsTwoDecimalsAndMemoryOnlyWhenAsked) {
  DebugInfoUI::Show();
  DebugInfoUI* ui = DebugInfoUI::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->Info) << "the template binds its text";
  // The text stays unwritten until the first measurement, so enough frames must pass to exceed one
  // second.
  Frames(45);
  EXPECT_TRUE(std::regex_match(ui->Info->text, std::regex(R"(\d+\.\d\d)"))) << "'" << ui->Info->text << "'";

  engine::PlayerPrefs::SetInt(DebugInfoUI::MemoryKey, 1);
  engine::Screen::SetDeviceSize(1280, 720);
  // Calls the builder directly, so the changed preference shows at once instead of at the next
  // rebuild of the overlay's text.
  const std::string text = ui->GetProfilerString();
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+\.\d\d\nTotal Alloc Mem : \d+\.\d\d MB\nSystem Mem : \d+ MB\n)"
                                                R"(Resolution: 1280 X 720\n\n)")))
      << text;
  engine::Screen::Reset();

  DebugInfoUI::Hide();
  EXPECT_FALSE(DebugInfoUI::IsShown());
}

TEST_F(DebugOverlaysTest, TheFrameRateIsMeasuredOncePerSecondOfUnscaledTime) {
  DebugInfoUI::Show();
  DebugInfoUI* ui = DebugInfoUI::Instance();
  ASSERT_NE(ui, nullptr);
  // Stops scaled time. A rate can then appear only if the overlay measures unscaled time.
  engine::Time::SetTimeScale(0);
  Frames(10);
  // Ten frames are to fall short of the one-second window, and the thirty that follow are to carry
  // it past the end.
  EXPECT_EQ(ui->m_FPS, 0) << "no measurement before a second";
  Frames(30);
  EXPECT_NEAR(ui->m_FPS, 1 / kFrame, 2) << "a paused game still counts its frames";
  engine::Time::SetTimeScale(1);
}

TEST_F(DebugOverlaysTest, TheLoadingLogKeepsTwoColumnsUntilCleared) {
  PrintLogUIControl* log = PrintLogUIControl::Instance();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(log->LogText1 && log->LogText2);
  log->AddLog1("Loading List");
  log->AddLog1("UI/Canvas");
  log->AddLog2("Finish List");
  EXPECT_EQ(log->LogText1->text, "Loading List\nUI/Canvas\n");
  EXPECT_EQ(log->LogText2->text, "Finish List\n");
  log->Clear();
  EXPECT_EQ(log->LogText1->text, "");
  // Checks the builder and not just the text, since the next added line would copy a leftover
  // builder back to the screen.
  EXPECT_EQ(log->LogBuilder2, "");
}

TEST_F(DebugOverlaysTest, TheConsoleKeeps70ShortLinesAndNoWarnings) {
  ConsoleWindow::ShowPanel();
  ConsoleWindow* console = nullptr;
  // The panel may take some frames to appear, so the test polls for it and takes the last one
  // found.
  ASSERT_TRUE(Until([&] {
    auto shown = CanvasControl::Instance()->gameObject()->GetComponentsInChildren<ConsoleWindow>(false);
    console = shown.empty() ? nullptr : shown.back();
    return console != nullptr;
  }));
  ASSERT_TRUE(console->ConsoleText);
  engine::Log::Warning("a warning");
  // 101 and 100 characters lie on either side of MaxLineLength: the first is dropped, the second
  // kept.
  engine::Log::Info(std::string(101, 'x'));
  engine::Log::Info(std::string(100, 'y'));
  const auto holds = [&](const std::string& text) {
    return std::find(console->Logs.begin(), console->Logs.end(), text) != console->Logs.end();
  };
  EXPECT_FALSE(holds("a warning"));
  EXPECT_FALSE(holds(std::string(101, 'x')));
  EXPECT_TRUE(holds(std::string(100, 'y')));
  // Logs and text are emptied together, because below the limit OnLog appends to the text without
  // rebuilding it from Logs.
  console->Logs.clear();
  console->ConsoleText->text.clear();
  for (int i = 1; i <= 71; ++i) engine::Log::Error("line " + std::to_string(i));
  ASSERT_EQ(console->Logs.size(), 70u);
  EXPECT_EQ(console->Logs.front(), "line 2");
  EXPECT_EQ(console->ConsoleText->text.substr(0, 7), "line 2\n");
  EXPECT_EQ(console->ConsoleText->text.find("line 1\n"), std::string::npos);

  console->gameObject()->SetActive(false);
  engine::Log::Info("after");
  EXPECT_EQ(console->Logs.back(), "line 71") << "a disabled console no longer listens";
}

TEST_F(DebugOverlaysTest, ABonusSkillLineOfABuffNamesTheSourceTwice) {
  engine::GameObject& source = *engine::GameObject::Create("Hero");
  engine::GameObject& target = *engine::GameObject::Create("Slime");
  StatusStaticData buff;
  buff.IsBuff = true;
  StatusStaticData poison;
  DebugInfoSetting setting;
  engine::testing::LogCapture log;
  // Statuses and names pair up by position. The buff's line names the source as the bearer too,
  // while the other status names the target.
  setting.ProcessShowBonusSkillInfo(&source, &target, {&buff, &poison}, {"Rage", "Poison"});
  EXPECT_EQ(log.Lines().size(), 0u) << "the switch is off";
  setting.ShowBonusSkill = true;
  setting.ProcessShowBonusSkillInfo(&source, &target, {&buff, &poison}, {"Rage", "Poison"});
  setting.ProcessShowBonusSkillInfo(nullptr, &target, {&buff}, {"Rage"});
  EXPECT_EQ(log.Count("Hero 的Rage 在 Hero 身上"), 1);
  EXPECT_EQ(log.Count("Hero 的Poison 在 Slime 身上"), 1);
  EXPECT_EQ(log.Count(" 的Rage 在  身上"), 1) << "a missing source reads empty";
}

}  // namespace
