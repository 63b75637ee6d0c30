#pragma once

#include <boost/describe.hpp>

// The account's guild membership record; its fields arrive with the guilds.
struct GuildAccountInfo {};
BOOST_DESCRIBE_STRUCT(GuildAccountInfo, (), ())
