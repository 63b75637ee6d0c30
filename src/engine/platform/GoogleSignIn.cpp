/*
 * Simulates Google sign-in with scripted answers. SignIn creates a task, remembers it as the last
 * one and posts the answer to the current runtime, which later ends the task directly or through a
 * short-lived thread. Ending a task stores its outcome under the task's mutex and then runs the
 * waiting continuations with the mutex released. The package state has no lock of its own, unlike
 * the tasks, so the two follow different threading rules.
 */
#include "engine/platform/GoogleSignIn.h"

#include "engine/platform/SignInCredential.h"
#include "engine/runtime/Runtime.h"

#include <thread>
#include <utility>

namespace engine {

namespace {

using SignInTask = GoogleSignIn::SignInTask;

enum class Answer { User, Cancel, Fault, Pending };

struct PackageState {
  std::optional<GoogleSignIn::Configuration> configuration;
  Answer answer = Answer::Cancel;
  GoogleSignIn::User user;
  GoogleSignIn::SignInError fault;
  bool workerThread = true;
  int configurations = 0;
  int signIns = 0;
  int signOuts = 0;
  std::shared_ptr<SignInTask> last;
};

PackageState& State() {
  static PackageState state;
  return state;
}

// Works from values handed over at sign-in and never touches the shared package state, which lets
// it run on another thread.
void EndAsScripted(const std::shared_ptr<SignInTask>& task, Answer answer, GoogleSignIn::User user,
                   GoogleSignIn::SignInError fault) {
  switch (answer) {
    case Answer::User:
      task->Complete(std::move(user));
      break;
    case Answer::Cancel:
      task->Cancel();
      break;
    case Answer::Fault: {
      std::string text = "One or more errors occurred.";
      task->Fault({std::move(fault)}, std::move(text));
      break;
    }
    // Leaves the task open; SignIn returns before posting for this answer.
    case Answer::Pending:
      break;
  }
}

}  // namespace

std::string_view GoogleSignIn::StatusName(Status status) {
  switch (status) {
    case Status::SignInRequired: return "SignInRequired";
    case Status::InvalidAccount: return "InvalidAccount";
    case Status::NetworkError: return "NetworkError";
    case Status::InternalError: return "InternalError";
    case Status::DeveloperError: return "DeveloperError";
    case Status::Error: return "Error";
    case Status::Interrupted: return "Interrupted";
    case Status::Timeout: return "Timeout";
    case Status::Canceled: return "Canceled";
  }
  // Reached when the value is none of the named statuses, such as one cast from a number.
  return "Error";
}

// Checking the state and queueing happen under one lock, so a task ending at the same moment
// either finds the continuation in the list or has already ended and it runs here. An empty
// function is ignored.
void SignInTask::ContinueWith(std::function<void(const SignInTask&)> continuation) {
  if (!continuation) return;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Pending) {
      continuations_.push_back(std::move(continuation));
      return;
    }
  }
  // Runs without the lock because a continuation usually calls state() or Result(), which lock the
  // same non-recursive mutex and would deadlock.
  continuation(*this);
}

SignInTask::State SignInTask::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// Returns a copy, so the caller may keep it while other threads use the task.
GoogleSignIn::User SignInTask::Result() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Completed ? user_ : User{};
}

std::vector<GoogleSignIn::SignInError> SignInTask::InnerErrors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

std::string SignInTask::ErrorText() const {
  std::lock_guard lock(mutex_);
  return text_;
}

void SignInTask::Complete(User user) { End(State::Completed, std::move(user), {}, {}); }
void SignInTask::Cancel() { End(State::Canceled, {}, {}, {}); }
void SignInTask::Fault(std::vector<SignInError> errors, std::string text) {
  End(State::Faulted, {}, std::move(errors), std::move(text));
}

void SignInTask::End(State state, User user, std::vector<SignInError> errors, std::string text) {
  std::vector<std::function<void(const SignInTask&)>> continuations;
  {
    std::lock_guard lock(mutex_);
    // The first end wins: a Cancel after a Fault returns here, leaving the errors in place and
    // running no continuation twice.
    if (state_ != State::Pending) return;
    state_ = state;
    user_ = std::move(user);
    errors_ = std::move(errors);
    text_ = std::move(text);
    // Takes the list out so the functions can run after the lock is released, in the order they
    // were attached. One attached from inside a continuation finds the task ended and runs at
    // once.
    continuations.swap(continuations_);
  }
  for (auto& continuation : continuations) continuation(*this);
}

std::optional<GoogleSignIn::Configuration> GoogleSignIn::configuration() { return State().configuration; }

// Replaces the whole configuration and is counted each time; the two field setters below are not
// counted.
void GoogleSignIn::SetConfiguration(Configuration configuration) {
  State().configuration = std::move(configuration);
  ++State().configurations;
}

void GoogleSignIn::SetUseGameSignIn(bool on) {
  if (State().configuration) State().configuration->UseGameSignIn = on;
}

void GoogleSignIn::SetRequestIdToken(bool on) {
  if (State().configuration) State().configuration->RequestIdToken = on;
}

std::shared_ptr<SignInTask> GoogleSignIn::SignIn() {
  PackageState& state = State();
  ++state.signIns;
  auto task = std::make_shared<SignInTask>();
  state.last = task;
  Runtime* runtime = Runtime::Current();
  // The task is returned open when the script is pending or no runtime can carry the answer. It
  // stays reachable through lastTask(), so a test can end it.
  if (state.answer == Answer::Pending || !runtime) return task;
  // The token goes into a copy, so the scripted user keeps an empty one and each sign-in is issued
  // its own.
  GoogleSignIn::User user = state.user;
  if (state.answer == Answer::User) user.IdToken = SignInCredential::Issue(SignInCredential::kGoogle, user.UserId);
  // The answer comes after the caller has attached its continuation, as the
  // package's does: in the next frame, from a thread of the package's own.
  runtime->Post([task, answer = state.answer, user = std::move(user), fault = state.fault,
                 worker = state.workerThread]() mutable {
    if (!worker) {
      EndAsScripted(task, answer, std::move(user), std::move(fault));
      return;
    }
    // Joined at once, so the task has ended and its continuations have run by the time the posted
    // function returns. A continuation must therefore not wait for the thread running this
    // function, or both would block forever.
    std::thread package([task, answer, user = std::move(user), fault = std::move(fault)]() mutable {
      EndAsScripted(task, answer, std::move(user), std::move(fault));
    });
    package.join();
  });
  return task;
}

void GoogleSignIn::SignOut() { ++State().signOuts; }

// Clears any token; SignIn fills it in.
void GoogleSignIn::ScriptUser(std::string displayName, std::string userId) {
  State().answer = Answer::User;
  State().user = {std::move(displayName), std::move(userId), {}};
}

void GoogleSignIn::ScriptCancel() { State().answer = Answer::Cancel; }

void GoogleSignIn::ScriptFault(Status status, std::string message) {
  State().answer = Answer::Fault;
  State().fault = {status, std::move(message)};
}

void GoogleSignIn::ScriptPending() { State().answer = Answer::Pending; }
void GoogleSignIn::AnswerOnWorkerThread(bool on) { State().workerThread = on; }

int GoogleSignIn::configurationsSet() { return State().configurations; }
int GoogleSignIn::signInCount() { return State().signIns; }
int GoogleSignIn::signOutCount() { return State().signOuts; }
std::shared_ptr<SignInTask> GoogleSignIn::lastTask() { return State().last; }

// Drops the package's hold on the last task without ending it, so a caller that still has a
// pending one keeps it pending.
void GoogleSignIn::Reset() { State() = PackageState{}; }

}  // namespace engine
