#pragma once

#include <boost/describe.hpp>

#include <string>

// The account's guild, as the account copy carries it.
struct GuildData {
  std::string id;
  std::string GuildName;
};
BOOST_DESCRIBE_STRUCT(GuildData, (), (id, GuildName))
