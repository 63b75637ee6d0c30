/*
 * Builds a LeftBar by hand and checks the entries, highlight, column position and arrows it
 * produces. Most tests fill the bar through Show with handlers made by Record; these log to the
 * fixture's vectors, so what ran, and how long the list was at that moment, can still be checked
 * after Show returns. SetUp wires only the list parent and the normal template, and tests that
 * need the second template, the scroll bar or the arrows attach them first.
 */
#include "lobby/main/LeftBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class LeftBarTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("LeftBar");
    bar = root->AddComponent<LeftBar>();
    engine::GameObject* content = Child(root, "Content");
    bar->ListParent = content->AddComponent<engine::RectTransform>();
    // The template is itself a child of the content object, so child counts include it beside the
    // created entries.
    bar->ObjPrefab = Entry(content, "Template");
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  static SelectObj* Entry(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = Child(parent, name);
    auto* entry = go->AddComponent<SelectObj>();
    entry->Name = Child(go, "Label")->AddComponent<engine::Text>();
    entry->Select = Child(go, "Select");
    return entry;
  }

  // Which entries show their highlight, by name.
  std::vector<std::string> Highlighted() const {
    // Names come out in ObjectList order, so an ElementsAre check on the result also checks the
    // order of the entries.
    std::vector<std::string> out;
    for (const auto& entry : bar->ObjectList)
      if (entry->Select->activeSelf()) out.push_back(entry->gameObject()->name());
    return out;
  }

  LeftBar::Handler Record(const std::string& name) {
    // A null entry, or one with another name, is logged with a "?" behind it. ElementsAre("D")
    // therefore proves both that D's handler ran and that it was given D's own entry.
    return [this, name](SelectObj* entry) {
      clicks.push_back(name + (entry && entry->gameObject()->name() == name ? "" : "?"));
      entriesWhenClicked.push_back(bar->ObjectList.size());
    };
  }

  LeftBar* bar = nullptr;
  std::vector<std::string> clicks;
  std::vector<size_t> entriesWhenClicked;
};

TEST_F(LeftBarTest, ShowRunsTheDefaultHandlerOnceWhileTheColumnIsBuiltAndPlacesTheColumnByIt) {
  bar->Show({{"A", Record("A")}, {"B", Record("B")}, {"C", Record("C")}, {"D", Record("D")}, {"E", Record("E")}}, "D",
            {});
  EXPECT_THAT(clicks, ElementsAre("D")) << "only the default entry's handler, with the entry itself";
  // Three means A, B and C are listed and D itself is not yet, so a default handler cannot find
  // its own entry in ObjectList.
  EXPECT_THAT(entriesWhenClicked, ElementsAre(3u)) << "before the entries that follow it exist";
  EXPECT_THAT(Highlighted(), ElementsAre("D"));
  // D has index 3 and gives 300, while the next test gets -100 when no name matches; both fit 100
  // per index, with -1 for no match.
  EXPECT_EQ(bar->ListParent->anchoredPosition.y, 300.0f);
  EXPECT_EQ(bar->ListParent->anchoredPosition.x, 0.0f);
  EXPECT_FALSE(bar->ObjPrefab->gameObject()->activeSelf()) << "the template stays hidden";
  ASSERT_EQ(bar->ObjectList.size(), 5u);
  EXPECT_EQ(bar->ObjectList[0]->Name->text, "A") << "the label shows the name itself";
  EXPECT_EQ(bar->ObjectList[4]->transform()->GetSiblingIndex(), bar->ObjectList[3]->transform()->GetSiblingIndex() + 1)
      << "entries stand in creation order";
}

TEST_F(LeftBarTest, ADefaultNameOutsideTheListSelectsNothing) {
  bar->Show({{"A", Record("A")}, {"B", Record("B")}}, "Z", {});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_EQ(bar->ListParent->anchoredPosition.y, -100.0f);
}

TEST_F(LeftBarTest, ATapRunsTheOwnersHandlerThenLeavesThatEntryAloneHighlighted) {
  std::vector<std::string> highlightedInHandler;
  bar->Show({{"A", Record("A")},
             {"B",
              [&](SelectObj*) {
                clicks.push_back("B");
                highlightedInHandler = Highlighted();
              }},
             {"C", Record("C")}},
            "A", {});
  // Show has already run A's handler as the default, so the log is emptied to leave only what the
  // tap adds.
  clicks.clear();
  bar->ObjectList[1]->OnClick();
  EXPECT_THAT(clicks, ElementsAre("B"));
  EXPECT_THAT(highlightedInHandler, ElementsAre("A")) << "the owner's handler runs before the highlight moves";
  EXPECT_THAT(Highlighted(), ElementsAre("B"));
}

TEST_F(LeftBarTest, ASecondShowRemovesEveryEarlierEntryWithItsHandlers) {
  bar->Show({{"A", Record("A")}, {"B", Record("B")}}, "A", {});
  bar->Show({{"C", Record("C")}}, "C", {});
  // List and children are counted after a frame has run, so the test does not require the old
  // entries to leave the hierarchy before Show returns.
  rt().RunFrames(1, 1.0f / 30);
  clicks.clear();
  ASSERT_EQ(bar->ObjectList.size(), 1u);
  EXPECT_EQ(bar->ObjectList[0]->gameObject()->name(), "C");
  EXPECT_EQ(bar->ListParent->transform()->childCount(), 2) << "the template and the new entry only";
  bar->ObjectList[0]->OnClick();
  EXPECT_THAT(clicks, ElementsAre("C"));
}

TEST_F(LeftBarTest, HideListNamesUseTheSecondTemplateAndFallBackWithoutOne) {
  bar->Show({{"A", {}}, {"B", {}}}, "", {"B"});
  EXPECT_EQ(bar->ObjectList[1]->Select->name(), "Select") << "no second template: the normal one";
  SelectObj* hide = Entry(bar->ListParent->gameObject(), "HideTemplate");
  // Renaming the child marks which template an entry was made from, since the copies keep the
  // name.
  hide->Select->set_name("HideSelect");
  bar->HidePrefab = hide;
  bar->Show({{"A", {}}, {"B", {}}}, "", {"B"});
  EXPECT_EQ(bar->ObjectList[0]->Select->name(), "Select");
  EXPECT_EQ(bar->ObjectList[1]->Select->name(), "HideSelect");
  EXPECT_FALSE(hide->gameObject()->activeSelf());
}

TEST_F(LeftBarTest, ResetObjectListAdoptsTheActiveEntriesUnderTheBar) {
  // Show has not run here, so the template is still active and would be adopted as a third entry.
  bar->ObjPrefab->gameObject()->SetActive(false);
  Entry(bar->ListParent->gameObject(), "A");
  SelectObj* b = Entry(bar->ListParent->gameObject(), "B");
  Entry(bar->ListParent->gameObject(), "Off")->gameObject()->SetActive(false);
  bar->ResetObjectList();
  ASSERT_EQ(bar->ObjectList.size(), 2u);
  EXPECT_THAT(Highlighted(), ElementsAre("A", "B")) << "the highlights are left as they were";
  // Adopted entries never went through Show, yet a tap on one must still move the highlight and
  // clear A's.
  b->OnClick();
  EXPECT_THAT(Highlighted(), ElementsAre("B"));
}

TEST_F(LeftBarTest, TheArrowsFollowTheScrollBarWithExclusiveBounds) {
  bar->Scrollbar = engine::GameObject::Create("Scrollbar")->AddComponent<engine::Slider>();
  bar->UpArrow = engine::GameObject::Create("Up");
  bar->DownArrow = engine::GameObject::Create("Down");
  struct Case {
    float value;
    bool up;
    bool down;
  };
  // The up arrow needs a value below 0.99 and the down arrow one above 0.01, so each bound itself
  // already hides its arrow.
  for (const Case& c : {Case{0.99f, false, true}, Case{0.01f, true, false}, Case{0.5f, true, true},
                        Case{1.0f, false, true}, Case{0.0f, true, false}}) {
    // The value changes without a notification, so the arrows have to be brought up to date by the
    // frame that follows.
    bar->Scrollbar->SetValueWithoutNotify(c.value);
    rt().RunFrames(1, 1.0f / 30);
    EXPECT_EQ(bar->UpArrow->activeSelf(), c.up) << c.value;
    EXPECT_EQ(bar->DownArrow->activeSelf(), c.down) << c.value;
  }
}

}  // namespace
