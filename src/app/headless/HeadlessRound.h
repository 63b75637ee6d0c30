#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The headless player's rounds are lists of steps: each waits for what a
// player would wait for (a screen, a button, an answer), then does what a
// player would do with it (reads it into the trace, taps), and says where
// the round goes on. A round is played one frame at a time by Play.
namespace headless_player {

// Where a step's act leads the round.
class Went {
 public:
  enum class Kind { Stay, Next, To, Done, Finish, Fail };

  // The step goes on: it waits longer, or acts again a moment later.
  static Went Stay() { return Went(Kind::Stay); }
  // On to the step after this one.
  static Went Next() { return Went(Kind::Next); }
  // On to the step of that name.
  static Went To(std::string inStep) { return Went(Kind::To, std::move(inStep)); }
  // The round is over.
  static Went Done() { return Went(Kind::Done); }
  // The round is over short of its end; the trace says why ("[Player] ...").
  static Went Finish(std::string inWhy) { return Went(Kind::Finish, std::move(inWhy)); }
  // The round cannot go on; the trace says why as an error ("[Player] ...").
  // The round fails, or goes to its fail step when it has one.
  static Went Fail(std::string inWhy) { return Went(Kind::Fail, std::move(inWhy)); }

  Kind kind() const { return kind_; }
  // The step To names, or the reason of a Finish or a Fail.
  const std::string& text() const { return text_; }

 private:
  explicit Went(Kind inKind, std::string inText = {}) : kind_(inKind), text_(std::move(inText)) {}
  Kind kind_;
  std::string text_;
};

// One step of a round. Each frame the round plays the step under way:
//   1. a step that is `done` already is passed over, and the next one is
//      looked at in the same frame (a round that finds part of its work
//      done goes on with the rest);
//   2. while it is `busy` (an answer on its way) its clock starts again;
//   3. past its `bound` (frames since the step began) it comes to `late`;
//   4. with `wait`, once the object it returns has shown for the player's
//      moment (HeadlessPlayer::kDelayFrames), `act` runs, and again a
//      moment later while the step stays; with `when`, `act` runs the frame
//      the condition holds; with neither, every frame;
//   5. while `wait` returns null (or `when` is false) `meanwhile` runs
//      with the frames waited: what the player does while it waits (asks
//      again, presses its way back), and where that leads.
// Any of the functions may be left empty; without `act` the step goes on
// to the next.
struct Step {
  std::string name;
  std::function<bool()> done;
  std::function<bool()> busy;
  std::function<engine::Component*()> wait;
  std::function<bool()> when;
  std::function<Went()> act;
  std::function<Went(int inWaited)> meanwhile;
  int bound = 0;
  std::function<Went()> late;

  // The same step with a bound and what it comes to then, or with its act:
  // for a step a builder made.
  Step Within(int inBound, std::function<Went()> inLate) && {
    bound = inBound;
    late = std::move(inLate);
    return std::move(*this);
  }
  Step Then(std::function<Went()> inAct) && {
    act = std::move(inAct);
    return std::move(*this);
  }
};
using Steps = std::vector<Step>;

// The lists one after another, as one round's steps.
inline Steps Join(std::initializer_list<Steps> inLists) {
  Steps all;
  for (const Steps& list : inLists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

// A late step that fails the round: the reason is built when it is late.
inline std::function<Went()> Fails(std::function<std::string()> inWhy) {
  return [why = std::move(inWhy)] { return Went::Fail(why()); };
}
inline std::function<Went()> Fails(std::string inWhy) {
  return [why = std::move(inWhy)] { return Went::Fail(why); };
}

// Where a round stands: the step under way (by its place in the round's
// list) and the frame it began at, and whether the round is over. A round
// with a fail step goes there on a failure before it (the player leaves
// the screens it was on, and the goal waits for that); a failure from the
// fail step on ends the round done.
class Round {
 public:
  enum class State { Playing, Done, Failed };

  Round() = default;
  explicit Round(std::string inFailStep) : failStep_(std::move(inFailStep)) {}

  bool Done() const { return state_ == State::Done; }
  bool Failed() const { return state_ == State::Failed; }
  bool Over() const { return state_ != State::Playing; }
  // The name of the step under way in these steps; empty when the round is
  // over.
  const std::string& At(const Steps& inSteps) const;
  // Whether the step under way is the one of that name.
  bool At(const Steps& inSteps, std::string_view inStep) const { return !Over() && At(inSteps) == inStep; }
  // Frames since the step under way began.
  int Waited(int inFrame) const { return inFrame - since_; }

  // Takes the round where the act leads it (a Fail and a Finish are traced).
  void Go(const Went& inWent, const Steps& inSteps, int inFrame);
  // The round over, from outside its steps (a callback that answers late):
  // failed, the trace saying why, or done.
  void Fail(const std::string& inWhy);
  void Finish() { state_ = State::Done; }

 private:
  friend void Play(Round&, const Steps&, int,
                   const std::function<void(engine::Component&, const std::function<void()>&)>&);
  void MoveTo(std::size_t inStep, int inFrame);

  std::string failStep_;
  std::size_t step_ = 0;
  // The round's clock starts the first frame it is played.
  bool started_ = false;
  int since_ = 0;
  State state_ = State::Playing;
};

// Plays the round's step under way for this frame (see Step). `visit` runs
// the act once the object has shown for the player's moment: the player's
// own Visit.
void Play(Round& ioRound, const Steps& inSteps, int inFrame,
          const std::function<void(engine::Component&, const std::function<void()>&)>& inVisit);

}  // namespace headless_player
