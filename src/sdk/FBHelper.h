#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The social network's log-in. A successful log-in keeps the user's id and
// name in the preference store, so a later start signs in with them again.
//
// Headless there is no social network: the stand-in's log-in answers the
// user a test scripted (none: the log-in fails), and its log-out may be
// scripted to fail; the log-outs that went through are counted.
//
// Process-wide; main thread only.
class FBHelper {
 public:
  static constexpr std::string_view FBIDKey = "FBID";
  static constexpr std::string_view FBNameKey = "FBName";

  struct FBUser {
    std::string ID;
    std::string Name;
  };
  static inline std::optional<FBUser> StandInUser;
  static inline bool StandInLogoutFails = false;
  static inline int LogoutCount = 0;

  // The user id and name of the last successful log-in, kept across runs;
  // none when there was none.
  static std::optional<std::string> FBIDFromFBLogin();
  static std::optional<std::string> FBNameFromFBLogin();

  // On success keeps the user and runs inIDCallback (and inFriendCallback
  // when given); on failure shows "UI_Friend_FBFail" and runs neither.
  static void Login(std::function<void()> inFriendCallback, std::function<void()> inIDCallback);
  // The log-in for linking the network's user to the signed-in account:
  // answers the user's id and name, or nones after showing
  // "UI_Friend_FBFail". Nothing is kept.
  static void KoreaLogin(
      std::function<void(const std::optional<std::string>& inID, const std::optional<std::string>& inName)> inCallback);
  // Ends the network's session; false when the network refused. The user
  // kept by the last log-in stays.
  static bool Logout();

  static void ResetForTests();
};
