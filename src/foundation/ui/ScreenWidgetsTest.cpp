/*
 * Checks small screen widgets on a shared template, opened under the main canvas, with its parts
 * found by child path. Widgets do their work as frames run, so a test sets up its input, lets a
 * frame pass and then reads positions, sizes, sprites or recorded events. Anything a widget reads
 * at its start has to be in place before the screen opens or before its first frame. Tests that
 * loop over cases destroy the screen and run a frame before opening the next one.
 */
#include "foundation/ui/FontReplaceControl.h"
#include "foundation/ui/IPhoneXUI.h"
#include "foundation/ui/NewButtonControl.h"
#include "foundation/ui/UIEffect.h"
#include "foundation/ui/UIFollow3DControl.h"
#include "foundation/ui/UIModelHelper.h"
#include "foundation/ui/UISelectable.h"
#include "foundation/ui/UITextSizeFitter.h"

#include "app/MiscSetting.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// MiscSetting is shared by the whole process, so it is reset both before and after a test;
// otherwise the test switch set in one test would carry over into the next.
class ScreenWidgetsTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MiscSetting::ResetForTests();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
  }
  void TearDown() override {
    MiscSetting::ResetForTests();
    UITest::TearDown();
  }

  // Pass false to get the screen before its widgets have run a frame, so that their fields can
  // still be changed. Returns null when the template cannot be instantiated.
  engine::GameObject* Open(bool firstFrame = true) {
    engine::GameObject* go = UIFramework::InstantiateBuiltIn("UI/Widgets/ScreenWidgets");
    if (go) go->transform()->SetParent(canvas->transform(), false);
    if (firstFrame) Frames(1);
    return go;
  }
  // Null when the path leads nowhere; the root itself must not be null.
  static engine::GameObject* Child(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static engine::RectTransform* Rect(engine::GameObject* go) { return go->GetComponent<engine::RectTransform>(); }

  CanvasControl* canvas = nullptr;
};

// The inset depends on the whole-number ratio of width to height: 2340 / 1080 gives 2 and insets
// an iPhone by 37 on both sides, while 2159 / 1080 and 1920 / 1080 give 1 and leave it alone.
// Other platforms get no inset unless TestIphoneX is on.
TEST_F(ScreenWidgetsTest, VeryWideDisplaysInsetTheScreenAndStretchItsBackground) {
  struct Case {
    const char* name;
    int width, height;
    engine::RuntimePlatform platform;
    bool testIphoneX;
    float inset;
  };
  const Case cases[] = {
      {"an iPhone at 2340 x 1080", 2340, 1080, engine::RuntimePlatform::IPhonePlayer, false, 37},
      {"an iPhone at 1920 x 1080", 1920, 1080, engine::RuntimePlatform::IPhonePlayer, false, 0},
      {"an iPhone at 2159 x 1080 (whole ratio 1)", 2159, 1080, engine::RuntimePlatform::IPhonePlayer, false, 0},
      {"Android at 2340 x 1080", 2340, 1080, engine::RuntimePlatform::Android, false, 0},
      {"Android with the test switch", 2340, 1080, engine::RuntimePlatform::Android, true, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size, platform and switch have to be set before Open, which runs the frame in which the
    // screen takes its inset.
    engine::Screen::SetDeviceSize(c.width, c.height);
    engine::Application::SetPlatform(c.platform);
    MiscSetting::Instance().TestIphoneX = c.testIphoneX;
    engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Rect(screen)->offsetMin(), (engine::Vector2{c.inset, 0}));
    EXPECT_EQ(Rect(screen)->offsetMax(), (engine::Vector2{-c.inset, 0}));
    // The background is a child of the inset screen, so it has to grow by 37 on both sides to
    // cancel the 37 its parent lost.
    engine::RectTransform* bg = Rect(Child(screen, "BG"));
    EXPECT_EQ(bg->offsetMin(), (engine::Vector2{-c.inset, 0}));
    EXPECT_EQ(bg->offsetMax(), (engine::Vector2{c.inset, 0}));
    EXPECT_FLOAT_EQ(engine::RectTransform::WorldRectOf(*bg->gameObject()).width, static_cast<float>(c.width))
        << "the background still reaches both edges";
    engine::Destroy(screen);
    // The frame lets the destruction finish before the next case opens its own screen.
    Frames(1);
  }
}

// Three listeners write into one list, so the order between OnPressChange and the button events is
// checked as well as their number.
TEST_F(ScreenWidgetsTest, AHoldButtonReportsPressAndReleaseAndLeavingThenLiftingReleasesTwice) {
  engine::GameObject* screen = Open();
  engine::GameObject* hold = Child(screen, "Hold");
  auto* button = hold->GetComponent<NewButtonControl>();
  std::vector<std::string> heard;
  button->OnButtonDown.AddListener([&] { heard.push_back("down"); });
  button->OnButtonUp.AddListener([&] { heard.push_back("up"); });
  button->OnPressChange = [&](bool pressed) { heard.push_back(pressed ? "press" : "release"); };

  rt().input().TouchDown(0, engine::RectTransform::WorldRectOf(*hold).center());
  // Touches are handled as a frame runs, so each one is followed by a frame before its effect is
  // checked.
  Frames(1);
  EXPECT_TRUE(button->IsPress);
  // The finger slides off the button while still down. That already counts as a release, and
  // lifting it afterwards reports a second one, hence the two release and up pairs.
  rt().input().TouchMove(0, {1900, 1000});
  Frames(1);
  EXPECT_FALSE(button->IsPress);
  rt().input().TouchUp(0);
  Frames(1);
  EXPECT_THAT(heard, ::testing::ElementsAre("press", "down", "release", "up", "release", "up"));

  heard.clear();
  rt().input().TouchDown(0, engine::RectTransform::WorldRectOf(*hold).center());
  Frames(1);
  // Disabling clears IsPress but reports nothing, so a listener that started something on the
  // press will not hear of its end this way.
  button->set_enabled(false);
  EXPECT_FALSE(button->IsPress);
  EXPECT_THAT(heard, ::testing::ElementsAre("press", "down")) << "disabling lets go without a word";
}

// The frame is the label plus the margin of 20. In the first case 120 + 20 gives 140 and 20 + 20
// gives 40. In the second the width stays at 100 and just the height is fitted. In the third the
// label keeps its 100, so the frame is 120 wide; the text breaks into two lines of 20, and 40 + 20
// makes it 60 high.
TEST_F(ScreenWidgetsTest, AFrameFitsItsTextEveryFrame) {
  struct Case {
    const char* name;
    bool resetTextAnchors, resetHorizontal;
    engine::HorizontalWrapMode wrap;
    engine::Vector2 label, frame;
  };
  // "Tap to start" at size 20 asks for 120 x 20; the label starts 100 x 20,
  // the frame 100 x 40, with a margin of 20.
  const Case cases[] = {
      {"the text takes its size, the frame its size and the margin", true, true,
       engine::HorizontalWrapMode::Overflow, {120, 20}, {140, 40}},
      {"without ResetHorizontal only the height", true, false, engine::HorizontalWrapMode::Overflow, {120, 20},
       {100, 40}},
      {"a wrapping text lends its rectangle's width and breaks in it", false, true, engine::HorizontalWrapMode::Wrap,
       {100, 20}, {120, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* screen = Open(false);
    // Opened without a frame, so that the switches and the wrap mode below are set before the
    // fitter first measures.
    auto* fitter = Child(screen, "Tip")->GetComponent<UITextSizeFitter>();
    fitter->ResetTextAnchors = c.resetTextAnchors;
    fitter->ResetHorizontal = c.resetHorizontal;
    fitter->TargetText->horizontalOverflow = c.wrap;
    Frames(1);
    EXPECT_EQ(Rect(Child(screen, "Tip/Label"))->sizeDelta, c.label);
    EXPECT_EQ(Rect(Child(screen, "Tip"))->sizeDelta, c.frame);
    engine::Destroy(screen);
    Frames(1);
  }
}

TEST_F(ScreenWidgetsTest, OneButtonOfAGroupIsSelectedAndADisabledOneKeepsItsState) {
  engine::GameObject* screen = Open();
  // The two sprites are empty. They are compared by pointer, so being separate objects is enough
  // to tell them apart.
  auto normal = std::make_shared<engine::Sprite>();
  auto selected = std::make_shared<engine::Sprite>();
  std::vector<UISelectableButton*> tabs;
  for (const char* path : {"Tabs/Tab0", "Tabs/Tab1", "Tabs/Tab2"}) {
    auto* tab = Child(screen, path)->GetComponent<UISelectableButton>();
    tab->NormalImage = normal;
    tab->SelectedImage = selected;
    tabs.push_back(tab);
  }
  auto picture = [&](int i) { return tabs[static_cast<std::size_t>(i)]->GetComponent<engine::Image>()->sprite; };
  auto states = [&] {
    std::vector<bool> on;
    for (auto* tab : tabs) on.push_back(tab->IsSelected());
    return on;
  };

  // Clicks go through the UI, so they cover the path from the button to its group: choosing one
  // tab has to clear the one chosen before and give back its normal sprite.
  ASSERT_TRUE(engine::ui::Click("Canvas/ScreenWidgets/Tabs/Tab1"));
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(picture(1), selected);
  ASSERT_TRUE(engine::ui::Click("Canvas/ScreenWidgets/Tabs/Tab0"));
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(picture(1), normal);

  // Disabling keeps the selected state, so selecting Tab2 through the group leaves two tabs on:
  // Tab0, which is frozen, and Tab2.
  tabs[0]->SetEnable(false);
  EXPECT_FALSE(tabs[0]->Button->interactable);
  tabs[2]->UISelect();
  EXPECT_EQ(states(), (std::vector<bool>{true, false, true})) << "the group cannot deselect a disabled button";
  tabs[1]->SetEnable(false);
  tabs[1]->Select(true);
  EXPECT_FALSE(tabs[1]->IsSelected()) << "nor can anything select one";
  EXPECT_EQ(picture(1), normal);
}

TEST_F(ScreenWidgetsTest, FollowersFontsClosingAnimationsAndTheModelHelper) {
  // The font file must exist before the screen opens, because the label is given its font at
  // start.
  WriteContent("Font/NotoSansCJKsc-Black.ttf", "font");
  engine::GameObject* screen = Open();
  EXPECT_TRUE(Child(screen, "Tip/Label")->GetComponent<engine::Text>()->font) << "the shared font, given at start";
  EXPECT_FLOAT_EQ(Child(screen, "Popup")->GetComponent<UIEffect>()->showTime, 0.5f);

  // An overhead bar sits above its target, toward the camera, after the
  // target has moved in the frame.
  auto* bar = Child(screen, "HpBar")->GetComponent<UIFollow3DControl>();
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  bar->Follow3D = hero->transform();
  hero->transform()->SetPosition({1, 2, 3});
  Frames(1);
  // From the hero at (1, 2, 3) the bar goes 2 up and 0.1 back along z, which gives (1, 4, 2.9).
  EXPECT_EQ(bar->transform()->position(), (engine::Vector3{1, 4, 2.9f}));
  EXPECT_EQ(bar->transform()->localScale(), (engine::Vector3{10, 10, 1}));

  engine::GameObject* popup = Child(screen, "Popup");
  // The trigger just starts the closing animation. The popup has to stay active while that plays,
  // or the player would see it vanish at once.
  popup->GetComponent<engine::Animator>()->SetTrigger("Close");
  Frames(2);
  EXPECT_TRUE(popup->activeSelf()) << "still closing";
  EXPECT_TRUE(Until([&] { return !popup->activeSelf(); }, 1)) << "hidden when the closing state ends";

  UIModelHelper* helper = UIModelHelper::Instance();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(UIModelHelper::Instance(), helper) << "one per scene";
}

}  // namespace
