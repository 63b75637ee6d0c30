/*
 * Runs the platform's Google sign-in and hands its outcome to a callback, and signs out again
 * where the edition and account call for it. SignIn answers at once in the editor; otherwise it
 * configures the package if needed and starts a task. When the task ends, Read copies its result
 * into an Outcome on the package's thread, and a posted lambda passes that to the callback on the
 * main thread.
 */
#include "sdk/GoogleSignInControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GoogleSignIn.h"
#include "engine/runtime/Runtime.h"
#include "sdk/model/MaskedText.h"

#include <memory>
#include <utility>

namespace {

using Package = engine::GoogleSignIn;

// What the ended task answers; read on the package's thread.
struct Outcome {
  // The strings are copies, so the outcome no longer depends on the task once it is posted. A set
  // error means the other fields are empty.
  std::optional<std::string> error;
  std::optional<std::string> userID;
  std::string displayName;
  std::optional<std::string> idToken;
};

Outcome Read(const Package::SignInTask& inTask) {
  if (inTask.IsFaulted()) {
    const auto errors = inTask.InnerErrors();
    // A fault may carry no sign-in error; the task's own text is used then, and front() is not
    // reached on an empty list.
    if (errors.empty()) return {"Got Unexpected Exception?!?" + inTask.ErrorText(), std::nullopt, {}, std::nullopt};
    const Package::SignInError& first = errors.front();
    return {"Got Error: " + std::string(Package::StatusName(first.status)) + " " + first.message, std::nullopt, {},
            std::nullopt};
  }
  if (inTask.IsCanceled()) return {std::string("Canceled"), std::nullopt, {}, std::nullopt};
  // Read only after fault and cancellation are ruled out, when the task has a user to give.
  const Package::User user = inTask.Result();
  // An empty token becomes nullopt, so callers need only one test for a missing token.
  return {std::nullopt, user.UserId, user.DisplayName,
          user.IdToken.empty() ? std::nullopt : std::optional<std::string>(user.IdToken)};
}

}  // namespace

void GoogleSignInControl::SignIn(Answer inCallback) {
  if (engine::Application::isEditor()) {
    if (inCallback) inCallback(std::nullopt, std::string(TestIDInEditor), std::nullopt);
    return;
  }
  // A configuration already set is kept, so a later change of WebClientID has no effect on it.
  if (!Package::configuration()) {
    Package::SetConfiguration({MiscSetting::Instance().WebClientID, true, false});
    Package::SetUseGameSignIn(false);
    Package::SetRequestIdToken(true);
  }
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) {
    // Without a loop the answer could not be posted, so the callback is called directly and the
    // package is not started.
    engine::Log::Error("[GoogleSignInControl] no main loop to answer on; the sign-in is not started");
    if (inCallback) inCallback(std::string("Got Unexpected Exception?!?no main loop"), std::nullopt, std::nullopt);
    return;
  }
  engine::Log::Info("[GoogleSignInControl] sign-in started");
  // Shared because the continuation and the posted lambda both hold it; copying the pointer leaves
  // a single callable.
  auto callback = std::make_shared<Answer>(std::move(inCallback));
  Package::SignIn()->ContinueWith([runtime, callback](const Package::SignInTask& inTask) {
    // The package ends the task on its own thread; the login panel's boxes
    // and the account state are touched only on the main thread.
    runtime->Post([outcome = Read(inTask), callback] {
      if (outcome.userID)
        engine::Log::Info("取得Google Sign in Name:" + MaskedText(outcome.displayName) + "   ID" +
                          MaskedText(*outcome.userID));
      if (*callback) (*callback)(outcome.error, outcome.userID, outcome.idToken);
    });
  });
}

void GoogleSignInControl::SignOut() {
  // The initialisation check comes before Instance() is used below.
  if (MiscSetting::Instance().GameArea != GameArea::Korea || GameControl::IsNotInit_ForBot()) return;
  const ::AccountData* data = GameControl::Instance()->AccountData();
  if (!data || !data->Info || data->Info->GoogleID().empty()) return;
  Package::SignOut();
  engine::Log::Info("[GoogleSignInControl] signed out");
}
