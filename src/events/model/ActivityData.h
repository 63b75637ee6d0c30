#pragma once

#include <boost/describe.hpp>

// The account's record of one activity; its fields arrive with the activities.
struct ActivityData {};
BOOST_DESCRIBE_STRUCT(ActivityData, (), ())
