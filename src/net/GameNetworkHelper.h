#pragma once

#include "net/WWWError.h"
#include "net/WWWManager.h"

#include <string>

// The failure handlers the application object installs in WWWManager at
// start-up. A transport failure is sent again: silently while no named account
// is signed in (or the texts are not loaded yet), so start-up and login wait
// for the network; afterwards only when the player asks for it, and the game
// ends when they do not. A lost session, a server shutdown and a locked
// account each show a box whose button ends the game; a removed account goes
// to the login screens' own box. A request taken over here never calls its
// caller back with the failure.
//
// The pauses before a resend count real time and leave the frame running.
// No state; main thread only.
class GameNetworkHelper {
 public:
  // Puts the four failure handlers below into the request layer.
  static void Install(WWWManager& inWWW);

  // Seconds before a silent resend, and before a resend the player asked for.
  static constexpr float SilentResendDelay = 0.7f;
  static constexpr float ConfirmedResendDelay = 0.5f;

  // The transport-failure hook: sends the same bytes and headers again (the
  // first attempt's session, language and cookie, even if they have changed)
  // and hands the reply to the same completion step. No limit on the number
  // of resends.
  static void OnWWWError(const std::string& inURL, const std::string& inData, const WWWManager::HeaderMap& inHeader,
                         WWWManager::Completion inCallback);
  // One box per lost session: while its box stands, further refusals of the
  // same session show nothing more.
  static void OnSessionError();
  // The message is not shown.
  static void OnServerShutdown(const std::string& inMessage);
  static void OnLockAccount(const WWWError& inError);
};
