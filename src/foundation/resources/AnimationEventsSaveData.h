#pragma once

#include <boost/describe.hpp>

// The stored animation events of a skill clip, a settings asset that the
// resource loader loads and caches by path. Its fields belong to the battle
// characters, which add them here; the loader touches none.
struct AnimationEventsSaveData {};
BOOST_DESCRIBE_STRUCT(AnimationEventsSaveData, (), ())
