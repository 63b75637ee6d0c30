#pragma once

#include <boost/describe.hpp>

// The account's guild boss records; its fields arrive with the guild boss.
struct GuildBossContainer {};
BOOST_DESCRIBE_STRUCT(GuildBossContainer, (), ())
