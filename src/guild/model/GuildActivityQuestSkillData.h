#pragma once

#include <boost/describe.hpp>

// The account's guild activity skills; its fields arrive with the guilds.
struct GuildActivityQuestSkillData {};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestSkillData, (), ())
