/*
 * Checks the text batching on a real panel: Reset copies the texts of the "Batch" child, hiding a
 * source passes to its copy, and a label follows its target. The fixture puts the panel on the
 * main canvas and runs one frame, and the tests then compare the children of TextRoot with what
 * the sources say.
 */
#include "foundation/ui/TextDrawCallControl.h"

#include "foundation/ui/testing/UIFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

class TextBatchTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
    panel = UIFramework::InstantiateBuiltIn("UI/Widgets/IconPanel");
    ASSERT_NE(panel, nullptr);
    panel->transform()->SetParent(canvas->transform(), false);
    // The first frame runs Start, which makes the TextRoot that Root() relies on.
    Frames(1);
    batch = Child("Batch")->GetComponent<TextDrawCallControl>();
  }

  engine::GameObject* Child(const char* path) { return panel->transform()->Find(path)->gameObject(); }
  engine::Transform* Root() { return batch->TextRoot->transform(); }
  // The copies' words in child order, with " (off)" behind a copy that does not draw, so one
  // comparison checks number, order, words and drawing.
  std::vector<std::string> Copies() {
    std::vector<std::string> out;
    for (int i = 0; i < Root()->childCount(); ++i) {
      const engine::Text* copy = Root()->GetChild(i)->gameObject()->GetComponent<engine::Text>();
      out.push_back(copy->text + (copy->enabled() ? "" : " (off)"));
    }
    return out;
  }

  CanvasControl* canvas = nullptr;
  engine::GameObject* panel = nullptr;
  TextDrawCallControl* batch = nullptr;
};

TEST_F(TextBatchTest, EachShownTextIsCopiedOnceUnderTheRootWhichDrawsInItsPlace) {
  ASSERT_TRUE(batch->TextRoot) << "made when it first runs";
  EXPECT_EQ(batch->TextRoot->transform()->parent(), batch->transform());
  auto* rank = Child("Batch/Texts/Rank")->GetComponent<engine::Text>();
  // Moved before Reset, so the copy can only have this position by taking it from the source.
  rank->transform()->SetPosition({40, 50, 0});
  batch->Reset();
  EXPECT_THAT(Copies(), ::testing::ElementsAre("1st", "9000"));
  EXPECT_FALSE(rank->enabled()) << "the source stops drawing";
  engine::Text* copy = batch->OldNewTextMap.at(rank->GetInstanceID()).copy.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->position(), (engine::Vector3{40, 50, 0}));
  EXPECT_FALSE(copy->raycastTarget);
  EXPECT_EQ(engine::RectTransform::WorldRectOf(*copy->gameObject()).width, 120);

  // New texts join at the next Reset; changed ones are refreshed; none is
  // copied twice.
  engine::GameObject* added = engine::GameObject::Create("Time");
  added->transform()->SetParent(Child("Batch/Texts")->transform(), false);
  added->AddComponent<engine::RectTransform>();
  added->AddComponent<engine::Text>()->text = "12:00";
  rank->text = "2nd";
  batch->Reset();
  // The second Reset in a row has nothing new to copy and must leave three copies.
  batch->Reset();
  EXPECT_THAT(Copies(), ::testing::ElementsAre("2nd", "9000", "12:00"));
  EXPECT_EQ(batch->NewTextSet.size(), 3u);

  // A text that leaves the root keeps its copy.
  rank->transform()->SetParent(panel->transform(), true);
  // The copy is refreshed from OldNewTextMap, not from the search under FindRoot, so leaving that
  // root does not drop it.
  batch->Reset();
  EXPECT_THAT(Copies(), ::testing::ElementsAre("2nd", "9000", "12:00"));
}

TEST_F(TextBatchTest, HidingASourceHidesItsCopyAndShowsTheReverseObject) {
  batch->Reset();
  engine::GameObject* score = Child("Batch/Texts/Score");
  auto* pair = score->GetComponent<TextPairDrawCallControl>();
  ASSERT_NE(pair, nullptr);
  engine::GameObject* badge = Child("Badge");
  // Reset fills in only PairText; the object to show in reverse is set by hand.
  pair->ReverseObject = badge;
  score->SetActive(false);
  EXPECT_FALSE(pair->PairText->gameObject()->activeSelf());
  EXPECT_TRUE(badge->activeSelf());
  score->SetActive(true);
  EXPECT_TRUE(pair->PairText->gameObject()->activeSelf());
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(TextBatchTest, ALabelFollowsItsTarget) {
  Child("Stars")->transform()->SetPosition({3, 4, 5});
  // The label takes the position in its Update, so a frame has to pass first.
  Frames(1);
  EXPECT_EQ(Child("Label")->transform()->position(), (engine::Vector3{3, 4, 5}));
}

}  // namespace
