#include "engine/platform/SocialNetworkSDK.h"

#include "engine/platform/SignInCredential.h"
#include "engine/runtime/Runtime.h"

#include <boost/json/serialize.hpp>

#include <utility>

namespace engine {

namespace {

using LoginResult = SocialNetworkSDK::LoginResult;
using GraphResult = SocialNetworkSDK::GraphResult;
using AppRequestResult = SocialNetworkSDK::AppRequestResult;

LoginResult CancelledLogin() {
  LoginResult result;
  result.Cancelled = true;
  result.RawResult = R"({"cancelled":true})";
  return result;
}

AppRequestResult CancelledRequest() {
  AppRequestResult result;
  result.Cancelled = true;
  result.RawResult = R"({"cancelled":true})";
  return result;
}

struct SDKState {
  bool initialises = true;
  bool initialized = false;
  std::string appId;
  std::function<void(bool)> visibility;
  LoginResult login = CancelledLogin();
  std::optional<std::string> accessToken;
  std::map<std::string, GraphResult> graph;
  AppRequestResult appRequest = CancelledRequest();
  int inits = 0;
  int activations = 0;
  int logOuts = 0;
  std::vector<std::vector<std::string>> logins;
  std::vector<std::string> queries;
  std::vector<SocialNetworkSDK::AppRequest> appRequests;
};

SDKState& State() {
  static SDKState state;
  return state;
}

// The SDK's answers come in a later frame, on the main thread.
void Later(std::function<void()> answer) {
  if (Runtime* runtime = Runtime::Current()) runtime->Post(std::move(answer));
}

}  // namespace

void SocialNetworkSDK::Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility) {
  SDKState& state = State();
  ++state.inits;
  if (onVisibility) state.visibility = std::move(onVisibility);
  if (!state.initialises) return;
  Later([onInitComplete = std::move(onInitComplete)] {
    State().initialized = true;
    if (onInitComplete) onInitComplete();
  });
}

bool SocialNetworkSDK::IsInitialized() { return State().initialized; }
std::string SocialNetworkSDK::AppId() { return State().appId; }
void SocialNetworkSDK::SetAppId(std::string appId) { State().appId = std::move(appId); }
void SocialNetworkSDK::ActivateApp() { ++State().activations; }

void SocialNetworkSDK::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                std::function<void(const LoginResult&)> callback) {
  SDKState& state = State();
  state.logins.push_back(std::move(permissions));
  LoginResult result = state.login;
  if (!state.initialized) {
    result = LoginResult{};
    result.Error = "the SDK is not initialised";
  }
  const boost::json::value* user = result.ResultDictionary ? result.ResultDictionary->if_contains("user_id") : nullptr;
  const bool success = result.Error.empty() && !result.Cancelled;
  if (success && result.AccessToken.empty() && user && user->is_string()) {
    result.AccessToken = SignInCredential::Issue(SignInCredential::kFacebook, user->get_string());
    (*result.ResultDictionary)["access_token"] = result.AccessToken;
    result.RawResult = boost::json::serialize(*result.ResultDictionary);
  }
  Later([result = std::move(result), success, callback = std::move(callback)] {
    if (success && !result.AccessToken.empty()) State().accessToken = result.AccessToken;
    if (callback) callback(result);
  });
}

void SocialNetworkSDK::API(std::string query, std::function<void(const GraphResult&)> callback) {
  SDKState& state = State();
  state.queries.push_back(query);
  GraphResult result;
  if (auto it = state.graph.find(query); it != state.graph.end())
    result = it->second;
  else
    result.Error = "no answer for " + query;
  Later([result = std::move(result), callback = std::move(callback)] {
    if (callback) callback(result);
  });
}

void SocialNetworkSDK::SendAppRequest(AppRequest request, std::function<void(const AppRequestResult&)> callback) {
  SDKState& state = State();
  state.appRequests.push_back(std::move(request));
  Later([result = state.appRequest, callback = std::move(callback)] {
    if (callback) callback(result);
  });
}

void SocialNetworkSDK::LogOut() {
  ++State().logOuts;
  State().accessToken.reset();
}

std::optional<std::string> SocialNetworkSDK::CurrentAccessToken() { return State().accessToken; }

void SocialNetworkSDK::ScriptInitialises(bool initialises) { State().initialises = initialises; }
void SocialNetworkSDK::ScriptLogin(LoginResult result) { State().login = std::move(result); }
void SocialNetworkSDK::ScriptGraph(std::string query, GraphResult result) {
  State().graph.insert_or_assign(std::move(query), std::move(result));
}
void SocialNetworkSDK::ScriptAppRequest(AppRequestResult result) { State().appRequest = std::move(result); }

void SocialNetworkSDK::ShowGame(bool shown) {
  if (auto visibility = State().visibility) visibility(shown);
}

int SocialNetworkSDK::initCount() { return State().inits; }
int SocialNetworkSDK::activateAppCount() { return State().activations; }
const std::vector<std::vector<std::string>>& SocialNetworkSDK::logins() { return State().logins; }
const std::vector<std::string>& SocialNetworkSDK::queries() { return State().queries; }
const std::vector<SocialNetworkSDK::AppRequest>& SocialNetworkSDK::appRequests() { return State().appRequests; }
int SocialNetworkSDK::logOutCount() { return State().logOuts; }

void SocialNetworkSDK::Reset() { State() = SDKState{}; }

}  // namespace engine
