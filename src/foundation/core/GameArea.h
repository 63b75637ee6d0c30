#pragma once

#include <boost/describe/enum.hpp>

// The edition of the build, chosen by the build settings. It decides the
// login channels, the publisher steps, some design-table variants and the
// word filters; member names appear in file names ("StaticData/Filter_Korea").
enum class GameArea { Taskel = 0, Global = 1, SouthAsia = 2, Korea = 3 };
BOOST_DESCRIBE_ENUM(GameArea, Taskel, Global, SouthAsia, Korea)
