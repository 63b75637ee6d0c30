#pragma once

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>

struct LoginInfo;

// The social and publisher ids bound to an account, as the server keeps
// them. Part of the account header.
struct SocialInfo {
  static constexpr std::string_view DeviceIDKey = "DeviceID";

  std::string _id;
  std::string FBID;
  std::string FBName;
  std::string GoogleAdsID;
  std::string AppleIDFA;
  std::string GoogleID;
  std::string AppleID;
  std::string TaskelID;
  std::string CNChannel;
  std::string CNChannelID;
  std::string CNQbid;
  // The last login token. Never logged.
  std::string AccessToken;
  // The device of a guest account.
  std::optional<std::string> DeviceID;

  // A Google, Apple, China publisher or Facebook account is bound.
  bool HasBind() const;
  // Takes every id the login carries; nothing is cleared. The device id only
  // for a guest login.
  void Parse(const LoginInfo* inInfo);
  // Fills the ids this record lacks from another one (never _id or the token).
  void Parse(const SocialInfo& inOther);
};
BOOST_DESCRIBE_STRUCT(SocialInfo, (),
                      (_id, FBID, FBName, GoogleAdsID, AppleIDFA, GoogleID, AppleID, TaskelID, CNChannel, CNChannelID,
                       CNQbid, AccessToken, DeviceID))
