#pragma once

#include <boost/describe.hpp>

#include <optional>
#include <string>

class AccountInfo;

// The body of the login, the account check and the Facebook binding: which
// account signs in, on which server, through which sign-in. Ids left unset
// are not sent.
//
// A Google or Facebook id travels with the provider's credential, which the
// server checks before it trusts the id and takes once; the credentials are
// sent and never logged (the request layer masks every token member) or
// stored. An account id is no proof either: the login adds the secret the
// server gave this device for the account (AccountManager::Login).
struct LoginInfo {
  // Empty when no account id is saved for the chosen server.
  std::string AID;
  std::optional<std::string> FBID;
  std::optional<std::string> FBName;
  // The social network's access token of the sign-in that gave FBID.
  std::optional<std::string> FBToken;
  std::optional<std::string> GoogleID;
  // What proves GoogleID: the Google sign-in's id token, or the games
  // service's server credential when the id is its player's. Set and
  // cleared together with the id.
  std::optional<std::string> GoogleToken;
  std::optional<std::string> AppleID;
  // The China publisher's user id; the SouthAsia edition's publisher id too.
  std::optional<std::string> TaskelID;
  std::optional<std::string> CNChannelID;
  std::optional<std::string> CNChannel;
  std::optional<std::string> CNQbid;
  std::string DBID = "1";
  // A guest login bound to the device.
  std::optional<std::string> DeviceID;
  // The publisher SDK's login token.
  std::optional<std::string> Token;
  // Set by the login request from the account root's version.
  std::optional<std::string> Version;

  LoginInfo() = default;
  // The form every re-login of a known account takes.
  explicit LoginInfo(const AccountInfo& inInfo);

  bool HasGoogle() const;
  bool HasApple() const;
  bool HasTaskel() const;
  bool HasBindAccount() const;
  bool IsDeviceID() const;
};
BOOST_DESCRIBE_STRUCT(LoginInfo, (),
                      (AID, FBID, FBName, FBToken, GoogleID, GoogleToken, AppleID, TaskelID, CNChannelID, CNChannel,
                       CNQbid, DBID, DeviceID, Token, Version))
