#pragma once

#include <boost/describe.hpp>

// The expedition state an expedition battle reports; its fields arrive with
// the expedition.
struct ExpeditionInfo {};
BOOST_DESCRIBE_STRUCT(ExpeditionInfo, (), ())
