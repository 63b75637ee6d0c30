#pragma once

#include <functional>
#include <optional>
#include <string>

// Sign-in with a Google account, for linking one to the game account, and
// its sign-out at log-out.
//
// Headless there is no Google service: the stand-in's sign-in answers the
// user a test scripted (none: the player cancelled), and its sign-out may be
// scripted to fail. The sign-outs that acted are counted.
//
// Process-wide; main thread only.
class GoogleSignInControl {
 public:
  // (none, the user id) on success; (the error text, none) on cancel or failure.
  using Answer =
      std::function<void(const std::optional<std::string>& inError, const std::optional<std::string>& inUserID)>;

  static inline std::optional<std::string> StandInUserID;
  static inline bool StandInSignOutFails = false;
  static inline int SignOutCount = 0;

  static void SignIn(Answer inCallback);
  // Acts only in the Korea edition and for an account with a Google id;
  // false when the service refused.
  static bool SignOut();

  static void ResetForTests();
};
