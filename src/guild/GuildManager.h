#pragma once

#include <functional>
#include <string>
#include <string_view>

class AccountManager;

// The guild requests of one login: membership, roles and check-in.
// Owned by the account root it is made with. Main thread only.
class GuildManager {
 public:
  static constexpr std::string_view TargetAIDKey = "TargetAID";

  explicit GuildManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // Asks to join the guild of the player of that name (the server's route
  // names the player by display name). (false, the error's message) on a
  // failure; (true, "") once done, after the guild's members were asked
  // again when the answer carries the guild.
  void JoinFriendGuild(const std::string& inName, std::function<void(bool, const std::string&)> inCallback);
};
