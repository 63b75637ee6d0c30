#pragma once

#include <optional>
#include <string>

// The two publishers' SDKs as a desktop plays them, registered with the
// platform's Java bridge under the SDKs' class names. Each signs in the
// scripted user (the command line's --sdk-user) with a fresh token, signed
// as the sign-in providers' stand-ins sign their credentials
// (engine::SignInCredential, issuers "taskel" and "southasia"), or, without
// a user, answers that the player cancelled.
//
//   China SDK: "StartInit" answers "TRUE"; "StartLogin" and "StartChange"
//     answer a login message of the user, or "CANCEL" followed by the
//     SDK's own prompt to sign in again (a box whose OK signs in anew, as
//     the SDK's screens do; with still no user it is cancelled again); a
//     role report is answered; it has no exit dialog of its own.
//   SouthAsia SDK: "Login" answers through the callback proxy from the
//     SDK's own thread, as the real one does; nobody is a guest.
//
// Install on the main thread, before the game starts.
struct PublisherSDKDesktopFakes {
  struct User {
    std::string ID;
    std::string Name;
  };

  static void Install(std::optional<User> inUser);
  // The user the SDKs' next sign-ins give (the player picking an account on
  // the SDK's own screen).
  static void SetUser(std::optional<User> inUser);
};
