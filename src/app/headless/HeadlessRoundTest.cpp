/*
 * Plays small step lists by hand-counted frames and checks where the round stands after them. The
 * fixture's Frame advances a counter and calls Play with a visit that acts at once, so the
 * player's usual delay plays no part. The tests cover passing over finished steps, lateness and
 * fail steps, the busy clock, and the outcomes an act can return.
 */
#include "app/headless/HeadlessRound.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using headless_player::Fails;
using headless_player::Round;
using headless_player::Step;
using headless_player::Steps;
using headless_player::Went;

class HeadlessRound : public engine::testing::EngineTest {
 protected:
  // A player who acts the moment a thing shows, and counts its visits.
  void Frame(Round& ioRound, const Steps& inSteps) {
    // The first frame played is 1, and the counter runs on across rounds in the same test; each
    // round still starts its own clock at the first frame it sees.
    ++frame;
    headless_player::Play(ioRound, inSteps, frame, [&](engine::Component&, const std::function<void()>& inAct) {
      ++visits;
      inAct();
    });
  }

  int frame = 0;
  int visits = 0;
};

// Frame 1 passes over the door and stops at the hidden button, frame 2 presses it, frame 3 finds
// no answer, and frame 4 acts on the last step and ends the round. One act runs per frame, so the
// answer is not looked at in the frame of the press.
TEST_F(HeadlessRound, StepsGoInTurnAndWhatIsDoneAlreadyIsPassedOver) {
  engine::GameObject* button = engine::GameObject::Create("Button");
  button->SetActive(false);
  bool doorOpen = true;
  bool answered = false;
  std::vector<std::string> acted;
  const Steps steps = {
      {.name = "open the door", .done = [&] { return doorOpen; }, .act = [&] {
         acted.push_back("open");
         return Went::Next();
       }},
      {.name = "press", .wait = [&]() -> engine::Component* { return button->transform(); }, .act = [&] {
         acted.push_back("press");
         return Went::Next();
       }},
      {.name = "answer", .when = [&] { return answered; }, .act = [&] {
         acted.push_back("answer");
         return Went::Next();
       }},
  };
  Round round;
  Frame(round, steps);
  EXPECT_EQ(round.At(steps), "press") << "the open door is passed over in the same frame";
  EXPECT_EQ(visits, 0) << "nothing to press while the button is hidden";
  button->SetActive(true);
  Frame(round, steps);
  EXPECT_EQ(round.At(steps), "answer");
  Frame(round, steps);
  EXPECT_EQ(round.At(steps), "answer") << "the step waits for its condition";
  answered = true;
  // Next from index 2 gives 3, the size of the list, which is what ends the round.
  Frame(round, steps);
  EXPECT_TRUE(round.Done());
  EXPECT_EQ(acted, (std::vector<std::string>{"press", "answer"}));
  Frame(round, steps);
  EXPECT_EQ(acted.size(), 2u) << "a round over plays nothing";
}

// A step that waits past its bound comes to what its late says: the round
// fails, or goes to its fail step; a failure from there on ends it done.
TEST_F(HeadlessRound, LateStepsFailTheRoundOrLeadToItsFailStep) {
  struct Case {
    const char* name;
    std::string failStep;
    Round::State after;
    // Empty where the round ends, since At gives an empty name once a round is over.
    const char* at;
  };
  const Case cases[] = {
      {"no fail step", "", Round::State::Failed, ""},
      {"a fail step after it", "leave", Round::State::Playing, "leave"},
      {"the fail step is the late one", "wait", Round::State::Done, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Steps steps = {
        {.name = "wait", .when = [] { return false; }, .bound = 3, .late = Fails("sees nothing come")},
        {.name = "leave"},
    };
    Round round(c.failStep);
    engine::testing::LogCapture log;
    // These four frames have waited 0, 1, 2 and 3, none of them more than the bound of 3; the
    // fifth has waited 4 and is late.
    for (int i = 0; i < 4; ++i) Frame(round, steps);
    EXPECT_EQ(round.At(steps), "wait") << "within its bound the step waits";
    Frame(round, steps);
    EXPECT_EQ(round.Failed(), c.after == Round::State::Failed);
    EXPECT_EQ(round.Done(), c.after == Round::State::Done);
    // In the second case the round still stands at "leave", because Play returns after a late
    // step. One more frame would act on that step and, as it is the last, end the round.
    EXPECT_EQ(round.At(steps), c.at);
    // The reason is logged before the outcome is chosen, so it appears once in each case, even
    // where the round ends done.
    EXPECT_EQ(log.Count("[Player] sees nothing come"), 1);
  }
}

TEST_F(HeadlessRound, AStepWaitsWhileItsAnswerIsOnItsWayAndMayWaitForever) {
  bool busy = true;
  std::vector<int> waited;
  const Steps steps = {
      {.name = "answer",
       .busy = [&] { return busy; },
       .when = [] { return false; },
       .meanwhile =
           [&](int inWaited) {
             waited.push_back(inWaited);
             return Went::Stay();
           },
       .bound = 2},
      {.name = "forever", .when = [] { return false; }},
  };
  Round round;
  // Each busy frame sets the clock to itself before the bound is checked, so five frames against a
  // bound of 2 all report 0 waited.
  for (int i = 0; i < 5; ++i) Frame(round, steps);
  EXPECT_FALSE(round.Over()) << "the busy overlay keeps the step's clock at its start";
  EXPECT_EQ(waited, (std::vector<int>(5, 0)));
  busy = false;
  // The clock last restarted on frame 5, so frames 6 and 7 have waited 1 and 2, and frame 8, at 3,
  // passes the bound.
  for (int i = 0; i < 3; ++i) Frame(round, steps);
  EXPECT_TRUE(round.Failed()) << "without a late of its own a late step fails the round";
  Round patient;
  // Leaves only the step whose bound is 0, which turns the lateness check off however many frames
  // go by.
  const Steps later(steps.begin() + 1, steps.end());
  for (int i = 0; i < 100; ++i) Frame(patient, later);
  EXPECT_FALSE(patient.Over()) << "a step without a bound waits for ever";
}

// The first step has neither wait nor when, so its act runs on the one frame played. The step it
// leads to is not played in that frame, which is why "third" can still be seen under way.
TEST_F(HeadlessRound, ActsLeadByNameOrEndTheRound) {
  struct Case {
    const char* name;
    Went went;
    Round::State after;
    const char* at;
    // Null where the case expects no trace, and then the log is not checked.
    const char* traced;
  };
  const Case cases[] = {
      {"on to a step by name", Went::To("third"), Round::State::Playing, "third", nullptr},
      {"a step that is not there", Went::To("nowhere"), Round::State::Failed, "", "has no step 'nowhere'"},
      {"finished short of the end", Went::Finish("has nothing to feed"), Round::State::Done, "",
       "[Player] has nothing to feed"},
      {"staying", Went::Stay(), Round::State::Playing, "first", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Steps steps = {{.name = "first", .act = [&] { return c.went; }}, {.name = "second"}, {.name = "third"}};
    Round round;
    engine::testing::LogCapture log;
    Frame(round, steps);
    EXPECT_EQ(round.Failed(), c.after == Round::State::Failed);
    EXPECT_EQ(round.Done(), c.after == Round::State::Done);
    EXPECT_EQ(round.At(steps), c.at);
    if (c.traced) EXPECT_EQ(log.Count(c.traced), 1);
  }
}

}  // namespace
