#pragma once

#include "engine/core/Component.h"
#include "engine/platform/SocialNetworkSDK.h"
#include "engine/runtime/Task.h"
#include "social/model/FriendData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Texture2D;
}
struct AccountData;

// The game's one door to the social network's SDK: it starts the SDK, logs
// the player in with the read permission "public_profile", learns the
// player's id and name, invites friends who do not play, pages through
// friends and fetches profile pictures.
//
// A successful Login keeps the id and name in the preference store ("FBID",
// "FBName") for the next account login to carry; KoreaLogin hands them to
// its caller and keeps nothing. An id goes to the server only with the
// SDK's access token of its login, which the server checks it by: the token
// is the SDK's to keep (AccessToken), never stored, logged or shown here,
// and ids and names in log lines are masked.
//
// A component of the application object, added by the first use of
// Instance. The frame-stepped tasks are run by the caller on the
// application object. The two callback slots are single: a later Login
// replaces the callbacks of an earlier one. Main thread only.
class FBHelper : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FBHelper";
  static constexpr std::string_view FBIDKey = "FBID";
  static constexpr std::string_view FBNameKey = "FBName";
  static constexpr std::string_view ReadPermission = "public_profile";
  static constexpr std::string_view NameQuery = "/me?fields=id,name";
  // The development editor's answer to KoreaLogin.
  static constexpr std::string_view EditorFBID = "DI3327";
  static constexpr std::string_view EditorFBName = "AL0340B";

  using FriendCallback = std::function<void(const FriendDataList&)>;
  using IDCallback = std::function<void()>;
  // The id and name of the sign-in, and its access token for the server.
  using FBIDCallback = std::function<void(const std::optional<std::string>& inFBID,
                                          const std::optional<std::string>& inName,
                                          const std::optional<std::string>& inAccessToken)>;

  // The friends gathered page by page by GetFriendCallback; made by the
  // first page.
  std::optional<FriendDataList> FriendList;
  FriendCallback LoadFriendCallback;
  IDCallback GetIDCallback;

  static FBHelper* Instance();

  // The id and name of the last successful Login, kept across runs; none
  // when never stored.
  static std::optional<std::string> FBIDFromFBLogin();
  static std::optional<std::string> FBNameFromFBLogin();
  static void SetFBIDFromFBLogin(const std::string& inValue);
  static void SetFBNameFromFBLogin(const std::string& inValue);
  // The access token the SDK keeps of its last successful log-in in this
  // process, for one request to the server to check the id by. The server
  // takes a token once, so one handed out is not handed out again: none
  // before a log-in and after its token went out, until the next log-in.
  static std::optional<std::string> AccessToken();
  // The signed-in account; null before a login.
  static ::AccountData* AccountData();

  void Init();
  void OnInitComplete();

  // Logs in and keeps the id, then the name. Without an SDK that comes up
  // after three retries (about 10.5 s) it shows "UI_Friend_FBFail" and runs
  // inGetIDCallback once; a failed or cancelled login runs nothing.
  engine::Task Login(FriendCallback inCallback, IDCallback inGetIDCallback);
  // Logs in and answers (id, name, access token), or nothing but nones
  // after showing "UI_Friend_FBFail"; waits at most 10 s for the SDK. Keeps
  // nothing.
  engine::Task KoreaLogin(FBIDCallback inFBIDCallback);
  // Login, then the player's social record with the friends gathered.
  engine::Task LoginGetData(std::function<void(const FriendDBData&)> inCallback);
  // An app request to friends who do not play; answers how many were
  // invited (0 when the request was cancelled or failed).
  void InviteFriend(std::function<void(int)> inCallback);
  // The profile picture of a social-network user, or the blank 200 x 200
  // texture when it cannot be had.
  engine::Task LoadFBPicture(std::string inFBID, std::function<void(std::shared_ptr<engine::Texture2D>)> inCallback);

  void LoginCallback(const engine::SocialNetworkSDK::LoginResult* inResult);
  void GetNameCallback(const engine::SocialNetworkSDK::GraphResult& inResult);
  void GetFriendCallback(const engine::SocialNetworkSDK::GraphResult& inResult);

  // Ends the SDK's session, when there is one to end.
  static void Logout();

  // A friend page may only lead on to another page of the graph host, over
  // https.
  static bool IsGraphPageAddress(std::string_view inURL);

 protected:
  void OnApplicationPause(bool inPaused) override;
  void OnDestroy() override;
};
