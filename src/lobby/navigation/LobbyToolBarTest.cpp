/*
 * Exercises the tool bar's panel history by showing plain panels and then pressing Back and Home.
 * Most tests compare the order in HistoryPanels with which panels are active, since ShowPanel and
 * Back have to change both together. Beside the history runs the list from SaveLoadActions, whose
 * functions can reopen the panels later; the tests check how it shrinks, empties and is replayed.
 * Back finishes its work on a later frame, so tests run Frames before they look at the outcome.
 */
#include "lobby/navigation/LobbyToolBar.h"

#include "engine/anim/Animator.h"
#include "engine/testing/LogCapture.h"
#include "hero/screens/PlayerCardPanel.h"
#include "hero/screens/PlayerInfoPanel.h"
#include "lobby/navigation/LobbyToolBarTitleControl.h"
#include "lobby/testing/LobbyFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a lobby without a game; tests that need the account call Game() themselves.
class LobbyToolBarTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    BuildLobby();
  }

  // Bottom panel first, current panel last, as raw pointers that matchers can compare with the
  // panels a test created.
  std::vector<engine::GameObject*> History() const {
    std::vector<engine::GameObject*> out;
    for (const auto& panel : bar->HistoryPanels) out.push_back(panel.get());
    return out;
  }

  // A re-opener that only records that it ran.
  LobbyToolBar::ReOpener Marker(std::vector<std::string>& ran, std::string name) {
    // Holds `ran` by reference, so the vector must live as long as the re-opener may be called.
    // `done` may be null, as tests also call a re-opener directly to see which one it is.
    return [&ran, name](std::function<void()> done) {
      ran.push_back(name);
      if (done) done();
    };
  }
};

TEST_F(LobbyToolBarTest, ShowPanelStacksPanelsAndBackUncoversThePanelBelow) {
  engine::GameObject* a = Panel("A");
  engine::GameObject* b = Panel("B");
  // With `true` the panel below is hidden, and with `false`, used for C further down, it stays
  // visible. Back must restore the right state in both cases.
  bar->ShowPanel(a, true);
  bar->ShowPanel(b, true);
  EXPECT_FALSE(home->gameObject()->activeSelf()) << "the main screen hides under a panel";
  EXPECT_TRUE(bar->BackButton->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(mainCanvas->transform()->GetChild(mainCanvas->transform()->childCount() - 1), bar->transform())
      << "the bar stays above the panels";

  bar->ShowPanel(b, true);
  EXPECT_THAT(History(), ElementsAre(a, b)) << "the current panel again changes nothing";

  // B is current, so A is added again rather than moved. Back then takes off just the last entry
  // and leaves [a, b], not [b].
  bar->ShowPanel(a, true);
  EXPECT_THAT(History(), ElementsAre(a, b, a)) << "a panel deeper in the history stands twice";
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf());

  bar->OnBack();
  Frames(2);
  EXPECT_THAT(History(), ElementsAre(a, b));
  EXPECT_TRUE(b->activeSelf());

  engine::GameObject* c = Panel("C");
  bar->ShowPanel(c, false);
  EXPECT_TRUE(b->activeSelf()) << "an overlay leaves the panel below visible";
  bar->OnBack();
  Frames(2);
  EXPECT_FALSE(c->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_THAT(History(), ElementsAre(a, b));
}

// The "Hide" trigger is set during OnBack itself, while removing the panel from the history and
// showing A again is judged after two frames.
TEST_F(LobbyToolBarTest, BackPlaysTheHideAnimationBeforeThePanelCloses) {
  engine::GameObject* a = Panel("A");
  engine::GameObject* b = Panel("B");
  auto* animator = b->AddComponent<engine::Animator>();
  bar->ShowPanel(a, true);
  bar->ShowPanel(b, true);
  bar->OnBack();
  EXPECT_TRUE(animator->IsTriggerSet("Hide"));
  Frames(2);
  EXPECT_THAT(History(), ElementsAre(a));
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(LobbyToolBarTest, BackFromTheOnlyPanelIsHome) {
  // Two lessons wait for the lobby to be shown again; Back from the last panel must start both,
  // which the log lines at the end confirm.
  TeachingStaticData::ContinueOnLobbyList() = {11, 12};
  std::vector<std::string> ran;
  engine::GameObject* a = Panel("A");
  bar->ShowPanel(a, true);
  // The single re-opener belongs to the single panel, so going home has to empty both lists.
  LobbyToolBar::SaveLoadActions().push_back(Marker(ran, "a"));
  engine::GameObject* told = nullptr;
  bar->OnBackEvent = [&](engine::GameObject* panel) { told = panel; };

  engine::testing::LogCapture log;
  bar->OnBack();
  Frames(1);
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_FALSE(bar->BackButton->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_THAT(History(), IsEmpty());
  EXPECT_THAT(LobbyToolBar::SaveLoadActions(), IsEmpty());
  EXPECT_EQ(told, a) << "the observer hears of the panel before it goes";
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "StartTeach 11"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "StartTeach 12"), 1);
}

// The two lists are matched by length, not by panel. With [a, b] and re-openers [a, b], Back
// leaves one of each. With panels [a, b, c] and re-openers [a, c], removing C leaves two and two,
// so no re-opener goes.
TEST_F(LobbyToolBarTest, ReOpenersShrinkByCountWithBackAndEmptyWithHome) {
  std::vector<std::string> ran;
  engine::GameObject* a = Panel("A");
  engine::GameObject* b = Panel("B");
  auto& actions = LobbyToolBar::SaveLoadActions();
  bar->ShowPanel(a, true);
  actions.push_back(Marker(ran, "a"));
  bar->ShowPanel(b, true);
  actions.push_back(Marker(ran, "b"));

  bar->OnBack();
  Frames(2);
  EXPECT_THAT(History(), ElementsAre(a));
  ASSERT_EQ(actions.size(), 1u);
  // Running the one that is left shows which it is, since functions cannot be compared.
  actions.front()(nullptr);
  EXPECT_THAT(ran, ElementsAre("a")) << "the newest re-opener went";

  // Three panels, two re-openers: the list only shrinks once it is longer
  // than the history.
  engine::GameObject* c = Panel("C");
  bar->ShowPanel(b, true);
  bar->ShowPanel(c, true);
  actions.push_back(Marker(ran, "c"));
  bar->RemoveLastHistoryPanel();
  EXPECT_EQ(actions.size(), 2u);

  bar->OnHome();
  EXPECT_THAT(History(), IsEmpty());
  EXPECT_THAT(actions, IsEmpty());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  bar->RemoveLastHistoryPanel();
  EXPECT_THAT(History(), IsEmpty()) << "nothing to remove is no fault";
}

// Replays two re-openers that each finish a frame after they are called. B must wait for A's
// `done`, which keeps the history in its old order, and the final callback must wait for B.
TEST_F(LobbyToolBarTest, TheReplayReopensThePanelsInOrderAndRebuildsTheReOpeners) {
  Game();
  engine::GameObject* a = Panel("A");
  engine::GameObject* b = Panel("B");
  a->SetActive(false);
  b->SetActive(false);
  std::vector<std::string> ran;
  auto& actions = LobbyToolBar::SaveLoadActions();
  // Each re-opener shows its panel a frame later, through the bar, and
  // pushes itself again, as the panels' own show operations do.
  std::function<LobbyToolBar::ReOpener(engine::GameObject*, std::string)> reopener =
      [&](engine::GameObject* panel, std::string name) -> LobbyToolBar::ReOpener {
    // The panel and the name are copied because the function outlives this call; the rest,
    // including `reopener`, which it calls to build its successor, is taken by reference from the
    // test.
    return [&, panel, name](std::function<void()> done) {
      ran.push_back(name);
      rt().Post([&, panel, name, done] {
        LobbyToolBar::Instance()->ShowPanel(panel, true);
        // The added apostrophe tells a rebuilt re-opener from the original, so the last check can
        // prove that the list holds the new ones.
        LobbyToolBar::SaveLoadActions().push_back(reopener(panel, name + "'"));
        done();
      });
    };
  };
  actions = {reopener(a, "a"), reopener(b, "b")};

  std::vector<engine::GameObject*> atCallback;
  bool called = false;
  bar->LoadPrePanel([&] {
    called = true;
    // Copied at the moment of the callback, so a callback that came before B was shown would be
    // caught even if B followed later.
    atCallback = History();
  });
  EXPECT_THAT(actions, IsEmpty()) << "the list is emptied before the replay";
  Frames(6);
  ASSERT_TRUE(called);
  EXPECT_THAT(atCallback, ElementsAre(a, b)) << "called back after B is shown";
  EXPECT_TRUE(b->activeSelf());
  // Two, not four: the re-openers push themselves again, so originals left in the list would stand
  // beside their successors.
  ASSERT_EQ(actions.size(), 2u);
  ran.clear();
  actions[0](nullptr);
  actions[1](nullptr);
  EXPECT_THAT(ran, ElementsAre("a'", "b'"));
}

TEST_F(LobbyToolBarTest, AReOpenerThatNeverFinishesIsGivenUpAfterTenSeconds) {
  Game();
  std::vector<std::string> ran;
  auto& actions = LobbyToolBar::SaveLoadActions();
  // Takes `done` and drops it, so the replay can go on only through its own time limit.
  actions.push_back([&ran](std::function<void()>) { ran.push_back("stuck"); });
  actions.push_back(Marker(ran, "next"));
  bool called = false;
  engine::testing::LogCapture log;
  bar->LoadPrePanel([&] { called = true; });

  // With 30 frames to a second, this stops at 9 s, short of the limit; the 60 frames below bring
  // it to 11 s, past it. The replay must then run "next" and still call back.
  Frames(9 * 30);
  EXPECT_FALSE(called);
  EXPECT_THAT(ran, ElementsAre("stuck"));
  Frames(2 * 30);
  EXPECT_TRUE(called);
  EXPECT_THAT(ran, ElementsAre("stuck", "next"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "did not finish"), 1);
}

// One case for ClosePopupUI; both lists run from the bottom panel to the top one, and `name`
// becomes part of the test's name.
struct ClosePopupCase {
  const char* name;
  std::vector<std::string> history;
  std::vector<std::string> left;
};

class ClosePopupTest : public LobbyToolBarTest, public ::testing::WithParamInterface<ClosePopupCase> {};

// The player card and the hero stats are known by their components, the pet picker by its object
// name, which is why "PetSelecting" gets no component here.
TEST_P(ClosePopupTest, ClosesThePetPickerAndThePlayerCardOnTop) {
  const ClosePopupCase& c = GetParam();
  for (const std::string& name : c.history) {
    engine::GameObject* panel = Panel(name);
    if (name == "PlayerCard") panel->AddComponent<PlayerCardPanel>();
    if (name == "HeroStats") panel->AddComponent<PlayerInfoPanel>();
    bar->ShowPanel(panel, true);
  }
  bar->ClosePopupUI();
  std::vector<std::string> left;
  for (engine::GameObject* panel : History()) left.push_back(panel->name());
  EXPECT_EQ(left, c.left);
}

// One call closes at most one panel: a card over the picker leaves the picker in place. A pop-up
// that is the only panel stays too, so the history does not become empty this way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosePopupTest,
    ::testing::Values(ClosePopupCase{"CardOverPicker", {"List", "PetSelecting", "PlayerCard"}, {"List", "PetSelecting"}},
                      ClosePopupCase{"StatsOverList", {"List", "HeroStats"}, {"List"}},
                      ClosePopupCase{"PickerAlone", {"X", "PetSelecting"}, {"X"}},
                      ClosePopupCase{"OnlyOnePanel", {"PetSelecting"}, {"PetSelecting"}},
                      ClosePopupCase{"OtherPanel", {"X", "Y"}, {"X", "Y"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyToolBarTest, APanelsTitleShowsWhileItIsEnabledAndFallsBackToTheAccountName) {
  Game();
  EXPECT_EQ(bar->NowTitle(), "Mira");

  engine::GameObject* mail = Panel("Mail");
  // Inactive while the title component is added and filled, so that OnEnable runs when ShowPanel
  // activates the panel and already finds TitleID.
  mail->SetActive(false);
  auto* title = mail->AddComponent<LobbyToolBarTitleControl>();
  title->TitleID = "Mail";
  bar->ShowPanel(mail, true);
  EXPECT_EQ(bar->NowTitle(), "Mail");
  EXPECT_FALSE(bar->Helper->activeSelf()) << "no help text, no help button";

  engine::GameObject* quests = Panel("Quests");
  quests->SetActive(false);
  auto* questTitle = quests->AddComponent<LobbyToolBarTitleControl>();
  questTitle->TitleID = "Quests";
  questTitle->HelperID = "How quests work";
  // This enables the quest panel and disables the mail panel. The mail title's OnDisable hands
  // back "Mail", which is no longer the title shown, so "Quests" must survive.
  bar->ShowPanel(quests, true);
  EXPECT_EQ(bar->NowTitle(), "Quests") << "hiding the mail panel leaves the newer title";
  EXPECT_TRUE(bar->Helper->activeSelf());
  EXPECT_EQ(bar->HelperString, "How quests work");

  // With no titled panel left enabled, the account's name returns and the help button goes.
  bar->OnHome();
  EXPECT_EQ(bar->NowTitle(), "Mira");
  EXPECT_FALSE(bar->Helper->activeSelf());
}

}  // namespace
