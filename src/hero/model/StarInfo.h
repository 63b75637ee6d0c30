#pragma once

#include <boost/describe.hpp>

// The account's star chart; its fields arrive with the star chart.
struct StarInfo {};
BOOST_DESCRIBE_STRUCT(StarInfo, (), ())
