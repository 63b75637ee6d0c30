/*
 * Advances a round through its list of steps. Play settles which step is under way, checks its
 * clock and what it waits for, and hands the Went it gets back to Go, which moves the round or
 * ends it. The round keeps only an index into the list, so the caller must pass the same steps in
 * the same order on every frame.
 */
#include "app/headless/HeadlessRound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace headless_player {

namespace {

// Returns the list's size when no step has the name, which callers test for; of two steps with one
// name the first is found.
std::size_t Find(const Steps& inSteps, std::string_view inName) {
  const auto found =
      std::find_if(inSteps.begin(), inSteps.end(), [&](const Step& step) { return step.name == inName; });
  return static_cast<std::size_t>(found - inSteps.begin());
}

}  // namespace

const std::string& Round::At(const Steps& inSteps) const {
  static const std::string kNone;
  return Over() || step_ >= inSteps.size() ? kNone : inSteps[step_].name;
}

void Round::MoveTo(std::size_t inStep, int inFrame) {
  step_ = inStep;
  since_ = inFrame;
}

void Round::Fail(const std::string& inWhy) {
  engine::Log::Error("[Player] " + inWhy);
  state_ = State::Failed;
}

void Round::Go(const Went& inWent, const Steps& inSteps, int inFrame) {
  switch (inWent.kind()) {
    case Went::Kind::Stay:
      return;
    case Went::Kind::Next:
      MoveTo(step_ + 1, inFrame);
      if (step_ >= inSteps.size()) state_ = State::Done;
      return;
    case Went::Kind::To: {
      const std::size_t to = Find(inSteps, inWent.text());
      if (to >= inSteps.size()) return Fail(fmt::format("has no step '{}' to go on with", inWent.text()));
      return MoveTo(to, inFrame);
    }
    case Went::Kind::Done:
      state_ = State::Done;
      return;
    case Went::Kind::Finish:
      if (!inWent.text().empty()) engine::Log::Info("[Player] " + inWent.text());
      state_ = State::Done;
      return;
    case Went::Kind::Fail: {
      engine::Log::Error("[Player] " + inWent.text());
      // A missing or unknown fail step gives the list's size, and so a failed round.
      const std::size_t to = failStep_.empty() ? inSteps.size() : Find(inSteps, failStep_);
      if (to >= inSteps.size()) {
        state_ = State::Failed;
      } else if (step_ < to) {
        MoveTo(to, inFrame);
      } else {
        state_ = State::Done;
      }
      return;
    }
  }
}

void Play(Round& ioRound, const Steps& inSteps, int inFrame,
          const std::function<void(engine::Component&, const std::function<void()>&)>& inVisit) {
  if (ioRound.Over()) return;
  // Without this a round first played at frame 500 would count 500 frames waited and be late at
  // once.
  if (!ioRound.started_) {
    ioRound.started_ = true;
    ioRound.since_ = inFrame;
  }
  while (ioRound.step_ < inSteps.size() && inSteps[ioRound.step_].done && inSteps[ioRound.step_].done())
    ioRound.MoveTo(ioRound.step_ + 1, inFrame);
  if (ioRound.step_ >= inSteps.size()) {
    ioRound.state_ = Round::State::Done;
    return;
  }
  const Step& step = inSteps[ioRound.step_];
  if (step.busy && step.busy()) ioRound.since_ = inFrame;
  // The bound itself is still in time: with bound 3 and a start at frame 1, frame 4 waits and
  // frame 5 is late.
  if (step.bound > 0 && inFrame - ioRound.since_ > step.bound) {
    ioRound.Go(step.late ? step.late()
                         : Went::Fail(fmt::format("got no further than the step '{}' in {} frames", step.name,
                                                  step.bound)),
               inSteps, inFrame);
    return;
  }
  const std::size_t at = ioRound.step_;
  // Holds references to this call's locals, so inVisit must run it before returning and not keep
  // it.
  const auto act = [&] {
    // A visit answers at most once a frame, and never for a step that has
    // been left since.
    if (ioRound.Over() || ioRound.step_ != at) return;
    ioRound.Go(step.act ? step.act() : Went::Next(), inSteps, inFrame);
  };
  const auto waiting = [&] {
    if (step.meanwhile) ioRound.Go(step.meanwhile(inFrame - ioRound.since_), inSteps, inFrame);
  };
  if (step.wait) {
    engine::Component* target = step.wait();
    if (!target || !target->gameObject()->activeInHierarchy()) return waiting();
    inVisit(*target, act);
    return;
  }
  if (step.when && !step.when()) return waiting();
  act();
}

}  // namespace headless_player
