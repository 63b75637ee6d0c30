#pragma once

#include <boost/describe.hpp>

// The account's guild check-in state; its fields arrive with the guilds.
struct GuildCheckinData {};
BOOST_DESCRIBE_STRUCT(GuildCheckinData, (), ())
