/*
 * Simulates a games-service sign-in on one process-wide state. Activate has to come first, since
 * before it there is no local user, sign-in or credential. Authenticate then posts the scripted
 * answer to the current runtime, and the posted function updates the user before it tells the
 * callback. A credential can be requested once that has happened.
 */
#include "engine/platform/GamesService.h"

#include "engine/platform/SignInCredential.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace engine {

namespace {

using LocalUser = GamesService::LocalUser;

enum class Answer { SignIn, Refuse, None };

struct ServiceState {
  bool active = false;
  bool debugLog = true;
  LocalUser user;
  Answer answer = Answer::Refuse;
  std::string scriptedID;
  std::string scriptedName;
  int activations = 0;
  int authentications = 0;
  int achievementsShown = 0;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

}  // namespace

void GamesService::Activate() {
  State().active = true;
  ++State().activations;
}

bool GamesService::IsActive() { return State().active; }
void GamesService::SetDebugLog(bool on) { State().debugLog = on; }
bool GamesService::debugLog() { return State().debugLog; }

std::optional<GamesService::LocalUser> GamesService::localUser() {
  if (!State().active) return std::nullopt;
  return State().user;
}

// The callback is dropped without a call when the plug-in is inactive, the script gives no answer
// or no runtime exists. The last two cases still count as a sign-in asked for.
void GamesService::Authenticate(std::function<void(bool)> callback) {
  if (!State().active) return;
  ++State().authentications;
  const Answer answer = State().answer;
  if (answer == Answer::None) return;
  Runtime* runtime = Runtime::Current();
  if (!runtime) return;
  // The kind of answer is fixed when the sign-in is asked for, so a ScriptRefuse before the next
  // frame does not alter it. The id and name are read when the answer arrives.
  runtime->Post([answer, callback = std::move(callback)] {
    ServiceState& state = State();
    const bool success = answer == Answer::SignIn;
    // A refusal leaves the user as it was, so an earlier sign-in stays valid.
    if (success) state.user = {true, state.scriptedID, state.scriptedName};
    if (callback) callback(success);
  });
}

std::optional<std::string> GamesService::RequestServerCredential() {
  const ServiceState& state = State();
  if (!state.active || !state.user.authenticated) return std::nullopt;
  return SignInCredential::Issue(SignInCredential::kGamesService, state.user.id);
}

void GamesService::ShowAchievementsUI() {
  if (State().active) ++State().achievementsShown;
}

// Sets up the next answer and signs nobody in by itself; localUser() changes after an Authenticate
// has been answered.
void GamesService::ScriptSignIn(std::string id, std::string name) {
  State().answer = Answer::SignIn;
  State().scriptedID = std::move(id);
  State().scriptedName = std::move(name);
}

void GamesService::ScriptRefuse() { State().answer = Answer::Refuse; }
void GamesService::ScriptNoAnswer() { State().answer = Answer::None; }

int GamesService::activationCount() { return State().activations; }
int GamesService::authenticateCount() { return State().authentications; }
int GamesService::achievementsUIShown() { return State().achievementsShown; }

void GamesService::Reset() { State() = ServiceState{}; }

}  // namespace engine
