#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform's Google sign-in package: a process-wide configuration, the
// default instance's sign-in, which returns a task, and its sign-out.
//
// A sign-in task ends once: completed with a user, cancelled, or faulted
// with sign-in errors (a status and a message each). Continuations run on
// the thread that ends the task, or at once on the caller's thread when it
// has ended already; the package answers from a thread of its own.
//
// The desktop stand-in answers each sign-in as scripted:
//   ScriptUser(name, id)          - completes with that user and a fresh id
//                                   token of its own for them
//                                   (SignInCredential);
//   ScriptCancel()                - the player cancelled (the default: a
//                                   desktop has no Google account);
//   ScriptFault(status, message)  - faults with one sign-in error;
//   ScriptPending()               - leaves the task for the test to end
//                                   (from whichever thread it likes).
// AnswerOnWorkerThread(false) makes the scripted answers end the task on
// the caller's thread instead of a worker's. It records the configurations
// set, the sign-ins started and the sign-outs.
//
// Configuration, scripts and records: main thread only. A task may be ended
// and continued from any thread.
class GoogleSignIn {
 public:
  struct Configuration {
    std::string WebClientId;
    bool RequestIdToken = false;
    bool UseGameSignIn = false;
  };

  // The sign-in statuses the package reports with a fault.
  enum class Status {
    SignInRequired,
    InvalidAccount,
    NetworkError,
    InternalError,
    DeveloperError,
    Error,
    Interrupted,
    Timeout,
    Canceled,
  };
  static std::string_view StatusName(Status status);

  struct User {
    std::string DisplayName;
    std::string UserId;
    // Only for a server to verify; the game never keeps or shows it.
    std::string IdToken;
  };

  struct SignInError {
    Status status = Status::Error;
    std::string message;
  };

  class SignInTask {
   public:
    enum class State { Pending, Completed, Canceled, Faulted };

    // Runs once the task has ended, on the thread that ends it; at once when
    // it has ended already. One continuation per call; each runs once.
    void ContinueWith(std::function<void(const SignInTask&)> continuation);

    State state() const;
    bool IsCompleted() const { return state() != State::Pending; }
    bool IsCanceled() const { return state() == State::Canceled; }
    bool IsFaulted() const { return state() == State::Faulted; }
    // The user of a completed task; defaults otherwise.
    User Result() const;
    // A faulted task's sign-in errors (possibly none) and its own text.
    std::vector<SignInError> InnerErrors() const;
    std::string ErrorText() const;

    // Ending the task; only the first end counts. Any thread.
    void Complete(User user);
    void Cancel();
    void Fault(std::vector<SignInError> errors, std::string text);

   private:
    void End(State state, User user, std::vector<SignInError> errors, std::string text);

    mutable std::mutex mutex_;
    State state_ = State::Pending;
    User user_;
    std::vector<SignInError> errors_;
    std::string text_;
    std::vector<std::function<void(const SignInTask&)>> continuations_;
  };

  // None until the game sets one.
  static std::optional<Configuration> configuration();
  static void SetConfiguration(Configuration configuration);
  // Changes fields of the configuration set; nothing when none is set.
  static void SetUseGameSignIn(bool on);
  static void SetRequestIdToken(bool on);

  static std::shared_ptr<SignInTask> SignIn();
  static void SignOut();

  static void ScriptUser(std::string displayName, std::string userId);
  static void ScriptCancel();
  static void ScriptFault(Status status, std::string message);
  static void ScriptPending();
  static void AnswerOnWorkerThread(bool on);

  static int configurationsSet();
  static int signInCount();
  static int signOutCount();
  // The task of the last sign-in; null before the first.
  static std::shared_ptr<SignInTask> lastTask();

  static void Reset();
};

}  // namespace engine
