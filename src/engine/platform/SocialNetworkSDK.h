#pragma once

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The social network's SDK: initialisation with its two callbacks, the
// activate-app event, log-in with read permissions, graph queries, app
// requests and log-out.
//
// The desktop stand-in answers every call in the next frame, on the main
// thread, as the SDK's answers come after the call:
//   ScriptInitialises(bool)     - whether Init ever succeeds (the default:
//                                 yes); an Init that fails never answers;
//   ScriptLogin(result)         - the answer of every log-in (the default:
//                                 cancelled, a desktop has no account); a
//                                 successful one whose dictionary names a
//                                 "user_id" and that scripts no token gets
//                                 a fresh access token of its own for that
//                                 user (SignInCredential);
//   ScriptGraph(query, result)  - the answer to one query path or address;
//                                 an unscripted one answers an error;
//   ScriptAppRequest(result)    - the answer of every app request (the
//                                 default: cancelled, no recipient list);
//   ShowGame(bool)              - the SDK's own screen hides or shows the
//                                 game: the visibility callback runs.
// It records every call: inits, activate-app events, log-ins with their
// permissions, queries, app requests and log-outs.
//
// Process-wide; main thread only. Reset() restores the defaults.
class SocialNetworkSDK {
 public:
  struct LoginResult {
    std::string Error;
    bool Cancelled = false;
    // The SDK's raw reply; it carries the access token.
    std::string RawResult;
    std::optional<boost::json::object> ResultDictionary;
    std::string AccessToken;
  };

  struct GraphResult {
    std::string Error;
    std::string RawResult;
    std::optional<boost::json::object> ResultDictionary;
  };

  struct AppRequestResult {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
    // The invited friends; none when the request was cancelled or failed.
    std::optional<std::vector<std::string>> To;
  };

  struct AppRequest {
    std::string message;
    std::vector<std::string> to;
    std::vector<std::string> filters;
    std::vector<std::string> excludeIds;
    std::optional<int> maxRecipients;
    std::string data;
    std::string title;
  };

  static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility);
  static bool IsInitialized();
  // The application id of the SDK's own configuration.
  static std::string AppId();
  static void SetAppId(std::string appId);
  static void ActivateApp();

  static void LogInWithReadPermissions(std::vector<std::string> permissions,
                                       std::function<void(const LoginResult&)> callback);
  // A query path ("/me?fields=id,name") or a full paging address, with GET.
  static void API(std::string query, std::function<void(const GraphResult&)> callback);
  static void SendAppRequest(AppRequest request, std::function<void(const AppRequestResult&)> callback);
  static void LogOut();
  // The access token of the last successful log-in, as the SDK keeps it
  // for the process; none before one and after LogOut.
  static std::optional<std::string> CurrentAccessToken();

  static void ScriptInitialises(bool initialises);
  static void ScriptLogin(LoginResult result);
  static void ScriptGraph(std::string query, GraphResult result);
  static void ScriptAppRequest(AppRequestResult result);
  static void ShowGame(bool shown);

  static int initCount();
  static int activateAppCount();
  static const std::vector<std::vector<std::string>>& logins();
  static const std::vector<std::string>& queries();
  static const std::vector<AppRequest>& appRequests();
  static int logOutCount();

  static void Reset();
};

}  // namespace engine
