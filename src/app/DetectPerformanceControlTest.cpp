/*
 * Runs the first-start test over a made-up memory size and compares three results: the stored
 * record, the graphics level and the open message boxes. The last two tests cover the device
 * report, which draws on the same SystemInfo values. That state is global, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CustomSetting.h"
#include "app/DetectPerformanceControl.h"
#include "app/DeviceInfo.h"
#include "engine/platform/SystemInfo.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/testing/UIFixture.h"

namespace {

class DetectPerformanceControlTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::SystemInfo::Reset();
    // The canvases have to exist before a test opens a message box, and Boxes searches below the
    // top one.
    MainCanvas();
    TopCanvas();
  }
  void TearDown() override {
    UITest::TearDown();
    engine::SystemInfo::Reset();
  }
  // The search passes false to leave out inactive objects, and IsOpen then drops boxes that are
  // already closed.
  static std::vector<MessageBoxControl*> Boxes() {
    std::vector<MessageBoxControl*> open;
    for (MessageBoxControl* box :
         CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) open.push_back(box);
    return open;
  }
  // A new settings object reads the level from the store, so this works without an application
  // object.
  static int GraphicsLevel() { return CustomSetting().RenderSettingLevel(); }
};

TEST_F(DetectPerformanceControlTest, TheFirstStartPicksTheLevelByMemory) {
  struct Row {
    int memory;
    int level;
    bool warned;
  };
  UseTexts({{"UI_MsgBox_Confirm", "Confirm"}, {"UI_SettingQuality_TooLow", "too low"}});
  // The pairs 3400 and 3399, then 1600 and 1599, sit on either side of the two limits, so a > in
  // place of >= would fail.
  for (const Row& row : {Row{8000, 2, false}, Row{3400, 2, false}, Row{3399, 3, false}, Row{1600, 3, false},
                         Row{1599, 4, true}, Row{0, 4, true}}) {
    SCOPED_TRACE(row.memory);
    // Without this the record of the row before would make ProcessTest return early.
    DetectPerformanceControl::SetNowPerformanceLevel(DetectPerformanceControl::PerformanceLevel_None);
    engine::SystemInfo::SetSystemMemorySize(row.memory);
    DetectPerformanceControl::ProcessTest(nullptr);
    EXPECT_EQ(DetectPerformanceControl::NowPerformanceLevel(), row.level);
    EXPECT_EQ(GraphicsLevel(), row.level);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), row.warned ? 1u : 0u);
    if (!row.warned) continue;
    EXPECT_EQ(boxes[0]->TitleText->text, "Confirm");
    EXPECT_EQ(boxes[0]->ContentText->text, "too low");
    EXPECT_FALSE(boxes[0]->IsAlwaysOnTop);
    // Closes the box, since the next row also warns and expects to find exactly one.
    boxes[0]->OnOKButtonClick();
    // The level did not wait for the button.
    EXPECT_EQ(DetectPerformanceControl::NowPerformanceLevel(), 4);
  }
}

TEST_F(DetectPerformanceControlTest, ALaterStartKeepsTheStoredLevelAndThePlayersChoice) {
  DetectPerformanceControl::SetLevel(3);
  CustomSetting().SetRenderSettingLevel(1);
  // 1000 MB would give level 4 and a message box if the test ran, so the unchanged levels and the
  // empty list show that it was skipped.
  engine::SystemInfo::SetSystemMemorySize(1000);
  DetectPerformanceControl::ProcessTest(nullptr);
  EXPECT_EQ(DetectPerformanceControl::NowPerformanceLevel(), 3);
  EXPECT_EQ(GraphicsLevel(), 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DetectPerformanceControlTest, ResetToNoneTestsAgainThroughTheStartUpHook) {
  DetectPerformanceControl::SetLevel(4);
  DetectPerformanceControl::SetLevel(DetectPerformanceControl::PerformanceLevel_None);
  DetectPerformanceControl::Install();
  // 4096 MB lies above the upper limit, so the new result 2 cannot be mistaken for the earlier 4.
  engine::SystemInfo::SetSystemMemorySize(4096);
  AppServices::Current().GameControl.ProcessPerformanceTest();
  EXPECT_EQ(DetectPerformanceControl::NowPerformanceLevel(), 2);
}

TEST_F(DetectPerformanceControlTest, TheDeviceReportCarriesEachValueInItsOwnField) {
  // All values differ, so two swapped fields would show up.
  engine::SystemInfo::Set({"Phone X", "Android OS 11", "ARM64 v8", 8, 5700, 1024, "device-1", "English"});
  const NetDeviceInfo info = DeviceInfo::CreateNetDeviceInfo();
  EXPECT_EQ(info.deviceModel, "Phone X");
  EXPECT_EQ(info.operatingSystem, "Android OS 11");
  EXPECT_EQ(info.processorType, "ARM64 v8");
  EXPECT_EQ(info.processorCount, 8);
  EXPECT_EQ(info.systemMemorySize, 5700);
  EXPECT_EQ(info.graphicsMemorySize, 1024);
  EXPECT_EQ(info.deviceUniqueIdentifier, "device-1");
  EXPECT_EQ(
      DeviceInfo::GetDeviceInfo(),
      "設備型號: Phone X\n作業系統: Android OS 11\n處理器: ARM64 v8\n核心: 8\n記憶體: 5700MB\n顯卡記憶體: 1024MB\n");
}

TEST_F(DetectPerformanceControlTest, TheDesktopDescribesItself) {
  const engine::DeviceDescription desktop = engine::SystemInfo::device();
  EXPECT_EQ(desktop.deviceModel, "Desktop");
  // Cores and memory depend on the machine running the test, so they are just checked to be
  // positive.
  EXPECT_GT(desktop.processorCount, 0);
  EXPECT_GT(desktop.systemMemorySize, 0);
  EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "headless-desktop");
}

}  // namespace
