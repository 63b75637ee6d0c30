/*
 * Joins an entry's fields with commas, the name unescaped.
 */
#include "battle/scene/LightmapInfo.h"

#include <fmt/format.h>

std::string LightmapInfo::ToString() const { return fmt::format("{},{},{},{},{},{}", name, idx, x, y, z, w); }
