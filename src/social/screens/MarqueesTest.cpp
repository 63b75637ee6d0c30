/*
 * Checks the scrolling row, the bottom line and the picture banner on objects built in code,
 * without the lobby. The wall clock is pinned for each test: the row is stepped by frames alone,
 * while the banner test also moves the clock, since its changes depend on the time of day and not
 * on the frame count. Make builds a marquee together with its template and runs the frame in which
 * Start hides it.
 */
#include "social/screens/MarqueeImageUIControl.h"
#include "social/screens/MarqueeUIBottom.h"
#include "social/screens/MarqueeUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

class MarqueesTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
  }
  void TearDown() override {
    // The clock setting is shared by the whole process, so a pinned time would carry over into
    // later tests.
    engine::WallClock::UseSystemClock();
    UITest::TearDown();
  }
  // A marquee of the type on a row object, with its line template.
  template <class Marquee>
  Marquee* Make() {
    engine::GameObject* row = engine::GameObject::Create("Row");
    row->AddComponent<engine::RectTransform>();
    engine::GameObject* line = engine::GameObject::Create("Line");
    auto* rect = line->AddComponent<engine::RectTransform>();
    // The width of 120 is copied into every line and is what the spacing check below adds up.
    rect->sizeDelta = {120, 30};
    line->transform()->SetParent(row->transform(), false);
    auto* marquee = row->AddComponent<Marquee>();
    // Set before the first frame, because Start hides the template only if it is there by then.
    marquee->MarqueeMessage = line->AddComponent<engine::Text>();
    Frames(1);
    return marquee;
  }
  static std::vector<std::string> Texts(const std::vector<engine::Ref<engine::Text>>& lines) {
    std::vector<std::string> texts;
    // A destroyed line turns its reference empty; the placeholder shows that in a failure message
    // instead of reading through null.
    for (const auto& line : lines) texts.push_back(line ? line->text : "<gone>");
    return texts;
  }
};

TEST_F(MarqueesTest, TheTopMarqueeKeepsSevenLinesOnOneRowThatMovesLeft) {
  auto* top = Make<MarqueeUIControl>();
  EXPECT_FALSE(top->MarqueeMessage->gameObject()->activeSelf()) << "the template hides";
  top->AddMarqueeMessage("a\nb", true);
  EXPECT_EQ(Texts(top->MarqueeMessages), std::vector<std::string>{"ab"});
  // A Ref and not a plain pointer, as it turns false once the object is destroyed.
  engine::Ref<engine::Text> oldest = top->MarqueeMessages.front();
  for (int i = 2; i <= 8; ++i) top->AddMarqueeMessage("line " + std::to_string(i), false);
  // Gives the destroyed object a frame to go and Update a frame to space the row.
  Frames(1);
  ASSERT_EQ(top->MarqueeMessages.size(), 7u);
  EXPECT_EQ(top->MarqueeMessages.front()->text, "line 2");
  EXPECT_FALSE(oldest) << "the oldest line's object is destroyed";

  auto* first = top->MarqueeMessages[0]->gameObject()->GetComponent<engine::RectTransform>();
  auto* second = top->MarqueeMessages[1]->gameObject()->GetComponent<engine::RectTransform>();
  const float before = first->anchoredPosition3D().x;
  Frames(1);
  EXPECT_FLOAT_EQ(first->anchoredPosition3D().x, before - 0.6f);
  // The template's width of 120 plus kGap of 50, measured from the first line after its move.
  EXPECT_FLOAT_EQ(second->anchoredPosition3D().x, first->anchoredPosition3D().x + 120 + 50);
  EXPECT_FLOAT_EQ(second->anchoredPosition3D().y, 19.3f);

  top->ClearMessage();
  Frames(1);
  EXPECT_TRUE(top->MarqueeMessages.empty());
}

TEST_F(MarqueesTest, TheBottomMarqueeDropsOnlyCarriageReturnLineFeeds) {
  auto* bottom = Make<MarqueeUIBottom>();
  bottom->AddMarqueeMessage("a\r\nb\nc", false);
  EXPECT_EQ(Texts(bottom->MarqueeMessages), std::vector<std::string>{"ab\nc"});
  EXPECT_TRUE(bottom->MarqueeMessages.front()->gameObject()->activeSelf());
  bottom->ClearMessage();
  EXPECT_TRUE(bottom->MarqueeMessages.empty());
}

TEST_F(MarqueesTest, TheBannerShowsThePicturesInTurnEverySevenSecondsOfTheGameClock) {
  engine::GameObject* go = engine::GameObject::Create("Banner");
  auto* banner = go->AddComponent<MarqueeImageUIControl>();
  banner->MarqueeImage1 = engine::GameObject::Create("One")->AddComponent<engine::RawImage>();
  banner->MarqueeImage2 = engine::GameObject::Create("Two")->AddComponent<engine::RawImage>();
  // With an empty list Update returns before it touches the due time, so the first picture is
  // still due at once when the list is filled.
  Frames(2);
  EXPECT_EQ(banner->MarqueeImage1->texture, nullptr) << "no picture, nothing";

  std::vector<std::shared_ptr<engine::Texture>> pictures;
  for (int i = 0; i < 3; ++i) pictures.push_back(std::make_shared<engine::Texture2D>(4, 4));
  banner->TextureList = pictures;
  std::vector<std::pair<int, engine::Texture*>> shown;
  // Notes which holder got which picture, then empties the holder. A texture found later was
  // therefore written since the last look, and a holder that was left alone adds nothing.
  auto note = [&] {
    for (int holder : {1, 2}) {
      engine::RawImage* image = holder == 1 ? banner->MarqueeImage1.get() : banner->MarqueeImage2.get();
      if (image->texture && (shown.empty() || shown.back().second != image->texture.get() ||
                             shown.back().first != holder))
        shown.emplace_back(holder, image->texture.get());
      image->texture.reset();
    }
  };
  std::int64_t ms = 1'700'000'000'000;
  // Steps through seconds 0 to 21, with changes due at 0, 7, 14 and 21. Three pictures over two
  // holders drift apart, so the fourth change shows the first picture again, but in the second
  // holder.
  for (int second = 0; second <= 21; ++second) {
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(ms + second * 1000)));
    Frames(1);
    note();
  }
  const std::vector<std::pair<int, engine::Texture*>> expected{
      {1, pictures[0].get()}, {2, pictures[1].get()}, {1, pictures[2].get()}, {2, pictures[0].get()}};
  EXPECT_EQ(shown, expected);
}

}  // namespace
