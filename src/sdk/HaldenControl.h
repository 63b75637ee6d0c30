#pragma once

#include "engine/runtime/Task.h"

#include <string>

class GameControl;
struct LoginInfo;

// The Korea publisher's login step: on a first start (no account saved for
// the server) the player chooses how to sign in (Google, Facebook or as a
// guest bound to the device). Every step acts only in the Korea edition.
//
// Headless there is no login-choice screen: the stand-in takes the choice a
// test or the command line scripted, a guest by default.
//
// Process-wide; main thread only.
class HaldenControl {
 public:
  enum class LoginChoice { Guest, Google, Facebook };

  struct Choice {
    LoginChoice Kind = LoginChoice::Guest;
    // The Google user id, or the Facebook user id and name, of that choice.
    std::string ID;
    std::string Name;
  };
  // The stand-in's answer, and the choice of this run.
  static Choice StandInChoice;
  static Choice NowChoice;

  // Waits 0.8 s; with no saved account takes the player's choice.
  static engine::Task CoInit(GameControl& inGame);
  // The saved account, or the ids of the chosen sign-in.
  static void OnSetLoginInfo(LoginInfo& inInfo);

  static void ResetForTests();

  // The edition's account withdrawal. The stand-in counts the calls.
  static void ProcessRemoveAccount() { ++RemoveAccountCount; }
  static inline int RemoveAccountCount = 0;
};
