/*
 * Plays reveals on a hand-driven clock and checks intro, cards, pictures, grid, buttons, music and
 * closing. Open starts a reveal and returns once its intro exists; Pass then moves clock and
 * frames together to reach a timed step, while Frames alone lets a click take effect. Shown,
 * CardItem and Grid read the visible state. The tests rely on the panel's default times: 9 seconds
 * of intro, 5 for a plain card, 1.5 for a hero's card and 5 for its picture.
 */
#include "store/screens/OpenBoxUIControl.h"

#include "engine/runtime/WallClock.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/screens/inventory/ChangeItemIcon.h"
#include "store/screens/ChangePetPic.h"
#include "store/screens/CommentUIControl.h"
#include "store/screens/NewStoreUIControl.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A reveal on a stepped game clock: items of every kind the reveal treats
// apart, with their qualities, and hero 7's fragments.
class OpenBoxUIControlTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
    // The Color column gives the card order the tests expect: ore 1, blue 2, pet 3, hero7 4. Hero7
    // carries the value 7, the ID of the character below, whose row names frag7 and the amount 10;
    // a duplicate therefore shows as frag7x10.
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,NAME,Color,StarCount,STACK_LIMIT,Value\n"
        "1,0,Coins,0,,,\n50,0,Diamonds,0,,,\nore,16,Ore,1,,,\nblue,16,Blue,2,,,\nticket,0,Ticket,0,,,\n"
        "hero7,17,Card7,4,3,1,7\npet,4,Pet,3,,1,P1\nfrag7,18,Frag7,0,,,\n",
        true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,IsPlayer,FragmentID,FragmentRoutine\n7,1,frag7,10\n", true));
  }

  static ItemData Item(const std::string& inStaticID) {
    ItemData item(ItemStaticData::GetStaticData(inStaticID));
    item._StaticID = inStaticID;
    item.Count = 1;
    return item;
  }

  // Opens a reveal and waits until it plays.
  OpenBoxUIControl* Open(std::vector<ItemData> inItems, std::vector<ItemData> inRoles = {}, bool inIsFree = false,
                         bool inIsCallByStore = false, std::string inStoreID = "Sum") {
    OpenBoxUIControl::ShowPanel("Result", inIsFree, false, std::move(inStoreID), std::move(inItems),
                                std::move(inRoles), inIsCallByStore, [this] { ++closed; });
    // The panel is active before its task starts, and the task clears the click flags just before
    // it makes the intro. Waiting for the intro ensures that a test's first tap is not lost.
    EXPECT_TRUE(rt().RunUntil([] { return Reveal() && Reveal()->Intro; }, 30, lobby_testing::kFrame));
    return Reveal();
  }

  // Game time and frames move together.
  void Pass(float inSeconds) {
    // Rounds to the nearest frame, so a requested time can be off by a fraction of one. The tests
    // stay a tenth of a second or more away from each deadline.
    const int frames = static_cast<int>(inSeconds / lobby_testing::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine::WallClock::Advance(std::chrono::milliseconds(33));
      Frames(1);
    }
  }

  // False for an object that was never made or is already destroyed, as well as for a hidden one.
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) {
    return inObject && inObject->activeInHierarchy();
  }
  // An empty result means no card, or a card without an item.
  static std::string CardItem(OpenBoxUIControl* inReveal) {
    ChangeItemIcon* card = inReveal->Card ? inReveal->Card->GetComponent<ChangeItemIcon>() : nullptr;
    const ItemData* item = card && card->ItemIcon ? card->ItemIcon->ItemData() : nullptr;
    return item ? item->StaticID() : "";
  }
  // Lists the cells in ItemList order as ID, x and count, such as frag7x10; a cell without an item
  // gives a question mark.
  static std::vector<std::string> Grid(OpenBoxUIControl* inReveal) {
    std::vector<std::string> ids;
    for (const auto& cell : inReveal->ItemList)
      ids.push_back(cell && cell->ItemData() ? cell->ItemData()->StaticID() + "x" + std::to_string(cell->ItemData()->Count)
                                             : "?");
    return ids;
  }

  int closed = 0;
};

TEST_F(OpenBoxUIControlTest, ATapInTheIntroCutsToItsEndAndStartsTheCardsWhileSkipGoesToTheResults) {
  OpenBoxUIControl* reveal = Open({Item("ore"), Item("blue")});
  EXPECT_TRUE(Shown(reveal->Intro));
  EXPECT_FALSE(Shown(reveal->ResultPanel));
  // This tap cuts the intro only. The card loop clears it, so ore is still on show two frames
  // later.
  reveal->OnPanelClick();
  Frames(2);
  EXPECT_FALSE(reveal->Intro);
  EXPECT_TRUE(Shown(reveal->IntroEnd));
  EXPECT_EQ(CardItem(reveal), "ore") << "the lower quality comes first";
  EXPECT_TRUE(Shown(reveal->SkipButton));
  EXPECT_FALSE(Shown(reveal->OkButton));

  // The first reveal is still in its cards and becomes the source of this copy, which must
  // nevertheless start with its own intro and no clicks. Closing the first one then leaves the
  // copy as the only reveal. The empty close callback is allowed.
  OpenBoxUIControl::ShowPanel("Result", false, false, "Sum", {Item("ore")}, {}, false, {});
  reveal->OnClose();
  ASSERT_TRUE(rt().RunUntil([] { return Reveal() && Reveal()->Intro; }, 30, lobby_testing::kFrame));
  OpenBoxUIControl* skipped = Reveal();
  skipped->OnSkip();
  Frames(2);
  EXPECT_FALSE(skipped->Card) << "no cards after a skip";
  EXPECT_TRUE(Shown(skipped->IntroEnd));
  EXPECT_TRUE(Shown(skipped->ResultPanel));
  EXPECT_FALSE(Shown(skipped->OkButton)) << "the result page waits a second";
  // Just over the one-second wait between the result page and its OK button.
  Pass(1.1f);
  EXPECT_TRUE(Shown(skipped->OkButton));
  EXPECT_FALSE(Shown(skipped->SkipButton));
}

TEST_F(OpenBoxUIControlTest, ATapAdvancesOneCardAndSkipsAHerosPicture) {
  OpenBoxUIControl* reveal = Open({Item("hero7"), Item("ore"), Item("blue")});
  // The intro ends at 9 seconds, so ore has been up for about 0.1. Four more seconds keep it below
  // its 5, and the next 1.2 take it past them.
  Pass(9.1f);
  EXPECT_EQ(CardItem(reveal), "ore") << "the intro ends by itself after its time";
  Pass(4.0f);
  EXPECT_EQ(CardItem(reveal), "ore") << "a card stays five seconds";
  Pass(1.2f);
  EXPECT_EQ(CardItem(reveal), "blue");
  reveal->OnPanelClick();
  Frames(2);
  EXPECT_EQ(CardItem(reveal), "hero7") << "a tap moves to the next card; the best comes last";
  // Past the 1.5 seconds of a hero's card, so the picture is up and the card is merely
  // deactivated.
  Pass(1.7f);
  EXPECT_FALSE(Shown(reveal->Card)) << "the hero's short card gives way to the picture";
  ASSERT_TRUE(Shown(reveal->Picture));
  EXPECT_EQ(reveal->Picture->GetComponent<ChangePetPic>()->ItemData()->StaticID(), "hero7");
  Pass(5.2f);
  EXPECT_FALSE(reveal->Picture);
  EXPECT_TRUE(Shown(reveal->ResultPanel));
  reveal->OnClose();
  Frames(2);

  OpenBoxUIControl* second = Open({Item("hero7")});
  // The first tap ends the intro and the second ends the card, which also leaves out the picture.
  // Hero7 is the only item, so the result page follows.
  second->OnPanelClick();
  Frames(2);
  ASSERT_EQ(CardItem(second), "hero7");
  second->OnPanelClick();
  Frames(2);
  EXPECT_FALSE(second->Picture) << "a tap on a hero's card skips its picture";
  EXPECT_TRUE(Shown(second->ResultPanel));
}

TEST_F(OpenBoxUIControlTest, ExchangeCurrenciesLeadTheGridAndTwoOwnedCopiesTurnTheFirstTwoCellsIntoFragments) {
  OpenBoxUIControl* reveal =
      Open({Item("hero7"), Item("ore"), Item("hero7"), Item("hero7"), Item("1")}, {Item("hero7"), Item("hero7")});
  // The coin was received last but leads the grid. The others keep the received order, although
  // the cards are sorted by quality.
  EXPECT_THAT(Grid(reveal), ElementsAre("1x1", "hero7x1", "orex1", "hero7x1", "hero7x1"));
  reveal->OnSkip();
  // Covers the one-second wait after which the duplicates are converted. Two entries convert the
  // first two of the three hero7 cells.
  Pass(1.2f);
  EXPECT_THAT(Grid(reveal), ElementsAre("1x1", "frag7x10", "orex1", "frag7x10", "hero7x1"));
}

TEST_F(OpenBoxUIControlTest, BuyAgainShowsOnlyForAPaidPurchaseOfARowWhoseTicketIsNotHeld) {
  const struct {
    const char* what;
    bool free;
    bool ticketHeld;
    bool buyAgain;
  } cases[] = {
      {"paid", false, false, true},
      {"free or ticket", true, false, false},
      {"paid, a ticket still held", false, true, false},
  };
  for (const auto& c : cases) {
    // The loop never takes the ticket away again, so the case that holds it has to come last.
    if (c.ticketHeld) Hold("t1", "ticket", 1);
    OpenBoxUIControl* reveal = Open({Item("ore")}, {}, c.free);
    EXPECT_EQ(reveal->BuyAgainButton->activeSelf(), c.buyAgain) << c.what;
    reveal->OnClose();
    // Gives the closed reveal time to go before the next case opens its own.
    Frames(2);
  }
}

TEST_F(OpenBoxUIControlTest, ClosingGoesBackToTheSummonWindowOnlyWhenItOpenedTheRevealAndShowsThePromptWhileAsked) {
  OpenBoxUIControl* outside = Open({Item("ore")}, {}, false, false);
  outside->OnClose();
  Frames(3);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(NewStoreUIControl::IsShow() && CanvasControl::Instance()->IsPanelShow(NewStoreUIControl::Name));
  // Every close fetches the prompt, even when it is to stay hidden, so the object exists here but
  // is inactive.
  CommentUIControl* prompt = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<CommentUIControl>(true);
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->gameObject()->activeSelf()) << "the server never asked for the prompt";

  // The flag is static and is read when a reveal closes, so setting it before OnClose is enough.
  OpenBoxUIControl::ShowComment = true;
  OpenBoxUIControl* fromStore = Open({Item("ore")}, {}, false, true);
  EXPECT_FALSE(CanvasControl::Instance()->IsPanelShow(NewStoreUIControl::Name)) << "the reveal hides the window";
  fromStore->OnClose();
  // The summon window comes back through a callback, so the test waits for it. The reveal has to
  // be gone by then.
  EXPECT_TRUE(rt().RunUntil([] { return CanvasControl::Instance()->IsPanelShow(NewStoreUIControl::Name); }, 120,
                            lobby_testing::kFrame));
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_TRUE(CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<CommentUIControl>(true)->gameObject()->activeSelf());
}

TEST_F(OpenBoxUIControlTest, TheRevealPlaysItsMusicAndRestoresTheOldButWithoutMusicRestoresNothing) {
  SoundControl* sound = SoundControl::Instance();
  sound->CurrentBGMName = "BGM_Login";
  OpenBoxUIControl* reveal = Open({Item("ore")});
  EXPECT_EQ(sound->CurrentBGMName, reveal->BGM);
  reveal->OnClose();
  EXPECT_EQ(sound->CurrentBGMName, "BGM_Login");
  // The closed reveal must be gone before the quiet one is placed, because ShowPanel copies the
  // reveal it finds under the canvas, active or not.
  Frames(2);

  // A reveal under the canvas is copied for the next one: one without music.
  bool loaded = false;
  FileSystem::Instance().LoadGameObjectAsync(std::string(OpenBoxUIControl::Name), [&](engine::GameObject* inTemplate) {
    engine::GameObject* quiet = FileSystem::InstantiateObject(inTemplate);
    quiet->GetComponent<OpenBoxUIControl>()->BGM.clear();
    // Inactive, it does not count as a running reveal but is still found as the source for the
    // next copy, which inherits its empty BGM.
    quiet->SetActive(false);
    quiet->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    loaded = true;
  });
  ASSERT_TRUE(rt().RunUntil([&] { return loaded; }, 30, lobby_testing::kFrame));
  sound->CurrentBGMName = "BGM_Dialog";
  OpenBoxUIControl* silent = Open({Item("ore")});
  EXPECT_EQ(sound->CurrentBGMName, "BGM_Dialog");
  EXPECT_TRUE(silent->OldBGM.empty());
  silent->OnClose();
  EXPECT_EQ(sound->CurrentBGMName, "BGM_Dialog");
}

TEST_F(OpenBoxUIControlTest, AnEmptyPurchaseLogsRunsTheCloseCallbackAndShowsNothing) {
  // The empty list returns before any panel is made, so the store flag passed here has no effect.
  OpenBoxUIControl::ShowPanel("Result", false, false, "Sum", {}, {}, true, [this] { ++closed; });
  Frames(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_EQ(log->Count("BuyItem Result ItemList == 0, StoreID: Sum"), 1);
}

TEST_F(OpenBoxUIControlTest, TheBackKeySkipsFirstAndClosesNext) {
  OpenBoxUIControl* reveal = Open({Item("ore"), Item("blue")});
  OpenBoxUIControl::HidePanel();
  // Two frames are enough for the task to leave the intro, pass over the cards and show the result
  // page.
  Frames(2);
  EXPECT_TRUE(reveal->ClickSkip);
  EXPECT_TRUE(Shown(reveal->ResultPanel));
  OpenBoxUIControl::HidePanel();
  // Checked without running a frame: closing deactivates the panel at once.
  EXPECT_FALSE(OpenBoxUIControl::IsShow());
}

}  // namespace
