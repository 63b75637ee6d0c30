#pragma once

#include <boost/describe.hpp>

// The account's learned hero skills; its fields arrive with the hero skills.
struct SkillDataList {};
BOOST_DESCRIBE_STRUCT(SkillDataList, (), ())
