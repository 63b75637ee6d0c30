#pragma once

#include "engine/ui/Image.h"

#include <map>
#include <string>

// Which sprite each image is waiting for. The icon loader writes the path
// before it starts a load and compares it when the sprite arrives, so a
// sprite that comes late does not overwrite a newer request. The images
// are keys only: the map never reaches through them.
class IconAsyncControl {
 public:
  std::map<const engine::Image*, std::string> NowAsyncImageMap;
};
